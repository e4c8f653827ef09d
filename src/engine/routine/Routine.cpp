/*
 * Runs routines one step at a time from a table of reusable slots. Start takes a slot and runs the
 * first step; Resume runs a step and hands the Wait it returns to SetWait, and Pass later resumes
 * the entries whose wait is over. Stop raises the slot's generation, so older handles and order_
 * entries no longer match, and Release then frees the slot. Steps, conditions and destructors may
 * call back into the scheduler, so references into entries_ have to be fetched again after running
 * them.
 */
#include "engine/routine/Routine.h"

#include "engine/time/Time.h"

namespace engine {

namespace {

class FunctionRoutine final : public Routine {
public:
    explicit FunctionRoutine(std::function<Wait()> step) : step_(std::move(step)) {}
    // An empty function ends the routine in its first step.
    Wait Resume() override { return step_ ? step_() : Wait::Done(); }

private:
    std::function<Wait()> step_;
};

// Seconds waits end within this much of their target, so sums of float frame deltas that land a
// hair short of a round time still count as there.
constexpr double kClockTolerance = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(std::function<Wait()> step, const Object* owner) {
    return Start(std::make_unique<FunctionRoutine>(std::move(step)), owner);
}

RoutineHandle RoutineScheduler::Start(std::unique_ptr<Routine> routine, const Object* owner) {
    if (!routine) return {};
    // Taken before the move; the object stays at the same address when its ownership passes on.
    Routine& step = *routine;
    return Start(step, std::move(routine), owner);
}

RoutineHandle RoutineScheduler::Start(Routine& kept, const Object* owner) {
    // With no owned pointer, Release just forgets the routine and leaves its deletion to the
    // caller.
    return Start(kept, nullptr, owner);
}

RoutineHandle RoutineScheduler::Start(Routine& routine, std::unique_ptr<Routine> owned, const Object* owner) {
    if (owner && owner->IsDestroyed()) return {};
    uint32_t slot;
    // The slot's generation was already raised when its last routine stopped, so old handles stay
    // invalid after reuse.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
        // Grows in step with entries_, as both are indexed by slot.
        conditions_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.routine = &routine;
    e.owned = std::move(owned);
    // Holds the owner's Lifetime rather than the Object, so Pass can still ask whether the owner
    // is alive after it is gone.
    e.owner = owner ? owner->lifetime() : nullptr;
    e.active = true;
    e.kind = Wait::Kind::Step;
    e.point = Wait::Point::EndOfFrame;
    // Copied before the first step, which may start routines and so move entries_, or end this one
    // and raise its generation.
    const RoutineHandle handle{slot, e.generation};
    order_.push_back({slot, e.generation});
    ++running_;
    Resume(slot);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= entries_.size()) return false;
    const Entry& e = entries_[handle.slot];
    return e.active && e.generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = entries_[handle.slot];
    e.active = false;
    // Generation 0 marks an empty handle, so the count wraps from 4294967295 to 1.
    if (++e.generation == 0) e.generation = 1;
    --running_;
    // The entry in order_ stays behind, because a pass may be walking that list; Pass removes it
    // later.
    ++staleRefs_;
    // A routine stopped from inside its own step is freed once that step returns.
    if (!e.resuming) Release(handle.slot);
}

void RoutineScheduler::StopAll() {
    for (uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].active) Stop({slot, entries_[slot].generation});
}

void RoutineScheduler::StopOwnedBy(const Object* owner) {
    if (!owner) return;
    // Compares Lifetime pointers, the only trace of the owner that an entry keeps.
    const Lifetime* life = owner->lifetime().get();
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (e.active && e.owner.get() == life) Stop({slot, e.generation});
    }
}

// Expects a routine that Stop has already made inactive, and whose step is not running.
void RoutineScheduler::Release(uint32_t slot) {
    Entry& e = entries_[slot];
    std::unique_ptr<Routine> dead = std::move(e.owned);
    e.routine = nullptr;
    // Has to precede the reset of `point` below, or the count of physics waiters would stay one
    // too high.
    if (e.point == Wait::Point::PhysicsStep) --physicsWaiters_;
    e.kind = Wait::Kind::Done;
    e.point = Wait::Point::EndOfFrame;
    e.owner.reset();
    std::shared_ptr<std::function<bool()>> condition = std::move(conditions_[slot]);
    free_.push_back(slot);
    // Destroyed last: a destructor that starts or stops routines sees a consistent scheduler.
    dead.reset();
}

