#pragma once
// Small fixtures the tests share: an environment variable set for one test, a scratch
// folder, a log collector, and a shell command's outputs.
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace engine::test_support {

/// Rows of space-separated tokens split into their tokens, as a board's `deal` takes them.
inline std::vector<std::vector<std::string>> tokenRows(const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : rows) {
    std::istringstream in(row);
    cells.emplace_back();
    for (std::string w; in >> w;) cells.back().push_back(w);
  }
  return cells;
}

/// Sets an environment variable for one test and puts the old value (or its absence) back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvOverride() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

/// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pairu-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Collects what is logged while it lives. Sinks are called from whichever thread logs
/// (the audio thread among them), hence the lock.
class ErrorLog {
 public:
  ErrorLog()
      : id_(Log::addSink([this](bool isError, const std::string& line) {
          std::lock_guard lock(mutex_);
          lines_.push_back({isError, line});
        })) {}
  ~ErrorLog() { detach(); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  /// Stops collecting; what was collected stays.
  void detach() {
    if (id_ != 0) Log::removeSink(id_);
    id_ = 0;
  }
  /// The error lines, in the order they were logged.
  std::vector<std::string> lines() const { return collect(true); }
  /// Every line, plain and error.
  std::vector<std::string> allLines() const { return collect(false); }

 private:
  struct Line {
    bool isError;
    std::string text;
  };
  std::vector<std::string> collect(bool errorsOnly) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Line& l : lines_)
      if (l.isError || !errorsOnly) out.push_back(l.text);
    return out;
  }
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_;
};

/// How many of `lines` contain `part`.
inline size_t countContaining(const std::vector<std::string>& lines, const std::string& part) {
  return size_t(std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

/// What a shell command printed and how it ended.
struct CommandResult {
  int status = -1;  ///< the exit status; -1 when it did not exit (or did not start)
  std::string out, err;
};

/// Runs `shellCommand` through the shell with standard input empty, collecting both outputs.
inline CommandResult runCommand(const std::string& shellCommand) {
  TempDir dir;
  const std::string errFile = dir.file("stderr");
  CommandResult r;
  FILE* p = popen((shellCommand + " 2>'" + errFile + "' </dev/null").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

}  // namespace engine::test_support
