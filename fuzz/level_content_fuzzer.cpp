// The level-content loader on any text: bad content is refused with messages that name the
// file, the mode, the level and the field; nothing crashes, hangs or runs out of memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/level_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PairuGame::LoadResult result = PairuGame::parseLevelContent(text, "fuzz.json");
  // Content is either accepted whole or refused with a reason.
  if (result.ok() == !result.errors.empty()) __builtin_trap();
  return 0;
}
