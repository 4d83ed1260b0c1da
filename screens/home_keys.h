#pragma once
// The keys of the game on the home screen, for a player at a keyboard: a KEYS pill in the
// top-left corner (across from the erase pill) that opens a card listing every key and the
// gamepad's buttons. The card is an overlay the back key closes, as the reset question is.
namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace PairuGame {

/// Adds the pill to `face` and the card (hidden) to `canvas`; returns the card.
engine::Object& makeHomeKeys(engine::Engine& e, engine::Object& face, engine::Object& canvas);

}  // namespace PairuGame
