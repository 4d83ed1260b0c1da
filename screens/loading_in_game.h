#pragma once
// The start-up loading scene: lets the loop run as fast as it can, animates a row of dots
// and, after a random wait, opens the home screen.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/routine.h"

namespace PairuGame {

class LoadingInGame : public engine::Component {
 public:
  /// Skips the start-up wait (the `--quick-start` flag, for developers and the QA driver).
  static inline bool quickStart = false;

  engine::Ref<engine::Label> loadingText;

  /// The dot cycle: ".", "..", ... ".....", " ", each held 0.5 s, endlessly.
  engine::Routine LoadInGame();
  /// Waits a whole number of seconds from 6 to 14, then loads "HomeP" at once.
  engine::Routine InGame();
  /// Applies the stored "Screen" orientation 0.25 s after it starts.
  engine::Routine LoadScreen();

 protected:
  void onStart() override;
};

}  // namespace PairuGame
