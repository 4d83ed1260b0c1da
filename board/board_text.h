#pragma once
// The board as text, one token per cell: the kind, then "L" for a locked tile, "X" for an
// explosive one (both: "LX"), "." for a cell without a tile. Test fixtures deal boards this
// way and the QA driver prints them this way.
#include <optional>
#include <string>
#include <vector>

namespace PairuGame {

class HandleGameplay;
class PairuItem;

class BoardText {
 public:
  /// A parsed token: no kind for ".".
  struct Token {
    std::optional<int> kind;
    bool locked = false;
    bool explosive = false;
  };
  /// Reads one token; nothing when it is not of the form above.
  static std::optional<Token> parse(const std::string& text);
  /// The token of a tile.
  static std::string token(const PairuItem& tile);
  /// Replaces the kinds on the board cell by cell; "." takes a cell's tile off as if it had
  /// never been dealt. Kind k shows picture k of the level's pool (modulo its size). Returns
  /// an error message (empty when done); `rows` must match the grid.
  static std::string deal(HandleGameplay& board, const std::vector<std::vector<std::string>>& rows);
  /// One string per row of space-separated tokens, for the tiles still on the board.
  static std::vector<std::string> cells(HandleGameplay& board);
};

}  // namespace PairuGame
