#pragma once
// A small state machine of named, timed states: a state runs for its authored duration, then
// onStateEnd is raised with its name and the machine moves to the state's next one (or stays
// at the end). A trigger moves it to the state that the trigger names. States and triggers come
// from data:
//   {"default": "Hidden",
//    "states": [{"name": "Show", "duration": 0.25, "next": "Shown"}, {"name": "Shown"}, ...],
//    "triggers": {"Open": "Show", "Close": "Hide"}}
// A trigger missing from "triggers" goes to the state of its own name. Runs on real time unless
// told otherwise (popups animate while the game is paused).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    struct State {
        std::string name;
        float duration = 0;  // seconds; 0: ends at once
        std::string next;    // empty: stays at its end
    };
    struct Trigger {
        std::string name;
        std::string state;
    };

    std::vector<State> states;
    std::vector<Trigger> triggers;
    bool useUnscaledTime = true;
    float speed = 1;
    Event<const std::string&> onStateEnd;

    // Reads states and triggers; a bad entry is logged and left out. Plays the default state
    // when there is one.
    bool Load(const Json& data);

    // False (and a warning) for an unknown state.
    bool Play(std::string_view state);
    void SetTrigger(std::string_view trigger);

    const std::string& CurrentState() const { return current_; }
    // 0 at the start of the current state, 1 at its end.
    float NormalizedTime() const;
    const State* FindState(std::string_view name) const;

    void Update() override;

private:
    void Advance(float dt);

    std::string current_;
    float time_ = 0;
    bool ended_ = true;
};

}  // namespace engine
