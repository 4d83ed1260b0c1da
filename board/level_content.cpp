/*
 * Turns the JSON level document into a LevelContent, or into messages that say what is wrong and
 * where. loadLevelContent fetches the text and parseLevelContent runs a fresh ContentReader over
 * it, which parses, then reads the picture pool, then the modes with their levels; the pool goes
 * first because level checks look names up in it. A bad field is reported and skipped so that one
 * load can show many slips, but content is handed out only when the error list stayed empty.
 * Notices travel beside the result and do not hold it back.
 */
#include "board/level_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets.h"
#include "platform/log.h"

namespace PairuGame {

namespace {

using Json = nlohmann::json;

// The order here is the order of LevelContent::modes, whatever order the file uses. The names are
// literals with static lifetime, so views and spans of them can be kept.
constexpr std::array<std::string_view, 6> kModeObjects{"_ClassicEasy",    "_ClassicMedium",
                                                       "_ClassicHard",    "ArcadeNoMistake",
                                                       "ArcadeExplosion", "ArcadeTimeChallenge"};
// Serves only the spelling suggestion; which fields are accepted is decided in readModeField and,
// for Levels, in readMode. A new field has to be added in both places.
constexpr std::array<std::string_view, 5> kModeFields{"GameModeName", "Message", "Hint", "Swap", "Levels"};
constexpr std::array<std::string_view, 2> kTopFields{"picturePool", "modes"};

// The HUD recognises the time-challenge mode by this name (its clock ends the level differently).
constexpr std::string_view kTimeChallengeName = "Arcade TimeChallenge";
// 8 × 1,048,576 = 8,388,608 bytes, the limit handed to the asset read.
constexpr size_t kMaxFileBytes = 8u << 20;
// Ordinary messages stop at this count and one closing line follows, so the error list holds at
// most 101 entries.
constexpr size_t kMaxErrors = 100;

// JSON has no comments, so a key starting with "//" serves as one: the readers skip it at each
// level of the document, and it may be repeated within an object.
bool isNote(std::string_view key) { return key.substr(0, 2) == "//"; }

/// A picture name becomes a file name under the tile art folder, so it may not climb out of
/// it or carry anything a file system reads specially.
bool isPlainName(std::string_view name) {
  // The ASCII ranges are spelled out so that the answer does not depend on the locale. With
  // neither dot nor slash allowed, "../a" and "a.png" are both refused.
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The suggestion is added only when closestName finds a known field near enough to the one
// written.
std::string unknownField(std::string_view key, std::span<const std::string_view> known) {
  std::string message = "unknown field '" + std::string(key) + "'";
  if (auto near = closestName(key, known)) message += " (did you mean " + std::string(*near) + "?)";
  return message;
}

std::string describe(const Json& value) {
  // Only scalars are printed: dumping a deeply nested value would recurse without bound.
  if (value.is_primitive()) {
    std::string text = value.dump();
    // 37 characters plus the three dots keep the printed value at 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
  }
  // Arrays and objects are described by their type name alone.
  return value.type_name();
}

std::string wrongType(std::string_view key, std::string_view expected, const Json& value) {
  return std::string(key) + ": expected " + std::string(expected) + ", got " + describe(value);
}

// Gives nothing for a value that is not written as an integer or does not fit an int: 7.0 is a
// float to the parser and is refused, and so is 3000000000. Callers report both as "expected a
// whole number".
std::optional<int> asInt(const Json& value) {
  // nlohmann stores a non-negative literal as unsigned and a negative one as signed. The unsigned
  // case must come first, since is_number_integer is true for both and a huge unsigned value read
  // as long long could wrap into range.
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

/// Reads a document and collects every problem with its place, file > mode > level > field.
class ContentReader {
 public:
  explicit ContentReader(std::string source) : source_(std::move(source)) {}

  // Meant for one call per reader: the pool state stays in the members, and the collected messages
  // are moved out at the end.
  LoadResult read(std::string_view text) {
    LevelContent content;
    try {
      if (auto doc = parse(text)) readDocument(*doc, content);
    } catch (const std::exception& e) {
      // Every read is type-checked first; this is the last line of defence, not a path.
      fileError(std::string("cannot read the content: ") + e.what());
    }
    LoadResult result;
    result.errors = std::move(errors_);
    result.notices = std::move(notices_);
    // One error is enough to withhold everything, so the half-filled modes and levels left behind
    // by failed reads never reach the caller.
    if (result.errors.empty()) result.content = std::move(content);
    return result;
  }

  // All errors pass through here, the mode and level ones with their place put in front, so the
  // limit holds for the whole document. At exactly kMaxErrors the closing line is added, which
  // moves the size past the limit and silences later calls.
  void fileError(const std::string& message) {
    if (errors_.size() < kMaxErrors)
      errors_.push_back(source_ + ": " + message);
    else if (errors_.size() == kMaxErrors)
      errors_.push_back(source_ + ": too many errors; the rest are not listed");
  }

 private:
  void modeError(std::string_view object, const std::string& message) {
    fileError(std::string(object) + ": " + message);
  }
  /// Something the file leaves to a default or shares on purpose: played as it stands.
  void modeNotice(std::string_view object, const std::string& message) {
    notices_.push_back(source_ + ": " + std::string(object) + ": " + message);
  }
  void levelError(std::string_view object, size_t level, const std::string& message) {
    fileError(std::string(object) + " level " + std::to_string(level) + ": " + message);
  }

  std::optional<Json> parse(std::string_view text);
  void readDocument(const Json& doc, LevelContent& out);
  void readPool(const Json& pool, LevelContent& out);
  void readModes(const Json& modes, LevelContent& out);
  ModeContent readMode(std::string_view object, const Json& obj, const LevelContent& content);
  void readModeField(ModeContent& mode, const std::string& key, const Json& value);
  void readLevels(ModeContent& mode, const Json& levels, const LevelContent& content);
  LevelTemplate readLevel(std::string_view object, size_t n, const Json& obj);
  // Returns the message for a field that could not be taken, or an empty string on success;
  // readLevel adds the mode and level number.
  std::string readLevelField(LevelTemplate& level, const std::string& key, const Json& value);
  void checkLevel(std::string_view object, size_t n, const LevelTemplate& level, const LevelContent& content);

  std::string source_;
  std::vector<std::string> errors_;
  std::vector<std::string> notices_;
  std::set<std::string, std::less<>> refusedPictures_;  ///< pool entries that were refused
  bool poolRead_ = false;   ///< the pool was an array (some of its entries may have been refused)
  size_t poolWritten_ = 0;  ///< its entries, refused ones included, each name once
};

std::optional<Json> ContentReader::parse(std::string_view text) {
  // nlohmann keeps the last of two equal keys without a word; a designer who wrote a field
  // twice should hear about it.
  std::vector<std::set<std::string>> openObjects;
  std::set<std::string> duplicates;
  // The callback keeps a stack with one key set per open object, so the same key in two different
  // levels is no duplicate, while twice in one level is. It only watches: it returns true for
  // every event, which keeps every value.
  Json::parser_callback_t watchKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start)
      openObjects.emplace_back();
    else if (event == Json::parse_event_t::object_end && !openObjects.empty())
      openObjects.pop_back();
    else if (event == Json::parse_event_t::key && !openObjects.empty() && parsed.is_string()) {
      const auto& key = parsed.get_ref<const std::string&>();
      if (!isNote(key) && !openObjects.back().insert(key).second) duplicates.insert(key);
    }
    return true;
  };
  try {
    Json doc = Json::parse(text.begin(), text.end(), watchKeys);
    // Duplicates are reported once per key name, even if several objects repeat it, and the
    // document is still read on, with the later value, to find further errors.
    for (const auto& key : duplicates) fileError("the key '" + key + "' appears twice in one object");
    return doc;
  } catch (const Json::exception& e) {
    std::string what = e.what();
    // Cuts the library's own prefix, such as "[json.exception.parse_error.101] ", and leaves the
    // readable part with its position. A text without that form is kept whole.
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
      what = what.substr(close + 2);
    fileError("not valid JSON: " + what);
  }
  return std::nullopt;
}

void ContentReader::readDocument(const Json& doc, LevelContent& out) {
  if (!doc.is_object())
    return fileError("expected an object with picturePool and modes, got " + describe(doc));
  for (const auto& [key, value] : doc.items())
    if (!isNote(key) && key != "picturePool" && key != "modes") fileError(unknownField(key, kTopFields));
  // Must run before the modes: checkLevel uses picturePool, refusedPictures_, poolRead_ and
  // poolWritten_. A missing pool leaves poolRead_ false, which turns off the checks that depend on
  // it, and the modes are still read.
  if (auto it = doc.find("picturePool"); it != doc.end())
    readPool(*it, out);
  else
    fileError("picturePool: missing (the list of picture names)");
  if (auto it = doc.find("modes"); it != doc.end())
    readModes(*it, out);
  else
    fileError("modes: missing (the six mode objects)");
}

// Fills picturePool with the accepted names and, beside it, counts what the designer meant to
// list. For ["a", "a", "b/c", "b/c", ""] one name is accepted, while poolWritten_ ends at 3: "a",
// "b/c" and the empty entry.
void ContentReader::readPool(const Json& pool, LevelContent& out) {
  if (!pool.is_array()) return fileError(wrongType("picturePool", "an array of picture names", pool));
  poolRead_ = true;
  std::set<std::string> seen;
  for (size_t i = 0; i < pool.size(); ++i) {
    const Json& name = pool[i];
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      fileError("picturePool[" + std::to_string(i) + "]: expected a picture name, got " + describe(name));
      // An entry without a usable name cannot be compared with others, so each one counts as a
      // picture of its own.
      ++poolWritten_;
      continue;
    }
    const auto& text = name.get_ref<const std::string&>();
    if (!isPlainName(text)) {
      fileError("picturePool: '" + text.substr(0, 40) +
                "' is not a plain picture name (up to 40 letters, digits, '_' and '-')");
      // A refused name is remembered so that levels using it are not reported again, and it counts
      // once however often it is repeated.
      if (refusedPictures_.insert(text).second) ++poolWritten_;
    } else if (!seen.insert(text).second) {
      fileError("picturePool: '" + text + "' is listed twice");
    } else {
      out.picturePool.push_back(text);
      ++poolWritten_;
    }
  }
  if (pool.empty()) {
    fileError("picturePool: empty; a level needs pictures to deal");
    poolRead_ = false;  // each level would only repeat it
  }
}

void ContentReader::readModes(const Json& modes, LevelContent& out) {
  if (!modes.is_object()) return fileError(wrongType("modes", "an object of mode objects", modes));
  // Unknown mode objects are reported here; the loop below looks up only the known names and would
  // pass over them in silence.
  for (const auto& [key, value] : modes.items())
    if (!isNote(key) && std::find(kModeObjects.begin(), kModeObjects.end(), key) == kModeObjects.end())
      fileError("modes: " + unknownField(key, kModeObjects));
  std::map<std::string, std::string_view> names;  // GameModeName -> object
  for (auto object : kModeObjects) {
    auto it = modes.find(std::string(object));
    if (it == modes.end()) {
      fileError("modes: missing mode object " + std::string(object));
      continue;
    }
    out.modes.push_back(readMode(object, *it, out));
    const auto& name = out.modes.back().GameModeName;
    // emplace keeps the first owner of a name, so a third mode with the same name is also compared
    // with the first. A shared name is only a notice and the content stays playable.
    if (auto [at, fresh] = names.emplace(name, object); !fresh)
      modeNotice(object, "GameModeName: '" + name + "' is also the name of " + std::string(at->second) +
                             "; the two share one stored progress");
  }
}

ModeContent ContentReader::readMode(std::string_view object, const Json& obj, const LevelContent& content) {
  ModeContent mode;
  mode.objectName = object;
  if (!obj.is_object()) {
    modeError(object, "expected a mode object, got " + describe(obj));
    // Only objectName is set at this point. The mode is still added by readModes, which does no
    // harm because the error just recorded withholds the content.
    return mode;
  }
  // Levels is left for last so that the mode's own fields are settled, and their errors listed,
  // before those of its levels.
  for (const auto& [key, value] : obj.items())
    if (!isNote(key) && key != "Levels") readModeField(mode, key, value);
  if (!obj.contains("GameModeName"))
    modeNotice(object, "GameModeName: missing; the mode is named '" + mode.GameModeName + "'");
  // Runs after the fields are read, so it sees the name from the file, or the default if that was
  // missing or refused.
  if (object == "ArcadeTimeChallenge" && mode.GameModeName != kTimeChallengeName)
    modeError(object, "GameModeName: '" + mode.GameModeName + "' must be '" +
                          std::string(kTimeChallengeName) + "' for the time-challenge clock to work");
  if (auto it = obj.find("Levels"); it != obj.end())
    readLevels(mode, *it, content);
  else
    modeError(object, "Levels: missing (the mode's levels in playing order)");
  return mode;
}

// Takes one field other than Levels. When the value is refused the mode keeps its default for it,
// and the remaining fields are still read.
void ContentReader::readModeField(ModeContent& mode, const std::string& key, const Json& value) {
  const std::string_view object = mode.objectName;
  if (key == "GameModeName" || key == "Message") {
    if (!value.is_string()) return modeError(object, wrongType(key, "a string", value));
    const auto& text = value.get_ref<const std::string&>();
    if (key == "GameModeName" && text.empty()) return modeError(object, "GameModeName: empty");
    (key == "GameModeName" ? mode.GameModeName : mode.Message) = text;
  } else if (key == "Hint" || key == "Swap") {
    auto count = asInt(value);
    if (!count) return modeError(object, wrongType(key, "a whole number", value));
    // Zero is allowed: a mode may give no hints or swaps.
    if (*count < 0) return modeError(object, key + ": " + std::to_string(*count) + " is negative");
    (key == "Hint" ? mode.Hint : mode.Swap) = *count;
  } else {
    modeError(object, unknownField(key, kModeFields));
  }
}

void ContentReader::readLevels(ModeContent& mode, const Json& levels, const LevelContent& content) {
  if (!levels.is_array())
    return modeError(mode.objectName, wrongType("Levels", "an array of levels", levels));
  if (levels.empty()) return modeError(mode.objectName, "Levels: empty; a mode needs at least one level");
  for (size_t i = 0; i < levels.size(); ++i) {
    // Comparing sizes tells whether this level added an error. Once the list is full the size no
    // longer changes and checkLevel runs regardless, but its messages are dropped too.
    const size_t errorsBefore = errors_.size();
    // Levels are numbered from 1 in messages, while the array index starts at 0.
    LevelTemplate level = readLevel(mode.objectName, i + 1, levels[i]);
    // A field that could not be read leaves its default in the template; checks of what
    // that template deals would only report the slip again, in other words.
    if (errors_.size() == errorsBefore) checkLevel(mode.objectName, i + 1, level, content);
    mode.Levels.push_back(std::move(level));
  }
}

LevelTemplate ContentReader::readLevel(std::string_view object, size_t n, const Json& obj) {
  LevelTemplate level;
  if (!obj.is_object()) {
    levelError(object, n, "expected a level object, got " + describe(obj));
    return level;
  }
  for (const auto& [key, value] : obj.items()) {
    if (isNote(key)) continue;
    if (auto message = readLevelField(level, key, value); !message.empty()) levelError(object, n, message);
  }
  return level;
}

// Checks the JSON type for the field's kind, then passes the value on as text to
// applyTemplateField, which sets it. NameList is the exception and is stored here directly.
std::string ContentReader::readLevelField(LevelTemplate& level, const std::string& key, const Json& value) {
  auto kind = templateFieldKind(key);
  if (!kind) return applyTemplateField(level, key, "");  // the unknown-field message, with a hint
  switch (*kind) {
    case TemplateFieldKind::Integer: {
      auto v = asInt(value);
      if (!v) return wrongType(key, "a whole number", value);
      return applyTemplateField(level, key, std::to_string(*v));
    }
    case TemplateFieldKind::Number:
      if (!value.is_number()) return wrongType(key, "a number", value);
      // The value is parsed as a double but held to float range: 1e39 is a valid double yet
      // exceeds the largest float, about 3.4e38.
      if (std::abs(value.get<double>()) > std::numeric_limits<float>::max())
        return key + ": " + value.dump() + " is out of range";
      return applyTemplateField(level, key, value.dump());
    case TemplateFieldKind::Boolean:
      if (!value.is_boolean()) return wrongType(key, "true or false", value);
      return applyTemplateField(level, key, value.get<bool>() ? "true" : "false");
    case TemplateFieldKind::Enumeration:
      if (!value.is_string()) return wrongType(key, "a name", value);
      return applyTemplateField(level, key, value.get_ref<const std::string&>());
    case TemplateFieldKind::NameList: {
      if (!value.is_array()) return wrongType(key, "an array of picture names", value);
      // Names are gathered aside and moved in only when all are good, so a bad entry leaves the
      // level's list untouched.
      std::vector<std::string> names;
      for (const auto& name : value) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
          return wrongType(key, "picture names", name);
        names.push_back(name.get<std::string>());
      }
      level.itemSprites = std::move(names);
      return {};
    }
    case TemplateFieldKind::Point:
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return wrongType(key, "a point [x, y]", value);
      // The two coordinates are joined by a comma, so [1, 2.5] becomes "1,2.5".
      return applyTemplateField(level, key, value[0].dump() + "," + value[1].dump());
  }
  // Reached only if the kind matches none of the cases above. The switch has no default, so a
  // compiler can warn when a new kind is left out.
  return key + ": cannot be read";
}

