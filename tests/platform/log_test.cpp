// The log's sinks: a line reaches exactly the sinks attached when it is written, on any
// thread, also when sinks are added or removed between lines, from another thread, or by a
// sink while a line is being written.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

/// A sink that keeps what it is given (from any thread).
class Collector {
 public:
  Collector() : id_(engine::Log::addSink([this](bool, const std::string& line) { add(line); })) {}
  ~Collector() { detach(); }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;
  void detach() {
    if (id_ != 0) engine::Log::removeSink(id_);
    id_ = 0;
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  void add(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  std::mutex mutex_;
  std::vector<std::string> lines_;
  int id_ = 0;
};

using Lines = std::vector<std::string>;

TEST(Log, ALineReachesTheSinksAttachedWhenItIsWritten) {
  Collector always;
  engine::Log::info("one");
  {
    Collector middle;
    engine::Log::info("two");
    Collector late;
    engine::Log::error("three");
    middle.detach();
    engine::Log::info("four");
    EXPECT_EQ(middle.lines(), (Lines{"two", "three"}));
    EXPECT_EQ(late.lines(), (Lines{"three", "four"}));
  }
  engine::Log::info("five");
  EXPECT_EQ(always.lines(), (Lines{"one", "two", "three", "four", "five"}));
}

TEST(Log, ASinkMayLogAndChangeTheSinksWhileALineIsWritten) {
  Collector before;
  std::unique_ptr<Collector> added;
  int self = 0;
  self = engine::Log::addSink([&](bool, const std::string& line) {
    if (line != "go") return;
    engine::Log::removeSink(self);
    added = std::make_unique<Collector>();
    engine::Log::info("from inside");  // reaches the sinks as they are now
  });
  engine::Log::info("go");
  engine::Log::info("after");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->lines(), (Lines{"from inside", "after"}));
  // `before`, attached all along and ahead of the sink that logs, has each line once.
  EXPECT_EQ(before.lines(), (Lines{"go", "from inside", "after"}));
}

TEST(Log, AnotherThreadsLinesReachASinkAddedAfterItsFirstLine) {
  std::mutex m;
  std::condition_variable cv;
  int step = 0;
  auto waitFor = [&](int s) {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return step >= s; });
  };
  auto advance = [&](int s) {
    {
      std::lock_guard lock(m);
      step = s;
    }
    cv.notify_all();
  };
  std::unique_ptr<Collector> sink;
  std::thread worker([&] {
    engine::Log::info("worker before");
    advance(1);
    waitFor(2);
    engine::Log::info("worker after");
    advance(3);
  });
  waitFor(1);
  sink = std::make_unique<Collector>();
  advance(2);
  waitFor(3);
  worker.join();
  EXPECT_EQ(sink->lines(), (Lines{"worker after"}));
}

}  // namespace
