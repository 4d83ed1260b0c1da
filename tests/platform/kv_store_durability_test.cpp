// The store's promise under a crash: a child process writes and reports each write that
// returned; the parent kills it with SIGKILL at a random moment and checks that the file
// opens cleanly and holds every reported write.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/kv_store.h"
#include "platform/memory_kv_store.h"
#include "tests/platform/store_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::test_support::damagedCopies;
using engine::test_support::ErrorLog;
using engine::test_support::TempDir;

constexpr int kRounds = 30;
constexpr int kFreshEvery = 10;  // rounds that start from no file, so creation is hit too
constexpr int kNotes = 50;       // rows rewritten in turn, so the file spans many pages

// Each step of the writer makes three writes; a report names one as step * 3 + phase.
enum Phase : uint32_t { CounterPhase = 0, NotePhase = 1, LastPhase = 2 };

std::string noteKey(int64_t step) { return "note-" + std::to_string(step % kNotes); }
std::string noteValue(int64_t step) { return "step=" + std::to_string(step) + ";" + std::string(300, 'n'); }
int64_t noteStep(const std::string& value) {
  if (value.rfind("step=", 0) != 0) return -1;
  return std::atoll(value.c_str() + 5);
}

void reportWord(int fd, uint32_t word) {
  if (write(fd, &word, sizeof word) != sizeof word) _exit(3);
}

void report(int fd, int64_t step, Phase phase) { reportWord(fd, static_cast<uint32_t>(step * 3 + phase)); }

/// In a writer child: the file store (or exit), and death with the parent should it vanish.
std::unique_ptr<engine::KvStore> openChildStore(const std::string& path) {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  auto store = engine::openStore(path);
  if (dynamic_cast<engine::MemoryKvStore*>(store.get())) _exit(2);
  return store;
}

/// Calls `step` with the numbers after `last` until the child is killed (ten seconds at most).
[[noreturn]] void stepUntilKilled(int64_t last, const std::function<void(int64_t)>& step) {
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) step(++last);
  _exit(0);
}

/// The child: writes until killed.
[[noreturn]] void runWriter(const std::string& path, int reportFd) {
  auto store = openChildStore(path);
  stepUntilKilled(store->getInt("counter", 0), [&](int64_t step) {
    store->setInt("counter", static_cast<int32_t>(step));
    report(reportFd, step, CounterPhase);
    store->setString(noteKey(step), noteValue(step));
    report(reportFd, step, NotePhase);
    store->setString("last", std::to_string(step));
    report(reportFd, step, LastPhase);
  });
}

/// The least each key must hold: the last reported write, or what an earlier check saw.
struct Floors {
  int64_t counter = 0;
  int64_t last = 0;
  std::array<int64_t, kNotes> notes{};

  void apply(uint32_t word) {
    int64_t step = word / 3;
    switch (word % 3) {
      case CounterPhase: counter = std::max(counter, step); break;
      case NotePhase: notes[step % kNotes] = std::max(notes[step % kNotes], step); break;
      default: last = std::max(last, step); break;
    }
  }
};

/// Reads reports from the child's pipe until `until`, or until the pipe closes.
class ReportReader {
 public:
  using OnWord = std::function<void(uint32_t)>;
  ReportReader(int fd, OnWord onWord) : fd_(fd), onWord_(std::move(onWord)) {}
  /// Returns false once the pipe is closed.
  bool pump(Clock::time_point until) {
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      pollfd p{fd_, POLLIN, 0};
      int ready = poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
      if (ready <= 0) return true;  // time is up
      char buffer[4096];
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending_.append(buffer, static_cast<size_t>(n));
      size_t whole = pending_.size() / 4 * 4;
      for (size_t i = 0; i < whole; i += 4) {
        uint32_t word;
        std::memcpy(&word, pending_.data() + i, 4);
        onWord_(word);
        last_ = word;
        ++count_;
      }
      pending_.erase(0, whole);
      if (Clock::now() >= until) return true;
    }
  }
  int64_t count() const { return count_; }
  uint32_t last() const { return last_; }

 private:
  int fd_;
  OnWord onWord_;
  std::string pending_;
  int64_t count_ = 0;
  uint32_t last_ = 0;
};

/// What one writer child did before it was killed.
struct Round {
  int64_t reports = 0;
  uint32_t lastReport = 0;
};

