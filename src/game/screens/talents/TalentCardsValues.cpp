#include "game/screens/talents/TalentCardsValues.h"

#include "engine/resources/Resources.h"

namespace game {

void TalentCardsValues::Read(engine::AssetReader& r) {
    r.Optional("fadeMaxAlpha", fadeMaxAlpha);
    r.Optional("flippedCardScale", flippedCardScale);
    r.Optional("showCardScale", showCardScale);
    r.Optional("zoomedCardScale", zoomedCardScale);
    r.Optional("spawnCardCurve", spawnCardCurve);
    r.Optional("flipCardCurve", flipCardCurve);
    r.Optional("glowAlpha", glowAlpha);
    r.Optional("fanOutSeconds", fanOutSeconds);
    r.Optional("mergeSeconds", mergeSeconds);
}

const TalentCardsValues& TalentCardsValues::Get() {
    static const TalentCardsValues defaults;
    // Looked up once: a missing file is not looked for again on every card built.
    static const TalentCardsValues* loaded = engine::Resources::Load<TalentCardsValues>(kPath);
    return loaded ? *loaded : defaults;
}

}  // namespace game
