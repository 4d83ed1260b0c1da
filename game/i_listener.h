#pragma once
// The game-state notifications. Scene components that want them implement this interface
// beside engine::Component; the driver collects them when play starts.

namespace PairuGame {

struct IListener {
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
  virtual void ISuccess() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  virtual void IGameOver() = 0;
};

}  // namespace PairuGame
