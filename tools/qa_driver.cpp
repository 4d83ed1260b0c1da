/*
 * Plays a script against the headless game: runQaScript reads lines through a StreamScript and
 * hands each to a Driver, which runs the built-in commands itself and looks the others up in a
 * registry filled at construction. Commands share that same StreamScript, so one of them can
 * consume the lines that follow it. Each outcome is a ScriptError, and the first nonzero code ends
 * the run and becomes the exit status. Observers run after each command and after each step of
 * `advance`, while `dump` gathers the registered fields into one JSON line. qaMain turns the
 * command line into options and chooses the input.
 */
#include "tools/qa_driver.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "game/game_content.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/loading_in_game.h"
#include "tools/command_line.h"
#include "tools/game_setup.h"
#include "tools/qa_registry.h"
#include "tools/qa_script.h"

namespace PairuGame {
namespace {

/// The order in which dump fields are printed; fields not listed follow in name order.
const char* const kFieldOrder[] = {
    "scene",     "version", "orientation", "state",    "gameMode", "currentLevel", "totalLevel", "score",
    "bestScore", "combo",   "hintLeft",    "swapLeft", "timer",    "time",         "isPlaying",  "board",
    "startItem", "hint",    "numberLine",  "points",   "panels",   "labels",       "stars",      "store",
    "log",       "audio",   "sfx",         "loads",    "floating", "cursor"};

// Code 0 means no error, with an empty message. Code 2 is printed with the script's line number in
// front; any other code prints the message alone.
struct ScriptError {
  int exitCode;
  std::string message;
};

class StreamScript : public QaScript {
 public:
  // Only a reference is kept, so the stream must outlive this object.
  explicit StreamScript(std::istream& in) : in_(in) {}
  bool nextLine(std::string& line, int& number) override {
    if (!std::getline(in_, line)) return false;
    // getline removes only the newline, so a script with CRLF line ends would otherwise leave a
    // carriage return on its last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank and comment lines are counted too, so the number matches the script as a text editor
    // shows it. At the end of the input the count stays at the last line read.
    number = ++line_;
    return true;
  }
  int lineNumber() const override { return line_; }

 private:
  std::istream& in_;
  int line_ = 0;
};

/// The debug-log lines for the next `dump`, error lines marked, collected while it lives.
class LogLines {
 public:
  LogLines()
      : sink_(engine::Log::addSink([this](bool isError, const std::string& line) {
          lines_.push_back(isError ? "error: " + line : line);
        })) {}
  ~LogLines() { engine::Log::removeSink(sink_); }
  // The sink holds this object's address and is removed by the destructor; a copy would remove it
  // a second time and never receive a line itself.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  // Taking empties the list, so a dump shows just the lines logged since the one before.
  std::vector<std::string> take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
  int sink_;
};

std::unique_ptr<engine::KvStore> openQaStore(const QaOptions& options) {
  return options.storePath.empty() ? engine::makeMemoryStore() : engine::openStore(options.storePath);
}

// The constructor prepares the game, fills the registry and sets the screen, so the first script
// line can already use any command.
class Driver {
 public:
  // The log is collected before the store opens: what the store found in its file (moved
  // aside, kept in memory) is part of the first dump.
  Driver(QaScript& script, const QaOptions& options, std::ostream& out)
      : host_(openQaStore(options)), ctx_{host_, host_.engine(), script, {}}, out_(out) {
    setUpGame(host_.engine());
    registerGameQa(registry_);
    registerBoardQa(registry_);
    registerPanelQa(registry_);
    registerHomeQa(registry_);
    registerInputQa(registry_);
    registerAdsQa(registry_);
    host_.setScreen(options.screenWidth, options.screenHeight);
    // Called last, when the game's own commands are registered. A command added here under a
    // built-in name would not be reached, since runBuiltIn tests its own names first.
    if (options.extend) options.extend(registry_);
  }

  /// Runs the caller's last step on the scene the script left.
  ScriptError finish(const std::function<std::string(QaContext&)>& atEnd) {
    return atEnd ? commandResult(atEnd(ctx_)) : ScriptError{0, ""};
  }

