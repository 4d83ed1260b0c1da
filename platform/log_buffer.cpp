#include "platform/log_buffer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

#include "platform/log.h"

namespace engine {
namespace {

constexpr size_t kCapacity = 64 * 1024;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Plain data that a signal handler may read: the bytes, how many of them are whole lines, and
// where they go. The mutex orders the threads that log; a handler never takes it.
struct Buffer {
  std::mutex mutex;
  char bytes[kCapacity];
  std::atomic<size_t> used{0};
  std::atomic<int> fd{-1};
  std::atomic<bool> plainLines{true};
  int sink = 0;
  bool hooksInstalled = false;
  struct sigaction previous[std::size(kFatalSignals)];
  std::terminate_handler previousTerminate = nullptr;
};

Buffer& buffer() {
  static Buffer b;
  return b;
}

// Only what a signal handler may call: write(2), retried until all is out.
void writeAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd, data, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    data += done;
    n -= size_t(done);
  }
}

void flushLocked(Buffer& b) {
  const size_t n = b.used.load();
  const int fd = b.fd.load();
  if (n > 0 && fd >= 0) writeAll(fd, b.bytes, n);
  b.used.store(0);
}

void append(bool isError, const std::string& line) {
  static constexpr char kError[] = "error: ";
  Buffer& b = buffer();
  if (!isError && !b.plainLines.load()) return;
  std::lock_guard lock(b.mutex);
  const size_t prefix = isError ? sizeof kError - 1 : 0;
  const size_t need = prefix + line.size() + 1;
  if (b.used.load() + need > kCapacity) flushLocked(b);
  if (need > kCapacity) {
    // Longer than the whole buffer: straight out, in order after what went before.
    const int fd = b.fd.load();
    if (fd < 0) return;
    writeAll(fd, kError, prefix);
    writeAll(fd, line.data(), line.size());
    writeAll(fd, "\n", 1);
    return;
  }
  char* at = b.bytes + b.used.load();
  std::memcpy(at, kError, prefix);
  std::memcpy(at + prefix, line.data(), line.size());
  at[prefix + line.size()] = '\n';
  // Published only once whole, so a crash in between writes no half line.
  b.used.store(b.used.load() + need);
}

size_t signalIndex(int sig) {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == sig) return i;
  return 0;
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
  Buffer& b = buffer();
  const size_t n = b.used.exchange(0);
  const int fd = b.fd.load();
  if (n > 0 && fd >= 0) writeAll(fd, b.bytes, n);
  // Whatever handled the signal before (the default, a sanitizer) handles it now.
  sigaction(sig, &b.previous[signalIndex(sig)], nullptr);
  // A fault raised by the processor happens again when the handler returns; a signal that
  // was sent (abort, raise, kill) has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void onTerminate() {
  LogBuffer::flush();
  if (auto previous = buffer().previousTerminate) previous();
  std::abort();
}

void installHooks(Buffer& b) {
  if (b.hooksInstalled) return;
  b.hooksInstalled = true;
  std::atexit([] { LogBuffer::flush(); });
  b.previousTerminate = std::set_terminate(onTerminate);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(kFatalSignals[i], &action, &b.previous[i]);
  }
}

}  // namespace

void LogBuffer::attach(int fd, bool plainLines) {
  Buffer& b = buffer();
  b.plainLines.store(plainLines);
  {
    std::lock_guard lock(b.mutex);
    flushLocked(b);
    b.fd.store(fd);
    installHooks(b);
  }
  if (b.sink == 0) b.sink = Log::addSink(append);
}

void LogBuffer::detach() {
  Buffer& b = buffer();
  if (b.sink != 0) Log::removeSink(b.sink);
  b.sink = 0;
  std::lock_guard lock(b.mutex);
  flushLocked(b);
  b.fd.store(-1);
}

void LogBuffer::flush() {
  Buffer& b = buffer();
  if (b.used.load() == 0) return;
  std::lock_guard lock(b.mutex);
  flushLocked(b);
}

size_t LogBuffer::pending() { return buffer().used.load(); }

}  // namespace engine
