/*
 * Declares the function that fills the "Startup" scene with its objects.
 */
#pragma once
namespace engine {
class Engine;
}

namespace PairuGame {

void buildStartupScene(engine::Engine& engine);

}  // namespace PairuGame
