// The QA driver's keyboard and focus: `key NAME`, `focus lost` / `focus gained`, and the
// board cursor's `cursor` field.
#include "platform/engine.h"
#include "platform/keys.h"
#include "screens/board_cursor.h"
#include "tools/qa_registry.h"

namespace PairuGame {
namespace {

std::string key(QaContext& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1)
    return "key takes one key name (Left, Right, Up, Down, Return, Space, Escape, Tab, P, H, S, F11)";
  std::optional<engine::KeyPress> press = engine::keyPressFromName(args[0]);
  if (!press)
    return "unknown key " + args[0] + " (Left, Right, Up, Down, Return, Space, Escape, Tab, P, H, S, F11)";
  ctx.engine.keyPress(*press);
  return "";
}

std::string focus(QaContext& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained")) return "focus takes lost or gained";
  ctx.engine.setApplicationPaused(args[0] == "lost");
  return "";
}

Json cursorField(QaContext& ctx) {
  auto* cursor = ctx.engine.findFirst<BoardCursor>();
  if (!cursor || !cursor->cell()) return nullptr;
  return Json::array({cursor->cell()->first, cursor->cell()->second});
}

}  // namespace

void registerInputQa(QaRegistry& registry) {
  registry.addCommand("key", [](QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
    return key(ctx, args);
  });
  registry.addCommand("focus", [](QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
    return focus(ctx, args);
  });
  registry.addField("cursor", cursorField);
}

}  // namespace PairuGame
