#pragma once
// Short texts that pop up over a world point, grow, rise and fade on the UI ("Miss!", numbers,
// "LEVEL UP"). A fixed ring of labels is prepared once, copies of the template label; a new text
// takes the next slot, the oldest, even while it still shows. Texts animate on real time after
// all other per-frame work (as the frame's render begins, so after every camera move), so they
// keep going while the game is paused, and they stay over their world point while the camera
// moves.
//
// A scene component on a rectangle of a canvas; Build makes one with the authored curves of
// "FloatingTexts.json". The rest of the game reaches it through framework::FloatingTextService
// once the front end installs Service().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "framework/services/FloatingTextService.h"

namespace framework {

class FloatingTexts : public engine::Component {
public:
    struct FloatingTextElement {
        engine::Handle<engine::Node> text;
        // 1 at the start, counts down to 0; 0 or less is idle.
        float progress = -1;
        // Progress lost per second: the text lives 1 / progressMultiplier seconds.
        float progressMultiplier = -1;
        float sizeMult = 1.5f;
        float delay = 0;
        bool useAlternateCurve = false;
        engine::Vec3 startPos;
        engine::Vec3 localEndPos;
    };

    // Canvas units a text rises over its life (alternate texts twice as far).
    static constexpr float kRise = 50, kRiseAlternate = 100;

    // A node with a RectTransform and a Label, the model of every text.
    engine::Handle<engine::Node> textTemplate;
    // Scale over life (0 to 1), for normal and alternate texts.
    engine::AnimationCurve textScaleCurve;
    engine::AnimationCurve textScaleCurveAlternate;
    // Fade over life: 0 opaque, 1 invisible.
    engine::AnimationCurve textColorCurve;
    std::vector<FloatingTextElement> floatingTexts;
    int maxNumberOfTextElements = 50;
    int currentTextIdx = 0;
    // The camera world points are seen through; none: the scene's main camera.
    engine::Handle<engine::Camera> uiCam;

    static FloatingTexts* Instance();

    static void ShowText(std::string_view text, engine::Vec3 worldPosition,
                         std::optional<engine::Color> textColor = std::nullopt, float textSize = 1,
                         float timeMult = 1, float delay = 0);
    static void ShowText(std::string_view text, bool alternateCurve, engine::Vec3 worldPosition,
                         std::optional<engine::Color> textColor = std::nullopt, float textSize = 1,
                         float timeMult = 1, float delay = 0);
    // "<color=" + colorCode + ">" + s + "</color>"
    static std::string AddColor(std::string_view colorCode, std::string_view s);
    static std::string AddColor(engine::Color color, std::string_view s);
    // "#RRGGBB", upper case, alpha dropped.
    static std::string ColorToColorCode(engine::Color color);

    // A stretched rectangle under `canvasChild` (a canvas or a rectangle in one) with a template
    // label and the curves of "FloatingTexts.json"; null when that file is missing or malformed.
    static FloatingTexts* Build(engine::Node* canvasChild);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // One frame of every text, on real time.
    void Step();

    // What framework::FloatingTextService forwards to.
    static FloatingTextService& Service();

private:
    void Show(std::string_view text, bool alternateCurve, engine::Vec3 worldPosition,
              std::optional<engine::Color> textColor, float textSize, float timeMult, float delay);
    // Puts the label over the world point, raised by `rise` canvas units.
    void Place(engine::Node& label, engine::Vec3 worldPosition, float rise);

    static inline engine::Handle<FloatingTexts> instance_;
};

}  // namespace framework
