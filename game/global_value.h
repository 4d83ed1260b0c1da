#pragma once
// A static facade over the key-value store for each mode's progress, plus the few settings
// that live for the whole run (chosen mode, music and sound switches). Every write goes to
// the store at once; nothing is cached here.
#include <string>

#include "game/game_mode.h"
#include "platform/kv_store.h"

namespace PairuGame {

class GlobalValue {
 public:
  static inline GameMode gameMode = GameMode::ClassicEasy;
  static inline bool isSound = true;
  static inline bool isMusic = true;
  static inline const std::string ModeName = "Mode";

  static void Mode(GameMode mode);

  /// The level to play next, 1 when absent.
  static int Reach(const std::string& name);
  static void Reach(const std::string& name, int level);
  static int HighScore(const std::string& name);
  static void HighScore(const std::string& name, int score);
  static int CurrentScore(const std::string& name);
  static void CurrentScore(const std::string& name, int score);
  static int HINT(const std::string& name);
  static void HINT(const std::string& name, int hint);
  static int SWAP(const std::string& name);
  static void SWAP(const std::string& name, int swap);
  /// Stores `hint` and `swap` as the mode's stocks unless the store already holds stocks for it.
  static void SeedStocks(const std::string& name, int hint, int swap);
  /// Back to level 1 with score 0; the best score and the stocks stay.
  static void ResetMode(const std::string& name);

  /// Holds the writes made while it lives as one save (a level's progress, a grant, a
  /// reset): a crash leaves the store with all of them or none.
  static engine::KvStore::Batch oneSave();

  /// Whether a rewarded video was watched in this run of the driver's current mode.
  static bool isWatchVideoAds();
  static void isWatchVideoAds(bool watched);
};

}  // namespace PairuGame
