/*
 * Translates SDL events into the engine's pointer, key and text input, and tells the caller when
 * to quit or when the window's size changed. Mouse and finger positions arrive in different units
 * and are brought into the same space, with y flipped to point up. The fingers_ map holds a
 * touch's pointer id from press to release, so the events of one touch must go through the same
 * SdlInput in order.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/input/Input.h"

namespace platform {
namespace {

using engine::Key;

// Letters and digits are mapped by their offset, so Key must keep A to Z and Num0 to Num9
// contiguous and in order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Keys without a mapping
// give Unknown, which Handle drops.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::Unknown;
    }
}

}  // namespace

// Looks up the pointer id of a finger, giving it a new one only when allocate is set. Without it
// an unknown finger yields -1, so a move or release whose press was not seen is ignored.
int SdlInput::FingerId(long long finger, bool allocate) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id from 1, so pointer ids stay small however long a session runs.
    int id = 1;
    // Tries 1, 2, 3 and so on against the ids in use. With 1 and 3 taken, 1 fails, 2 is free and
    // the break leaves before the increment, so 2 is returned.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : fingers_)
            if (used == id) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

SdlInput::Result SdlInput::Handle(const SDL_Event& e, int dw, int dh, float scale) {
    using engine::Input;
    using engine::PointerEvent;
    const float h = static_cast<float>(dh);
    switch (e.type) {
        case SDL_QUIT:
            return Result::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                return Result::Resized;
            return Result::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Result::None;
            // Window coordinates count down from the top, so y is scaled to pixels and then taken
            // from the drawable height: y 100 at scale 2 in a height of 1000 gives 800.
            Input::Queue(PointerEvent{
                e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                0,
                {static_cast<float>(e.button.x) * scale, h - static_cast<float>(e.button.y) * scale},
                PointerEvent::Source::Mouse});
            return Result::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Result::None;
            Input::Queue(PointerEvent{
                PointerEvent::Type::Move,
                0,
                {static_cast<float>(e.motion.x) * scale, h - static_cast<float>(e.motion.y) * scale},
                PointerEvent::Source::Mouse});
            return Result::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerId(static_cast<long long>(e.tfinger.fingerId), down);
            if (id < 0) return Result::None;
            // SDL gives finger positions as fractions of the window, so they need the drawable
            // size and not the pixel scale: y 0.25 in a height of 1000 gives 750.
            const engine::Vec2 at{e.tfinger.x * static_cast<float>(dw), (1 - e.tfinger.y) * h};
            const auto type =
                down ? PointerEvent::Type::Down
                     : (e.type == SDL_FINGERUP ? PointerEvent::Type::Up : PointerEvent::Type::Move);
            Input::Queue(PointerEvent{type, id, at, PointerEvent::Source::Touch});
            // Forgotten only after the release is queued with its id; from here the next finger
            // down may reuse that id.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            return Result::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = MapKey(e.key.keysym.sym);
            if (key == Key::Unknown) return Result::None;
            const bool down = e.type == SDL_KEYDOWN;
            Input::Queue(engine::KeyEvent{key, down, e.key.repeat != 0});
            // Only a fresh press goes back. Key repeats are left out, so holding Escape down
            // cannot step back several times or quit.
            if (key == Key::Escape && down && !e.key.repeat && !Input::Back()) return Result::Quit;
            return Result::None;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            return Result::None;
        default:
            return Result::None;
    }
}

}  // namespace platform
