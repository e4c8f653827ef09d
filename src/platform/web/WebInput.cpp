#include "platform/web/WebInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/input/Input.h"

extern "C" void spinward_listen_back();

namespace platform::web {

using engine::Input;
using engine::Key;
using engine::PointerEvent;

namespace {

constexpr int kTouchPointer = 1;

Key MapKey(const char* code) {
    const std::string c = code;
    if (c.size() == 4 && c.compare(0, 3, "Key") == 0 && c[3] >= 'A' && c[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (c[3] - 'A'));
    if (c.size() == 6 && c.compare(0, 5, "Digit") == 0 && c[5] >= '0' && c[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (c[5] - '0'));
    static const struct {
        const char* code;
        Key key;
    } kKeys[] = {{"Escape", Key::Escape}, {"Enter", Key::Enter},         {"NumpadEnter", Key::Enter},
                 {"Space", Key::Space},   {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
                 {"Delete", Key::Delete}, {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},
                 {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},      {"Home", Key::Home},
                 {"End", Key::End}};
    for (const auto& k : kKeys)
        if (c == k.code) return k.key;
    return Key::Unknown;
}

// A key's text is one character, which names its key ("a", "é", "7"); "Enter" or "Shift" name
// keys with no text.
bool IsTypedText(const char* key) {
    const auto first = static_cast<unsigned char>(key[0]);
    if (first < 0x20) return false;
    if (first < 0x80) return key[1] == '\0';
    // One UTF-8 sequence: a lead byte and its continuation bytes only.
    size_t n = 1;
    while ((static_cast<unsigned char>(key[n]) & 0xC0) == 0x80) ++n;
    return key[n] == '\0';
}

}  // namespace

struct Callbacks {
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* self) {
        if (e->button != 0) return EM_FALSE;
        const auto t = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Type::Down
                       : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerEvent::Type::Up
                                                          : PointerEvent::Type::Move;
        static_cast<WebInput*>(self)->Pointer(t, 0, PointerEvent::Source::Mouse, e->targetX, e->targetY);
        return EM_TRUE;
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* self = static_cast<WebInput*>(data);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (self->finger_ >= 0) continue;  // one finger plays; a second one is ignored
                self->finger_ = t.identifier;
                self->Pointer(PointerEvent::Type::Down, kTouchPointer, PointerEvent::Source::Touch, t.targetX,
                              t.targetY);
                continue;
            }
            if (t.identifier != self->finger_) continue;
            const auto kind = type == EMSCRIPTEN_EVENT_TOUCHMOVE  ? PointerEvent::Type::Move
                              : type == EMSCRIPTEN_EVENT_TOUCHEND ? PointerEvent::Type::Up
                                                                  : PointerEvent::Type::Cancel;
            self->Pointer(kind, kTouchPointer, PointerEvent::Source::Touch, t.targetX, t.targetY);
            if (kind != PointerEvent::Type::Move) self->finger_ = -1;
        }
        // Taken, so the browser neither scrolls nor zooms nor makes mouse events of the touch.
        return EM_TRUE;
    }

    static EM_BOOL KeyDownOrUp(int type, const EmscriptenKeyboardEvent* e, void*) {
        const Key key = MapKey(e->code);
        if (key == Key::Unknown) {
            if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->ctrlKey && !e->metaKey && IsTypedText(e->key))
                Input::QueueText(e->key);
            return EM_FALSE;
        }
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        Input::Queue(engine::KeyEvent{key, down, e->repeat != 0});
        // A page cannot close itself: a back nothing takes is left alone.
        if (key == Key::Escape && down && !e->repeat) Input::Back();
        if (key == Key::Space && down) Input::QueueText(" ");
        return key != Key::Tab ? EM_TRUE : EM_FALSE;
    }
};

void WebInput::Pointer(PointerEvent::Type type, int id, PointerEvent::Source source, double cssX,
                       double cssY) {
    Input::Queue(PointerEvent{type, id, canvas_.FromCss(cssX, cssY), source});
}

void WebInput::Listen() {
    const char* canvas = WebCanvas::kSelector;
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, Callbacks::Mouse);
    // On the canvas itself, so the points are the canvas's own (the page may centre it).
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, Callbacks::Mouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, Callbacks::Mouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::KeyDownOrUp);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::KeyDownOrUp);
    spinward_listen_back();
}

}  // namespace platform::web

// The page's history entry for the game was popped (back button, back gesture): the game's back.
// True when the game took it, so the page keeps its entry and stays.
extern "C" EMSCRIPTEN_KEEPALIVE int spinward_back() {
    return engine::Input::Back() ? 1 : 0;
}
