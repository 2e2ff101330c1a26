/*
 * Runs coroutines in reusable slots and keeps a list of what each suspended one waits for. start()
 * runs a routine up to its first wait; an await reaches suspend() through the promise, and
 * resumeDue() later resumes those whose wait is over. A slot's generation changes when it is
 * freed, which makes old handles and leftover waits recognizable. A routine that is executing is
 * marked busy and is only flagged when stopped, since its frame cannot be destroyed under it.
 */
#include "RoutineScheduler.h"

#include <exception>

#include "Behaviour.h"
#include "Log.h"
#include "Time.h"

namespace yk {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Once this returns, the routine goes to its final
        // suspend point, so resume() sees it done and frees it.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
}

namespace detail {
void suspendOn(Routine::Handle h, const WaitCondition& wait) {
    h.promise().scheduler->suspend(h.promise().slot, wait);
}
double scaledNow(Routine::Handle h) {
    return h.promise().scheduler->time().time();
}
double realNow(Routine::Handle h) {
    return h.promise().scheduler->time().unscaledTime();
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s.used && s.handle) s.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
    // The slot now owns the coroutine frame; the Routine object no longer destroys it.
    Routine::Handle h = routine.release();
    if (!h) return {};
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.owner = &owner;
    s.used = true;
    s.stopRequested = false;
    // Must be set before the first resume, because the awaits find the scheduler and slot here.
    h.promise().scheduler = this;
    h.promise().slot = slot;
    ++owner.routineCount_;
    ++running_;
    const RoutineHandle handle{slot, s.generation};
    // The routine may start others and grow slots_, so `s` must not be used after this.
    resume(slot);
    // A routine that ended without waiting, or was stopped meanwhile, gives an empty handle.
    return isRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::isRunning(RoutineHandle h) const {
    return h.slot >= 0 && size_t(h.slot) < slots_.size() && slots_[h.slot].used &&
           slots_[h.slot].generation == h.generation && !slots_[h.slot].stopRequested;
}

void RoutineScheduler::resume(int slot) {
    slots_[slot].busy = true;
    Routine::Handle h = slots_[slot].handle;
    h.resume();
    // The vector may have grown while the routine ran; index again.
    Slot& s = slots_[slot];
    s.busy = false;
    if (h.done() || s.stopRequested) release(slot);
}

void RoutineScheduler::release(int slot) {
    Slot& s = slots_[slot];
    if (!s.used) return;
    s.handle.destroy();
    s.handle = {};
    if (s.owner) --s.owner->routineCount_;
    s.owner = nullptr;
    s.used = false;
    s.stopRequested = false;
    // Waits of this slot may still be in the list; resumeDue drops them by the changed generation.
    ++s.generation;
    --running_;
    freeSlots_.push_back(slot);
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!isRunning(h)) return;
    if (slots_[h.slot].busy)
        slots_[h.slot].stopRequested = true;  // freed once it suspends
    else
        release(h.slot);
}

void RoutineScheduler::stopAllOf(const Behaviour& owner) {
    // The owner's count spares most calls the walk over the slots.
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.used || s.owner != &owner) continue;
        if (s.busy)
            s.stopRequested = true;
        else
            release(int(i));
    }
}

void RoutineScheduler::suspend(int slot, const WaitCondition& wait) {
    (resuming_ ? scratch_ : waiting_)
        .push_back({slot, slots_[slot].generation, time_.frameCount(), wait});
}

bool RoutineScheduler::due(const Waiting& w, uint64_t frame) const {
    // A wait begun in frame 10 is due in frame 11 at the earliest, even with a deadline already
    // past.
    if (frame <= w.sinceFrame) return false;
    switch (w.wait.kind) {
        case WaitCondition::Kind::Frame:
            return true;
        case WaitCondition::Kind::ScaledSeconds:
            // The microsecond of tolerance keeps rounding in the summed time from costing an extra
            // frame.
            return time_.time() >= w.wait.deadline - 1e-6;
        case WaitCondition::Kind::RealSeconds:
            return time_.unscaledTime() >= w.wait.deadline - 1e-6;
        case WaitCondition::Kind::Until:
            return w.wait.predicate(w.wait.context);
    }
    return false;
}

void RoutineScheduler::resumeDue(uint64_t frame) {
    // Routines that suspend while this pass runs land in `scratch_` and join the list after
    // it, so the waits that are not over yet are compacted in place instead of copied.
    resuming_ = true;
    size_t kept = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const Waiting& w = waiting_[i];
        const Slot& s = slots_[w.slot];
        // Must come before due(): the predicate of an Until wait lives in the coroutine frame,
        // which is gone once the slot is released.
        if (!s.used || s.generation != w.generation || s.stopRequested) continue;
        if (due(w, frame)) {
            const int slot = w.slot;
            resume(slot);
        } else {
            // With waits A, B, C and only B due, C moves to index 1 and the list is cut to two,
            // still in order.
            if (kept != i) waiting_[kept] = w;
            ++kept;
        }
    }
    resuming_ = false;
    waiting_.resize(kept);
    waiting_.insert(waiting_.end(), scratch_.begin(), scratch_.end());
    scratch_.clear();
}

}  // namespace yk
