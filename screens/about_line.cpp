#include "screens/about_line.h"

#include <fstream>

#include "platform/log.h"

namespace PairuGame {

std::string readAboutLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) {
    engine::Log::error("no About line: cannot read " + path);
    return "";
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A heading marker is the file's, not the credit's.
  size_t start = line.find_first_not_of("# ");
  return start == std::string::npos ? "" : line.substr(start);
}

const std::string& aboutLine() {
  static const std::string line = readAboutLine(std::string(PAIRU_ASSET_DIR) + "/tiles/ATTRIBUTION.md");
  return line;
}

}  // namespace PairuGame
