#include "screens/play_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "board/board_prefabs.h"
#include "board/handle_gameplay.h"
#include "board/level_content.h"
#include "board/ratio_rule.h"
#include "game/app_config.h"
#include "game/floating_text.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/game_mode_classic.h"
#include "game/game_mode_manager.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/label.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_pass.h"
#include "platform/world_content.h"
#include "screens/auto_destroy.h"
#include "screens/board_view.h"
#include "screens/play_panels.h"
#include "screens/ui_factory.h"

namespace PairuGame {

using engine::Object;
using engine::Vec2;

namespace {

/// Room the HUD keeps for itself around the board, in canvas units: a top and a bottom band
/// in portrait, a column on each side in landscape.
struct BoardInsets {
  float left, right, top, bottom;
};
constexpr BoardInsets kPortraitInsets{12, 12, 310, 235};
constexpr BoardInsets kLandscapeInsets{560, 560, 30, 30};
/// Where a landscape screen shows the board: between the HUD's two columns. The board is laid
/// out in the world as above and only shown here, larger (BoardView).
constexpr BoardInsets kLandscapeShown{280, 280, 16, 16};

struct BoardArea {
  Object& object;
  Vec2 size;  ///< canvas units
};

Object& makeInsetArea(engine::Engine& e, Object& canvas, const std::string& name, BoardInsets in) {
  Object& area = ui::makeFill(e, canvas, name);
  area.getComponent<engine::RectTransform>()->set({0, 0}, {1, 1},
                                                  {(in.left - in.right) / 2, (in.bottom - in.top) / 2},
                                                  {-(in.left + in.right), -(in.top + in.bottom)});
  return area;
}

BoardArea makeBoardArea(engine::Engine& e, Object& canvas, bool landscape, const PlayContext& play) {
  const BoardInsets in = landscape ? kLandscapeInsets : kPortraitInsets;
  Object& area = makeInsetArea(e, canvas, "BoardArea", in);
  // The board is world content: a landscape screen shows it turned and zoomed.
  area.addComponent<engine::WorldContent>();
  if (landscape) {
    auto& view = area.addComponent<BoardView>();
    view.setPlay(play);
    view.region = &makeInsetArea(e, canvas, "BoardShown", kLandscapeShown);
  }
  const Vec2 full = ui::canvasSize(e, *canvas.getComponent<engine::Canvas>());
  return {area, {std::max(1.f, full.x - in.left - in.right), std::max(1.f, full.y - in.top - in.bottom)}};
}

/// Where the points of a pair show: at the middle of its link, halfway along the path; any
/// other group of points (an explosion's) at their middle. The points are where the texts
/// stand, over the places the board's points are shown.
engine::Vec2 linkScorePlace(const std::vector<engine::Vec2>& points, const PlayContext& play) {
  engine::Vec2 middle;
  for (engine::Vec2 p : points) middle = middle + p;
  if (!points.empty()) middle = middle * (1.f / float(points.size()));
  auto* board = play.boardInPlay();
  if (!board || points.size() != 2 || board->Points.size() < 2) return middle;
  std::vector<engine::Vec2> path;
  for (engine::Vec2 p : board->Points) path.push_back(engine::shownPoint(board->engine(), p));
  auto near = [](engine::Vec2 a, engine::Vec2 b) { return engine::Vec2::distance(a, b) < 1e-3f; };
  const bool ends = (near(path.front(), points[0]) && near(path.back(), points[1])) ||
                    (near(path.front(), points[1]) && near(path.back(), points[0]));
  if (!ends) return middle;
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += engine::Vec2::distance(path[i - 1], path[i]);
  float left = length / 2;
  for (size_t i = 1; i < path.size(); ++i) {
    const float step = engine::Vec2::distance(path[i - 1], path[i]);
    if (step >= left && step > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / step);
    left -= step;
  }
  return middle;
}

/// The floating score text: a yellow label that drifts up, fades and removes itself.
engine::Prefab floatingTextPrefab(const PlayContext& play) {
  return {"FloatingText", [play](Object& o) {
            auto& rt = o.addComponent<engine::RectTransform>();
            rt.setSizeDelta({260, 90});
            auto& label = ui::addLabel(o, "", 64, engine::Color::yellow());
            // A dark rim keeps the yellow readable over the light tiles it rises across.
            label.outlineColor = engine::Color::rgb(92, 52, 8);
            label.outlineWidth = 5;
            auto& text = o.addComponent<FloatingText>();
            text.floatingText = &label;
            text.riseSpeed = 0.6f;
            text.fadeTime = 1.5f;
            text.placeGroup = [play](const std::vector<engine::Vec2>& points) {
              return linkScorePlace(points, play);
            };
            o.addComponent<AutoDestroy>();
          }};
}

GameManager& makeDriver(engine::Engine& e) {
  auto& gm = e.createObject("GameManager").addComponent<GameManager>();
  gm.FloatingText = floatingTextPrefab(PlayContext{&gm, nullptr});
  return gm;
}

void makeSoundManager(engine::Engine& e) {
  e.createObject("SoundManager").addComponent<SoundManager>().useBuiltInClips();
}

/// Shrinks a template whose board would not fit the area (a large board on a landscape
/// screen); a board that fits keeps its own size. The ring of cells round the board counts:
/// a link drawn through it must stay on the screen.
float fitScale(const LevelTemplate& level, Vec2 area, float ratio) {
  const GridShape grid = boardGrid(level, ratio);
  const float w = static_cast<float>(grid.columns + 2) * grid.cellSize;
  const float h = static_cast<float>(grid.rows + 2) * grid.cellSize;
  if (w <= 0 || h <= 0) return 1;
  return std::min({1.f, area.x / w, area.y / h});
}

/// `level` with the run's overrides, unless they would make a board that cannot be dealt in
/// pairs on this screen: that board is refused and the level keeps its own, checked fields.
LevelTemplate withUsableOverrides(const LevelTemplate& level, float ratio, const std::string& mode,
                                  int number) {
  if (GameContent::overrides().empty()) return level;
  LevelTemplate t = GameContent::withOverrides(level);
  const long long tiles = boardGrid(t, ratio).tileCount();
  if (tiles > 0 && tiles % 2 == 0) return t;
  engine::Log::error(mode + " level " + std::to_string(number) + ": the template overrides give " +
                     std::to_string(tiles) +
                     " tiles, which cannot be dealt in pairs; the level keeps its own fields");
  return level;
}

Object& makeLevelTemplate(engine::Engine& e, Object& modeObject, const LevelTemplate& level, int number,
                          const BoardArea& area, float ratio, const std::vector<std::string>& pool,
                          const PlayContext& play) {
  Object& obj = e.createObject("Level " + std::to_string(number), &modeObject);
  obj.addComponent<engine::RectTransform>().stretch();
  const float scale = fitScale(level, area.size, ratio);
  obj.setLocalScale({scale, scale, 1});
  obj.setActive(false);
  setupLevelTemplate(obj, level, pool, play);
  return obj;
}

Object& makeModeObject(engine::Engine& e, Object& parent, std::string_view objectName,
                       const ModeContent* mode, const BoardArea& area, float ratio,
                       const std::vector<std::string>& pool, const PlayContext& play) {
  Object& obj = e.createObject(std::string(objectName), &parent);
  obj.addComponent<engine::RectTransform>().stretch();
  auto& classic = obj.addComponent<GameMode_Classic>();
  if (!mode) {
    engine::Log::error("The level content has no mode object " + std::string(objectName));
    return obj;
  }
  classic.GameModeName = mode->GameModeName;
  classic.Message = mode->Message;
  classic.Hint = mode->Hint;
  classic.Swap = mode->Swap;
  int number = 0;
  for (const LevelTemplate& level : mode->Levels) {
    ++number;
    const LevelTemplate t = withUsableOverrides(level, ratio, mode->GameModeName, number);
    classic.Levels.emplace_back(&makeLevelTemplate(e, obj, t, number, area, ratio, pool, play));
  }
  return obj;
}

void makeModes(engine::Engine& e, const BoardArea& area, const PlayContext& play) {
  const LevelContent& content = GameContent::current();
  const auto& d = e.device();
  const float ratio = aspectRatio(d.screenWidth, d.screenHeight);
  Object& managerObj = e.createObject("GameModeManager");
  auto& manager = managerObj.addComponent<GameModeManager>();
  engine::Ref<Object>* fields[] = {&manager._ClassicEasy,    &manager._ClassicMedium,
                                   &manager._ClassicHard,    &manager.ArcadeNoMistake,
                                   &manager.ArcadeExplosion, &manager.ArcadeTimeChallenge};
  const auto names = modeObjectNames();
  for (size_t i = 0; i < names.size(); ++i)
    *fields[i] = &makeModeObject(e, area.object, names[i], content.findMode(names[i]), area, ratio,
                                 content.picturePool, play);
}

}  // namespace

void buildPlayScene(engine::Engine& engine, const AppConfig& config) {
  const auto& d = engine.device();
  const bool landscape = d.screenWidth > d.screenHeight;
  ui::makeCamera(engine, engine::Color::rgb(28, 36, 64));
  Object& canvas = ui::makeCanvas(engine);
  GameManager& driver = makeDriver(engine);
  makeSoundManager(engine);
  // The board in play is known only once the mode switches a level on: each board takes
  // itself into the context and tells the driver, through which the HUD and panels reach it.
  const PlayContext play{&driver, nullptr};
  const BoardArea area = makeBoardArea(engine, canvas, landscape, play);
  makeModes(engine, area, play);
  // After the board, so the HUD and panels draw over it and take their taps first.
  auto key = config.survey.find("apiKey");
  buildPlayPanels(engine, canvas, play, key == config.survey.end() ? std::string() : key->second);
}

}  // namespace PairuGame
