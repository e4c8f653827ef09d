/*
 * Reads an effect's type and, only if that succeeds, keeps its settings' place.
 */
#include "game/content/EffectSpec.h"

namespace game {

void EffectSpec::Read(engine::AssetReader& r) {
    if (!r.Field("type", type)) return;
    settings = r.Node();
    file = r.File();
    path = r.Path();
}

}  // namespace game