void RoutineScheduler::Resume(uint32_t slot) {
    // While this is set, Stop leaves the release to this method, so an owned routine is not
    // destroyed in the middle of its own step.
    entries_[slot].resuming = true;
    Routine* routine = entries_[slot].routine;
    Wait next = routine->Resume();
    // The step may have started routines (entries_ may have moved) or stopped this one.
    Entry& e = entries_[slot];
    e.resuming = false;
    if (!e.active) {
        // Stop has already lowered running_ and raised the generation, so only the release is
        // left.
        Release(slot);
        return;
    }
    if (next.IsDone()) {
        const RoutineHandle self{slot, e.generation};
        // `resuming` is false by now, so this Stop also releases the slot.
        Stop(self);
        return;
    }
    SetWait(slot, std::move(next));
}

void RoutineScheduler::SetWait(uint32_t slot, Wait wait) {
    Entry& e = entries_[slot];
    const Time::State& t = Time::state();
    const bool physics = wait.point == Wait::Point::PhysicsStep;
    // Counts changes of point only: a move from EndOfFrame to PhysicsStep adds 1, the way back
    // takes 1 off, and staying put changes nothing.
    if (physics != (e.point == Wait::Point::PhysicsStep)) physicsWaiters_ += physics ? 1 : -1;
    e.kind = wait.kind;
    e.point = wait.point;
    // Pass skips entries whose number is not below its own. A wait set during end pass 7 stores 7,
    // is skipped for the rest of that pass and can end in pass 8.
    e.registered = physics ? physicsPass_ : endPass_;
    if (wait.kind == Wait::Kind::GameSeconds)
        e.target = (physics ? t.fixedTime : t.time) + wait.seconds;
    else if (wait.kind == Wait::Kind::RealSeconds)
        e.target = (physics ? t.fixedUnscaledTime : t.unscaledTime) + wait.seconds;
    else if (wait.kind == Wait::Kind::Until)
        conditions_[slot] =
            wait.condition ? std::make_shared<std::function<bool()>>(std::move(wait.condition)) : nullptr;
}

bool RoutineScheduler::Ready(uint32_t slot) const {
    const Entry& e = entries_[slot];
    const Time::State& t = Time::state();
    const bool physics = e.point == Wait::Point::PhysicsStep;
    switch (e.kind) {
        case Wait::Kind::GameSeconds:
            // For a target of 10.5, a clock at 10.4999995 already counts as there.
            return (physics ? t.fixedTime : t.time) + kClockTolerance >= e.target;
        case Wait::Kind::RealSeconds:
            return (physics ? t.fixedUnscaledTime : t.unscaledTime) + kClockTolerance >= e.target;
        case Wait::Kind::Until: {
            // Held: the condition may start or stop routines, which can move the table.
            const std::shared_ptr<std::function<bool()>> condition = conditions_[slot];
            return !condition || (*condition)();
        }
        // Pass has checked the point and the pass number, so a Step wait has nothing left to wait
        // for.
        case Wait::Kind::Step:
        case Wait::Kind::Done:
            break;
    }
    return true;
}

// Walks the routines in start order and resumes those waiting at `point` since an earlier pass.
void RoutineScheduler::Pass(Wait::Point point, uint64_t pass) {
    ++passDepth_;
    // Routines started during the pass are appended and wait for the next one.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a step that starts routines can make order_ reallocate.
        const Ref ref = order_[i];
        const Entry& e = entries_[ref.slot];
        if (!e.active || e.generation != ref.generation) continue;
        if (e.point != point || e.registered >= pass) continue;
        // Owners are not watched between passes: a routine with a dead owner is stopped here, when
        // its point next comes round, without another step.
        if (e.owner && !e.owner->alive) {
            Stop({ref.slot, ref.generation});
            continue;
        }
        if (!Ready(ref.slot)) continue;
        // A condition may have stopped this routine and a new one may have taken its slot.
        const Entry& after = entries_[ref.slot];
        if (after.active && after.generation == ref.generation) Resume(ref.slot);
    }
    // Compacts only when the outermost pass ends, because a pass started from inside a step would
    // otherwise shift entries under the outer loop's index. Live entries keep their start order.
    if (--passDepth_ == 0 && staleRefs_ > 0) {
        size_t out = 0;
        for (const Ref& ref : order_) {
            const Entry& e = entries_[ref.slot];
            if (e.active && e.generation == ref.generation) order_[out++] = ref;
        }
        order_.resize(out);
        staleRefs_ = 0;
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The counter rises before the walk, so waits set since the last pass carry a lower number and
    // are eligible.
    Pass(Wait::Point::EndOfFrame, ++endPass_);
}

void RoutineScheduler::ResumePhysicsStep() {
    // Has its own counter, so a physics wait set during an end-of-frame pass can end at the very
    // next physics step.
    Pass(Wait::Point::PhysicsStep, ++physicsPass_);
}

}  // namespace engine
