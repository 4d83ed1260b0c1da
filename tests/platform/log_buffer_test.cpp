#include "platform/log_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/log.h"

namespace {

/// The read end of a pipe that the buffer writes into; what arrived so far, without waiting.
class Pipe {
 public:
  Pipe() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    // Large enough that the buffer's writes never block the test.
    fcntl(fds_[1], F_SETPIPE_SZ, 1 << 20);
  }
  ~Pipe() {
    close(fds_[0]);
    close(fds_[1]);
  }
  int writeEnd() const { return fds_[1]; }
  std::string drain() {
    std::string out;
    char chunk[4096];
    for (ssize_t n; (n = read(fds_[0], chunk, sizeof chunk)) > 0;) out.append(chunk, size_t(n));
    return out;
  }

 private:
  int fds_[2];
};

TEST(LogBuffer, HoldsLinesUntilFlushedThenWritesThemAsTheyWereLogged) {
  Pipe pipe;
  engine::LogBuffer::attach(pipe.writeEnd());
  engine::Log::info("PairuItem");
  engine::Log::error("no scene named X");
  engine::Log::info("");
  EXPECT_EQ(pipe.drain(), "");
  EXPECT_GT(engine::LogBuffer::pending(), 0u);
  engine::LogBuffer::flush();
  EXPECT_EQ(pipe.drain(), "PairuItem\nerror: no scene named X\n\n");
  EXPECT_EQ(engine::LogBuffer::pending(), 0u);
  engine::LogBuffer::detach();
  engine::Log::info("after detach");
  engine::LogBuffer::flush();
  EXPECT_EQ(pipe.drain(), "");
}

TEST(LogBuffer, AFullBufferAndAnOversizedLineGoOutWholeAndInOrder) {
  Pipe pipe;
  engine::LogBuffer::attach(pipe.writeEnd());
  std::string expected;
  for (int i = 0; i < 10000; ++i) {
    const std::string line = "tile " + std::to_string(i);
    engine::Log::info(line);
    expected += line + "\n";
  }
  const std::string huge(200 * 1024, 'x');
  engine::Log::info(huge);
  expected += huge + "\n";
  engine::Log::info("last");
  expected += "last\n";
  engine::LogBuffer::detach();
  EXPECT_EQ(pipe.drain(), expected);
}

// The child process of each case logs through the buffer and then ends badly; what it
// logged must still reach its standard error.
void logThen(void (*end)()) {
  engine::LogBuffer::attach(STDERR_FILENO);
  engine::Log::info("the last words");
  end();
}

TEST(LogBufferDeathTest, LinesReachStandardErrorWhenTheProgramDies) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(logThen([] { std::abort(); }), "the last words");
  EXPECT_DEATH(logThen([] { std::raise(SIGSEGV); }), "the last words");
  EXPECT_DEATH(logThen([] { std::terminate(); }), "the last words");
  EXPECT_EXIT(logThen([] { std::exit(3); }), testing::ExitedWithCode(3), "the last words");
}

}  // namespace
