#pragma once
// What a ray cast reads of one widget, in one pass over its components: each component's kinds
// are found once per dynamic type instead of with a cast per kind on every widget of every cast.
namespace engine {

class Canvas;
class Node;
class RectMask;
class RectTransform;

struct WidgetParts {
    // The first of each kind, as GetComponent finds it; destroyed components do not count.
    RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
    // An enabled canvas group that lets rays through.
    bool passesRays = false;
    // An enabled graphic that is a ray cast target.
    bool takesRays = false;

    static WidgetParts Of(const Node& node);
};

}  // namespace engine
