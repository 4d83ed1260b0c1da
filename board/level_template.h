#pragma once
// The designer fields of one level: what a level designer writes for a board before it is
// switched on. The board (HandleGameplay) holds these under the same names and nests the two
// enumerations below.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_mode.h"
#include "platform/math.h"

namespace PairuGame {

/// Grid size: one of the fixed boards, or the template's own rows, columns and cell size.
enum class MatrixSize { Custom = 0, Large = 1, Medium = 2, Small = 3 };

/// Where the remaining tiles fall during play. The zero value is Up, so a template that never
/// had its direction set falls upward; a board without gravity says None.
enum class ArcadeGravityDirection { Up = 0, Down = 1, Right = 2, Left = 3, None = 4 };

const char* matrixSizeName(MatrixSize size);
std::optional<MatrixSize> parseMatrixSize(std::string_view name);
const char* gravityDirectionName(ArcadeGravityDirection direction);
std::optional<ArcadeGravityDirection> parseGravityDirection(std::string_view name);

/// One level's designer fields; a default-constructed value is a fresh template.
struct LevelTemplate {
  GameMode Mode = GameMode::ClassicEasy;
  ArcadeGravityDirection _ArcadeGravityDirection = ArcadeGravityDirection::Up;
  int ArcadeExplosionItems = 2;              ///< tiles marked explosive (Explosion, TimeChallenge)
  int ArcadeExplosionItemsLockedCouple = 1;  ///< locked pairs added (Explosion)
  MatrixSize matrixSize = MatrixSize::Custom;
  int maxTypeOfItems = 30;  ///< most distinct pictures dealt
  float timer = 300.f;      ///< level time limit, seconds (TimeChallenge: the allowance per tile)
  float sizeOfItem = 35.f;  ///< cell width and height of a Custom board, UI units
  bool isAutoSearch = true;
  float timeb4Search = 10.f;  ///< seconds without a clear before the automatic hint
  int rowItems = 7;           ///< rows of a Custom board
  int columnItem = 12;        ///< columns of a Custom board
  float showUpDelay = 0.1f;   ///< seconds between two reveal steps
  engine::Vec2 minPoint;
  engine::Vec2 maxPoint;
  /// Names of the pictures of the level's pool; empty means the whole built-in pool.
  std::vector<std::string> itemSprites;

  bool operator==(const LevelTemplate&) const = default;
};

/// How a field's value is written, in text and in the level file.
enum class TemplateFieldKind { Integer, Number, Boolean, Enumeration, NameList, Point };

/// The field names, in declaration order.
std::span<const std::string_view> templateFieldNames();
/// The kind of the field named `key`, or nothing for an unknown name.
std::optional<TemplateFieldKind> templateFieldKind(std::string_view key);
/// The names an enumeration field accepts ("Up", "Down", ...); empty for other fields.
std::vector<std::string_view> templateEnumNames(std::string_view key);

/// Sets one field from text: enumerators by name, booleans as true/false, numbers in decimal,
/// itemSprites as comma-separated names, minPoint/maxPoint as "x,y". Returns an empty string
/// on success, otherwise a message naming the field and the bad value (the template is then
/// left unchanged).
std::string applyTemplateField(LevelTemplate& level, std::string_view key, std::string_view value);

/// The candidate closest to a mistyped `name` (same letters in another case, or one or two
/// typing slips away), for "did you mean" hints; nothing when none is close.
std::optional<std::string_view> closestName(std::string_view name,
                                            std::span<const std::string_view> candidates);

}  // namespace PairuGame
