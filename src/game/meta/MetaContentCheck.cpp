/*
 * Checks that the talent cards, the talent modifiers and the currency icons load and agree with
 * each other, and returns the first fault as text, or an empty string. CheckMetaContent drops the
 * cached singletons, loads the files, stops early if one is broken or missing, and then compares
 * names across them. The later checks report through one MetaChecker, which keeps the first fault,
 * so their order decides which message comes out.
 */
#include "game/meta/MetaContentCheck.h"

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/meta/Cost.h"
#include "game/meta/CurrencyIcons.h"
#include "game/meta/DifficultySettings.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/meta/TalentCards.h"

namespace game {
namespace {

constexpr const char* kCardsFolder = "TalentCards";
constexpr const char* kModifiersPath = "Singletons/PlayerTalentCards";

// Collects the outcome of the cross-checks. They may run on after a fault, since later calls to
// Fail change nothing.
class MetaChecker {
public:
    const std::string& Fault() const { return fault_; }

    void Fail(const std::string& file, const std::string& field, const std::string& what) {
        // The first fault is kept and logged; later ones are dropped, so one mistake with many
        // consequences gives one line.
        if (!fault_.empty()) return;
        fault_ = engine::AssetReader::Describe(file, field, what);
        engine::Log::Error(fault_);
    }

    // Checks that each entry resolves to a card and to a value on it. The position goes into the
    // message, as in "king.hpValues[2]"; an empty list passes.
    void ValueList(const std::string& file, const std::string& field,
                   const std::vector<TalentCardValueId>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            // The card is tested before the value, so a misspelt card name is reported as such and
            // not as an unknown value.
            if (!list[i].card())
                Fail(file, at, "names unknown talent card '" + list[i].name + "'");
            else if (!list[i].value())
                Fail(file, at,
                     "names unknown value '" + list[i].valueName + "' of talent card '" + list[i].name + "'");
        }
    }

private:
    std::string fault_;
};

// The caller passes the same ids set for all cards, which is how a repeat in another card is
// found.
void CheckCard(MetaChecker& check, const TalentCardAsset& card, std::set<std::string>& ids) {
    const std::string file = engine::Resources::DisplayName(std::string(kCardsFolder) + "/" + card.name);
    // A second card of the same id could never be found.
    if (!ids.insert(card.talentCardId).second)
        check.Fail(file, "talentCardId", "repeats the id '" + card.talentCardId + "' of another card");
    // Local to this card: two different cards may use the same value name.
    std::set<std::string> valueNames;
    for (size_t i = 0; i < card.values.size(); ++i) {
        if (!valueNames.insert(card.values[i].valueName).second)
            check.Fail(file, "values[" + std::to_string(i) + "].valueName",
                       "repeats the value name '" + card.values[i].valueName + "'");
    }
}

}  // namespace

// Clears the cached singletons so that the next use of Instance() loads them afresh.
void ForgetMetaContent() {
    TalentCards::SetInstance(nullptr);
    CurrencyIcons::SetInstance(nullptr);
}

std::string CheckMetaContent() {
    ForgetMetaContent();
    MetaChecker check;
    // Errors logged before this check are not its concern. With 3 already in the list, loaderFault
    // looks at index 3, the first one added since, and gives null while the count is still 3.
    const size_t errorsBefore = engine::Resources::Errors().size();
    const auto loaderFault = [&]() -> const std::string* {
        const auto& errors = engine::Resources::Errors();
        return errors.size() > errorsBefore ? &errors[errorsBefore] : nullptr;
    };

    // Each file is read directly first, so a broken or missing one gives one clear line.
    const bool haveCatalogue = engine::Resources::Load<TalentCards>("TalentCards") != nullptr;
    const bool haveIcons = engine::Resources::Load<CurrencyIcons>("CurrencyIcons") != nullptr;
    const auto* modifiers = engine::Resources::Load<PlayerTalentCards::Authored>(kModifiersPath);
    // Optional: without it the opponent keeps the default streak and level terms.
    engine::Resources::Load<DifficultySettings::Tuning>(DifficultySettings::kTuningPath);
    // Asked before the null tests below, because a broken file also yields no object and would
    // otherwise be reported as missing. This also catches a broken tuning file, whose load result
    // is ignored above.
    if (const std::string* fault = loaderFault()) return *fault;
    if (!haveCatalogue) check.Fail(engine::Resources::DisplayName("TalentCards"), "", "is missing");
    if (!haveIcons) check.Fail(engine::Resources::DisplayName("CurrencyIcons"), "", "is missing");
    if (!modifiers) check.Fail(engine::Resources::DisplayName(kModifiersPath), "", "is missing");
    // Has to return here: the code below dereferences the catalogue, the modifiers and the icons
    // without testing them.
    if (!check.Fault().empty()) return check.Fault();

    const TalentCards* catalogue = TalentCards::Instance();
    // Instance() may load again after the reset and log new errors, so the loader is asked once
    // more before the catalogue is used.
    if (const std::string* fault = loaderFault()) return *fault;
    if (catalogue->talentCards.empty())
        check.Fail(std::string(kCardsFolder) + "/", "", "holds no talent card");
    std::set<std::string> ids;
    for (const TalentCardAsset* card : catalogue->talentCards) CheckCard(check, *card, ids);

    const std::string catalogueFile = engine::Resources::DisplayName("TalentCards");
    for (size_t i = 0; i < catalogue->unlockOrder.size(); ++i) {
        if (!catalogue->unlockOrder[i].value())
            check.Fail(catalogueFile, "unlockOrder[" + std::to_string(i) + "]",
                       "names unknown talent card '" + catalogue->unlockOrder[i].name + "'");
    }

    const std::string modifiersFile = engine::Resources::DisplayName(kModifiersPath);
    // The field names are spelled out by hand and appear only in messages. A new value list in the
    // modifiers needs its own line here, or its names go unchecked.
    check.ValueList(modifiersFile, "king.hpValues", modifiers->king.hpValues);
    check.ValueList(modifiersFile, "king.spinSpeedValues", modifiers->king.spinSpeedValues);
    check.ValueList(modifiersFile, "king.attackSpeedValues", modifiers->king.attackSpeedValues);
    check.ValueList(modifiersFile, "cards.rerollValues", modifiers->cards.rerollValues);
    check.ValueList(modifiersFile, "cards.bonusStartCardValues", modifiers->cards.bonusStartCardValues);
    check.ValueList(modifiersFile, "tiles.extraUnitsOnAddCardValues",
                    modifiers->tiles.extraUnitsOnAddCardValues);
    check.ValueList(modifiersFile, "tiles.tileTriggerProgressChanceValues",
                    modifiers->tiles.tileTriggerProgressChanceValues);
    check.ValueList(modifiersFile, "tiles.tileTriggerTwiceChanceValues",
                    modifiers->tiles.tileTriggerTwiceChanceValues);

    const CurrencyIcons* icons = CurrencyIcons::Instance();
    // The currencies are listed by hand, so a new one has to be added here too. Without an icon
    // its prices would show glyph 0.
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Gems}) {
        bool found = false;
        for (const auto& icon : icons->currencyIcons) found = found || icon.currencyType == type;
        if (!found)
            check.Fail(engine::Resources::DisplayName("CurrencyIcons"), "currencyIcons",
                       "has no icon for " + CurrencyTypeName(type));
    }
    return check.Fault();
}

}  // namespace game
