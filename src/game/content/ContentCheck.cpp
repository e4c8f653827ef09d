/*
 * Loads the game's content afresh and returns the first fault as one line of text. CheckContent
 * drops the cached catalogues, loads the four main files, then walks the cards, the kings and the
 * king lists, with one Checker gathering the result. Loader errors are returned before the
 * reference checks begin, since those follow pointers into loaded catalogues. The meta content is
 * checked last, once everything here has passed.
 */
#include "game/content/ContentCheck.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/CardAssets.h"
#include "game/content/ContentNames.h"
#include "game/content/GameAssets.h"
#include "game/content/GameSettings.h"
#include "game/content/KingAssets.h"
#include "game/meta/MetaContentCheck.h"

namespace game {
namespace {

// Opening hands draw deck positions 1, 2 and 7 as bonus start cards.
constexpr size_t kMinDeckSize = 8;

// Keeps the first fault of a run. Callers may go on checking after a failure without testing the
// result each time, because Fail ignores everything once a fault is stored. The order of the
// checks therefore decides which fault is reported.
class Checker {
public:
    bool Ok() const { return fault_.empty(); }
    const std::string& Fault() const { return fault_; }

    void Fail(const std::string& file, const std::string& field, const std::string& what) {
        if (!Ok()) return;
        fault_ = engine::AssetReader::Describe(file, field, what);
        engine::Log::Error(fault_);
    }

    void Template(const std::string& file, const std::string& field, const std::string& name) {
        if (!FindTemplate(name)) Fail(file, field, "names unknown template '" + name + "'");
    }

    void Card(const std::string& file, const std::string& field, const CardId& id) {
        if (!id.value()) Fail(file, field, "names unknown card '" + id.name + "'");
    }

