#pragma once
// The game's scenes by name, in build order: "Startup" (index 0), "HomeP", "HomeL", "PlayP".
namespace engine {
class Engine;
}

namespace PairuGame {

void registerScenes(engine::Engine& engine);

}  // namespace PairuGame
