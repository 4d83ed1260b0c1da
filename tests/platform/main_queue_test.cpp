/*
 * Checks that tasks posted to the queue from any thread run later, on the thread that calls drain.
 * The tests cover concurrent posting, posting from inside a task, a task that throws, posters that
 * outlive their queue, and pumps that run ahead of the queued tasks. Tasks mostly record
 * themselves in local vectors, so the order of the entries is the evidence.
 */
#include "platform/main_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace {

TEST(MainQueue, PostsFromSeveralThreadsRunOnceInOrderOnTheDrainingThread) {
  constexpr int kThreads = 8;
  constexpr int kPostsEach = 2000;
  engine::MainQueue queue;
  std::vector<std::vector<int>> ran(kThreads);  // touched by drained tasks only
  int wrongThread = 0;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i)
        queue.post([&, t, i] {
          ran[t].push_back(i);
          if (std::this_thread::get_id() != mainThread) ++wrongThread;
        });
      ++finished;
    });
  }
  // Drain while the threads still post, as the frame loop would.
  while (finished.load() < kThreads) queue.drain();
  for (auto& poster : posters) poster.join();
  // A thread counts itself finished after its last post, so the loop can end with tasks still
  // queued; this drain runs them.
  queue.drain();

  std::vector<int> expected(kPostsEach);
  for (int i = 0; i < kPostsEach; ++i) expected[i] = i;
  // Order is promised per posting thread only, so each has its own list; how the threads
  // interleave is left open.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ran[t], expected) << "thread " << t;
  EXPECT_EQ(wrongThread, 0);
}

TEST(MainQueue, WorkPostedDuringADrainRunsOnTheNextDrain) {
  engine::MainQueue queue;
  std::vector<std::string> ran;
  queue.post([&] {
    ran.push_back("first");
    queue.post([&] { ran.push_back("posted by first"); });
  });
  queue.post([&] { ran.push_back("second"); });
  queue.drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  queue.drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
  queue.drain();
  EXPECT_EQ(ran.size(), 3u);
}

TEST(MainQueue, AThrowingTaskIsLoggedAndTheRestStillRun) {
  engine::MainQueue queue;
  std::vector<std::string> errors;
  int sink = engine::Log::addSink([&](bool isError, const std::string& line) {
    if (isError) errors.push_back(line);
  });
  bool laterRan = false;
  queue.post([] { throw std::runtime_error("bad reward"); });
  queue.post([&] { laterRan = true; });
  queue.drain();
  engine::Log::removeSink(sink);
  EXPECT_TRUE(laterRan);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad reward"), std::string::npos);
}

}  // namespace

namespace {

TEST(MainQueue, APosterThatOutlivesItsQueueDropsWhatItPosts) {
  engine::MainQueue::Poster poster;
  EXPECT_FALSE(poster.post([] {})) << "an empty poster";
  int ran = 0;
  {
    engine::MainQueue queue;
    poster = queue.poster();
    EXPECT_TRUE(poster.post([&] { ++ran; }));
    queue.drain();
    EXPECT_TRUE(poster.post([&] { ++ran; }));  // never drained: dropped with the queue
  }
  // Posting from another thread after the queue is gone must return false and leave `ran` at 1.
  std::thread late([&] { EXPECT_FALSE(poster.post([&] { ++ran; })); });
  late.join();
  EXPECT_EQ(ran, 1);
}

TEST(MainQueue, PumpsRunFirstInEveryDrainAndWhatTheyPostRunsInThatDrain) {
  engine::MainQueue queue;
  std::vector<std::string> ran;
  queue.post([&] { ran.push_back("posted"); });
  // "posted" was queued before the drain began, so what the pump posts lands behind it, yet still
  // runs in the same drain.
  int id = queue.addPump([&] { queue.post([&] { ran.push_back("pumped"); }); });
  queue.drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"posted", "pumped"}));
  queue.removePump(id);
  queue.drain();
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
