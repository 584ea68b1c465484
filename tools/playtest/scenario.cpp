/*
 * Plays scenarios line by line: a line is split into words, the first picks a step from a table,
 * and the rest become its arguments once their number fits the step's usage. Steps look at the
 * game through keys, a second table, whose values are compared as numbers or as text. The
 * constructor fills both tables, so lines can be played as soon as it is done. Whatever goes wrong
 * is thrown, and PlayFile adds the file and line on the way out.
 */
#include "playtest/scenario.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace playtest {
namespace {

using engine::Json;

constexpr double DEFAULT_PATIENCE = 60;  // seconds

// The whole word must be a number: "12" gives 12, but "12px" gives nothing, as parsing stops at
// the p. A leading plus is refused too.
std::optional<double> AsNumber(const std::string& word) {
  double number = 0;
  const char* end = word.data() + word.size();
  return !word.empty() && std::from_chars(word.data(), end, number).ptr == end ? std::optional(number) : std::nullopt;
}

/// Double quotes hold a word with spaces together, and a word that starts with # starts a comment.
std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  // The # is looked for just at the start of a word, before the quotes are read, so a#b and "#1"
  // in quotes stay words.
  for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.push_back(word);
  return words;
}

// A string goes without the quotes that Dump would add, so that it can equal a bare word of a
// scenario.
std::string Show(const Json& value) {
  return value.IsString() ? value.AsString() : value.Dump();
}

// Two numbers compare by value, so 5 equals "5.0"; anything else compares as text for == and !=.
// An ordering with an actual value that is no number is false rather than a Failure, so wait-until
// can go on waiting for a key that is still null.
bool Compare(const Json& actual, const std::string& op, const std::string& expected) {
  const std::optional<double> number = AsNumber(expected);
  const bool numeric = actual.IsNumber() && number;
  if (op == "==" || op == "!=")
    return (numeric ? actual.AsDouble() == *number : Show(actual) == expected) == (op == "==");
  if (op != "<" && op != "<=" && op != ">" && op != ">=") throw Failure("unknown comparison " + op);
  if (!number) throw Failure(expected + " is no number");
  if (!numeric) return false;
  // Equal values satisfy just the operators that end in =. Otherwise 2 > 3 goes: 2 < 3 is true,
  // the operator does not start with <, so the result is false.
  return actual.AsDouble() == *number ? op.ends_with('=') : (actual.AsDouble() < *number) == op.starts_with('<');
}

}  // namespace

double Arguments::Number(size_t index) const {
  if (const std::optional<double> number = AsNumber(Text(index))) return *number;
  throw Failure(Text(index) + " is no number");
}

// The driver is kept by reference and must outlive the scenario.
Scenario::Scenario(Driver& driver) : driver(driver) {
  AddLanguageSteps();
  AddEngineSteps(*this);
  AddGameSteps(*this);
  AddOnlineSteps(*this);
  AddTerrainSteps(*this);
  AddGameKeys(*this);
  AddRunnerSteps(*this);
}

void Scenario::AddLanguageSteps() {
  // Reads the key once more for the message, so the value shown may be newer than the one
  // compared. The steps below copy this lambda, as they outlive the function.
  const auto failure = [this](const Arguments& args) {
    return Failure(args.Text(0) + " is " + Show(Read(args.Text(0))));
  };
  AddStep("expect KEY OP VALUE", [=, this](const Arguments& args) {
    if (!Holds(args)) throw failure(args);
  });
  AddStep("wait-until KEY OP VALUE [SECONDS]", [=, this](const Arguments& args) {
    if (!driver.WaitUntil([&] { return Holds(args); }, args.Count() > 3 ? args.Number(3) : DEFAULT_PATIENCE)) {
      throw failure(args);
    }
  });
  // Stored with the $ in front: after "remember best distance", the value $best in a comparison
  // finds it.
  AddStep("remember NAME KEY", [this](const Arguments& args) { remembered["$" + args.Text(0)] = Read(args.Text(1)); });
  AddStep("include FILE [TIMES]", [this](const Arguments& args) {
    // The path is relative to the file being played, not to the working directory: lib/a included
    // from runs/b is runs/lib/a.
    const std::filesystem::path from = filesBeingPlayed.empty() ? "" : filesBeingPlayed.back();
    for (int i = 0; i < (args.Count() > 1 ? args.Number(1) : 1); ++i) PlayFile(from.parent_path() / args.Text(0));
  });
  AddStep("report", [this](const Arguments&) {
    Json all;
    for (const auto& [name, key] : keys) {
      // A key that ends in a colon needs a subject, which a report has none of.
      if (!name.ends_with(':')) all.Set(name, Read(name));
    }
    std::cout << all.Dump() << std::endl;
  });
  AddStep("print KEY",
          [this](const Arguments& args) { std::cout << args.Text(0) << " " << Show(Read(args.Text(0))) << std::endl; });
}

bool Scenario::Holds(const Arguments& comparison) {
  const std::string& value = comparison.Text(2);
  // Checked first because remembered[value] below would quietly create a null for a mistyped name.
  if (value.starts_with('$') && !remembered.contains(value)) throw Failure("nothing is remembered as " + value);
  return Compare(Read(comparison.Text(0)), comparison.Text(1),
                 value.starts_with('$') ? Show(remembered[value]) : value);
}

void Scenario::AddStep(const std::string& usage, Step step) {
  steps[usage.substr(0, usage.find(' '))] = {usage, std::move(step)};
}

Json Scenario::Read(const std::string& key) {
  const size_t colon = key.find(':');
  // The colon stays with the name: "text:Title" looks up "text:" and passes "Title". Just the
  // first colon splits, so a subject may hold more.
  const std::string name = colon == std::string::npos ? key : key.substr(0, colon + 1);
  if (!keys.contains(name)) throw Failure("unknown key " + key);
  driver.Game();
  return keys[name](key.substr(name.size()));
}

void Scenario::PlayLine(const std::string& line) {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return;
  if (!steps.contains(words[0])) throw Failure("unknown step " + words[0]);
  const Usage& usage = steps[words[0]];
  // The usage text is also the rule: each space announces an argument and each [ an optional one.
  // "wait-until KEY OP VALUE [SECONDS]" has four spaces and one bracket, so it takes 3 or 4.
  // Choices such as on|off must therefore be written without spaces.
  const auto most = std::ranges::count(usage.text, ' ');
  const auto given = std::ssize(words) - 1;
  if (given > most || given < most - std::ranges::count(usage.text, '[')) throw Failure("usage: " + usage.text);
  usage.step(Arguments({words.begin() + 1, words.end()}));
}

void Scenario::PlayFile(const std::string& file) {
  std::ifstream stream(file);
  if (!stream) throw Failure("cannot read " + file);
  // The stack holds the files still being played, so a circle through several files is caught,
  // while playing a file again after it has ended is fine.
  if (std::ranges::count(filesBeingPlayed, file) > 0) throw Failure(file + " includes itself");
  filesBeingPlayed.push_back(file);
  int number = 0;
  for (std::string line; std::getline(stream, line);) {
    ++number;
    try {
      PlayLine(line);
    } catch (const std::exception& error) {
      // An included file's error passes through here once for each file around it, so the message
      // leads from the outermost line to the innermost.
      throw Failure(file + ":" + std::to_string(number) + ": " + line + ": " + error.what());
    }
  }
  filesBeingPlayed.pop_back();
}

}  // namespace playtest