/// Forks `writer` (which reports on the fd it is given and never returns), lets it run to a
/// random moment and kills it with SIGKILL; every report reaches `onWord` before this returns.
/// A fresh round may die while the file is being created; the others wait for the first
/// report, so that the kill lands in the middle of a stream of writes.
Round killAtRandomMoment(const std::function<void(int)>& writer, const ReportReader::OnWord& onWord,
                         bool fresh, int maxDelayMs, std::mt19937& random) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    writer(fds[1]);
    _exit(4);
  }
  close(fds[1]);
  ReportReader reader(fds[0], onWord);
  auto firstWriteDeadline = Clock::now() + std::chrono::seconds(5);
  while (!fresh && reader.count() == 0 && Clock::now() < firstWriteDeadline &&
         reader.pump(Clock::now() + std::chrono::milliseconds(1))) {
  }
  std::uniform_int_distribution<int> delayMs(0, maxDelayMs);
  reader.pump(Clock::now() + std::chrono::milliseconds(delayMs(random)));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  reader.pump(Clock::now() + std::chrono::seconds(5));  // the rest, up to EOF
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself, status " << status;
  return {reader.count(), reader.last()};
}

std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    result.clear();
    while (sqlite3_step(statement) == SQLITE_ROW)
      result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

/// Opens the store as the game would and checks it against the floors, then raises them.
void checkStore(const TempDir& dir, const std::string& path, Floors& floors) {
  {
    ErrorLog errors;
    auto store = engine::openStore(path);
    EXPECT_EQ(errors.lines(), std::vector<std::string>{});
    ASSERT_EQ(dynamic_cast<engine::MemoryKvStore*>(store.get()), nullptr);
    int64_t counter = store->getInt("counter", 0);
    // At most one write was in flight when the child died: the next counter.
    EXPECT_GE(counter, floors.counter);
    EXPECT_LE(counter, floors.counter + 1);
    int64_t last = std::atoll(store->getString("last", "0").c_str());
    EXPECT_GE(last, floors.last);
    EXPECT_LE(last, counter);
    for (int j = 0; j < kNotes; ++j) {
      std::string key = "note-" + std::to_string(j);
      int64_t step = store->hasKey(key) ? noteStep(store->getString(key)) : 0;
      EXPECT_GE(step, floors.notes[j]) << key;
      EXPECT_LE(step, counter) << key;
      if (step > 0) {
        EXPECT_EQ(step % kNotes, j) << key;
      }
      floors.notes[j] = step;
    }
    floors.counter = counter;
    floors.last = last;
  }
  EXPECT_TRUE(damagedCopies(dir).empty());
  EXPECT_EQ(integrityCheck(path), "ok");
}

void removeStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
}

/// A scratch store file, and a random generator whose seed is in every failure's trace.
class KvStoreDurability : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("progress.db");
  unsigned seed = std::random_device{}();
  ::testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(seed)};
  std::mt19937 random{seed};
};

