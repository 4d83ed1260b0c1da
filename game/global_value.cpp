/*
 * Builds a store key from a mode's name and a suffix, and reads or writes one integer under it.
 * Reads fall back to a default when no engine is current, while writes log an error and are
 * dropped. Methods that write several keys hold a batch from oneSave() across the writes. The
 * video flag differs from the rest: its key comes from the driver's current mode, not from a name
 * passed in.
 */
#include "game/global_value.h"

#include "game/game_manager.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"

namespace PairuGame {

namespace {

engine::KvStore* store() {
  engine::Engine* e = engine::Engine::current();
  return e ? &e->store() : nullptr;
}

int readInt(const std::string& key, int fallback) {
  engine::KvStore* s = store();
  return s ? s->getInt(key, fallback) : fallback;
}

void writeInt(const std::string& key, int value) {
  if (engine::KvStore* s = store())
    s->setInt(key, value);
  else
    engine::Log::error("No store to write " + key + " to");
}

const char* const kVideoSuffix = "isWatchVideoAds";

}  // namespace

void GlobalValue::Mode(GameMode mode) { gameMode = mode; }

int GlobalValue::Reach(const std::string& name) { return readInt(name + "Reach", 1); }

// Going back to level 1 also clears the video flag, so a new run starts without it; the batch
// keeps that write and the level together. Other levels leave the flag alone.
void GlobalValue::Reach(const std::string& name, int level) {
  auto save = oneSave();
  if (level == 1) {
    // The flag belongs to the driver's mode; without a driver (no play scene) the mode being
    // reset is the only one it can mean.
    if (GameManager::Instance)
      isWatchVideoAds(false);
    else
      writeInt(name + kVideoSuffix, 0);
  }
  writeInt(name + "Reach", level);
}

int GlobalValue::HighScore(const std::string& name) { return readInt(name + "HighScore", 0); }
void GlobalValue::HighScore(const std::string& name, int score) { writeInt(name + "HighScore", score); }
int GlobalValue::CurrentScore(const std::string& name) { return readInt(name + "CurrentScore", 0); }
void GlobalValue::CurrentScore(const std::string& name, int score) { writeInt(name + "CurrentScore", score); }
int GlobalValue::HINT(const std::string& name) { return readInt(name + "HINT", 0); }
void GlobalValue::HINT(const std::string& name, int hint) { writeInt(name + "HINT", hint); }

// Each key is tested on its own and for presence, not value: a mode with HINT stored as 0 and no
// SWAP keeps its 0 and gains only the swap stock.
void GlobalValue::SeedStocks(const std::string& name, int hint, int swap) {
  engine::KvStore* s = store();
  if (!s) return;
  auto save = oneSave();
  if (!s->hasKey(name + "HINT")) HINT(name, hint);
  if (!s->hasKey(name + "SWAP")) SWAP(name, swap);
}
int GlobalValue::SWAP(const std::string& name) { return readInt(name + "SWAP", 0); }
void GlobalValue::SWAP(const std::string& name, int swap) { writeInt(name + "SWAP", swap); }

// The batch here spans both calls, and Reach opens another one inside it.
void GlobalValue::ResetMode(const std::string& name) {
  auto save = oneSave();
  Reach(name, 1);
  CurrentScore(name, 0);
}

// The caller must keep the result in a named variable, since a discarded temporary would end the
// batch before the first write.
engine::KvStore::Batch GlobalValue::oneSave() { return engine::KvStore::Batch(store()); }

bool GlobalValue::isWatchVideoAds() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return false;
  return readInt(gm->GameMode + kVideoSuffix, 0) == 1;
}

void GlobalValue::isWatchVideoAds(bool watched) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) {
    engine::Log::error("No GameManager: the video flag has no mode to be stored under");
    return;
  }
  writeInt(gm->GameMode + kVideoSuffix, watched ? 1 : 0);
}

}  // namespace PairuGame
