/*
 * Shows short texts from a ring of labels, each slot holding one text's state. Awake copies the
 * template label into the ring, ShowText reaches the registered instance and Show writes a request
 * into the next slot. Step then runs before each draw while the component is enabled, ages the
 * slots and calls Place to pin each label over its world point. Build assembles the node, template
 * and curves that Awake depends on.
 */
#include "framework/effects/FloatingTexts.h"

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/resources/AssetReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace framework {

namespace {

constexpr const char* kValues = "FloatingTexts";

// The initial values stand in for optional fields left out of the file, while the three curves are
// required. At least one element is demanded because Show drops every text when the ring is empty.
struct AuthoredTexts {
    float fontSize = 40;
    engine::Vec2 labelSize{480, 80};
    int maxNumberOfTextElements = 50;
    engine::AnimationCurve textScaleCurve, textScaleCurveAlternate, textColorCurve;

    void Read(engine::AssetReader& r) {
        r.Optional("fontSize", fontSize);
        r.Optional("labelSize", labelSize);
        r.Optional("maxNumberOfTextElements", maxNumberOfTextElements);
        r.Field("textScaleCurve", textScaleCurve);
        r.Field("textScaleCurveAlternate", textScaleCurveAlternate);
        r.Field("textColorCurve", textColorCurve);
        if (r.Ok() && maxNumberOfTextElements < 1) r.Fail("maxNumberOfTextElements", "must be at least 1");
    }
};

// A fresh label node with the template's rectangle and text settings.
engine::Node* CopyLabel(const engine::Node& model, engine::Node* parent) {
    // Only the name, the scale and the fields listed below are carried over. A further label or
    // rectangle setting on the template needs a line here, or the ring's labels won't have it.
    engine::Node* copy = model.scene()->CreateNode(model.Name(), parent);
    copy->SetLocalScale(model.LocalScale());
    if (const auto* r = model.GetComponent<engine::RectTransform>()) {
        auto* c = copy->AddComponent<engine::RectTransform>();
        c->anchorMin = r->anchorMin;
        c->anchorMax = r->anchorMax;
        c->pivot = r->pivot;
        c->anchoredPosition = r->anchoredPosition;
        c->sizeDelta = r->sizeDelta;
    }
    if (const auto* l = model.GetComponent<engine::Label>()) {
        auto* c = copy->AddComponent<engine::Label>();
        c->text = l->text;
        c->fontSize = l->fontSize;
        c->alignment = l->alignment;
        c->verticalAlignment = l->verticalAlignment;
        c->wrap = l->wrap;
        c->richText = l->richText;
        c->color = l->color;
        c->raycastTarget = l->raycastTarget;
    }
    return copy;
}

// Holds no state and forwards to the static ShowText, so the one shared object stays usable across
// scenes; while no FloatingTexts is registered a request is dropped.
class FloatingTextsService : public FloatingTextService {
public:
    void ShowText(const FloatingTextRequest& r) override {
        FloatingTexts::ShowText(r.text, r.alternateCurve, r.worldPosition, r.textColor, r.textSize,
                                r.timeMult, r.delay);
    }
};

}  // namespace

FloatingTexts* FloatingTexts::Instance() {
    return instance_.Get();
}

FloatingTextService& FloatingTexts::Service() {
    static FloatingTextsService service;
    return service;
}

// Code "#FF0000" with "Miss!" gives "<color=#FF0000>Miss!</color>".
std::string FloatingTexts::AddColor(std::string_view colorCode, std::string_view s) {
    std::string out = "<color=";
    out.append(colorCode).append(">").append(s).append("</color>");
    return out;
}

std::string FloatingTexts::AddColor(engine::Color color, std::string_view s) {
    return AddColor(ColorToColorCode(color), s);
}

std::string FloatingTexts::ColorToColorCode(engine::Color color) {
    // Appended rather than "#" + ..., which GCC 12 misreads as an overlapping copy (-Wrestrict).
    std::string code = "#";
    code += color.ToHexRGB();
    return code;
}

void FloatingTexts::Awake() {
    // The first live instance wins; a later one destroys its own node and builds no ring.
    if (FloatingTexts* other = instance_.Get(); other && other != this) {
        scene()->Destroy(node());
        return;
    }
    instance_ = this;
    engine::Node* model = textTemplate.Get();
    if (!model) return;
    model->SetActive(false);
    floatingTexts.clear();
    for (int i = 0; i < maxNumberOfTextElements; ++i) {
        // The copies become siblings of the template, so its anchors and offsets refer to the same
        // parent rectangle.
        engine::Node* label = CopyLabel(*model, model->Parent());
        label->SetActive(false);
        FloatingTextElement e;
        e.text = label;
        floatingTexts.push_back(e);
    }
    currentTextIdx = 0;
}

void FloatingTexts::OnDestroy() {
    // A discarded duplicate also ends up here, and it must not clear the registration of the
    // instance that stays.
    if (instance_.Get() == this) instance_.Reset();
}

void FloatingTexts::ShowText(std::string_view text, engine::Vec3 worldPosition,
                             std::optional<engine::Color> textColor, float textSize, float timeMult,
                             float delay) {
    ShowText(text, false, worldPosition, textColor, textSize, timeMult, delay);
}

void FloatingTexts::ShowText(std::string_view text, bool alternateCurve, engine::Vec3 worldPosition,
                             std::optional<engine::Color> textColor, float textSize, float timeMult,
                             float delay) {
    if (FloatingTexts* self = Instance())
        self->Show(text, alternateCurve, worldPosition, textColor, textSize, timeMult, delay);
}

void FloatingTexts::Show(std::string_view text, bool alternateCurve, engine::Vec3 worldPosition,
                         std::optional<engine::Color> textColor, float textSize, float timeMult,
                         float delay) {
    if (!textTemplate || floatingTexts.empty()) return;
    // currentTextIdx is a public field, so a value outside the ring is brought back to 0 before it
    // is used as an index.
    if (currentTextIdx < 0 || currentTextIdx >= static_cast<int>(floatingTexts.size())) currentTextIdx = 0;
    FloatingTextElement& e = floatingTexts[static_cast<size_t>(currentTextIdx)];
    // Wraps at the end: in a ring of 50, slot 49 is followed by (49 + 1) % 50 = 0. The index moves
    // on even if the label turns out to be gone, so one dead slot costs one text and doesn't block
    // the ring.
    currentTextIdx = (currentTextIdx + 1) % static_cast<int>(floatingTexts.size());
    engine::Node* label = e.text.Get();
    if (!label) return;
    // A delayed text waits hidden, even in a slot whose text was still showing.
    label->SetActive(delay <= 0);
    label->SetLocalScale(engine::Vec3::One() * textSize);
    e.progress = 1;
    // With 2 the text lasts half a second; with 0 progress would stay at 1 and the text would
    // remain until its slot is taken again.
    e.progressMultiplier = timeMult;
    e.sizeMult = textSize;
    e.delay = delay;
    e.useAlternateCurve = alternateCurve;
    e.startPos = worldPosition;
    // The colour goes into the text as markup because Step overwrites the label's own colour on
    // every frame.
    if (auto* l = label->GetComponent<engine::Label>())
        l->text = textColor ? AddColor(ColorToColorCode(*textColor), text) : std::string(text);
    // Positions the label at once, so it doesn't keep the place of the slot's previous text until
    // the next Step.
    Place(*label, worldPosition, 0);
}

// Without a camera, a rectangle or a canvas the label keeps its last position.
void FloatingTexts::Place(engine::Node& label, engine::Vec3 worldPosition, float rise) {
    auto* rect = label.GetComponent<engine::RectTransform>();
    engine::Camera* camera = uiCam ? uiCam.Get() : engine::Camera::Main(*scene());
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!camera || !canvas) return;
    const engine::Vec2 onCanvas = canvas->WorldToCanvasPoint(*camera, worldPosition);
    // Into the parent's rectangle, then relative to where the label's anchors put it.
    engine::RectTransform* parent = rect->ParentRect();
    const engine::Vec2 local = parent ? parent->CanvasToLocal(onCanvas) : onCanvas;
    const engine::Rect area =
        parent ? parent->LocalRect() : engine::Rect(0, 0, canvas->Size().x, canvas->Size().y);
    // anchoredPosition counts from the anchor, not from the parent's origin. With area.x = -960,
    // width 1920 and anchorMin.x = 0.5 the anchor lies at 0, so a local x of 200 stays 200; with
    // area.x = 0 it lies at 960, and 1160 becomes 200. Only anchorMin is read, so this suits
    // labels whose two anchors coincide.
    const engine::Vec2 anchor{area.x + area.width * rect->anchorMin.x,
                              area.y + area.height * rect->anchorMin.y};
    rect->anchoredPosition = local - anchor + engine::Vec2{0, rise};
}