  /// Runs one command line; returns an error (exitCode 0 when none).
  ScriptError run(const std::string& line) {
    QaLine parsed;
    std::string error;
    if (!parseQaLine(line, parsed, error)) return {2, error};
    // A line without a command name ends here, before the observers run.
    if (parsed.name.empty()) return {0, ""};
    ScriptError result = runBuiltIn(parsed.name, parsed.args, parsed.rest);
    // Observers also run after a command that failed; its result is already held and is returned
    // unchanged.
    observe();
    return result;
  }

 private:
  ScriptError runBuiltIn(const std::string& name, const std::vector<std::string>& args,
                         const std::string& rest) {
    if (name == "seed") return seed(args);
    if (name == "screen") return screen(args);
    if (name == "store-int") return storeInt(args);
    if (name == "store-string") return storeString(rest);
    if (name == "scene") return scene(args);
    if (name == "advance") return advance(args);
    if (name == "press") return press(args);
    if (name == "dump") return dump(args);
    auto it = registry_.commands.find(name);
    if (it == registry_.commands.end()) return {2, "unknown command " + name};
    return commandResult(it->second(ctx_, args, rest));
  }

  /// A registered command's answer: "" done, "fatal: ..." a failure, anything else a bad script.
  static ScriptError commandResult(const std::string& message) {
    if (message.empty()) return {0, ""};
    // The mark counts only at the very start, and 7 is its length: "fatal: disk full" becomes code
    // 1 with the message "disk full".
    if (message.rfind("fatal: ", 0) == 0) return {1, message.substr(7)};
    return {2, message};
  }

  ScriptError seed(const std::vector<std::string>& args) {
    uint32_t n = 0;
    // The number is parsed as unsigned 32-bit, and the generator is left alone unless the whole
    // argument list is valid.
    if (args.size() != 1 || !parseQaNumber(args[0], n)) return {2, "seed takes one unsigned 32-bit integer"};
    engine::Random::seed(n);
    return {0, ""};
  }

  ScriptError screen(const std::vector<std::string>& args) {
    int w = 0, h = 0;
    if (args.size() != 2 || !parseQaNumber(args[0], w) || !parseQaNumber(args[1], h) || w <= 0 || h <= 0 ||
        w > 100000 || h > 100000)
      return {2, "screen takes a width and a height in pixels"};
    host_.setScreen(w, h);
    return {0, ""};
  }

  ScriptError storeInt(const std::vector<std::string>& args) {
    int32_t n = 0;
    if (args.size() != 2 || !parseQaNumber(args[1], n))
      return {2, "store-int takes a key and a 32-bit integer"};
    host_.store().setInt(args[0], n);
    return {0, ""};
  }

  // Works on the raw rest of the line rather than on split arguments, so spaces inside the text
  // are kept.
  ScriptError storeString(const std::string& rest) {
    std::string key;
    size_t textStart;
    // Quotes allow a key with spaces. For `"my key" hello there` the closing quote is at 7, the
    // key is `my key`, textStart is 8 and the text is `hello there`. There is no escape for a
    // quote inside the key.
    if (!rest.empty() && rest[0] == '"') {
      size_t end = rest.find('"', 1);
      if (end == std::string::npos) return {2, "unterminated quote"};
      key = rest.substr(1, end - 1);
      textStart = end + 1;
    } else {
      // Without a space this is npos, so the substr below takes the whole rest as the key, and the
      // size test further down then gives an empty text.
      textStart = rest.find(' ');
      key = rest.substr(0, textStart);
    }
    if (key.empty()) return {2, "store-string takes a key and a text"};
    // Just the one separator is skipped; further spaces belong to the text.
    std::string text = textStart < rest.size() ? rest.substr(textStart + 1) : "";
    host_.store().setString(key, text);
    return {0, ""};
  }

  ScriptError scene(const std::vector<std::string>& args) {
    if (args.size() != 1) return {2, "scene takes one scene name"};
    if (host_.engine().sceneIndex(args[0]) < 0) return {2, "unknown scene " + args[0]};
    // A play scene from refused content would be an empty board and a page of follow-on errors.
    if (args[0] == "PlayP")
      if (const auto& errors = GameContent::errors(); !errors.empty())
        return {1, fatalLines(errors).substr(7)};
    host_.engine().loadSceneNow(args[0]);
    // At once means started too: a frame of no duration runs the new scene's start hooks (the
    // mode object fills the driver, the level's board is made and dealt, the home screen writes
    // its labels), so the next command sees the scene as the game shows it, with no time passed.
    host_.engine().runFrame(0.0);
    return {0, ""};
  }

