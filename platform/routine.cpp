#include "platform/routine.h"

#include <exception>
#include <string>

#include "platform/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends there; the tick that resumed it goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("timed routine failed: ") + e.what());
  } catch (...) {
    Log::error("timed routine failed");
  }
}

Scheduler::~Scheduler() { endAll(); }

void Scheduler::run(std::coroutine_handle<> h, HandleTable::Id owner) {
  HandleTable::Id outer = running_;
  running_ = owner;
  h.resume();
  running_ = outer;
  if (h.done()) h.destroy();
}

void Scheduler::start(std::coroutine_handle<> h, HandleTable::Id owner) {
  if (!h) return;
  Scheduler* outer = active_;
  active_ = this;
  run(h, owner);
  active_ = outer;
}

void Scheduler::park(std::coroutine_handle<> h, int64_t dueUs, int64_t dueFrame) {
  incoming_.push_back({h, running_, dueUs, dueFrame, false});
}

void Scheduler::endEntry(Entry& e) {
  if (!e.ended && e.h) e.h.destroy();
  e.ended = true;
  e.h = {};
}

void Scheduler::resumeDue(int64_t nowUs, int64_t frame) {
  setClock(nowUs, frame);
  Scheduler* outer = active_;
  active_ = this;
  // Only routines parked before this pass may resume in it: one that waits again, or a new
  // one, lands in `incoming_` and is looked at on the next pass.
  entries_.insert(entries_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = entries_[i];
    if (e.ended) continue;
    if (!HandleTable::get(e.owner)) {
      endEntry(entries_[i]);
      continue;
    }
    if (e.dueFrame > frame || e.dueUs > nowUs) continue;
    entries_[i].ended = true;  // handed back to the coroutine; it parks anew or finishes
    entries_[i].h = {};
    run(e.h, e.owner);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.ended; });
  active_ = outer;
}

void Scheduler::endRoutinesOf(HandleTable::Id owner) {
  for (auto* list : {&entries_, &incoming_})
    for (auto& e : *list)
      if (e.owner == owner) endEntry(e);
}

void Scheduler::endOrphans() {
  for (auto* list : {&entries_, &incoming_})
    for (auto& e : *list)
      if (!HandleTable::get(e.owner)) endEntry(e);
  std::erase_if(entries_, [](const Entry& e) { return e.ended; });
  std::erase_if(incoming_, [](const Entry& e) { return e.ended; });
}

void Scheduler::endAll() {
  for (auto* list : {&entries_, &incoming_})
    for (auto& e : *list) endEntry(e);
  entries_.clear();
  incoming_.clear();
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  Scheduler* s = Scheduler::active();
  if (seconds <= 0) {
    s->park(h, s->nowUs(), s->frame() + 1);
  } else {
    s->park(h, s->nowUs() + toMicros(seconds), s->frame() + 1);
  }
}

void WaitFrame::await_suspend(std::coroutine_handle<> h) const {
  Scheduler* s = Scheduler::active();
  s->park(h, s->nowUs(), s->frame() + 1);
}

}  // namespace engine
