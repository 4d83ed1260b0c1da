/*
 * Turns the figures of single plays into numbers per level, then judges a whole mode by them.
 * LevelStats::of adds up the plays of one level and divides at the end. curveProblems takes such
 * results in playing order and compares their clear rates, with clearRateNoise setting how large a
 * rise must be before it counts. Nothing is kept between calls.
 */
#include "tools/levels/level_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace PairuGame {

namespace {

std::string percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100);
  return text;
}

}  // namespace

LevelStats LevelStats::of(std::string mode, int level, const std::vector<PlayFigures>& plays) {
  LevelStats s;
  s.mode = std::move(mode);
  s.level = level;
  s.runs = int(plays.size());
  // With no plays the means stay 0 and both star fields stay empty; leaving here also keeps the
  // division by n below from being 0 / 0.
  if (plays.empty()) return s;
  double stars = 0;
  for (const PlayFigures& p : plays) {
    s.tiles = std::max(s.tiles, int(p.tiles));
    switch (p.end) {
      case PlayEnd::Cleared:
        ++s.cleared;
        stars += p.stars;
        s.worstStars = std::min(s.worstStars.value_or(p.stars), int(p.stars));
        break;
      case PlayEnd::Blocked: ++s.blocked; break;
      case PlayEnd::OutOfTime: ++s.outOfTime; break;
      case PlayEnd::Unfinished: ++s.unfinished; break;
    }
    s.hintsShown += p.hintsShown;
    s.hintsBought += p.hintsBought;
    s.swapsUsed += p.swapsUsed;
    s.freeReshuffles += p.freeReshuffles;
    s.deadBoards += p.deadBoards;
    s.timeUsed += p.timeUsed;
    s.timeLimit += p.timeLimit;
    // A play without a limit counts as share 0. Shares are averaged play by play, which can differ
    // from timeUsed / timeLimit: 30 of 60 s and 90 of 100 s give 0.7, not 120 / 160 = 0.75.
    const double share = p.timeLimit > 0 ? double(p.timeUsed) / p.timeLimit : 0;
    s.timeShare += share;
    s.worstShare = std::max(s.worstShare, share);
    s.score += p.score;
  }
  if (s.cleared > 0) s.meanStars = stars / s.cleared;
  const double n = double(s.runs);
  // Up to here these fields hold sums, so a new summed field must join this list to become a mean;
  // worstShare is a maximum and stays out.
  for (double* mean : {&s.hintsShown, &s.hintsBought, &s.swapsUsed, &s.freeReshuffles, &s.deadBoards,
                       &s.timeUsed, &s.timeLimit, &s.timeShare, &s.score})
    *mean /= n;
  return s;
}

double clearRateNoise(double rateA, double rateB, int runs) {
  if (runs <= 0) return 1;
  const double p = (rateA + rateB) / 2;
  // Two rates of 0.5 over 20 plays give 2 * sqrt(0.5 / 20), about 0.32. When both rates are 0 or
  // both are 1 the root is 0, and the floor of 1 / 20 = 0.05 takes over.
  const double spread = 2 * std::sqrt(2 * p * (1 - p) / runs);
  return std::max(spread, 1.0 / runs);
}

std::vector<std::string> curveProblems(const std::vector<LevelStats>& levels, int modeLevels) {
  std::vector<std::string> problems;
  if (levels.empty()) return problems;
  const std::string& mode = levels.front().mode;
  const LevelStats& first = levels.front();
  if (first.level == 1 && first.cleared < first.runs)
    problems.push_back(mode + " level 1: cleared in " + std::to_string(first.cleared) + " of " +
                       std::to_string(first.runs) + " plays; the first level should be cleared every time");
  // The last third of a mode may be below half; the levels before it may not.
  const int lastThirdFrom = modeLevels - modeLevels / 3 + 1;
  for (size_t k = 0; k < levels.size(); ++k) {
    const LevelStats& s = levels[k];
    const std::string name = mode + " level " + std::to_string(s.level);
    // For a mode of 10 levels lastThirdFrom is 10 - 3 + 1 = 8, so levels 8 to 10 are exempt; for 2
    // levels it is 3 and no level is.
    if (s.level < lastThirdFrom && s.clearRate() < 0.5)
      problems.push_back(name + ": clear rate " + percent(s.clearRate()) +
                         " is below 50 % before the last third (level " + std::to_string(lastThirdFrom) +
                         " on)");
    for (size_t j = 0; j < k; ++j) {
      const LevelStats& before = levels[j];
      // Partners are matched by level number, not by position, so a list that holds only some
      // levels skips those whose partner is absent.
      if (before.level != s.level - 2) continue;
      const double noise = clearRateNoise(s.clearRate(), before.clearRate(), std::min(s.runs, before.runs));
      if (s.clearRate() - before.clearRate() > noise + 1e-9)
        problems.push_back(name + ": clear rate " + percent(s.clearRate()) + " is above level " +
                           std::to_string(before.level) + "'s " + percent(before.clearRate()) +
                           " by more than the noise of " + percent(noise));
    }
  }
  return problems;
}

}  // namespace PairuGame
