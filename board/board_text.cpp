/*
 * Translates between the board and its text form in both directions. The token functions handle
 * one cell, while deal and cells walk the grid row by row and find tiles by position through
 * tileAt, which is why deal refuses to start before the board has a cell frame. Dealing runs in
 * two passes, first checking the text and collecting changes, then writing them.
 */
#include "board/board_text.h"

#include <charconv>

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"

namespace PairuGame {

namespace {
// Far more kinds than any picture pool; a bigger number is a typing slip.
constexpr int kMaxKind = 1000000;
}  // namespace

std::optional<BoardText::Token> BoardText::parse(const std::string& text) {
  if (text == ".") return Token{};
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0) return std::nullopt;
  int kind = 0;
  // Only the digits are handed over, and a number too big for int comes back as an error in ec.
  // "12LX" gives kind 12 with suffix "LX"; "12XL" is refused below because the marks have a fixed
  // order.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + digits, kind);
  if (ec != std::errc() || ptr != text.data() + digits || kind > kMaxKind) return std::nullopt;
  const std::string suffix = text.substr(digits);
  if (suffix != "" && suffix != "L" && suffix != "X" && suffix != "LX") return std::nullopt;
  return Token{kind, suffix.find('L') != std::string::npos, suffix.find('X') != std::string::npos};
}

std::string BoardText::token(const PairuItem& tile) {
  std::string t = std::to_string(tile.ID);
  if (tile.isLocked()) t += "L";
  if (tile.isExplosive()) t += "X";
  return t;
}

std::string BoardText::deal(HandleGameplay& board, const std::vector<std::vector<std::string>>& rows) {
  const int R = board.gridRows(), C = board.gridColumns();
  if (int(rows.size()) != R)
    return "the board has " + std::to_string(R) + " rows, the deal " + std::to_string(rows.size());
  if (!board.cellFrame()) return "the board's tiles are not laid out yet";
  // Read everything first, so that a bad token leaves the board as it was.
  std::vector<std::pair<PairuItem*, Token>> changes;
  for (int r = 0; r < R; ++r) {
    if (int(rows[size_t(r)].size()) != C)
      return "row " + std::to_string(r) + " has " + std::to_string(rows[size_t(r)].size()) +
             " tokens, the board " + std::to_string(C) + " columns";
    for (int c = 0; c < C; ++c) {
      const std::string& text = rows[size_t(r)][size_t(c)];
      auto token = parse(text);
      if (!token) return "bad tile token '" + text + "' (a kind number, optionally with L, X or LX, or .)";
      PairuItem* tile = board.tileAt(r, c);
      // A "." on a cell that is already empty passes and changes nothing.
      if (!tile && token->kind)
        return "no tile stands on cell (" + std::to_string(r) + ", " + std::to_string(c) + ")";
      if (tile) changes.emplace_back(tile, *token);
    }
  }
  const auto& pool = board.itemSprites;
  // The tiles were looked up beforehand because takeOffUndealt shortens the list tileAt searches;
  // it only hides the object, so the collected pointers stay usable.
  for (auto& [tile, token] : changes) {
    if (!token.kind) {
      board.takeOffUndealt(*tile);
      continue;
    }
    // Kinds past the pool share pictures but stay distinct: with five pictures, kind 7 shows
    // picture 2 and still differs from kind 2.
    const std::string picture = pool.empty() ? "" : pool[size_t(*token.kind) % pool.size()];
    tile->Init(picture, *token.kind, token.locked, token.explosive);
  }
  board.tilesChanged();
  return "";
}

std::vector<std::string> BoardText::cells(HandleGameplay& board) {
  std::vector<std::string> out;
  for (int r = 0; r < board.gridRows(); ++r) {
    std::string row;
    for (int c = 0; c < board.gridColumns(); ++c) {
      if (c) row += ' ';
      PairuItem* tile = board.tileAt(r, c);
      row += tile ? token(*tile) : ".";
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace PairuGame