    void King(const std::string& file, const std::string& field, const KingId& id) {
        if (!id.value()) Fail(file, field, "names unknown king '" + id.name + "'");
    }

private:
    std::string fault_;
};

std::string Indexed(const std::string& field, size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

// The kind of tile a card places. It is empty for a spell card, an unlisted template and a
// template that is no board tile, so comparing the result with a TileType is simply false in those
// cases.
std::optional<TileType> TileTypeOf(const CardAsset& card) {
    if (card.cardType != CardType::Tile) return std::nullopt;
    const TemplateName* t = FindTemplate(card.boardTile);
    return t ? t->tileType : std::nullopt;
}

void CheckCard(Checker& check, const CardAsset& card) {
    const std::string file =
        engine::Resources::DisplayName(std::string(CardAssets::kCardsPath) + "/" + card.name);
    if (card.cardType == CardType::Tile) {
        check.Template(file, "boardTile", card.boardTile);
        const TemplateName* t = FindTemplate(card.boardTile);
        // t is null for an unlisted name, which the line above has reported. This test catches
        // listed names of the wrong kind, such as "Units/Bear".
        if (t && !t->tileType) {
            check.Fail(file, "boardTile",
                       "names template '" + card.boardTile + "', which is not a board tile");
        }
        // A tile card may carry spellData as well, but its contents are not checked.
        return;
    }
    const SpellData& spell = card.spellData;
    if (spell.appliesToTiles.empty())
        check.Fail(file, "spellData.appliesToTiles", "needs at least one tile type");
    for (size_t i = 0; i < spell.allowedTiles.size(); ++i) {
        check.Card(file, Indexed("spellData.allowedTiles", i), spell.allowedTiles[i]);
    }
    if (spell.spellEffects.empty()) check.Fail(file, "spellData.spellEffects", "needs at least one effect");
    for (size_t i = 0; i < spell.spellEffects.size(); ++i) {
        const std::string& type = spell.spellEffects[i].type;
        // Only the effect's type name is checked here, not the settings beside it.
        if (!IsSpellEffectType(type)) {
            check.Fail(file, Indexed("spellData.spellEffects", i) + ".type",
                       "names unknown spell effect '" + type + "'");
        }
    }
}

// Checks each deck entry by itself, then the deck as a whole. The flags gather over the full deck,
// so the position of the king, unit, buff and spell cards does not matter.
void CheckKing(Checker& check, const KingAsset& king) {
    const std::string file =
        engine::Resources::DisplayName(std::string(KingAssets::kKingsPath) + "/" + king.name);
    bool hasKingCard = false, hasUnit = false, hasBuff = false, hasSpell = false;
    for (size_t i = 0; i < king.deck.size(); ++i) {
        check.Card(file, Indexed("deck", i), king.deck[i]);
        const CardAsset* card = king.deck[i].value();
        // An unknown name has been reported and has no card to classify.
        if (!card) continue;
        const std::optional<TileType> type = TileTypeOf(*card);
        hasKingCard = hasKingCard || type == TileType::King;
        hasUnit = hasUnit || type == TileType::Unit;
        hasBuff = hasBuff || type == TileType::Buff;
        hasSpell = hasSpell || card->cardType == CardType::Spell;
    }
    if (!hasKingCard) check.Fail(file, "deck", "holds no king card");
    if (!hasUnit || !hasBuff || !hasSpell) {
        check.Fail(file, "deck", "needs a unit card, a buff card and a spell card for the opening hand");
    }
    // Positions count from 0, so position 7 exists only from eight cards on; a deck of seven
    // fails.
    if (king.deck.size() < kMinDeckSize) {
        check.Fail(file, "deck",
                   "needs at least " + std::to_string(kMinDeckSize) +
                       " cards (positions 1, 2 and 7 are the bonus start cards)");
    }
}

template <class T>
std::string FileOf() {
    return engine::Resources::DisplayName(T::classnameWithoutNamespace());
}

template <class T>
bool Preload() {
    return engine::Resources::Load<T>(T::classnameWithoutNamespace()) != nullptr;
}

}  // namespace

void ForgetContent() {
    GameSettings::ResetInstance();
    GameAssets::ResetInstance();
    CardAssets::ResetInstance();
    KingAssets::ResetInstance();
    ForgetMetaContent();
}

std::string CheckContent() {
    // Errors left from an earlier run would otherwise be returned as the fault of this one.
    engine::Resources::ClearErrors();
    ForgetContent();

    Checker check;
    // Each catalogue file is read before its singleton is asked for it, so a broken or missing
    // one gives the single fault line of the loader (a successful read is what Instance uses).
    const struct {
        bool loaded;
        std::string file;
    } files[] = {{Preload<GameSettings>(), FileOf<GameSettings>()},
                 {Preload<GameAssets>(), FileOf<GameAssets>()},
                 {Preload<CardAssets>(), FileOf<CardAssets>()},
                 {Preload<KingAssets>(), FileOf<KingAssets>()}};
    if (!engine::Resources::Errors().empty()) return engine::Resources::Errors().front();
    // A file can be absent without the loader recording an error, so the load results are tested
    // as well.
    for (const auto& f : files) {
        if (!f.loaded) check.Fail(f.file, "", "is missing");
    }
    // The catalogue pointers below are used without null tests, so a missing file has to end the
    // check here.
    if (!check.Ok()) return check.Fault();

    const GameAssets* gameAssets = GameAssets::Instance();
    const CardAssets* cards = CardAssets::Instance();
    const KingAssets* kings = KingAssets::Instance();
    // Faults of the card and king files come next; the loader has logged them already.
    if (!engine::Resources::Errors().empty()) return engine::Resources::Errors().front();

    const std::string gameAssetsFile = FileOf<GameAssets>();
    check.Template(gameAssetsFile, "grid", gameAssets->grid);
    check.Template(gameAssetsFile, "enemyManager", gameAssets->enemyManager);

    if (cards->cardAssets.empty()) check.Fail(std::string(CardAssets::kCardsPath) + "/", "", "holds no card");
    for (const CardAsset* card : cards->cardAssets) CheckCard(check, *card);

    if (kings->kingAssets.empty()) check.Fail(std::string(KingAssets::kKingsPath) + "/", "", "holds no king");
    for (const KingAsset* king : kings->kingAssets) CheckKing(check, *king);

    const std::string kingAssetsFile = FileOf<KingAssets>();
    for (size_t i = 0; i < kings->catalogue.size(); ++i) {
        // The catalogue holds bare names; wrapping each in a KingId sends it through the same
        // lookup as the references below.
        check.King(kingAssetsFile, Indexed("catalogue", i), KingId{kings->catalogue[i]});
    }
    for (size_t i = 0; i < kings->opponentOrder.size(); ++i) {
        check.King(kingAssetsFile, Indexed("opponentOrder", i), kings->opponentOrder[i]);
    }
    for (size_t i = 0; i < kings->unlockOrder.size(); ++i) {
        check.King(kingAssetsFile, Indexed("unlockOrder", i) + ".kingId", kings->unlockOrder[i].kingId);
    }
    if (!check.Ok()) return check.Fault();
    return CheckMetaContent();
}

}  // namespace game
