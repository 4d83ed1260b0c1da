#include "tools/qa_script.h"

#include <cmath>
#include <cstdlib>

namespace PairuGame {

bool isQaCommentOrBlank(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  return i == std::string::npos || line[i] == '#';
}

bool parseQaLine(const std::string& line, QaLine& out, std::string& error) {
  out = QaLine{};
  size_t i = 0;
  size_t nameEnd = std::string::npos;
  std::vector<std::string> words;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t end;
    if (line[i] == '"') {
      end = line.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unterminated quote";
        return false;
      }
      words.push_back(line.substr(i + 1, end - i - 1));
      ++end;
    } else {
      end = std::min(line.find_first_of(" \t", i), line.size());
      words.push_back(line.substr(i, end - i));
    }
    if (nameEnd == std::string::npos) nameEnd = end;
    i = end;
  }
  if (words.empty()) return true;
  out.name = std::move(words.front());
  out.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  if (nameEnd + 1 < line.size()) out.rest = line.substr(nameEnd + 1);
  return true;
}

bool parseQaSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  if (s.empty()) return false;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace PairuGame
