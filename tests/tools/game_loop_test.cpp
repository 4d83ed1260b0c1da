// What the windowed game's designer flags do to the store before the first scene.
#include "tools/game_loop.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/kv_store.h"

using PairuGame::GameOptions;

namespace {

GameOptions levelOf(const std::string& mode, int level) {
  GameOptions o;
  o.mode = mode;
  o.level = level;
  return o;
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
