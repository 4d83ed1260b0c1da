#pragma once
// A polyline through world positions.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  static constexpr int kBuiltinKind = 8;
  int builtinKind() const override { return kBuiltinKind; }
  std::vector<Vec3> positions;
  float startWidth = 0.1f;  ///< world units
  float endWidth = 0.1f;
  Color color = Color::white();
  std::string material;  ///< "" plain; other names are looks the backend knows ("lightning", "glow")
  void setPositionCount(size_t n) { positions.resize(n); }
  void setPosition(size_t i, Vec3 p) {
    if (i < positions.size()) positions[i] = p;
  }
};

}  // namespace engine
