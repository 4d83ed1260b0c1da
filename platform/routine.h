#pragma once
// Timed routines: coroutines that wait seconds of game time, or one frame, between steps.
// A routine belongs to the scene object that started it; it ends when that object is
// destroyed or made inactive (and so with its scene), and is never cancelled otherwise.
//
//   Routine DelayCo() { co_await wait(1.8); show(); }
//   startRoutine(DelayCo());
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/handle.h"

namespace engine {

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  std::coroutine_handle<> release() {
    auto h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

/// Runs routines for the engine. Resumes happen only in `resumeDue`, between frames.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  ~Scheduler();

  /// Runs the routine's first step now, on behalf of `owner`.
  void start(std::coroutine_handle<> h, HandleTable::Id owner);
  /// Called by the awaitables: park the running routine until `dueUs` and frame `dueFrame`.
  void park(std::coroutine_handle<> h, int64_t dueUs, int64_t dueFrame);
  /// Resumes every routine that was parked before this call and is due.
  void resumeDue(int64_t nowUs, int64_t frame);
  /// Ends every routine of `owner` (its object was destroyed or made inactive).
  void endRoutinesOf(HandleTable::Id owner);
  /// Ends every routine whose owner no longer exists.
  void endOrphans();
  void endAll();
  std::size_t pending() const { return entries_.size() + incoming_.size(); }

  static Scheduler* active() { return active_; }
  static void setActive(Scheduler* s) { active_ = s; }
  int64_t nowUs() const { return nowUs_; }
  int64_t frame() const { return frame_; }
  void setClock(int64_t nowUs, int64_t frame) {
    nowUs_ = nowUs;
    frame_ = frame;
  }

 private:
  struct Entry {
    std::coroutine_handle<> h;
    HandleTable::Id owner;
    int64_t dueUs = 0;
    int64_t dueFrame = 0;
    bool ended = false;
  };
  void run(std::coroutine_handle<> h, HandleTable::Id owner);
  static void endEntry(Entry& e);

  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;
  HandleTable::Id running_;
  int64_t nowUs_ = 0;
  int64_t frame_ = 0;
  static inline Scheduler* active_ = nullptr;
};

/// co_await wait(s): resume on the first frame at or after s seconds of game time from now.
/// A wait of 0 (or less) resumes on the next frame.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) { return {seconds}; }

/// co_await nextFrame(): resume on the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() { return {}; }

/// Seconds to whole microseconds, the unit of the game clock.
inline int64_t toMicros(double seconds) { return int64_t(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)); }

}  // namespace engine
