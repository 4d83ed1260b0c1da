// The QA script's parsing alone, fast: lines, quoted words, numbers, tile tokens and template
// fields, whatever the text. Nothing of the game runs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "board/board_text.h"
#include "board/level_template.h"
#include "tools/qa_script.h"

using namespace PairuGame;

namespace {

void parseWord(const std::string& word) {
  int32_t i = 0;
  uint32_t u = 0;
  double d = 0;
  parseQaNumber(word, i);
  parseQaNumber(word, u);
  parseQaSeconds(word, d);
  BoardText::parse(word);
}

void parseTemplatePairs(const QaLine& line) {
  LevelTemplate scratch;
  for (const std::string& pair : line.args) {
    size_t eq = pair.find('=');
    if (eq != std::string::npos) applyTemplateField(scratch, pair.substr(0, eq), pair.substr(eq + 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string text, error;
  QaLine line;
  while (std::getline(in, text)) {
    if (isQaCommentOrBlank(text)) continue;
    if (!parseQaLine(text, line, error)) continue;
    // The rest of the line is what the command after the name sees: it lies in the line.
    if (line.rest.size() >= text.size() || text.find(line.rest) == std::string::npos) __builtin_trap();
    parseWord(line.name);
    for (const std::string& word : line.args) parseWord(word);
    if (line.name == "template") parseTemplatePairs(line);
  }
  return 0;
}
