#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace yk {

class Behaviour;
class RoutineScheduler;

// Identifies a started routine; stays valid (and reads as finished) after the routine ends.
struct RoutineHandle {
    int slot = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return slot >= 0; }
};

// What a suspended routine waits for before it is resumed.
struct WaitCondition {
    enum class Kind : uint8_t { ScaledSeconds, RealSeconds, Frame, Until };
    Kind kind = Kind::Frame;
    double deadline = 0;
    bool (*predicate)(void*) = nullptr;
    void* context = nullptr;
};

// Return type of a timed routine: a C++20 coroutine owned by a behaviour, resumed by the
// engine once per frame after the per-frame callbacks. Started with Behaviour::startRoutine.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        int slot = -1;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
void suspendOn(Routine::Handle h, const WaitCondition& wait);
double scaledNow(Routine::Handle h);
double realNow(Routine::Handle h);
}  // namespace detail

// Waits `seconds` of scaled game time. A wait of 0 still resumes in a later frame.
// The same object may be awaited again; each await starts a fresh wait.
struct WaitSeconds {
    float seconds = 0;
    WaitSeconds() = default;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendOn(h, {WaitCondition::Kind::ScaledSeconds, detail::scaledNow(h) + seconds});
    }
    void await_resume() const noexcept {}
};

// A steady pace in scaled game time for a routine that does one thing per step (a typed
// letter): each await of next() ends when the next step is due, counted from the first await,
// and goes straight on when that step is due already. Frames longer than a step then do several
// steps at once, so the routine keeps to its pace at any frame rate instead of one step a frame.
// A pace of 0 s waits a frame each step, as a wait of 0 does.
class Pace {
public:
    explicit Pace(float secondsPerStep) : step_(secondsPerStep) {}
    struct Next {
        Pace& pace;
        bool await_ready() const noexcept { return false; }
        // False: the step is due, the routine goes on without suspending.
        bool await_suspend(Routine::Handle h) const {
            const double now = detail::scaledNow(h);
            pace.due_ = (pace.due_ < 0 ? now : pace.due_) + pace.step_;
            if (pace.step_ > 0 && now >= pace.due_ - 1e-6) return false;
            detail::suspendOn(h, {WaitCondition::Kind::ScaledSeconds, pace.due_});
            return true;
        }
        void await_resume() const noexcept {}
    };
    Next next() { return Next{*this}; }

private:
    float step_;
    double due_ = -1;
};

// Waits `seconds` of unscaled (real) time.
struct WaitRealSeconds {
    float seconds = 0;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendOn(h, {WaitCondition::Kind::RealSeconds, detail::realNow(h) + seconds});
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendOn(h, {WaitCondition::Kind::Frame});
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `predicate()` holds.
template <class F>
struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        WaitCondition wait{WaitCondition::Kind::Until};
        wait.predicate = [](void* self) { return static_cast<WaitUntil*>(self)->predicate(); };
        wait.context = this;
        detail::suspendOn(h, wait);
    }
    void await_resume() const noexcept {}
};

}  // namespace yk
