/*
 * Cuts the credit out of a text asset: the first line, without its line ending and heading marks,
 * kept for later calls.
 */
#include "screens/about_line.h"

#include "platform/assets.h"
#include "platform/log.h"

namespace PairuGame {
namespace {
constexpr size_t kMaxAttributionBytes = 64u << 10;
}

std::string readAboutLine(const std::string& path) {
  std::string error;
  std::optional<std::string> text = engine::Assets::read(path, kMaxAttributionBytes, error);
  if (!text || text->empty()) {
    engine::Log::error("no About line: cannot read " + path + (text ? "" : " (" + error + ")"));
    return "";
  }
  // With no newline in the text, find gives npos and substr keeps all of it.
  std::string line = text->substr(0, text->find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A heading marker is the file's, not the credit's.
  size_t start = line.find_first_not_of("# ");
  // "# Tiles by Ann" gives "Tiles by Ann"; a line of only marks and spaces gives an empty string.
  return start == std::string::npos ? "" : line.substr(start);
}

const std::string& aboutLine() {
  // Set on the first call; a failed read is kept too, as an empty line.
  static const std::string line = readAboutLine(engine::Assets::path("tiles/ATTRIBUTION.md"));
  return line;
}

}  // namespace PairuGame
