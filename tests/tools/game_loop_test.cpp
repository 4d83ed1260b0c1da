// The windowed game: what its designer flags do to the store before the first scene, and its
// frame loop run as the player runs it (in SDL's dummy video driver, so no display is needed,
// and no GL driver: a JIT-compiling one deadlocks under the sanitizers' slow unwinding):
// frames keep to the display's rate instead of spinning, and a screen on which nothing
// changes is drawn once, not every frame.
#include "tools/game_loop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/kv_store.h"
#include "tests/test_support.h"

using engine::test_support::EnvOverride;
using engine::test_support::TempDir;
using PairuGame::GameOptions;

namespace {

GameOptions levelOf(const std::string& mode, int level) {
  GameOptions o;
  o.mode = mode;
  o.level = level;
  return o;
}

/// What a shell command writes to its standard output.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char chunk[256];
    while (fgets(chunk, sizeof chunk, p)) out += chunk;
    pclose(p);
  }
  return out;
}

}  // namespace

TEST(GameLoop, ALevelPickedOnAnEmptyStoreStartsWithTheModesStock) {
  engine::HeadlessHost host;
  ASSERT_EQ(PairuGame::applyModeOptions(levelOf("ClassicEasy", 5)), "");
  EXPECT_EQ(host.store().getInt("Classic EasyReach"), 5);
  EXPECT_EQ(host.store().getInt("Classic EasyHINT"), 9);
  EXPECT_EQ(host.store().getInt("Classic EasySWAP"), 15);
}

TEST(GameLoop, ALevelPickedKeepsTheStocksAStoreAlreadyHolds) {
  engine::HeadlessHost host;
  host.store().setInt("Classic HardHINT", 2);
  host.store().setInt("Classic HardSWAP", 0);
  ASSERT_EQ(PairuGame::applyModeOptions(levelOf("ClassicHard", 3)), "");
  EXPECT_EQ(host.store().getInt("Classic HardHINT"), 2);
  EXPECT_EQ(host.store().getInt("Classic HardSWAP"), 0);
}

TEST(GameLoop, ADesignersRunSaysOnItsFirstLineThatProgressStaysInMemory) {
  struct Case {
    GameOptions options;
    bool notice;
  };
  GameOptions player, shot, bot;
  shot.screenshot = "x.png";
  bot.autoplay = true;
  GameOptions filed = levelOf("ClassicEasy", 2);
  filed.storePath = "progress.db";
  const Case cases[] = {
      {player, false}, {shot, true}, {bot, true}, {levelOf("NoMistake", 1), true}, {filed, false}};
  for (const Case& c : cases) {
    const std::string line = PairuGame::designerStoreNotice(c.options);
    EXPECT_EQ(!line.empty(), c.notice) << line;
    if (c.notice) {
      EXPECT_NE(line.find("kept in memory"), std::string::npos);
    }
  }
}

TEST(GameLoop, AStillScreenIsDrawnOnceAndFramesKeepToTheDisplaysRate) {
  EnvOverride video("SDL_VIDEODRIVER", "dummy");
  EnvOverride audio("SDL_AUDIODRIVER", "dummy");
  TempDir dir;
  const std::string out = run(std::string(PAIRU_GAME_BINARY) + " --scene HomeP --store " + dir.file("p.db") +
                              " --stats --quit-after 3 2>/dev/null");
  ASSERT_NE(out.find("first frame after "), std::string::npos) << out;
  long frames = 0, drawn = 0;
  double seconds = 0, rate = 0;
  const size_t at = out.find(" frames in ");
  ASSERT_NE(at, std::string::npos) << out;
  const size_t lineStart = out.rfind('\n', at) + 1;
  ASSERT_EQ(std::sscanf(out.c_str() + lineStart, "%ld frames in %lf s (%lf a second), %ld drawn", &frames,
                        &seconds, &rate, &drawn),
            4)
      << out;
  // A loaded machine (or the sanitizers) may give the run only a few frames; what counts is
  // that the frames go on while the drawing stops.
  EXPECT_GT(frames, drawn + 1) << out;
  // No display rate is known here, so the loop keeps 60 a second (it used to run 240).
  EXPECT_LE(rate, 70) << out;
  EXPECT_LE(drawn, 3) << "the idle home screen changes nothing after its first frame: " << out;
}