// Checks a level whose fields were all read: its picture names against the pool, its Mode against
// the object it stands in, and the whole template against the number of pictures it can deal from.
void ContentReader::checkLevel(std::string_view object, size_t n, const LevelTemplate& level,
                               const LevelContent& content) {
  std::set<std::string_view> seen;
  for (const auto& name : level.itemSprites) {
    // A name the pool listed but that was refused there has been reported already.
    if (std::find(content.picturePool.begin(), content.picturePool.end(), name) ==
            content.picturePool.end() &&
        poolRead_ && !refusedPictures_.count(name))
      levelError(object, n, "itemSprites: '" + name + "' is not in picturePool");
    if (!seen.insert(name).second)
      levelError(object, n,
                 "itemSprites: '" + name + "' is listed twice; it would deal two kinds that look alike");
  }
  const GameMode wanted = modeOfObject(object);
  // The easy object is the one place where a level may differ from its object's mode, and only to
  // play Gravity.
  const bool gravityInEasy = object == "_ClassicEasy" && level.Mode == GameMode::Gravity;
  if (level.Mode != wanted && !gravityInEasy)
    levelError(object, n,
               std::string("Mode: ") + gameModeName(level.Mode) + " does not fit " + std::string(object) +
                   ", whose levels play " + gameModeName(wanted) + " (add \"Mode\": \"" +
                   gameModeName(wanted) + "\")");
  // A level without its own list deals from the pool as the designer wrote it: its refused
  // entries have been reported where they stand, and would only be counted short here.
  const size_t unreadPool = size_t(std::max(1, level.maxTypeOfItems));
  // The level's own list wins over the pool, as its size is what the level deals from.
  const size_t pool = !level.itemSprites.empty() ? level.itemSprites.size()
                      : poolRead_                ? poolWritten_
                                                 : unreadPool;
  const int poolSize = static_cast<int>(std::min<size_t>(pool, std::numeric_limits<int>::max()));
  for (const auto& issue : validateTemplate(level, poolSize))
    levelError(object, n, issue.field + ": " + issue.message);
}

}  // namespace

