#include "platform/log.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::vector<SinkEntry>& sinks() {
  static std::vector<SinkEntry> s;
  return s;
}
int nextSinkId = 1;

void write(bool isError, const std::string& line) {
  std::vector<Log::Sink> copy;
  {
    std::lock_guard lock(sinkMutex());
    for (auto& e : sinks()) copy.push_back(e.sink);
  }
  for (auto& s : copy) s(isError, line);
}
}  // namespace

void Log::info(const std::string& line) { write(false, line); }
void Log::error(const std::string& line) { write(true, line); }

int Log::addSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  int id = nextSinkId++;
  sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(sinkMutex());
  std::erase_if(sinks(), [id](const SinkEntry& e) { return e.id == id; });
}

}  // namespace engine
