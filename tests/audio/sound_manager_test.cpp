// The sound manager: its volume properties, the play operations and the ticking loop.
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"

using namespace PairuGame;

namespace {

// Makes a silent clip. Tests tell clips apart by name, by length or by the shared pointer itself.
engine::ClipRef clip(const std::string& name, int samples = 10) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = name;
  c->samples.assign(static_cast<size_t>(samples), 0);
  return c;
}

struct SoundManagerTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  std::vector<std::string> log;
  int sink = 0;
  std::vector<engine::ClipRef> musics{clip("track")};
  // Two clips share the name "ding" on purpose, so that a lookup by name has a duplicate to choose
  // from.
  std::vector<engine::ClipRef> sounds{clip("ding", 1), clip("ding", 2), clip("pop")};
  bool withDriver = false;

  // The scene builder runs when the scene is loaded, not here, so a test can still change musics,
  // sounds or withDriver as long as it does so before load().
  void SetUp() override {
    sink = engine::Log::addSink([this](bool, const std::string& line) { log.push_back(line); });
    e.addScene("S", [this](engine::Engine& eng) {
      if (withDriver) eng.createObject("GameManager").addComponent<GameManager>();
      auto& sm = eng.createObject("SoundManager").addComponent<SoundManager>();
      // The clips are assigned after addComponent has returned, so the manager can take its first
      // track from them only later in the load or in the first frame.
      sm.musics = musics;
      sm.sounds = sounds;
      sm.timerOut = clip("timerOut");
      sm.correct = clip("correct");
    });
  }
  // The log sink captures this fixture and must go before the fixture does. The two switches are
  // static and would carry over into the next test, so both are put back on.
  void TearDown() override {
    engine::Log::removeSink(sink);
    GlobalValue::isSound = true;
    GlobalValue::isMusic = true;
  }
  // Loads the scene and runs one short frame so that its components have started. The result is
  // dereferenced at once, so it suits only a scene that creates a manager.
  SoundManager& load() {
    e.loadSceneNow("S");
    e.advance(0.02);
    // Drops whatever loading recorded, so a test counts only the sounds it causes itself.
    host.audio().clearEvents();
    return *SoundManager::instance.get();
  }
  // Copies the one-shot events in the order they were played, so index 0 is the earliest since
  // load().
  std::vector<engine::RecordingAudio::Event> oneShots() {
    std::vector<engine::RecordingAudio::Event> out;
    for (const auto& ev : host.audio().events())
      if (ev.what == "oneshot") out.push_back(ev);
    return out;
  }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

}  // namespace

TEST_F(SoundManagerTest, CreationStartsTheMusicAtItsLevel) {
  SoundManager& sm = load();
  ASSERT_TRUE(sm.musicAudio);
  EXPECT_EQ(sm.musicAudio->clip->name, "track");
  EXPECT_TRUE(sm.musicAudio->isPlaying());
  EXPECT_TRUE(sm.musicAudio->loop);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.f);
  // The ticking source begins at 0.7 although the effects volume reads 1. Writing SoundVolume(1)
  // later brings it to 1, as the test of SoundVolume shows.
  EXPECT_FLOAT_EQ(sm.timerOutSource->volume(), 0.7f);
  EXPECT_FALSE(sm.timerOutSource->isPlaying());
}

TEST_F(SoundManagerTest, MusicVolumeOneMeansMusicOn) {
  load();
  // Exactly 1 acts as a switch and reads back as 0.7, while the other values are kept as levels.
  // Writing 0.99 is therefore louder than writing 1.
  const std::pair<float, float> table[] = {{1.f, 0.7f}, {0.99f, 0.99f}, {0.f, 0.f}, {0.15f, 0.15f}};
  for (auto [written, read] : table) {
    SoundManager::MusicVolume(written);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), read) << written;
  }
}

TEST_F(SoundManagerTest, SoundVolumeSetsEffectsAndTheTickingLoop) {
  SoundManager& sm = load();
  SoundManager::SoundVolume(0);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
  EXPECT_FLOAT_EQ(sm.timerOutSource->volume(), 0);
  SoundManager::SoundVolume(1);
  EXPECT_FLOAT_EQ(sm.timerOutSource->volume(), 1);
}

TEST_F(SoundManagerTest, SwitchesOffAtLoadSilenceMusicEffectsAndTheTicking) {
  // Both switches have to be off before load(), because the manager takes its starting volumes
  // from them.
  GlobalValue::isMusic = false;
  GlobalValue::isSound = false;
  SoundManager& sm = load();
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
  EXPECT_FLOAT_EQ(sm.timerOutSource->volume(), 0) << "the ticking follows the effects switch";
  SoundManager::PlaySfx(sm.correct);
  // A muted effect is still played and recorded, at volume 0, rather than skipped.
  ASSERT_EQ(oneShots().size(), 1u);
  EXPECT_FLOAT_EQ(oneShots()[0].volume, 0);
}