// Null when no mode has that name. The pointer leads into `modes`, so it lasts only as long as
// this content and its vector stay unchanged.
const ModeContent* LevelContent::findMode(std::string_view objectName) const {
  for (const auto& mode : modes)
    if (mode.objectName == objectName) return &mode;
  return nullptr;
}

std::span<const std::string_view> modeObjectNames() { return kModeObjects; }

// An unknown name gives ClassicEasy just as "_ClassicEasy" does, so the result cannot be used to
// test whether a name is valid.
GameMode modeOfObject(std::string_view object) {
  if (object == "_ClassicMedium") return GameMode::ClassicMedium;
  if (object == "_ClassicHard") return GameMode::ClassicHard;
  if (object == "ArcadeNoMistake") return GameMode::NoMistake;
  if (object == "ArcadeExplosion") return GameMode::Explosion;
  if (object == "ArcadeTimeChallenge") return GameMode::TimeChallenge;
  return GameMode::ClassicEasy;
}

// Not a full inverse of modeOfObject: Gravity has no object of its own and its levels sit in
// "_ClassicEasy", so going there and back turns Gravity into ClassicEasy.
std::string_view modeObjectName(GameMode mode) {
  switch (mode) {
    case GameMode::ClassicMedium: return "_ClassicMedium";
    case GameMode::ClassicHard: return "_ClassicHard";
    case GameMode::Explosion: return "ArcadeExplosion";
    case GameMode::TimeChallenge: return "ArcadeTimeChallenge";
    case GameMode::NoMistake: return "ArcadeNoMistake";
    case GameMode::ClassicEasy:
    case GameMode::Gravity: break;
  }
  return "_ClassicEasy";
}

namespace {

// Logs its own message, because this way out never reaches the logging in parseLevelContent.
LoadResult failedLoad(const std::string& path, const std::string& message) {
  LoadResult result;
  result.errors.push_back(path + ": " + message);
  engine::Log::error(result.errors.front());
  return result;
}

}  // namespace

// Logs the errors but not the notices; those are left in the result for the caller to show.
LoadResult parseLevelContent(std::string_view text, const std::string& sourceName) {
  LoadResult result = ContentReader(sourceName).read(text);
  for (const auto& error : result.errors) engine::Log::error(error);
  return result;
}

// sourceName becomes the path here, so messages about the content start with the file they came
// from.
LoadResult loadLevelContent(const std::string& path) {
  std::string error;
  std::optional<std::string> text = engine::Assets::read(path, kMaxFileBytes, error);
  if (!text) return failedLoad(path, "cannot open the level file (" + error + ")");
  return parseLevelContent(*text, path);
}

std::string builtInLevelsPath() { return engine::Assets::path("levels.json"); }

}  // namespace PairuGame
