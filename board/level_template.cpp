/*
 * Converts text to LevelTemplate fields, and the enumerators of a level to names and back.
 * applyTemplateField looks the key up in kFields and calls that row's setter, which parses the
 * whole text before it writes, so a returned message means the template is untouched. A key with
 * no row goes to closestName, which searches kFieldNames for a suggestion. Setters check the form
 * of a value and not its range, so rowItems accepts "-3" here. The tables are constant, so calls
 * share no changing state.
 */
#include "board/level_template.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace PairuGame {

namespace {

constexpr std::array<std::pair<MatrixSize, const char*>, 4> kMatrixSizeNames{{
    {MatrixSize::Custom, "Custom"},
    {MatrixSize::Large, "Large"},
    {MatrixSize::Medium, "Medium"},
    {MatrixSize::Small, "Small"},
}};

constexpr std::array<std::pair<ArcadeGravityDirection, const char*>, 5> kGravityNames{{
    {ArcadeGravityDirection::Up, "Up"},
    {ArcadeGravityDirection::Down, "Down"},
    {ArcadeGravityDirection::Right, "Right"},
    {ArcadeGravityDirection::Left, "Left"},
    {ArcadeGravityDirection::None, "None"},
}};

// Feeds the name lists in messages and templateEnumNames. Parsing goes through parseGameMode
// instead, so a new mode has to be added in both places to be accepted and listed.
constexpr std::array<std::string_view, 7> kGameModeNames{
    "ClassicEasy", "ClassicMedium", "ClassicHard", "Gravity", "Explosion", "TimeChallenge", "NoMistake"};

// A linear search by value; a number cast to the enumeration without a row in the table gives
// "Unknown" and not null, so the result can be printed directly.
template <typename Enum, size_t N>
const char* nameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "Unknown";
}

// The match is exact, including case: "up" does not find Up. Callers trim the text first.
template <typename Enum, size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& table, std::string_view name) {
  for (const auto& [v, text] : table)
    if (name == text) return v;
  return std::nullopt;
}

// The views point at string literals, so they stay valid after the returned vector is gone.
template <typename Enum, size_t N>
std::vector<std::string_view> namesOf(const std::array<std::pair<Enum, const char*>, N>& table) {
  std::vector<std::string_view> names;
  for (const auto& entry : table) names.emplace_back(entry.second);
  return names;
}

// The casts matter because isspace is undefined for negative values, which a plain char can hold
// for bytes outside ASCII.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Accepts one whole number with optional blanks around it, so " +12 " gives 12.
std::optional<int> parseInt(std::string_view text) {
  text = trim(text);
  // from_chars does not accept a leading plus, so it is dropped by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to stop at the end of the text rejects "12px" and "4.5", where it stops
  // early. A number too large for int sets ec and is rejected as well.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan"; neither is a usable size or time.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string quoted(std::string_view key, std::string_view value) {
  return std::string(key) + ": '" + std::string(value) + "'";
}

std::string joinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

using Setter = std::string (*)(LevelTemplate&, std::string_view key, std::string_view value);

template <int LevelTemplate::*Member>
std::string setInt(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto v = parseInt(value);
  if (!v) return quoted(key, value) + " is not a whole number";
  t.*Member = *v;
  return {};
}

template <float LevelTemplate::*Member>
std::string setFloat(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto v = parseFloat(value);
  if (!v) return quoted(key, value) + " is not a number";
  t.*Member = *v;
  return {};
}

std::string setAutoSearch(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto v = trim(value);
  if (v != "true" && v != "false") return quoted(key, value) + " is not true or false";
  t.isAutoSearch = v == "true";
  return {};
}

// The key is passed on to templateEnumNames to list the choices, so this setter belongs to the
// "Mode" row.
std::string setMode(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto v = parseGameMode(trim(value));
  if (!v) return quoted(key, value) + " is not a GameMode (one of " + joinNames(templateEnumNames(key)) + ")";
  t.Mode = *v;
  return {};
}

std::string setGravity(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto v = parseGravityDirection(trim(value));
  if (!v)
    return quoted(key, value) + " is not an ArcadeGravityDirection (one of " +
           joinNames(namesOf(kGravityNames)) + ")";
  t._ArcadeGravityDirection = *v;
  return {};
}

std::string setMatrixSize(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto v = parseMatrixSize(trim(value));
  if (!v)
    return quoted(key, value) + " is not a MatrixSize (one of " + joinNames(namesOf(kMatrixSizeNames)) + ")";
  t.matrixSize = *v;
  return {};
}

