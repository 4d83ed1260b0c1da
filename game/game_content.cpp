/*
 * Holds the run's level content in one shared state behind static functions. A good named file
 * takes precedence; otherwise the built-in content is read at the first request and kept, even
 * when it was refused. Overrides are stored as text and applied to a copy of a template on
 * request, so the content itself stays as loaded.
 */
#include "game/game_content.h"

#include <optional>

#include "platform/log.h"

namespace PairuGame {

namespace {

struct ContentState {
  std::optional<LevelContent> builtIn;  // read once per run
  std::vector<std::string> builtInErrors;
  std::optional<LevelContent> fromFile;  // a file named for this run, when it was good
  std::vector<std::pair<std::string, std::string>> overrides;
};

ContentState& state() {
  static ContentState s;
  return s;
}

LevelContent loadBuiltIn(std::vector<std::string>& errors) {
  LoadResult result = loadLevelContent(builtInLevelsPath());
  if (result.ok()) return std::move(*result.content);
  // The loader has logged each error; say what the game does about them.
  engine::Log::error("The built-in level content is refused; no level can be played");
  errors = std::move(result.errors);
  // Callers read an empty list as success, so a refusal always leaves at least one message.
  if (errors.empty()) errors.push_back(builtInLevelsPath() + ": the level content cannot be used");
  // The empty content still fills `builtIn`, so a refused file is not read and logged again at
  // every call.
  return {};
}

}  // namespace

const LevelContent& GameContent::current() {
  ContentState& s = state();
  // The reference points into the shared state: a later useFile or reset can replace or destroy
  // what it refers to, so fetch it again after either.
  if (s.fromFile) return *s.fromFile;
  if (!s.builtIn) s.builtIn = loadBuiltIn(s.builtInErrors);
  return *s.builtIn;
}

const std::vector<std::string>& GameContent::errors() {
  static const std::vector<std::string> none;
  ContentState& s = state();
  if (s.fromFile) return none;
  if (!s.builtIn) s.builtIn = loadBuiltIn(s.builtInErrors);
  return s.builtInErrors;
}

std::vector<std::string> GameContent::useFile(const std::string& path) {
  LoadResult result = loadLevelContent(path);
  if (!result.ok()) {
    if (result.errors.empty()) result.errors.push_back(path + ": the level content cannot be used");
    engine::Log::error("The level content of " + path + " is refused");
    // A refusal also drops a good file named earlier; the run goes back to the built-in content,
    // not to that file.
    state().fromFile.reset();
    return result.errors;
  }
  state().fromFile = std::move(*result.content);
  return {};
}

void GameContent::reset() {
  ContentState& s = state();
  // The built-in content and its errors stay, so going back to them needs no second read.
  s.fromFile.reset();
  s.overrides.clear();
}

void GameContent::setOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
  state().overrides = std::move(overrides);
}

const std::vector<std::pair<std::string, std::string>>& GameContent::overrides() { return state().overrides; }

LevelTemplate GameContent::withOverrides(const LevelTemplate& level) {
  LevelTemplate out = level;
  for (const auto& [key, value] : state().overrides)
    if (std::string message = applyTemplateField(out, key, value); !message.empty())
      engine::Log::error("template override skipped: " + message);
  return out;
}

}  // namespace PairuGame