void FloatingTexts::OnEnable() {
    // The second argument is the key by which OnDisable removes the callback. The lambda holds a
    // plain pointer to this component, so it must not stay registered after the component is gone.
    scene()->System<engine::RenderSystem>().beforeDraw.Add([this] { Step(); }, this);
}

void FloatingTexts::OnDisable() {
    // The render system is looked up with a null test, since there may be none left to unsubscribe
    // from.
    if (auto* render = scene()->FindSystem<engine::RenderSystem>()) render->beforeDraw.RemoveAll(this);
}

void FloatingTexts::Step() {
    const float dt = engine::Time::unscaledDeltaTime();
    for (FloatingTextElement& e : floatingTexts) {
        if (e.progress <= 0) continue;
        // The frame that uses up the delay still ends here, so the text appears one frame later. A
        // delay of 0.02 with frames of 0.016 goes to 0.004, then to -0.012, and the third frame
        // shows the label.
        if (e.delay > 0) {
            e.delay -= dt;
            continue;
        }
        engine::Node* label = e.text.Get();
        if (!label) continue;
        label->SetActive(true);
        e.progress -= e.progressMultiplier * dt;
        // Life runs from 0 to 1 as progress falls from 1 to 0: progress 0.75 gives x = 0.25. Both
        // ends are clamped, so the curves are not asked for values outside that range when the
        // last frame overshoots.
        const float x = e.progress < 0 ? 1.0f : 1.0f - std::fmin(e.progress, 1.0f);
        const engine::AnimationCurve& scale = e.useAlternateCurve ? textScaleCurveAlternate : textScaleCurve;
        label->SetLocalScale(engine::Vec3::One() * (e.sizeMult * scale.Evaluate(x)));
        // White with a varying alpha, so only the fade is set here and the tint comes from the
        // markup added in Show.
        if (auto* l = label->GetComponent<engine::Label>())
            l->color = engine::Color(1, 1, 1, 1 - engine::Clamp01(textColorCurve.Evaluate(x)));
        // At progress 0.25 the rise is 0.75 of the full distance: 37.5 units, or 75 for an
        // alternate text.
        Place(*label, e.startPos,
              (e.useAlternateCurve ? kRiseAlternate : kRise) * engine::Clamp01(1 - e.progress));
        // Hides the label in the same step that ends its life; from the next frame the slot is
        // skipped as idle.
        if (e.progress <= 0) label->SetActive(false);
    }
}