  ScriptError advance(const std::vector<std::string>& args) {
    double s = 0;
    if (args.size() != 1 || !parseQaSeconds(args[0], s) || s < 0 || s > 1e6)
      return {2, "advance takes a number of seconds"};
    // Rounded rather than cut, because the quotient can fall just beside a whole number. `advance
    // 1` runs 50 frames, while 0.004 gives 0.2 and runs none.
    int64_t steps = std::llround(s / 0.02);
    for (int64_t i = 0; i < steps; ++i) {
      host_.engine().runFrame(0.02);
      // Observing after each frame lets observers catch a state that comes and goes within one
      // `advance`.
      observe();
    }
    return {0, ""};
  }

  ScriptError press(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return {2, "press takes CLASS.HANDLER and at most one argument"};
    auto it = registry_.handlers.find(args[0]);
    if (it == registry_.handlers.end()) return {2, "no handler " + args[0]};
    // Left empty when the script gives no argument, so a handler can tell that apart from an
    // argument that is given.
    std::optional<std::string> arg;
    if (args.size() == 2) arg = args[1];
    if (!it->second(ctx_, arg)) {
      // "GameManager.Pause" gives "GameManager"; a name without a dot is used whole.
      std::string cls = args[0].substr(0, args[0].find('.'));
      return {2, "the scene has no live " + cls};
    }
    return {0, ""};
  }

  // Reading has side effects: the log, the sounds and the load requests are emptied, so a second
  // dump straight after shows just what came in between.
  ScriptError dump(const std::vector<std::string>& args) {
    if (!args.empty()) return {2, "dump takes no arguments"};
    Json all;
    all["scene"] = host_.engine().activeSceneName();
    for (auto& [name, field] : registry_.fields) all[name] = field(ctx_);
    for (auto& [name, list] : registry_.contributions) {
      // Several contributors may fill the same object, each adding its own keys; if none adds
      // anything the field reads null.
      Json obj = Json::object();
      for (auto& c : list) c(ctx_, obj);
      all[name] = obj.empty() ? Json(nullptr) : obj;
    }
    all["store"] = storeJson();
    all["log"] = log_.take();
    // Must come after the fields loop: takeSfx clears the audio events, and the `accents` field
    // reads them too.
    all["sfx"] = takeSfx();
    all["loads"] = host_.engine().takeLoadRequests();
    Json ordered = Json::object();
    // Moved, not copied: the store may hold large values.
    for (const char* key : kFieldOrder)
      if (auto it = all.find(key); it != all.end()) ordered[key] = std::move(*it);
    for (auto& [key, value] : all.items())
      if (!ordered.contains(key)) ordered[key] = std::move(value);
    // The -1 keeps the object on one line. Bytes that are not valid UTF-8 are replaced, where the
    // default handler would throw and end the run.
    out_ << ordered.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushed each time so that a program reading through a pipe gets the object before the next
    // command runs.
    out_.flush();
    return {0, ""};
  }

  Json storeJson() {
    Json obj = Json::object();
    auto entries = host_.store().entries();
    // The entries come sorted with no key twice, so they are appended as they are; adding
    // them by key would search the ordered object once per key.
    auto& fields = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
    fields.reserve(entries.size());
    for (auto& [key, value] : entries) {
      // An entry that is not an integer is taken as a string; std::get would throw for any other
      // type.
      if (auto* i = std::get_if<int32_t>(&value))
        fields.emplace_back(std::move(key), *i);
      else
        fields.emplace_back(std::move(key), std::move(std::get<std::string>(value)));
    }
    return obj;
  }

  Json takeSfx() {
    Json list = Json::array();
    // Only one-shot sounds are listed, but the clear below drops every recorded event, whatever
    // its kind.
    for (auto& e : host_.audio().events())
      if (e.what == "oneshot") list.push_back(e.clip);
    host_.audio().clearEvents();
    return list;
  }

  void observe() {
    for (auto& o : registry_.observers) o(ctx_);
  }