TEST_F(SoundManagerTest, EffectsPlayAtTheEffectsVolumeTimesTheirOwn) {
  SoundManager& sm = load();
  SoundManager::PlaySfx(sm.correct);
  SoundManager::PlaySfx(sm.correct, 0.5f);
  auto shots = oneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[0].volume, 1);
  EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
  EXPECT_EQ(sm.musicAudio->clip->name, "track") << "effects leave the music alone";
}

TEST_F(SoundManagerTest, PlayingByNameTakesTheFirstMatchOrLogs) {
  SoundManager& sm = load();
  SoundManager::PlaySfx(std::string("ding"));
  auto shots = oneShots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "ding");
  sm.PlaySound("ding", sm.sounds, sm.soundFx.get());
  // The first "ding" has one sample, the second two: the recorder keeps only names, so check
  // the lookup directly through the music source, which keeps the clip it was given.
  sm.PlaySound("ding", sm.sounds, sm.musicAudio.get());
  // Compares pointers, since either clip named "ding" would pass a comparison of names.
  EXPECT_EQ(sm.musicAudio->clip, sounds[0]);

  // The lookup is case-sensitive. The miss is logged and plays nothing, so the count stays at the
  // two "ding" shots sent through soundFx.
  SoundManager::PlaySfx(std::string("Ding"));
  EXPECT_TRUE(logged("No audio found, check the name correctly"));
  EXPECT_EQ(oneShots().size(), 2u);
}

TEST_F(SoundManagerTest, PlayMusicReplacesTheTrack) {
  SoundManager& sm = load();
  auto other = clip("other");
  SoundManager::PlayMusic(other, 0.1f);
  EXPECT_EQ(sm.musicAudio->clip, other);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.7f) << "the volume argument is not used";
  SoundManager::PlayMusic(std::string("track"));
  EXPECT_EQ(sm.musicAudio->clip->name, "track");
}

TEST_F(SoundManagerTest, WithoutAManagerByNameCallsLogAndClipCallsDoNothing) {
  // This test never calls load(), so no manager exists when the static calls are made.
  e.addScene("Empty", [](engine::Engine&) {});
  e.loadSceneNow("Empty");
  SoundManager::PlaySfx(std::string("ding"));
  SoundManager::PlayMusic(std::string("track"));
  SoundManager::PlaySfx(clip("x"));
  SoundManager::MusicVolume(1);
  // The two calls by name log one line each; the clip call and the volume write add none. Reading
  // the volume then gives 0.
  EXPECT_EQ(std::count(log.begin(), log.end(), "No SoundManager found"), 2);
  EXPECT_TRUE(oneShots().empty());
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
}

TEST_F(SoundManagerTest, EmptyTrackListLeavesTheMusicSilent) {
  musics.clear();
  SoundManager& sm = load();
  EXPECT_FALSE(sm.musicAudio->isPlaying());
}

TEST_F(SoundManagerTest, TickingPlaysBelowTheLowMarkAndStartsOnlyOnce) {
  SoundManager& sm = load();
  // 2 is below the mark of 3, so the loop starts. The next two calls find it running and must not
  // start it again, which would restart the tick each time the clock is reported.
  sm.TimerSound(2, 3);
  sm.TimerSound(2, 3);
  sm.TimerSound(1, 3);
  auto& events = host.audio().events();
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& ev) { return ev.what == "loop"; }), 1);
  EXPECT_TRUE(sm.timerOutSource->isPlaying());
  // The mark itself is not low: 3 is not below 3, so the ticking stops.
  sm.TimerSound(3, 3);
  EXPECT_FALSE(sm.timerOutSource->isPlaying());
}

TEST_F(SoundManagerTest, TickingStopsWhileTheClockIsHeld) {
  // Must be set before load(), as the scene builder reads it to decide whether to create the game
  // driver.
  withDriver = true;
  SoundManager& sm = load();
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  gm->ResumePlay();
  sm.TimerSound(2, 3);
  e.advance(0.1);
  EXPECT_TRUE(sm.timerOutSource->isPlaying());
  // Nothing calls TimerSound after the hold, so the ticking has to stop by itself within the next
  // frame.
  gm->HoldPlay();
  e.advance(0.02);
  EXPECT_FALSE(sm.timerOutSource->isPlaying());
}
