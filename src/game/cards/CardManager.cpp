/*
 * Holds the battle's hand and draws cards for it at random from the selected king's deck.
 * CurrentCards is the one way to the stored list, so whichever caller comes first, be it AddCard,
 * RemoveCard or the building of an offer, triggers the opening deal. GetNewCardsToSelect only
 * proposes cards: it works on copies of the decks and leaves the hand alone until AddCard is
 * called. Cards are addressed by their index in the hand, so the order of the list matters to
 * callers.
 */
#include "game/cards/CardManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/content/CardAsset.h"
#include "game/content/KingAssets.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/opponent/EnemyCells.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"

namespace game {
namespace {

bool IsKingCard(const CardId& id) {
    return TileTypeOfCard(CardData{id, 0}) == TileType::King;
}

const KingAsset* SelectedKing() {
    const std::string& name = PlayerData::Cards::selectedKing.value();
    const KingAssets* kings = KingAssets::Instance();
    const KingAsset* king = kings ? kings->GetKingAsset(name) : nullptr;
    if (!king) engine::Log::Error("CardManager: no king named " + name);
    return king;
}

// A uniformly drawn entry, taken out of the pool.
CardId TakeRandom(std::vector<CardId>& pool) {
    // The pool must not be empty here; the caller checks that before each draw. Erasing the entry
    // keeps one offer from drawing the same deck position twice.
    const int idx = engine::Random::Range(0, static_cast<int>(pool.size()));
    CardId id = pool[static_cast<size_t>(idx)];
    pool.erase(pool.begin() + idx);
    return id;
}

const CardId* PickRandom(const std::vector<CardId>& from) {
    if (from.empty()) return nullptr;
    return &from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

// The player's king on the board; 0 without a board or a king.
int PlayerKingLevel() {
    engine::Scene* scene = engine::Scene::Current();
    // The grid is looked for first, so that the king tile is only asked for when the scene has a
    // board.
    if (!scene || !scene->FindComponent<Grid>(true)) return 0;
    const BoardTile* king = Grid::FirstKingTile();
    return king ? king->tileLevel : 0;
}

const KingId* OpponentKing() {
    engine::Scene* scene = engine::Scene::Current();
    const EnemyManager* opponent = scene ? scene->FindComponent<EnemyManager>(true) : nullptr;
    return opponent ? &opponent->kingId : nullptr;
}

}  // namespace

void CardManager::Awake() { SingletonCreate<CardManager>::Awake(); }

std::vector<CardData>& CardManager::CurrentCards() {
    // A flag rather than a test for emptiness, since a hand that has been played out must stay
    // empty instead of being dealt again.
    if (!dealt_) {
        dealt_ = true;
        currentCards_ = GetInitialCards();
    }
    return currentCards_;
}

std::vector<CardData> CardManager::GetInitialCards() const {
    std::vector<CardData> hand;
    const KingAsset* king = SelectedKing();
    if (!king) return hand;
    const std::vector<CardId>& deck = king->deck;
    std::vector<CardId> spells, tiles, units, buffs;
    for (const CardId& id : deck) {
        const CardAsset* asset = id.value();
        if (!asset) continue;
        if (asset->cardType == CardType::Spell) {
            spells.push_back(id);
            continue;
        }
        tiles.push_back(id);
        const std::optional<TileType> kind = TileTypeOfCard(CardData{id, 0});
        if (kind == TileType::Unit) units.push_back(id);
        if (kind == TileType::Buff) buffs.push_back(id);
    }
    // A deck without one of the kinds deals the others only.
    const CardId* unit = PickRandom(units);
    (void)PickRandom(buffs);  // drawn but not dealt, so the draws after it stay as they are
    const CardId* spell = PickRandom(spells);
    const CardId* tile = PickRandom(tiles);
    // The first level deals the unit card twice, so that a level-up can be made.
    const CardId* third = PlayerData::Levels::SelectedLevelIdx.value() == 0 ? unit : spell;
    // A pick is null when its kind is missing, which shortens the hand. The tiles list holds every
    // non-spell card, units and buffs included, so the tile drawn can be the same card as the
    // unit.
    for (const CardId* id : {unit, tile, third})
        if (id) hand.push_back(CardData{*id, 0});

    const PlayerTalentCards* talents = PlayerTalentCards::Instance();
    const int bonus = talents ? talents->cards.bonusStartCards : 0;
    constexpr int kPositions = static_cast<int>(std::size(kBonusCardPositions));
    // The largest position is the last in the array, so checking it covers the others: position 7
    // needs a deck of at least 8. Each bonus card is drawn independently, so a position can come
    // up more than once.
    if (bonus > 0 && deck.size() > static_cast<size_t>(kBonusCardPositions[kPositions - 1])) {
        for (int i = 0; i < bonus; ++i) {
            const int pos = kBonusCardPositions[engine::Random::Range(0, kPositions)];
            hand.push_back(CardData{deck[static_cast<size_t>(pos)], 0});
        }
    } else if (bonus > 0) {
        engine::Log::Warning("CardManager: the deck is too short for bonus start cards");
    }
    return hand;
}

std::vector<CardData> CardManager::GetNewCardsToSelect(int cardCount, bool includeOtherKingCards) {
    std::vector<CardData> offer;
    const KingAsset* king = SelectedKing();
    if (!king) return offer;
    std::vector<CardId> pool = king->deck;

    // No king level-up is offered beyond what the king can still take.
    const auto kingCard = std::find_if(pool.begin(), pool.end(), IsKingCard);
    if (kingCard != pool.end()) {
        const CardAsset* asset = kingCard->value();
        const std::vector<CardData>& hand = CurrentCards();
        const int inHand = static_cast<int>(
            std::count_if(hand.begin(), hand.end(), [](const CardData& c) { return IsKingCard(c.cardId); }));
        // Each king card still in the hand counts as a level already spoken for. With maxLevel 3,
        // a king at level 2 and one king card in hand, 3 - 2 - 1 = 0 and the king cards leave the
        // pool. A maxLevel of 0 or less sets no limit.
        if (asset && asset->maxLevel > 0 && asset->maxLevel - PlayerKingLevel() - inHand <= 0)
            std::erase_if(pool, IsKingCard);
    }

    std::vector<CardId> other;
    if (includeOtherKingCards)
        if (const KingId* opponent = OpponentKing();
            opponent && opponent->name != PlayerData::Cards::selectedKing.value())
            if (const KingAsset* otherKing = opponent->value()) {
                other = otherKing->deck;
                std::erase_if(other, IsKingCard);
            }

    int fromOther = 0;
    for (int i = 0; i < cardCount; ++i) {
        const bool otherOpen = fromOther < kMaxOtherKingCards && !other.empty();
        // The chance is rolled only while the other deck is open. Once the own pool is empty, the
        // other deck fills in regardless of the roll, but still within its cap: 4 cards wanted
        // from a pool of 1 yield at most 3.
        bool takeOther = otherOpen && engine::Random::Value() < kOtherKingChance;
        // An exhausted pool makes the offer shorter rather than failing.
        if (!takeOther && pool.empty()) {
            if (!otherOpen) break;
            takeOther = true;
        }
        if (takeOther) {
            offer.push_back(CardData{TakeRandom(other), 0});
            ++fromOther;
        } else {
            offer.push_back(CardData{TakeRandom(pool), 0});
        }
    }
    return offer;
}

void CardManager::AddCard(const CardData& card) {
    if (CardManager* manager = Instance()) manager->CurrentCards().push_back(card);
}

void CardManager::RemoveCard(int cardIdx) {
    CardManager* manager = Instance();
    if (!manager) return;
    std::vector<CardData>& hand = manager->CurrentCards();
    // Checked after CurrentCards, so the index is judged against the dealt hand. Erasing moves
    // every later card down by one, and indices taken earlier no longer hold.
    if (cardIdx < 0 || cardIdx >= static_cast<int>(hand.size())) {
        engine::Log::Error("CardManager: no card at index " + std::to_string(cardIdx));
        return;
    }
    hand.erase(hand.begin() + cardIdx);
}

void CardManager::DestroyHand() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    // Searches the scene instead of calling Instance, so that clearing the hand cannot bring a
    // manager into being.
    for (CardManager* manager : scene->FindComponents<CardManager>(true)) scene->DestroyNow(manager->node());
}

}  // namespace game
