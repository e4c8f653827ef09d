/*
 * Keeps a whole effect entry and its origin for later reading.
 */
#include "game/content/EffectEntry.h"

namespace game {

void EffectEntry::Read(engine::AssetReader& r) {
    if (!r.Field("type", type)) return;
    settings = r.Node();
    file = r.File();
    path = r.Path();
}

}  // namespace game
