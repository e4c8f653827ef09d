/*
 * Draws an image rectangle as a sprite or plain colour, fading its tint by the group alpha and
 * skipping it when nothing would show.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Image::Draw(CanvasDrawList& list, const Rect& screen, float /*scale*/, float alpha) const {
    Color tint = color;
    tint.a *= alpha;
    if (tint.a <= 0) return;
    ImageFill fill;
    if (filled) {
        fill.method = fillMethod;
        fill.amount = Clamp01(fillAmount);
        fill.fromStart = fillFromStart;
        if (fill.amount <= 0) return;
    }
    if (sprite) {
        list.DrawImage(screen, *sprite, tint, fill);
    } else if (!filled || fill.amount >= 1) {
        list.FillRect(screen, tint);
    } else {
        // FillRect takes no fill, so a partly filled plain colour is drawn as a tinted white
        // sprite.
        Sprite white;
        white.texture = CanvasDrawList::WhiteTexture();
        list.DrawImage(screen, white, tint, fill);
    }
}

}  // namespace engine
