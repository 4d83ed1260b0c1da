#pragma once
// The ad placements' scene object, which every scene brings: the first one made carries on
// across scene loads, the later copies remove themselves.
namespace engine {
class Engine;
}

namespace PairuGame {

struct AppConfig;

/// Adds the "AdPlacementController" object at the top of the scene being built, with the
/// identifiers of `config`.
void addAdPlacementObject(engine::Engine& engine, const AppConfig& config);

}  // namespace PairuGame
