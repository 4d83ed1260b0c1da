/*
 * Carries out the parsed command line. levelsMain dispatches on the command, and analyseLevels
 * does the long one: it loads the content, picks modes, expands them to one job per mode, level
 * and seed, has LevelAnalysis::run play them, then groups the figures back into levels for the
 * tables, the CSV and the charts. Jobs and figures are matched by index throughout, so their order
 * carries meaning. Results go to `out`, while progress, timing and failures go to `err`.
 */
#include "tools/levels/levels_tool.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "board/level_content.h"
#include "game/game_content.h"
#include "tools/levels/analysis_chart.h"
#include "tools/levels/analysis_report.h"
#include "tools/levels/level_analysis.h"
#include "tools/levels/level_check.h"
#include "tools/levels/levels_options.h"
#include "tools/levels/progress_bar.h"

namespace PairuGame {

namespace {

constexpr const char* kTool = "pairu-levels";

// Returns the exit status for a bad command line, so that callers can print and return in one
// statement.
int usageError(std::ostream& err, const std::string& message) {
  err << kTool << ": " << message << "\nTry '" << kTool << " --help' for more information.\n";
  return 2;
}

/// The mode objects to analyse: all, or the one that plays `mode` (a GameMode name or a
/// mode object's name). Empty when `mode` names none.
std::vector<const ModeContent*> chosenModes(const LevelContent& content, const std::string& mode) {
  std::vector<const ModeContent*> out;
  for (const ModeContent& m : content.modes) {
    // parseGameMode gives an empty result for a word that is no game mode, so it is tested before
    // it is dereferenced. Going through modeObjectName lets a mode that plays another's levels
    // find them, as Gravity does with ClassicEasy. The pointers collected here point into
    // `content`, which must outlive them.
    const bool named = mode.empty() || m.objectName == mode ||
                       (parseGameMode(mode) && modeObjectName(*parseGameMode(mode)) == m.objectName);
    if (named) out.push_back(&m);
  }
  return out;
}

std::vector<LevelAnalysis::Job> jobsFor(const std::vector<const ModeContent*>& modes,
                                        const LevelsOptions& o) {
  // Nests mode, then level, then seed, and summarise depends on this: the plays of one level must
  // lie side by side. Two modes of 10 levels with 20 seeds make 400 jobs. A mode without the level
  // asked for adds none, so the list can end up empty.
  std::vector<LevelAnalysis::Job> jobs;
  for (const ModeContent* mode : modes)
    for (int level = 1; level <= int(mode->Levels.size()); ++level) {
      if (o.level > 0 && level != o.level) continue;
      for (int seed = 1; seed <= o.seeds; ++seed) jobs.push_back({mode->objectName, level, uint32_t(seed)});
    }
  return jobs;
}

/// Sums the plays up, mode by mode and level by level, in the order they were asked for.
std::vector<ModeAnalysis> summarise(const LevelContent& content, const std::vector<LevelAnalysis::Job>& jobs,
                                    const std::vector<PlayFigures>& figures) {
  std::vector<ModeAnalysis> modes;
  // The outer loop has no step of its own: the inner one moves k past every play of one level, and
  // takes at least one, so the loop always advances. With 20 seeds, k goes 0, 20, 40 and so on.
  for (size_t k = 0; k < jobs.size();) {
    const std::string& object = jobs[k].modeObject;
    // Dereferenced without a test because the object names in `jobs` were taken from this same
    // content by chosenModes.
    const ModeContent& mode = *content.findMode(object);
    if (modes.empty() || modes.back().mode != gameModeName(modeOfObject(object)))
      modes.push_back({gameModeName(modeOfObject(object)),
                       mode.GameModeName,
                       mode.Hint,
                       mode.Swap,
                       int(mode.Levels.size()),
                       {}});
    std::vector<PlayFigures> plays;
    const int level = jobs[k].level;
    for (; k < jobs.size() && jobs[k].modeObject == object && jobs[k].level == level; ++k)
      plays.push_back(figures[k]);
    modes.back().levels.push_back(LevelStats::of(modes.back().mode, level, plays));
  }
  return modes;
}

/// FILE for one mode; FILE with "-MODE" before its extension for several.
std::string chartPath(const std::string& path, const std::string& mode, bool several) {
  if (!several) return path;
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory, not to an extension: "out.d/chart" becomes
  // "out.d/chart-Explosion", while "out/chart.svg" becomes "out/chart-Explosion.svg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-" + mode;
  return path.substr(0, dot) + "-" + mode + path.substr(dot);
}

bool writeFile(const std::string& path, const std::string& text, std::ostream& err) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  // Closed before the test, because buffered text may reach the disk only now; a full disk would
  // otherwise go unnoticed.
  file.close();
  if (file) return true;
  err << kTool << ": cannot write " << path << "\n";
  return false;
}

bool writeOutputs(const LevelsOptions& o, const std::vector<ModeAnalysis>& modes, std::ostream& err) {
  // A file that cannot be written does not stop the others: each is still tried, and the result is
  // false if any failed.
  bool ok = true;
  if (!o.csvPath.empty()) {
    std::ostringstream csv;
    AnalysisReport::csv(csv, modes);
    ok &= writeFile(o.csvPath, csv.str(), err);
  }
  if (!o.chartPath.empty())
    for (const ModeAnalysis& mode : modes)
      ok &= writeFile(chartPath(o.chartPath, mode.mode, modes.size() > 1), AnalysisChart::svg(mode, o.seeds),
                      err);
  return ok;
}

/// The content to analyse, or its errors written to `err`.
const LevelContent* contentToAnalyse(const LevelsOptions& o, std::ostream& err) {
  // useFile has to run before current() is read below, so that a file named on the command line is
  // the content that gets played.
  const std::vector<std::string> errors =
      o.files.empty() ? GameContent::errors() : GameContent::useFile(o.files.front());
  if (errors.empty()) return &GameContent::current();
  for (const std::string& e : errors) err << e << '\n';
  err << kTool << ": the level content has errors; nothing was played\n";
  return nullptr;
}

LevelAnalysis::Play playOf(const LevelsOptions& o) {
  LevelAnalysis::Play how;
  how.pace = o.pace;
  how.look = o.look;
  how.style = o.plainBot ? AutoplayBot::Style::LookAhead : AutoplayBot::Style::Planner;
  return how;
}

}  // namespace

