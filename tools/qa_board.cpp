// The board's part of the QA driver: dealing fixtures, tapping cells, the autoplay bot, the
// board's dump fields and the board's own button operations.
#include <cmath>
#include <sstream>

#include "board/board_text.h"
#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/headless/headless_host.h"
#include "tools/autoplay_bot.h"
#include "tools/qa_registry.h"
#include "tools/qa_script.h"

namespace PairuGame {

namespace {

constexpr double kAutoplayLimit = 3600;  ///< seconds of game time
constexpr double kAfterTap = 0.5;        ///< seconds of game time after each move

// Readiness frames and the autoplay callback both go through here, so observers also see what
// happens inside a command, before Driver::run makes its own pass after it.
void observe(QaRegistry& registry, QaContext& ctx) {
  for (auto& o : registry.observers) o(ctx);
}

// The board once it exists and has dealt. Right after `scene` its start hooks have not run:
// frames of no duration run them (and lay the tiles out) without letting time pass.
HandleGameplay* readyBoard(QaRegistry& registry, QaContext& ctx) {
  // The instance is read again on each pass because a frame may be what creates or deals the
  // board. A board that is already dealt and laid out returns on the first pass, with no frame
  // run.
  for (int k = 0; k < 4; ++k) {
    auto* board = HandleGameplay::Instance.get();
    if (board && board->dealt() && board->cellFrame()) return board;
    ctx.engine.runFrame(0.0);
    observe(registry, ctx);
  }
  auto* board = HandleGameplay::Instance.get();
  // After the fourth frame a dealt board is accepted even without a cell frame. The answer is null
  // only when there is no board or it has not dealt.
  return board && board->dealt() ? board : nullptr;
}

// Runs of whitespace count as one separator, so the tokens of a row may be padded into columns. A
// blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Two decimals, and whole numbers as integers, so that expectations read naturally.
Json number(double v) {
  // For example, 12.346 becomes 1234.6, rounds to 1235 and ends as 12.35.
  const double r = std::round(v * 100) / 100;
  // The bound keeps the cast within the range of long long; larger values stay doubles. A result
  // such as 3.001 prints as 3, and -0.004 prints as 0 rather than -0.0.
  if (r == std::floor(r) && std::abs(r) < 1e9) return Json(static_cast<long long>(r));
  return Json(r);
}

// The cell is worked out from where the tile stands, through cellOf, and a null tile gives JSON
// null.
Json cellJson(HandleGameplay& board, PairuItem* tile) {
  if (!tile) return nullptr;
  auto [r, c] = board.cellOf(tile->centre());
  return Json::array({r, c});
}

// The rows are read from the script by the command itself, so the driver's loop never sees them as
// commands. Every row is checked before BoardText::deal is called, so a malformed fixture is
// refused before any of it is dealt.
std::string deal(QaRegistry& registry, QaContext& ctx, const std::vector<std::string>& args) {
  if (!args.empty()) return "deal takes no arguments: its rows follow on the next lines";
  HandleGameplay* board = readyBoard(registry, ctx);
  if (!board) return "deal: the scene has no board";
  const int R = board->gridRows(), C = board->gridColumns();
  std::vector<std::vector<std::string>> rows;
  std::string line;
  int number = 0;
  while (int(rows.size()) < R) {
    if (!ctx.script.nextLine(line, number))
      return "deal needs " + std::to_string(R) + " rows of " + std::to_string(C) +
             " tokens; the script ended after " + std::to_string(rows.size());
    // Skipped lines do not count towards the R rows, so a row without tiles has to be written out
    // with `.` tokens.
    if (isQaCommentOrBlank(line)) continue;
    // The row is added before it is checked, which makes rows.size() its number counted from 1 in
    // the messages below.
    rows.push_back(words(line));
    const auto& row = rows.back();
    if (int(row.size()) != C)
      return "deal row " + std::to_string(rows.size()) + " has " + std::to_string(row.size()) +
             " tokens; the board has " + std::to_string(C) + " columns";
    for (const auto& token : row)
      if (!BoardText::parse(token))
        return "bad tile token '" + token + "' (a kind number, optionally with L, X or LX, or .)";
  }
  return BoardText::deal(*board, rows);
}

std::string tap(QaRegistry& registry, QaContext& ctx, const std::vector<std::string>& args) {
  int r = 0, c = 0;
  if (args.size() != 2 || !parseQaNumber(args[0], r) || !parseQaNumber(args[1], c))
    return "tap takes a row and a column";
  HandleGameplay* board = readyBoard(registry, ctx);
  if (!board) return "tap: the scene has no board";
  PairuItem* tile = board->tileAt(r, c);
  // Tapping an empty cell is a valid move that does nothing, not a script error.
  if (!tile) return "";
  // A tile with a button is clicked through it, so the tap takes the button's own path; Pick is
  // called directly only when there is none.
  if (auto* button = tile->object().getComponent<engine::Button>())
    button->click();
  else
    tile->Pick();
  return "";
}

std::string autoplay(QaRegistry& registry, QaContext& ctx, const std::vector<std::string>& args) {
  if (!args.empty()) return "autoplay takes no arguments";
  if (!readyBoard(registry, ctx) || !GameManager::Instance) return "autoplay: the scene has no level to play";
  AutoplayBot::Controls controls;
  // The registered handler is tried first. When it is absent or answers false, the press falls
  // back to the game manager. The lambda holds references to this call's arguments, so the bot
  // must not outlive the call.
  controls.pressPlay = [&] {
    auto it = registry.handlers.find("MenuManager.PlayGame");
    if (it != registry.handlers.end() && it->second(ctx, std::nullopt)) return;
    if (auto* gm = GameManager::Instance.get()) gm->StartGame();
  };
  // The same two steps as pressPlay, with the board's own Swap as the fallback.
  controls.pressSwap = [&] {
    auto it = registry.handlers.find("GUI_UI.Swap");
    if (it != registry.handlers.end() && it->second(ctx, std::nullopt)) return;
    if (auto* board = HandleGameplay::Instance.get()) board->Swap();
  };
  AutoplayBot bot(std::move(controls));
  AutoplayBot::Pace pace;
  pace.afterTap = kAfterTap;
  pace.limit = kAutoplayLimit;
  const AutoplayBot::Move last = bot.playOut(
      ctx.engine,
      [&] {
        observe(registry, ctx);
        return true;
      },
      pace);
  // Waiting out the clock would not resume the game: only the pause button does.
  if (last == AutoplayBot::Move::Paused)
    return "autoplay: the game is paused, so nothing can be played (press MenuManager.Pause to resume)";
  // Any other last move counts as done, so a script learns how the play ended from the fields of
  // the next dump.
  return "";
}

// Unlike readyBoard this runs no frames, so a dump does not move the game on. A missing board
// gives null; a board without a cell frame still gives an object, with empty `cells`.
Json boardField() {
  auto* board = HandleGameplay::Instance.get();
  if (!board) return nullptr;
  Json j = Json::object();
  j["rows"] = board->gridRows();
  j["cols"] = board->gridColumns();
  j["tiles"] = board->tilesMade().size();
  j["cellSize"] = number(board->cellSize());
  j["pitch"] = board->distance2items;
  j["cells"] = board->cellFrame() ? Json(BoardText::cells(*board)) : Json::array();
  return j;
}

Json pointsField() {
  auto* board = HandleGameplay::Instance.get();
  if (!board) return nullptr;
  Json list = Json::array();
  auto frame = board->cellFrame();
  // Written as a negation so that a NaN pitch is refused along with zero and negative ones before
  // the divisions below.
  if (!frame || !(frame->pitch > 0)) return list;
  // Positions become row and column in units of the pitch; y grows upwards while rows grow
  // downwards, hence the reversed subtraction. With origin (50, 900) and pitch 100, the point
  // (350, 700) gives [2, 3]. Points between cells give fractions, and points above or left of the
  // origin give negative numbers.
  for (engine::Vec2 p : board->Points)
    list.push_back(Json::array(
        {number((frame->origin.y - p.y) / frame->pitch), number((p.x - frame->origin.x) / frame->pitch)}));
  return list;
}

// A false answer makes `press` report that the scene has no live HandleGameplay, so the operation
// is never called on a missing board or one that is not live.
bool onBoard(void (HandleGameplay::*operation)()) {
  auto* board = HandleGameplay::Instance.get();
  if (!board || !board->isLive()) return false;
  (board->*operation)();
  return true;
}

}  // namespace

void registerBoardQa(QaRegistry& registry) {
  // The commands keep this pointer and are stored in the registry it points to, so the registry
  // must stay at the same address for as long as they can be called.
  QaRegistry* reg = &registry;
  registry.addCommand("deal", [reg](QaContext& ctx, const std::vector<std::string>& args,
                                    const std::string&) { return deal(*reg, ctx, args); });
  registry.addCommand("tap", [reg](QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
    return tap(*reg, ctx, args);
  });
  registry.addCommand("autoplay", [reg](QaContext& ctx, const std::vector<std::string>& args,
                                        const std::string&) { return autoplay(*reg, ctx, args); });
  registry.addField("board", [](QaContext&) { return boardField(); });
  registry.addField("startItem", [](QaContext&) -> Json {
    auto* board = HandleGameplay::Instance.get();
    if (!board) return nullptr;
    PairuItem* start = board->startItem.get();
    // A start tile that has been cleared reads as null, the same as no start tile.
    return start && !start->isCleared() ? cellJson(*board, start) : Json(nullptr);
  });
  registry.addField("hint", [](QaContext&) -> Json {
    auto* board = HandleGameplay::Instance.get();
    // A hint is a pair, so it reads as null unless both tiles are there.
    if (!board || !board->hint1 || !board->hint2) return nullptr;
    return Json::array({cellJson(*board, board->hint1.get()), cellJson(*board, board->hint2.get())});
  });
  registry.addField("numberLine", [](QaContext&) -> Json {
    auto* board = HandleGameplay::Instance.get();
    return board ? Json(board->numberLine) : Json(nullptr);
  });
  registry.addField("points", [](QaContext&) { return pointsField(); });
  // The part before the dot is what `press` prints as the class when the handler answers false.
  registry.addHandler("HandleGameplay.CheckHint", [](QaContext&, const std::optional<std::string>&) {
    return onBoard(&HandleGameplay::CheckHint);
  });
  registry.addHandler("HandleGameplay.Swap", [](QaContext&, const std::optional<std::string>&) {
    return onBoard(&HandleGameplay::Swap);
  });
}

}  // namespace PairuGame