TEST_F(KvStoreDurability, ReportedWritesSurviveSigkillAtRandomMoments) {
  Floors floors;
  int64_t totalWrites = 0;
  int roundsWithWrites = 0;
  auto started = Clock::now();

  for (int round = 0; round < kRounds && !HasFatalFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    bool fresh = round % kFreshEvery == 0;
    if (fresh) {
      removeStore(path);
      floors = Floors{};
    }
    Round done =
        killAtRandomMoment([this](int fd) { runWriter(path, fd); },
                           [&floors](uint32_t word) { floors.apply(word); }, fresh, fresh ? 20 : 60, random);
    totalWrites += done.reports;
    roundsWithWrites += done.reports > 0;
    checkStore(dir, path, floors);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::cout << "[ durability ] " << kRounds << " kills, " << roundsWithWrites << " in mid-stream, "
            << totalWrites << " reported writes, " << seconds << " s\n";
  EXPECT_GE(roundsWithWrites, kRounds - kRounds / kFreshEvery);
}

// ---- Saves: several writes in one batch ---------------------------------------------

constexpr int kMidSaveKills = 200;  // PAIRU_DURABILITY_KILLS asks for more, for a long run
constexpr int kResetEvery = 20;     // every so many saves clears the store first, as a reset does
const std::string kSaveModes[] = {"Classic Easy", "Arcade TimeChallenge"};

// A save is reported twice: before its batch opens and after it ends.
enum SavePhase : uint32_t { SaveBegins = 0, SaveEnds = 1 };

void reportSave(int fd, int64_t step, SavePhase phase) {
  reportWord(fd, static_cast<uint32_t>(step * 2 + phase));
}

/// A level's save as the game makes it: every key derived from one step, so that a store
/// holding keys of two steps shows a torn save.
void writeSave(engine::KvStore& store, const std::string& mode, int64_t step) {
  store.setInt(mode + "Reach", static_cast<int32_t>(step + 1));
  store.setInt(mode + "CurrentScore", static_cast<int32_t>(step * 10));
  store.setString(mode + "Note", noteValue(step));  // long, so that a save spans pages
  store.setInt(mode + "HINT", static_cast<int32_t>(step % 100));
  store.setInt(mode + "SWAP", static_cast<int32_t>(step));
}

/// The step that a mode's keys were saved at, 0 when the mode has none, -1 when they come
/// from different saves.
int64_t savedStep(const engine::KvStore& store, const std::string& mode) {
  const char* suffixes[] = {"Reach", "CurrentScore", "Note", "HINT", "SWAP"};
  int present = 0;
  for (const char* suffix : suffixes) present += store.hasKey(mode + suffix);
  if (present == 0) return 0;
  int64_t step = store.getInt(mode + "Reach") - 1;
  bool whole = present == 5 && store.getInt(mode + "CurrentScore") == step * 10 &&
               noteStep(store.getString(mode + "Note")) == step &&
               store.getInt(mode + "HINT") == step % 100 && store.getInt(mode + "SWAP") == step;
  return whole ? step : -1;
}

[[noreturn]] void runSaver(const std::string& path, int reportFd) {
  auto store = openChildStore(path);
  stepUntilKilled(store->getInt("saves", 0), [&](int64_t step) {
    reportSave(reportFd, step, SaveBegins);
    {
      engine::KvStore::Batch save(*store);
      if (step % kResetEvery == 0) {
        store->deleteAll();
        for (const auto& mode : kSaveModes) writeSave(*store, mode, step);
      } else {
        writeSave(*store, kSaveModes[step % 2], step);
      }
      store->setInt("saves", static_cast<int32_t>(step));
    }
    reportSave(reportFd, step, SaveEnds);
  });
}

/// Opens the store as the game would; returns how many torn saves it holds (keys of one
/// save beside another's, or a save that is neither the last acknowledged one nor the next).
int tornSaves(const std::string& path, int64_t& acknowledged) {
  ErrorLog errors;
  auto store = engine::openStore(path);
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
  int64_t saves = store->getInt("saves", 0);
  int torn = 0;
  if (saves < acknowledged || saves > acknowledged + 1) ++torn;
  for (const auto& mode : kSaveModes) {
    int64_t step = savedStep(*store, mode);
    bool lastSaveWroteIt = saves > 0 && (saves % kResetEvery == 0 || mode == kSaveModes[saves % 2]);
    if (step < 0 || step > saves || (lastSaveWroteIt && step != saves)) ++torn;
  }
  acknowledged = saves;
  return torn;
}

int midSaveKillTarget() {
  const char* asked = std::getenv("PAIRU_DURABILITY_KILLS");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : kMidSaveKills;
}

TEST_F(KvStoreDurability, ASaveIsWholeOrAbsentAfterSigkillMidSave) {
  const int target = midSaveKillTarget();
  int midSave = 0, rounds = 0, torn = 0;
  int64_t acknowledged = 0, saves = 0;
  auto started = Clock::now();
  while (midSave < target && rounds < 3 * target && !HasFailure()) {
    bool fresh = rounds % 50 == 0;
    if (fresh) {
      removeStore(path);
      acknowledged = 0;
    }
    ++rounds;
    Round done = killAtRandomMoment([this](int fd) { runSaver(path, fd); },
                                    [&acknowledged](uint32_t word) {
                                      if (word % 2 == SaveEnds)
                                        acknowledged = std::max<int64_t>(acknowledged, word / 2);
                                    },
                                    fresh, 15, random);
    saves += done.reports / 2;
    midSave += done.reports > 0 && done.lastReport % 2 == SaveBegins;
    torn += tornSaves(path, acknowledged);
    EXPECT_TRUE(damagedCopies(dir).empty());
  }
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::cout << "[ durability ] " << rounds << " kills, " << midSave << " of them mid-save, " << saves
            << " acknowledged saves, " << torn << " torn, " << seconds << " s\n";
  EXPECT_EQ(torn, 0);
  EXPECT_GE(midSave, target);
  EXPECT_EQ(integrityCheck(path), "ok");
}

}  // namespace
