#pragma once
// A one-line progress bar on a terminal, redrawn in place: a long run shows that it moves
// and how far it has come. Writes nothing when the stream is not a terminal.
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace PairuGame {

class ProgressBar {
 public:
  /// `enabled` false: the bar stays silent (output to a file or a pipe).
  ProgressBar(std::ostream& out, std::string label, bool enabled);
  /// Shows `done` of `total`; redraws at most a few times a second, and always at the end.
  void update(size_t done, size_t total);
  /// Clears the bar's line, so that what follows starts on a clean line.
  void finish();

  /// The bar's line for `done` of `total` after `seconds`, `width` characters of bar.
  static std::string line(const std::string& label, size_t done, size_t total, double seconds,
                          int width = 30);

 private:
  std::ostream& out_;
  std::string label_;
  bool enabled_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace PairuGame
