#pragma once
// The QA script's words and numbers, apart from running them: how a line splits into a
// command and its words, and how the words read as numbers. Parsing never touches the game,
// so it is fast to check on its own.
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace PairuGame {

/// One command line, split.
struct QaLine {
  std::string name;               ///< the command; empty for a line without words
  std::vector<std::string> args;  ///< the words after it, quotes removed
  std::string rest;               ///< the raw text after the command and one space
};

/// Blank lines and lines whose first word starts with '#' are skipped.
bool isQaCommentOrBlank(const std::string& line);

/// Splits `line` into words (a word in double quotes may hold spaces). False, with `error`
/// set, for an unterminated quote.
bool parseQaLine(const std::string& line, QaLine& out, std::string& error);

/// A whole word as a number of type T (an optional leading '+'); false for anything else.
template <class T>
bool parseQaNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* begin = s.data();
  if (s[0] == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

/// A whole word as a finite number of seconds.
bool parseQaSeconds(const std::string& s, double& out);

}  // namespace PairuGame
