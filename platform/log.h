#pragma once
// The debug log: plain lines and error lines. Every line also goes to the sinks that are
// attached (standard error in the game, the QA driver's collector in a script run).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(bool isError, const std::string& line)>;
  static void info(const std::string& line);
  static void error(const std::string& line);
  /// Adds a sink; returns its id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
};

}  // namespace engine
