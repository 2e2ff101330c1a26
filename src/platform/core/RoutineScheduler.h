#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Routine.h"

namespace yk {

class Behaviour;
class Time;

// Owns every running routine. Routines wait in a list that is rebuilt each frame from two
// buffers whose capacity is kept, so resuming allocates nothing.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine up to its first wait. Returns an empty handle if it finished at once.
    RoutineHandle start(Behaviour& owner, Routine routine);
    bool isRunning(RoutineHandle h) const;
    void stop(RoutineHandle h);
    void stopAllOf(const Behaviour& owner);

    // Resumes every routine whose wait is over, in the order they began waiting.
    void resumeDue(uint64_t frame);

    void suspend(int slot, const WaitCondition& wait);
    const Time& time() const { return time_; }
    size_t runningCount() const { return running_; }

private:
    struct Slot {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        uint32_t generation = 1;
        bool busy = false;  // inside resume() right now
        bool stopRequested = false;
        bool used = false;
    };
    struct Waiting {
        int slot;
        uint32_t generation;
        uint64_t sinceFrame;
        WaitCondition wait;
    };

    void resume(int slot);
    void release(int slot);
    bool due(const Waiting& w, uint64_t frame) const;

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> scratch_;
    size_t running_ = 0;
    bool resuming_ = false;
};

}  // namespace yk
