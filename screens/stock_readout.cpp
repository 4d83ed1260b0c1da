/*
 * Copies the driver's two stock counts into the labels; without a driver the old text stays.
 */
#include "screens/stock_readout.h"

#include <string>

#include "game/game_manager.h"

namespace PairuGame {

void StockReadout::show() {
  const GameManager* gm = play_.game.get();
  if (!gm) return;
  if (auto* label = hints.get()) label->text = std::to_string(gm->HintLeft);
  if (auto* label = swaps.get()) label->text = std::to_string(gm->SwapLeft);
}

}  // namespace PairuGame
