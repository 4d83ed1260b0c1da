#pragma once
// The log written to a file (standard error in the game) in large pieces instead of line by
// line: a hint that asks every tile logs a line per tile, and an unbuffered write per line
// costs far more than the search. Lines are kept in memory and written at flush(), which the
// game calls at the end of every frame, when the buffer is full, at exit, and on a crash or
// an abort, so no line is lost when the program dies. The text is exactly what a direct
// write would give: "error: " before error lines, a newline after every line.
#include <string>

namespace engine {

class LogBuffer {
 public:
  /// Sends the log to file descriptor `fd` through the buffer (one buffer per process; a
  /// second call moves it to the new descriptor). Also installs the exit, crash and abort
  /// flushes, once. Without `plainLines` only error lines are written.
  static void attach(int fd, bool plainLines = true);
  /// Flushes and stops buffering; the log no longer reaches the descriptor.
  static void detach();
  /// Writes what is buffered. Safe to call from any thread, and when nothing is attached.
  static void flush();
  /// Bytes waiting for the next flush.
  static size_t pending();
};

}  // namespace engine
