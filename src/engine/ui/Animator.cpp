/*
 * Plays named states that last for a time and lead on to one another. Load fills the states and
 * triggers from JSON, Play and SetTrigger pick the current state, and Update feeds the frame's
 * delta to Advance, which follows the chain and raises onStateEnd. The current state is held by
 * name and looked up on each use, so replacing the list leaves no stale pointer.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/math/Vec.h"
#include "engine/time/Time.h"

namespace engine {

bool Animator::Load(const Json& data) {
    if (!data.is_object()) {
        Log::Warning("Animator data is not an object");
        return false;
    }
    // Data that is not an object has returned by now and left the old states in place. The current
    // state and its time are not cleared here; they change only if the default below can be
    // played.
    states.clear();
    triggers.clear();
    if (auto it = data.find("states"); it != data.end() && it->is_array()) {
        for (const Json& s : *it) {
            auto name = s.find("name");
            if (!s.is_object() || name == s.end() || !name->is_string()) {
                Log::Warning("Animator state without a name");
                continue;
            }
            State st;
            st.name = name->get<std::string>();
            if (auto d = s.find("duration"); d != s.end() && d->is_number()) st.duration = d->get<float>();
            if (st.duration < 0) st.duration = 0;
            if (auto n = s.find("next"); n != s.end() && n->is_string()) st.next = n->get<std::string>();
            states.push_back(std::move(st));
        }
    }
    if (auto it = data.find("triggers"); it != data.end() && it->is_object()) {
        for (auto t = it->begin(); t != it->end(); ++t) {
            if (!t.value().is_string()) {
                Log::Warning("Animator trigger without a state: " + t.key());
                continue;
            }
            triggers.push_back({t.key(), t.value().get<std::string>()});
        }
    }
    // Comes last because Play looks the name up among the states just loaded.
    if (auto d = data.find("default"); d != data.end() && d->is_string()) Play(d->get<std::string>());
    return true;
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::Play(std::string_view state) {
    if (!FindState(state)) {
        Log::Warning("Animator has no state " + std::string(state));
        return false;
    }
    current_ = std::string(state);
    time_ = 0;
    ended_ = false;
    return true;
}

// The first trigger of that name wins, even if its state is missing: Play then warns and nothing
// else is tried. A name that matches no trigger is taken as a state name.
void Animator::SetTrigger(std::string_view trigger) {
    for (const Trigger& t : triggers)
        if (t.name == trigger) {
            Play(t.state);
            return;
        }
    Play(trigger);
}

float Animator::NormalizedTime() const {
    const State* s = FindState(current_);
    if (!s) return 0;
    // A state without length reads as finished, which also avoids dividing by zero.
    if (s->duration <= 0) return 1;
    return Clamp01(time_ / s->duration);
}

void Animator::Update() {
    Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed);
}

void Animator::Advance(float dt) {
    if (ended_) return;
    time_ += dt;
    // A chain of zero-length states ends in one frame; the bound stops a loop of them.
    for (size_t guard = 0; guard <= states.size() && !ended_; ++guard) {
        const State* s = FindState(current_);
        if (!s || time_ < s->duration) return;
        // Copied before the event is raised, since a handler that reloads the states would leave s
        // dangling.
        const std::string ending = s->name;
        const std::string next = s->next;
        const float duration = s->duration;
        // Time left over carries into the next state: 0.6 s in a state of 0.5 s starts the next
        // one at 0.1 s.
        time_ -= duration;
        // Set before the event so that a handler's Play, which clears it, can be told apart from
        // no reaction, even when it replays the same state.
        ended_ = true;
        onStateEnd.Raise(ending);
        // A handler may have played another state.
        if (!ended_ || current_ != ending) continue;
        if (FindState(next)) {
            current_ = next;
            ended_ = false;
        } else {
            // Held at its end: it reads as finished, not as starting over.
            time_ = duration;
        }
    }
}

}  // namespace engine
