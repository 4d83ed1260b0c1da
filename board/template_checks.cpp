/*
 * Checks a level template in stages, each of which relies on the one before it. Single fields come
 * first, then the tile count on each supported screen, and last whether the kinds, locked pairs
 * and explosive tiles fit the smallest of those boards. The helpers append to one shared issue
 * list, and validateTemplate goes no further once a stage has added to it, so later problems may
 * show only after earlier ones are cured.
 */
#include "board/template_checks.h"

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>

#include "board/ratio_rule.h"

namespace PairuGame {

namespace {

// A bigger grid is a typing slip, and would cost a deal of millions of tiles.
constexpr int kMaxGridSide = 40;

void checkFigures(const LevelTemplate& t, std::vector<TemplateIssue>& issues) {
  auto add = [&](std::string field, std::string message) {
    issues.push_back({std::move(field), std::move(message)});
  };
  auto number = [](float v) {
    std::ostringstream out;
    out << v;
    return out.str();
  };
  // A value is rejected when its name function answers Unknown, so a new enumerator needs a name
  // there first. The string_view makes this a comparison of text, not of pointers.
  if (gameModeName(t.Mode) == std::string_view("Unknown")) add("Mode", "not a GameMode");
  if (gravityDirectionName(t._ArcadeGravityDirection) == std::string_view("Unknown"))
    add("_ArcadeGravityDirection", "not an ArcadeGravityDirection");
  if (matrixSizeName(t.matrixSize) == std::string_view("Unknown")) add("matrixSize", "not a MatrixSize");
  if (t.ArcadeExplosionItems < 0)
    add("ArcadeExplosionItems", std::to_string(t.ArcadeExplosionItems) + " is negative");
  if (t.ArcadeExplosionItemsLockedCouple < 0)
    add("ArcadeExplosionItemsLockedCouple",
        std::to_string(t.ArcadeExplosionItemsLockedCouple) + " is negative");
  if (t.maxTypeOfItems < 1)
    add("maxTypeOfItems", std::to_string(t.maxTypeOfItems) + "; a level needs at least one kind of tile");
  // The negated test also reports NaN, for which timer > 0 is false; sizeOfItem is tested the same
  // way.
  if (!(t.timer > 0)) add("timer", number(t.timer) + " s; the level clock needs more than 0 seconds");
  if (t.timeb4Search < 0) add("timeb4Search", number(t.timeb4Search) + " s is negative");
  if (t.showUpDelay < 0) add("showUpDelay", number(t.showUpDelay) + " s is negative");
  if (!(t.sizeOfItem > 0)) add("sizeOfItem", number(t.sizeOfItem) + "; a cell needs a size above 0");
  for (auto [field, side] :
       {std::pair<const char*, int>{"rowItems", t.rowItems}, {"columnItem", t.columnItem}}) {
    // A negative side is reported for any matrix size, while 0 and the upper limit matter for
    // Custom alone, since the fixed boards ignore these figures. The limit applies before the
    // aspect rule: 12 rows by 40 columns passes here and becomes 42 columns on a 2:3 screen.
    if (side < 0)
      add(field, std::to_string(side) + " is negative");
    else if (t.matrixSize != MatrixSize::Custom)
      continue;
    else if (side == 0)
      add(field, "0; the board would have no tiles");
    else if (side > kMaxGridSide)
      add(field, std::to_string(side) + " is more than " + std::to_string(kMaxGridSide));
  }
}

/// The fewest tiles the template makes on any supported screen, or nothing after reporting an odd count.
std::optional<long long> checkTileCounts(const LevelTemplate& t, std::vector<TemplateIssue>& issues) {
  // Rows are the same on every screen, so equal counts mean equal columns and one message serves
  // all the screens listed. A Custom 15 x 9 board gives 135 tiles on each of them and yields a
  // single issue.
  std::map<long long, std::pair<GridShape, std::string>> odd;  // tiles -> grid and screens
  long long fewest = std::numeric_limits<long long>::max();
  for (const auto& screen : supportedScreens()) {
    GridShape grid = boardGrid(t, aspectRatio(screen.width, screen.height));
    fewest = std::min(fewest, grid.tileCount());
    if (grid.tileCount() % 2 == 0) continue;
    auto& [shape, screens] = odd[grid.tileCount()];
    shape = grid;
    screens += (screens.empty() ? "" : ", ") + std::string(screen.label);
  }
  for (const auto& [tiles, entry] : odd)
    issues.push_back({"rowItems x columnItem", std::to_string(entry.first.rows) + " x " +
                                                   std::to_string(entry.first.columns) + " = " +
                                                   std::to_string(tiles) + " tiles on " + entry.second +
                                                   " screens; a board needs an even number of tiles"});
  if (!odd.empty()) return std::nullopt;
  return fewest;
}

// The deal lays one pair of every chosen kind before filling up at random, so kinds may not
// outnumber the free pairs. A Medium board has 112 tiles and 56 pairs; with 10 locked pairs in
// Explosion mode 46 stay free, and 47 kinds are refused.
void checkKinds(const LevelTemplate& t, int poolSize, long long tiles, std::vector<TemplateIssue>& issues) {
  const long long pairs = tiles / 2;
  const long long kinds = std::min(t.maxTypeOfItems, poolSize);
  const std::string board = " on a board of " + std::to_string(tiles) + " tiles";
  const std::string kindsText = std::to_string(kinds) + " kinds (maxTypeOfItems " +
                                std::to_string(t.maxTypeOfItems) + ", " + std::to_string(poolSize) +
                                " pictures)";
  if (t.Mode == GameMode::Explosion) {
    const long long locked = t.ArcadeExplosionItemsLockedCouple;
    // Locked tiles are dealt as copies of tiles already in the list, so at least one free pair
    // must exist to copy from.
    if (pairs - locked < 1)
      issues.push_back({"ArcadeExplosionItemsLockedCouple",
                        std::to_string(locked) + " locked pairs leave no free pair" + board});
    else if (kinds > pairs - locked)
      issues.push_back({"maxTypeOfItems", kindsText + " but only " + std::to_string(pairs - locked) +
                                              " free pairs (" + std::to_string(pairs) + " pairs less " +
                                              std::to_string(locked) + " locked)" + board});
  } else if (kinds > pairs) {
    issues.push_back({"maxTypeOfItems", kindsText + " but only " + std::to_string(pairs) + " pairs" + board});
  }
  const bool explosive = t.Mode == GameMode::Explosion || t.Mode == GameMode::TimeChallenge;
  // Marks go on single tiles, hence the limit is tiles and not pairs.
  if (explosive && t.ArcadeExplosionItems > tiles)
    issues.push_back(
        {"ArcadeExplosionItems", std::to_string(t.ArcadeExplosionItems) + " explosive tiles" + board});
}

}  // namespace

std::vector<TemplateIssue> validateTemplate(const LevelTemplate& level, int poolSize) {
  std::vector<TemplateIssue> issues;
  if (poolSize < 1) issues.push_back({"itemSprites", "the level has no pictures to deal"});
  checkFigures(level, issues);
  // Tile counts of a board with impossible figures say nothing useful.
  if (!issues.empty()) return issues;
  // The count passed on is the fewest over the screens, so limits that hold there hold on the
  // larger boards as well.
  if (auto tiles = checkTileCounts(level, issues)) checkKinds(level, poolSize, *tiles, issues);
  return issues;
}

}  // namespace PairuGame
