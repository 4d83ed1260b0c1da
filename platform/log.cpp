#include "platform/log.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
using SinkList = std::vector<SinkEntry>;

// The sinks are replaced, never changed in place, so a line is written to a snapshot without
// copying the sinks, and a sink may add or remove sinks as it runs. Each thread keeps the
// snapshot it last wrote through and takes a new one only once the list has changed.
struct Sinks {
  std::mutex mutex;
  std::shared_ptr<const SinkList> list = std::make_shared<const SinkList>();
  std::atomic<unsigned> version{0};  ///< moves on with every change of `list`
  int nextId = 1;
};
Sinks& sinks() {
  static Sinks s;
  return s;
}

std::shared_ptr<const SinkList> snapshot(Sinks& s, unsigned* version = nullptr) {
  std::lock_guard lock(s.mutex);
  if (version) *version = s.version.load(std::memory_order_relaxed);
  return s.list;
}

void replace(Sinks& s, std::shared_ptr<const SinkList> next) {
  s.list = std::move(next);
  s.version.fetch_add(1, std::memory_order_release);
}

void write(bool isError, const std::string& line) {
  thread_local std::shared_ptr<const SinkList> kept;
  thread_local unsigned keptVersion = 0;
  thread_local bool writing = false;
  Sinks& s = sinks();
  if (writing) {
    // A line a sink writes: the snapshot being walked stays as it is.
    const auto now = snapshot(s);
    for (const auto& e : *now) e.sink(isError, line);
    return;
  }
  if (!kept || s.version.load(std::memory_order_acquire) != keptVersion) kept = snapshot(s, &keptVersion);
  struct Writing {
    Writing() { writing = true; }
    ~Writing() { writing = false; }
  } scope;
  for (const auto& e : *kept) e.sink(isError, line);
}
}  // namespace

void Log::info(const std::string& line) { write(false, line); }
void Log::error(const std::string& line) { write(true, line); }

int Log::addSink(Sink sink) {
  Sinks& s = sinks();
  std::lock_guard lock(s.mutex);
  auto next = std::make_shared<SinkList>(*s.list);
  int id = s.nextId++;
  next->push_back({id, std::move(sink)});
  replace(s, std::move(next));
  return id;
}

void Log::removeSink(int id) {
  Sinks& s = sinks();
  std::lock_guard lock(s.mutex);
  auto next = std::make_shared<SinkList>(*s.list);
  std::erase_if(*next, [id](const SinkEntry& e) { return e.id == id; });
  replace(s, std::move(next));
}

}  // namespace engine