  // Being first also makes it the last destroyed, so lines logged while the host shuts down still
  // have a live collector.
  LogLines log_;  // first: attached before the store opens
  engine::HeadlessHost host_;
  // Built from host_ and its engine, so it has to be declared after host_.
  QaContext ctx_;
  std::ostream& out_;
  QaRegistry registry_;
};

}  // namespace

int runQaScript(std::istream& script, const QaOptions& options, std::ostream& out, std::ostream& err) {
  StreamScript lines(script);
  Driver driver(lines, options, out);
  // The file is loaded after the driver is built because registerGameQa resets GameContent, which
  // would discard levels taken earlier.
  if (!options.levels.empty())
    if (auto errors = GameContent::useFile(options.levels); !errors.empty()) {
      err << fatalLines(errors).substr(7) << '\n';
      return 1;
    }
  std::string line;
  int number = 0;
  bool ended = false;
  while (!ended) {
    // The end of the input makes one more pass, so the atEnd step shares the exception handling
    // and error printing of the commands.
    ended = !lines.nextLine(line, number);
    if (!ended && isQaCommentOrBlank(line)) continue;
    ScriptError e;
    try {
      e = ended ? driver.finish(options.atEnd) : driver.run(line);
    } catch (const std::exception& ex) {
      e = {1, std::string("internal error: ") + ex.what()};
    }
    if (e.exitCode == 2) {
      // The line is asked for afterwards because a command may have read further lines; `number`
      // still holds the one the command stood on.
      err << "line " << lines.lineNumber() << ": " << e.message << '\n';
      return 2;
    }
    if (e.exitCode != 0) {
      err << e.message << '\n';
      return e.exitCode;
    }
  }
  return 0;
}

namespace {

// The second value tells whether the option takes a value, which here only `store` does.
constexpr std::array kQaOptions{CommandLineOption{"help", false, 'h'},
                                CommandLineOption{"version", false, 'V'}, CommandLineOption{"store", true},
                                CommandLineOption{"quick-start", false}};

const char* qaUsage() {
  return "Usage: pairu-qa [OPTION]... [SCRIPT]\n"
         "Runs the game headless from the QA script SCRIPT (standard input when SCRIPT is\n"
         "absent or -) and prints one JSON object per `dump` line.\n"
         "\n"
         "  -h, --help          show this help and exit\n"
         "  -V, --version       show the version and exit\n"
         "      --store=FILE    keep the store in FILE (created if missing) across runs;\n"
         "                      without it each run starts with an empty in-memory store\n"
         "      --quick-start   skip the start-up wait, as the game's --quick-start\n"
         "\n"
         "Exit status: 0 when the script ran to its end, 2 for a bad script or bad\n"
         "arguments (one line `line N: ...` on standard error), 1 for any other failure.\n";
}

}  // namespace

int qaMain(int argc, char** argv) {
  QaOptions options;
  bool help = false, version = false;
  std::vector<std::string> operands;
  std::string error;
  // Answers an error message, or "" when the option is accepted. Help and version are merely
  // noted, so they act once the whole command line has proved valid.
  auto handle = [&](std::string_view name, const std::string& value) -> std::string {
    if (name == "help") help = true;
    if (name == "version") version = true;
    if (name == "quick-start") LoadingInGame::quickStart = true;
    if (name == "store") {
      if (value.empty()) return "--store needs a file name";
      options.storePath = value;
    }
    return "";
  };
  // The operand count is checked only after a successful parse, so it cannot replace the parser's
  // own message.
  if (parseCommandLine(argc, argv, kQaOptions, handle, operands, error) && operands.size() > 1)
    error = "more than one script given";
  // Bad arguments are reported as the driver reports a bad script: one line, exit 2.
  if (!error.empty()) {
    std::cerr << "line 0: " << error << " (try 'pairu-qa --help')\n";
    return 2;
  }
  // Tested after the errors and before the version: a bad option beside --help still exits with 2,
  // and --help wins over --version.
  if (help) {
    std::cout << qaUsage();
    return 0;
  }
  if (version) {
    std::cout << "pairu-qa " << PAIRU_VERSION << '\n';
    return 0;
  }
  // No operand and a lone `-` both mean standard input, so a file of that name needs a path such
  // as `./-`.
  const std::string scriptPath = operands.empty() ? "-" : operands.front();
  if (scriptPath == "-") return runQaScript(std::cin, options, std::cout, std::cerr);
  std::ifstream file(scriptPath);
  // A script that cannot be opened gives status 1, since 2 is kept for bad arguments and bad
  // script lines.
  if (!file) {
    std::cerr << "cannot read the script " << scriptPath << '\n';
    return 1;
  }
  return runQaScript(file, options, std::cout, std::cerr);
}

}  // namespace PairuGame
