#pragma once
namespace engine {
class Engine;
}

namespace PairuGame {

void buildPlayScene(engine::Engine& engine);

}  // namespace PairuGame
