#pragma once
// The game-state notifications. Scene components that want them implement this interface
// beside engine::Component; the driver collects them when play starts. Most listeners care
// about one or two of the five, so each does nothing unless overridden.

namespace PairuGame {

struct IListener {
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
};

}  // namespace PairuGame
