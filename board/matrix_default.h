#pragma once
// The three fixed boards a level template can pick instead of its own rows, columns and cell
// size. Plain static figures, set before the first scene loads.

namespace PairuGame {

class MatrixDefault {
 public:
  static inline int LargeColumn = 9;
  static inline int LargeRow = 16;
  static inline float LargeSize = 79.0f;  ///< UI units
  static inline int MediumColumn = 8;
  static inline int MediumRow = 14;
  static inline float MediumSize = 89.0f;
  static inline int SmallColumn = 7;
  static inline int SmallRow = 12;
  static inline float SmallSize = 101.0f;
};

}  // namespace PairuGame
