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

#include "tests/test_support.h"

namespace {

using engine::test_support::ErrorLog;
using Lines = std::vector<std::string>;

TEST(Log, ALineReachesTheSinksAttachedWhenItIsWritten) {
  ErrorLog always;
  engine::Log::info("one");
  {
    ErrorLog middle;
    engine::Log::info("two");
    ErrorLog late;
    engine::Log::error("three");
    middle.detach();
    engine::Log::info("four");
    EXPECT_EQ(middle.allLines(), (Lines{"two", "three"}));
    EXPECT_EQ(late.allLines(), (Lines{"three", "four"}));
  }
  engine::Log::info("five");
  EXPECT_EQ(always.allLines(), (Lines{"one", "two", "three", "four", "five"}));
}

TEST(Log, ASinkMayLogAndChangeTheSinksWhileALineIsWritten) {
  ErrorLog before;
  std::unique_ptr<ErrorLog> added;
  int self = 0;
  self = engine::Log::addSink([&](bool, const std::string& line) {
    if (line != "go") return;
    engine::Log::removeSink(self);
    added = std::make_unique<ErrorLog>();
    engine::Log::info("from inside");  // reaches the sinks as they are now
  });
  engine::Log::info("go");
  engine::Log::info("after");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->allLines(), (Lines{"from inside", "after"}));
  // `before`, attached all along and ahead of the sink that logs, has each line once.
  EXPECT_EQ(before.allLines(), (Lines{"go", "from inside", "after"}));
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
  std::unique_ptr<ErrorLog> sink;
  std::thread worker([&] {
    engine::Log::info("worker before");
    advance(1);
    waitFor(2);
    engine::Log::info("worker after");
    advance(3);
  });
  waitFor(1);
  sink = std::make_unique<ErrorLog>();
  advance(2);
  waitFor(3);
  worker.join();
  EXPECT_EQ(sink->allLines(), (Lines{"worker after"}));
}

}  // namespace
