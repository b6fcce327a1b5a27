#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

// What a suspended timed step waits for. The frame loop reads it to decide when to resume.
enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Condition };

struct StepWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;             // Seconds: how long, counted from the moment of suspension
    std::function<bool()> isDone;  // Condition: polled once per frame
};

// A timed step: a coroutine owned by the component that started it (Component::StartStep).
// It runs synchronously up to its first wait; the owner's frame loop resumes it, and it ends without
// resuming when its component's element is destroyed or deactivated.
class Step {
public:
    struct promise_type {
        StepWait wait;
        Step get_return_object() { return Step(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Step() = default;
    explicit Step(Handle h) : handle_(h) {}
    Step(Step&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Step& operator=(Step&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    StepWait& Wait() { return handle_.promise().wait; }
    void Resume() {
        if (handle_ && !handle_.done()) handle_.resume();
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    StepWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame(): resume in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
// co_await Seconds(s): resume in the first frame whose time has moved on by at least s.
inline detail::WaitAwaiter Seconds(float s) {
    return {{WaitKind::Seconds, s, {}}};
}
// co_await EndOfFrame(): resume after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
// co_await Until(f): resume in the first frame at which f() holds (polled once per frame).
inline detail::WaitAwaiter Until(std::function<bool()> f) {
    return {{WaitKind::Condition, 0, std::move(f)}};
}

// An asynchronous platform operation with an error code and, on success, a result.
template <class Result, class Error>
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    Error GetError() const { return error_; }
    const Result& GetResult() const { return result_; }
    // Called by the backend that carries the operation out.
    void Complete(Error error, Result result = {}) {
        error_ = error;
        result_ = std::move(result);
        done_ = true;
    }

private:
    bool done_ = false;
    Error error_{};
    Result result_{};
};

// co_await Await(op): resume in the first frame after the operation has completed.
template <class Op>
detail::WaitAwaiter Await(std::shared_ptr<Op> op) {
    return Until([op] { return op == nullptr || op->IsDone(); });
}

}  // namespace platform
