#pragma once
namespace engine {
class Engine;
}

namespace PairuGame {

struct AppConfig;

/// The play scene of the chosen mode; `config` gives the survey service's key.
void buildPlayScene(engine::Engine& engine, const AppConfig& config);

}  // namespace PairuGame