// Splits at commas and trims each name. Names gather in a local list that replaces the old one
// only at the end, so a bad value leaves the template as it was. Blank text gives an empty list,
// which selects the whole built-in pool.
std::string setSprites(LevelTemplate& t, std::string_view key, std::string_view value) {
  std::vector<std::string> names;
  std::string_view rest = value;
  // The loop ends once only blanks remain, so "a, b," gives two names, while "a,,b" fails at its
  // empty middle part.
  while (!trim(rest).empty()) {
    auto comma = rest.find(',');
    auto name = trim(rest.substr(0, comma));
    if (name.empty()) return quoted(key, value) + " has an empty picture name";
    names.emplace_back(name);
    // Without a comma the substr above has already taken everything, so the rest is cleared to end
    // the loop; npos + 1 would wrap to 0 and read the same name again.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  t.itemSprites = std::move(names);
  return {};
}

// Splits at the first comma only. In "1,2,3" the second half is "2,3", which parseFloat rejects,
// so extra coordinates are an error.
template <engine::Vec2 LevelTemplate::*Member>
std::string setPoint(LevelTemplate& t, std::string_view key, std::string_view value) {
  auto comma = value.find(',');
  std::optional<float> x, y;
  if (comma != std::string_view::npos) {
    x = parseFloat(value.substr(0, comma));
    y = parseFloat(value.substr(comma + 1));
  }
  if (!x || !y) return quoted(key, value) + " is not a point x,y";
  t.*Member = engine::Vec2{*x, *y};
  return {};
}

// One row per designer field: the key as written, the form of its value, and the function that
// stores it. The kind must agree with what the setter parses, since templateFieldKind reports it
// to callers.
struct FieldEntry {
  std::string_view name;
  TemplateFieldKind kind;
  Setter set;
};

using K = TemplateFieldKind;
using LT = LevelTemplate;
// The order follows the declaration of LevelTemplate and is what templateFieldNames exposes. A new
// field needs a row here and a larger array size; a size left too big would add a blank row with a
// null setter.
const std::array<FieldEntry, 16> kFields{{
    {"Mode", K::Enumeration, setMode},
    {"_ArcadeGravityDirection", K::Enumeration, setGravity},
    {"ArcadeExplosionItems", K::Integer, setInt<&LT::ArcadeExplosionItems>},
    {"ArcadeExplosionItemsLockedCouple", K::Integer, setInt<&LT::ArcadeExplosionItemsLockedCouple>},
    {"matrixSize", K::Enumeration, setMatrixSize},
    {"maxTypeOfItems", K::Integer, setInt<&LT::maxTypeOfItems>},
    {"timer", K::Number, setFloat<&LT::timer>},
    {"sizeOfItem", K::Number, setFloat<&LT::sizeOfItem>},
    {"isAutoSearch", K::Boolean, setAutoSearch},
    {"timeb4Search", K::Number, setFloat<&LT::timeb4Search>},
    {"rowItems", K::Integer, setInt<&LT::rowItems>},
    {"columnItem", K::Integer, setInt<&LT::columnItem>},
    {"showUpDelay", K::Number, setFloat<&LT::showUpDelay>},
    {"minPoint", K::Point, setPoint<&LT::minPoint>},
    {"maxPoint", K::Point, setPoint<&LT::maxPoint>},
    {"itemSprites", K::NameList, setSprites},
}};

// Built from kFields so that the two lists cannot drift apart. It has to stay below kFields,
// because objects in one source file are initialized from top to bottom.
const std::array<std::string_view, kFields.size()> kFieldNames = [] {
  std::array<std::string_view, kFields.size()> names{};
  for (size_t i = 0; i < kFields.size(); ++i) names[i] = kFields[i].name;
  return names;
}();

const FieldEntry* findField(std::string_view key) {
  for (const auto& f : kFields)
    if (f.name == key) return &f;
  return nullptr;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Counts the insertions, deletions and substitutions that turn a into b, keeping a single row of
// the usual table. For "up" and "us" the row goes from 0 1 2 to 1 0 1, then 2 1 1, so the distance
// is 1.
size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous row's value one column to the left, which the write to row[j] would
    // otherwise destroy.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

const char* matrixSizeName(MatrixSize size) { return nameOf(kMatrixSizeNames, size); }
std::optional<MatrixSize> parseMatrixSize(std::string_view name) { return valueOf(kMatrixSizeNames, name); }
const char* gravityDirectionName(ArcadeGravityDirection d) { return nameOf(kGravityNames, d); }
std::optional<ArcadeGravityDirection> parseGravityDirection(std::string_view name) {
  return valueOf(kGravityNames, name);
}

std::span<const std::string_view> templateFieldNames() { return kFieldNames; }

std::optional<TemplateFieldKind> templateFieldKind(std::string_view key) {
  const FieldEntry* f = findField(key);
  if (!f) return std::nullopt;
  return f->kind;
}

std::vector<std::string_view> templateEnumNames(std::string_view key) {
  if (key == "Mode") return {kGameModeNames.begin(), kGameModeNames.end()};
  if (key == "_ArcadeGravityDirection") return namesOf(kGravityNames);
  if (key == "matrixSize") return namesOf(kMatrixSizeNames);
  return {};
}

// The key must match a field name exactly; a near miss is only suggested in the message and never
// applied.
std::string applyTemplateField(LevelTemplate& level, std::string_view key, std::string_view value) {
  const FieldEntry* f = findField(key);
  if (!f) {
    std::string message = "unknown field '" + std::string(key) + "'";
    if (auto near = closestName(key, kFieldNames)) message += " (did you mean " + std::string(*near) + "?)";
    return message;
  }
  return f->set(level, key, value);
}

// Compares in lower case, so "ROWITEMS" is at distance 0 from rowItems. On a tie the earlier
// candidate stays, because a later one must be strictly closer.
std::optional<std::string_view> closestName(std::string_view name,
                                            std::span<const std::string_view> candidates) {
  const std::string key = lowered(name);
  std::optional<std::string_view> best;
  size_t bestDistance = 3;  // more than two slips is a different word, not a typo
  for (auto candidate : candidates) {
    // Words whose lengths differ that much are that many slips apart at least; skipping them
    // keeps a long misspelt name (a damaged file) from costing seconds.
    size_t lengths = std::max(key.size(), candidate.size()) - std::min(key.size(), candidate.size());
    if (lengths >= bestDistance) continue;
    size_t d = editDistance(key, lowered(candidate));
    // Short names tolerate fewer slips: the distance must also be below half the candidate's
    // length. "timer" (5 / 2 = 2) allows one slip, and "Up" allows none beyond case.
    if (d < bestDistance && d < std::max<size_t>(candidate.size() / 2, 1)) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace PairuGame
