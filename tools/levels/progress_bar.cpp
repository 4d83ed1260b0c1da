/*
 * Formats and redraws a progress line: update() limits how often it is drawn, line() builds the
 * text without touching any state, and finish() wipes it.
 */
#include "tools/levels/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace PairuGame {

ProgressBar::ProgressBar(std::ostream& out, std::string label, bool enabled)
    : out_(out), label_(std::move(label)), enabled_(enabled) {}

std::string ProgressBar::line(const std::string& label, size_t done, size_t total, double seconds,
                              int width) {
  const double share = total > 0 ? std::min(1.0, double(done) / double(total)) : 1.0;
  // The small addition makes up for rounding before the cut to int: 0.29 * 100 comes out just
  // below 29 and would lose a mark.
  const int filled = int(share * width + 1e-9);
  std::string bar(size_t(filled), '#');
  bar.resize(size_t(width), '.');
  char tail[96];
  std::snprintf(tail, sizeof tail, "] %3.0f %% %zu/%zu %.0f s", share * 100, done, total, seconds);
  return label + " [" + bar + tail;
}

void ProgressBar::update(size_t done, size_t total) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first call and the one that reaches `total` skip the 200 ms wait, so the bar shows at once
  // and ends full.
  if (drawn_ && done < total && now - lastDraw_ < std::chrono::milliseconds(200)) return;
  lastDraw_ = now;
  drawn_ = true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // Carriage return and clear to the end of the line: the bar is redrawn where it stands.
  out_ << '\r' << line(label_, done, total, seconds) << "\033[K" << std::flush;
}

void ProgressBar::finish() {
  if (!enabled_ || !drawn_) return;
  out_ << "\r\033[K" << std::flush;
  drawn_ = false;
}

}  // namespace PairuGame
