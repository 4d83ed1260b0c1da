#pragma once
// What both the windowed game and the QA driver do before the first scene: device facts and
// the scenes.
namespace engine {
class Engine;
}

namespace PairuGame {

void setUpGame(engine::Engine& engine);

}  // namespace PairuGame
