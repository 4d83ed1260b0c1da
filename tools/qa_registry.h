#pragma once
// What the QA driver can be taught by the rest of the game: script commands, `press`
// handlers and `dump` fields. Each part of the game registers its own in its qa_*.cpp file.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HeadlessHost;
class Engine;
class Object;
}  // namespace engine

namespace PairuGame {

using Json = nlohmann::ordered_json;

/// The script being run: commands that take more lines (like `deal`) read them from here.
class QaScript {
 public:
  virtual ~QaScript() = default;
  /// The next raw line and its number; false at the end of the script.
  virtual bool nextLine(std::string& line, int& number) = 0;
  /// The number of the line being run.
  virtual int lineNumber() const = 0;
};

/// State of one QA run that registered commands and fields may read and change.
struct QaContext {
  engine::HeadlessHost& host;
  engine::Engine& engine;
  QaScript& script;
  /// Free-form per-run state for registered commands (e.g. template overrides), by owner key.
  std::map<std::string, Json> state;
};

/// A command's words after its name (quotes removed); `rest` is the raw text after the name
/// and one space. Returns "" when done, or an error message: a bad script or argument (the
/// driver prints "line N: " + message and exits 2), or, when the message starts with
/// "fatal: ", any other failure such as an unreadable level file (printed without that prefix,
/// exit 1).
using QaCommand =
    std::function<std::string(QaContext&, const std::vector<std::string>& args, const std::string& rest)>;

/// A command's "fatal: " message of several lines, one per problem (a level file's errors).
inline std::string fatalLines(const std::vector<std::string>& problems) {
  std::string message = "fatal:";
  for (const std::string& line : problems) message += (message.size() > 6 ? "\n" : " ") + line;
  return message;
}
/// A button handler: returns false when the scene has no live instance of its class.
using QaHandler = std::function<bool(QaContext&, const std::optional<std::string>& arg)>;
/// A dump field's value (null when its object does not exist in the loaded scene).
using QaField = std::function<Json(QaContext&)>;
/// Adds entries to a shared object field (`panels`, `labels`).
using QaContribution = std::function<void(QaContext&, Json& object)>;

class QaRegistry {
 public:
  void addCommand(const std::string& name, QaCommand command) { commands[name] = std::move(command); }
  /// `name` is "CLASS.HANDLER".
  void addHandler(const std::string& name, QaHandler handler) { handlers[name] = std::move(handler); }
  void addField(const std::string& name, QaField field) { fields[name] = std::move(field); }
  /// For `panels` and `labels`: every contribution adds its entries; no entry at all dumps null.
  void addContribution(const std::string& field, QaContribution c) {
    contributions[field].push_back(std::move(c));
  }
  /// Runs after every `advance` step and command, for fields that collect events as they happen.
  void addObserver(std::function<void(QaContext&)> observer) { observers.push_back(std::move(observer)); }

  std::map<std::string, QaCommand> commands;
  std::map<std::string, QaHandler> handlers;
  std::map<std::string, QaField> fields;
  std::map<std::string, std::vector<QaContribution>> contributions;
  std::vector<std::function<void(QaContext&)>> observers;
};

/// Adds the animated label of a loading overlay (its `Loading` behaviour's `text`) as "text".
void addLoadingLabel(Json& labels, const engine::Object* overlay);  // tools/qa_home.cpp

// One registration function per part of the game, each in its own file.
void registerGameQa(QaRegistry& registry);   // tools/qa_game.cpp
void registerBoardQa(QaRegistry& registry);  // tools/qa_board.cpp
void registerPanelQa(QaRegistry& registry);  // tools/qa_panels.cpp
void registerHomeQa(QaRegistry& registry);   // tools/qa_home.cpp
void registerInputQa(QaRegistry& registry);  // tools/qa_input.cpp
void registerAdsQa(QaRegistry& registry);    // tools/qa_ads.cpp

}  // namespace PairuGame
