/*
 * Runs the content checks in sequence and returns the first fault as text. CheckContent comes
 * first and ends the run if it fails; the templates, screen files and spell settings follow, each
 * stage skipped once a fault is known. Errors recorded by the resource loader take precedence over
 * the fault those stages return.
 */
#include "game/flow/GameContentCheck.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/board/SpellEffectBase.h"
#include "game/camera/CameraValues.h"
#include "game/content/CardAssets.h"
#include "game/content/ContentCheck.h"
#include "game/flow/GameStartup.h"
#include "game/screens/menu/MainUI.h"
#include "game/screens/talents/TalentCardsValues.h"

namespace game {
namespace {

// The files the screens read when they first open.
std::string CheckScreenFiles() {
    using engine::TemplateLibrary;
    for (const auto& check : {TemplateLibrary::Loads<CameraValues>(CameraValues::kPath),
                              TemplateLibrary::Loads<MainUIValues>(MainUIValues::kPath),
                              TemplateLibrary::Loads<TalentCardsValues>(TalentCardsValues::kPath)})
        if (std::string fault = check(); !fault.empty()) return fault;
    return {};
}

std::string CheckSpellSettings() {
    for (const CardAsset* card : CardAssets::Instance()->cardAssets) {
        for (const EffectEntry& entry : card->spellData.spellEffects) {
            engine::AssetReader r = entry.Reader();
            // The effect itself is discarded: creating it makes it read its settings through r,
            // which then holds any fault.
            effect::spell::SpellEffectBase::Create(entry, r);
            if (!r.Ok()) return r.Error();
        }
    }
    return {};
}

}  // namespace

std::string CheckGameContent() {
    if (std::string fault = CheckContent(); !fault.empty()) return fault;
    // Cleared so that the Errors() test at the end sees only what the checks below cause.
    engine::Resources::ClearErrors();
    engine::TemplateLibrary library;
    RegisterGameTemplates(library);
    std::string fault = library.CheckAll();
    if (fault.empty()) fault = CheckScreenFiles();
    if (fault.empty()) fault = CheckSpellSettings();
    // A file the loader refused names its field in the loader's own line, logged already.
    if (!engine::Resources::Errors().empty()) return engine::Resources::Errors().front();
    // Reached only without a loader error, so the fault is not logged on top of the loader's own
    // line.
    if (!fault.empty()) engine::Log::Error(fault);
    return fault;
}

}  // namespace game
