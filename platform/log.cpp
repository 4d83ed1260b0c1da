#include "platform/log.h"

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

// The sinks are replaced, never changed in place, so a line is written to a snapshot taken
// under the lock without copying the sinks, and a sink may add or remove sinks as it runs.
struct Sinks {
  std::mutex mutex;
  std::shared_ptr<const SinkList> list = std::make_shared<const SinkList>();
  int nextId = 1;
};
Sinks& sinks() {
  static Sinks s;
  return s;
}

void write(bool isError, const std::string& line) {
  std::shared_ptr<const SinkList> now;
  {
    std::lock_guard lock(sinks().mutex);
    now = sinks().list;
  }
  for (const auto& e : *now) e.sink(isError, line);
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
  s.list = std::move(next);
  return id;
}

void Log::removeSink(int id) {
  Sinks& s = sinks();
  std::lock_guard lock(s.mutex);
  auto next = std::make_shared<SinkList>(*s.list);
  std::erase_if(*next, [id](const SinkEntry& e) { return e.id == id; });
  s.list = std::move(next);
}

}  // namespace engine