int analyseLevels(const LevelsOptions& o, std::ostream& out, std::ostream& err) {
  const LevelContent* content = contentToAnalyse(o, err);
  if (!content) return 1;
  const std::vector<const ModeContent*> modes = chosenModes(*content, o.mode);
  if (modes.empty()) return usageError(err, "unknown mode '" + o.mode + "'");
  const std::vector<LevelAnalysis::Job> jobs = jobsFor(modes, o);
  if (jobs.empty()) return usageError(err, "no mode has a level " + std::to_string(o.level));
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of one
  // worker.
  const int workers = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  // The bar draws only when `err` is the real std::cerr and that is a terminal, so a caller
  // passing another stream gets no control characters in it.
  ProgressBar bar(err, "playing", &err == &std::cerr && isatty(STDERR_FILENO));
  const auto start = std::chrono::steady_clock::now();
  out.flush();  // the workers are copies of this process: nothing may be left to write twice
  std::string failure;
  const std::vector<PlayFigures> figures = LevelAnalysis::run(
      jobs, workers, playOf(o), [&](size_t done, size_t total) { bar.update(done, total); }, failure);
  // Clears the bar first, so that neither a failure message nor the tables start on its line.
  bar.finish();
  if (!failure.empty()) {
    err << kTool << ": " << failure << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::vector<ModeAnalysis> analysed = summarise(*content, jobs, figures);
  for (const ModeAnalysis& mode : analysed) AnalysisReport::table(out, mode, o.seeds);
  // The wall time differs from run to run, so it goes to `err` and leaves the tables in `out`
  // repeatable. The number at a time is capped by the jobs: 8 workers for 3 plays are reported as
  // 3.
  char timing[128];
  std::snprintf(timing, sizeof timing, "%s: %zu %s in %.1f s of wall time, %d at a time\n", kTool,
                jobs.size(), jobs.size() == 1 ? "play" : "plays", seconds,
                std::min(workers, int(jobs.size())));
  err << timing;
  // The tables are already printed by now; a CSV or chart that could not be written still makes
  // the exit status 1.
  return writeOutputs(o, analysed, err) ? 0 : 1;
}

int levelsMain(int argc, char** argv) {
  std::string error;
  const std::optional<LevelsOptions> options = parseLevelsOptions(argc, argv, error);
  if (!options) return usageError(std::cerr, error);
  switch (options->command) {
    case LevelsOptions::Command::Help: std::cout << levelsUsage(); return 0;
    case LevelsOptions::Command::Version: std::cout << kTool << " " << PAIRU_VERSION << "\n"; return 0;
    // A result above 0 becomes exit status 1, not the number itself, since 2 stands for a bad
    // command line.
    case LevelsOptions::Command::Check: return LevelCheck::run(options->files, std::cout) > 0 ? 1 : 0;
    case LevelsOptions::Command::Analyse: return analyseLevels(*options, std::cout, std::cerr);
  }
  return 2;
}

}  // namespace PairuGame
