#include "tools/levels/level_analysis.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <numeric>
#include <thread>

#include "board/level_content.h"
#include "board/ratio_rule.h"
#include "game/game_content.h"

namespace PairuGame {

namespace {

static_assert(std::atomic<uint32_t>::is_always_lock_free, "counters shared between processes");

/// What the workers share with the parent: a counter that hands out jobs, a counter of jobs
/// done, and (after it, in the same mapping) one slot of figures per job.
struct SharedBoard {
  std::atomic<uint32_t> next{0};
  std::atomic<uint32_t> done{0};
  PlayFigures* figures = nullptr;
};

constexpr size_t kSlotsOffset =
    (sizeof(SharedBoard) + alignof(PlayFigures) - 1) / alignof(PlayFigures) * alignof(PlayFigures);

/// An anonymous shared mapping, unmapped when done.
class SharedMemory {
 public:
  explicit SharedMemory(size_t bytes) : bytes_(bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : p;
  }
  ~SharedMemory() {
    if (data_) munmap(data_, bytes_);
  }
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;
  void* data() const { return data_; }

 private:
  size_t bytes_;
  void* data_;
};

/// The play order: the biggest boards first, so that no worker is left with a long play
/// while the others idle at the end.
std::vector<uint32_t> playOrder(const std::vector<LevelAnalysis::Job>& jobs) {
  const float portrait = aspectRatio(1080, 1920);
  std::vector<long long> cost(jobs.size(), 0);
  for (size_t k = 0; k < jobs.size(); ++k)
    if (const ModeContent* m = GameContent::current().findMode(jobs[k].modeObject);
        m && jobs[k].level >= 1 && jobs[k].level <= int(m->Levels.size()))
      cost[k] = boardGrid(m->Levels[size_t(jobs[k].level - 1)], portrait).tileCount();
  std::vector<uint32_t> order(jobs.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return cost[a] > cost[b]; });
  return order;
}

PlayFigures playJob(const LevelAnalysis::Job& job, const LevelAnalysis::Play& how) {
  LevelPlaythrough::Setup setup;
  setup.modeObject = job.modeObject;
  setup.level = job.level;
  setup.seed = job.seed;
  setup.pace = how.pace;
  setup.look = how.look;
  setup.style = how.style;
  return LevelPlaythrough::play(setup);
}

[[noreturn]] void workerMain(SharedBoard& shared, const std::vector<LevelAnalysis::Job>& jobs,
                             const std::vector<uint32_t>& order, const LevelAnalysis::Play& how) {
  for (uint32_t k; (k = shared.next.fetch_add(1)) < order.size();) {
    shared.figures[order[k]] = playJob(jobs[order[k]], how);
    shared.done.fetch_add(1);
  }
  // No destructors of the parent's objects may run in the child: leave at once.
  _exit(0);
}

}  // namespace

std::vector<PlayFigures> LevelAnalysis::run(const std::vector<Job>& jobs, int workers, const Play& how,
                                            const std::function<void(size_t, size_t)>& progress,
                                            std::string& error) {
  const size_t total = jobs.size();
  auto report = [&](size_t done) {
    if (progress) progress(done, total);
  };
  if (workers <= 1 || total <= 1) {
    std::vector<PlayFigures> out;
    for (const Job& job : jobs) {
      out.push_back(playJob(job, how));
      report(out.size());
    }
    return out;
  }
  SharedMemory memory(kSlotsOffset + sizeof(PlayFigures) * total);
  if (!memory.data()) {
    error = std::string("cannot share memory with the workers: ") + std::strerror(errno);
    return {};
  }
  auto* shared = new (memory.data()) SharedBoard{};
  shared->figures = new (static_cast<char*>(memory.data()) + kSlotsOffset) PlayFigures[total];
  const std::vector<uint32_t> order = playOrder(jobs);
  std::vector<pid_t> children;
  for (size_t w = 0; w < std::min(size_t(workers), total); ++w) {
    const pid_t pid = fork();
    if (pid == 0) workerMain(*shared, jobs, order, how);
    if (pid < 0) {
      error = std::string("cannot start a worker: ") + std::strerror(errno);
      break;
    }
    children.push_back(pid);
  }
  // The children that did start finish the jobs between them; wait for every one of them.
  size_t running = children.size();
  bool failed = children.empty();
  while (running > 0) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid > 0 && std::find(children.begin(), children.end(), pid) != children.end()) {
      --running;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    } else if (pid < 0 && errno != EINTR) {
      break;
    } else {
      report(shared->done.load());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  const size_t done = shared->done.load();
  report(done);
  if (failed || done != total) {
    if (error.empty())
      error = "a worker stopped before its plays were done (" + std::to_string(done) + " of " +
              std::to_string(total) + " played)";
    return {};
  }
  return std::vector<PlayFigures>(shared->figures, shared->figures + total);
}

}  // namespace PairuGame