FloatingTexts* FloatingTexts::Build(engine::Node* canvasChild) {
    const AuthoredTexts* authored = engine::Resources::Load<AuthoredTexts>(kValues);
    if (!authored || !canvasChild) return nullptr;
    engine::Scene& scene = *canvasChild->scene();
    engine::Scene::BuildScope scope(scene);
    engine::Node* node = scene.CreateNode("FloatingTexts", canvasChild);
    node->AddComponent<engine::RectTransform>()->Stretch();
    engine::Node* model = scene.CreateNode("FloatingText", node);
    auto* rect = model->AddComponent<engine::RectTransform>();
    rect->sizeDelta = authored->labelSize;
    auto* label = model->AddComponent<engine::Label>();
    label->fontSize = authored->fontSize;
    label->alignment = engine::Label::Align::Center;
    label->verticalAlignment = engine::Label::VAlign::Middle;
    // Awake reads textTemplate and maxNumberOfTextElements to build the ring, so both must be set
    // before it runs; with a null template it would leave the ring empty and Show would ignore
    // every text.
    auto* texts = node->AddComponent<FloatingTexts>();
    texts->textTemplate = model;
    texts->maxNumberOfTextElements = authored->maxNumberOfTextElements;
    texts->textScaleCurve = authored->textScaleCurve;
    texts->textScaleCurveAlternate = authored->textScaleCurveAlternate;
    texts->textColorCurve = authored->textColorCurve;
    return texts;
}

}  // namespace framework
