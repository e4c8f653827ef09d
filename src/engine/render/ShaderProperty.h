#pragma once
// Shader property names as small integer ids, looked up once and cached by callers. The names the
// game's materials share have fixed ids, so the renderer can pack them into per-instance data.
#include <string>
#include <string_view>

namespace engine {

class ShaderProperty {
public:
    enum Known : int {
        kColor = 0,    // "_Color": tint, or the flash colour of unit materials
        kFlashAmount,  // "_FlashAmount": 0 to 1, how far a unit shows its flash colour
        kFade,         // "_Fade": 0 to 1, the strength of a flash overlay or sprite flash
        kClip1Weight,  // "_Clip1Weight" ... "_Clip5Weight": blend-shape pose weights
        kClip2Weight,
        kClip3Weight,
        kClip4Weight,
        kClip5Weight,
        kMainTex,     // "_MainTex"
        kColorFlash,  // "_ColorFlash": colour of a mesh flash overlay
        kFlashColor,  // "_FlashColor": colour of a sprite flash
        kKnownCount
    };

    // The id of a name; a new name gets the next free id. Ids are stable for the whole run.
    static int PropertyToID(std::string_view name);
    // The name of an id; empty for an id never handed out.
    static std::string Name(int id);
    static int ClipWeight(int clip) { return kClip1Weight + clip; }  // clip 0..4
};

}  // namespace engine
