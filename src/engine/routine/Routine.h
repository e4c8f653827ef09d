#pragma once
// Resumable routines. A routine is a plain object whose Resume runs one step and says what to
// wait for before the next: a frame, a physics step, seconds of game or real time, a condition.
// The scheduler runs the first step inside Start, then resumes waiting routines
//   - at the end of every frame (waits at the EndOfFrame point), and
//   - after every physics step (waits at the PhysicsStep point).
// A wait never ends inside the pass that registered it: a 0 s wait started at any point resumes
// at a later resumption, never inside the call that started it.
// Game-time waits stand still while the time scale is 0; real-time waits go on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

struct Wait {
    enum class Kind : uint8_t {
        Done,         // the routine ends
        Step,         // the next resumption at the point
        GameSeconds,  // game time (follows the time scale) reached start + seconds
        RealSeconds,  // real time reached start + seconds
        Until,        // the condition holds (checked at each resumption)
    };
    enum class Point : uint8_t { EndOfFrame, PhysicsStep };

    Kind kind = Kind::Done;
    Point point = Point::EndOfFrame;
    float seconds = 0;
    std::function<bool()> condition;

    static Wait Done() { return {}; }
    static Wait NextFrame() { return {Kind::Step, Point::EndOfFrame, 0, {}}; }
    static Wait NextPhysicsStep() { return {Kind::Step, Point::PhysicsStep, 0, {}}; }
    static Wait Seconds(float s) { return {Kind::GameSeconds, Point::EndOfFrame, s, {}}; }
    static Wait RealSeconds(float s) { return {Kind::RealSeconds, Point::EndOfFrame, s, {}}; }
    static Wait Seconds(float s, bool realTime) { return realTime ? RealSeconds(s) : Seconds(s); }
    static Wait Until(std::function<bool()> condition) {
        return {Kind::Until, Point::EndOfFrame, 0, std::move(condition)};
    }
    // The same wait, checked after physics steps (on the clocks as of the last step).
    Wait AtPhysicsStep() && {
        point = Point::PhysicsStep;
        return std::move(*this);
    }
    bool IsDone() const { return kind == Kind::Done; }
};

class Routine {
public:
    virtual ~Routine() = default;
    // Runs one step; returns what to wait for before the next, or Wait::Done() to end.
    virtual Wait Resume() = 0;
};

// Identifies one started routine; stays safe to use after the routine ended (it then answers
// not running). Default-constructed handles are empty.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: empty
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. With an owner, the routine stops when the owner is destroyed.
    // A routine that ends in its first step returns a handle that is not running.
    RoutineHandle Start(std::unique_ptr<Routine> routine, const Object* owner = nullptr);
    // A routine from a step function (keep the state in the closure).
    RoutineHandle Start(std::function<Wait()> step, const Object* owner = nullptr);
    // A routine the caller keeps and may start again once it is no longer running, without an
    // allocation: it must outlive its run, which an owner that holds it ensures (the run stops
    // with the owner and the scheduler never touches the routine after that).
    RoutineHandle Start(Routine& kept, const Object* owner = nullptr);

    // Stops a routine: no further step runs. Stopping an ended or empty handle does nothing.
    void Stop(RoutineHandle handle);
    void StopAll();
    void StopOwnedBy(const Object* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const { return running_; }

    // Driven by the frame loop.
    void ResumeEndOfFrame();
    void ResumePhysicsStep();

private:
    // Hot fields only: a pass walks every entry. The condition of an Until wait lives apart.
    struct Entry {
        Routine* routine = nullptr;
        std::unique_ptr<Routine> owned;  // null for a kept routine
        double target = 0;               // clock value a seconds wait ends at
        uint64_t registered = 0;         // pass counter of the wait's point when it was set
        std::shared_ptr<const Lifetime> owner;
        uint32_t generation = 1;
        Wait::Kind kind = Wait::Kind::Done;
        Wait::Point point = Wait::Point::EndOfFrame;
        bool active = false;
        bool resuming = false;
    };
    struct Ref {
        uint32_t slot;
        uint32_t generation;
    };

    RoutineHandle Start(Routine& routine, std::unique_ptr<Routine> owned, const Object* owner);
    void SetWait(uint32_t slot, Wait wait);
    void Resume(uint32_t slot);
    void Release(uint32_t slot);
    void Pass(Wait::Point point, uint64_t pass);
    bool Ready(uint32_t slot) const;

    std::vector<Entry> entries_;
    // By slot; shared so a check holds its condition even if the condition stops the routine.
    std::vector<std::shared_ptr<std::function<bool()>>> conditions_;
    std::vector<uint32_t> free_;
    std::vector<Ref> order_;  // start order; stale refs are skipped and compacted
    size_t staleRefs_ = 0;
    uint64_t endPass_ = 0, physicsPass_ = 0;
    int running_ = 0;
    int physicsWaiters_ = 0;  // lets frames skip the physics pass when nothing waits there
    int passDepth_ = 0;
};

}  // namespace engine
