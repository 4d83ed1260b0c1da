/*
 * Declares the builder of the home scene; `landscape` decides only on a square screen.
 */
#pragma once
namespace engine {
class Engine;
}

namespace PairuGame {

void buildHomeScene(engine::Engine& engine, bool landscape);

}  // namespace PairuGame
