#pragma once

#include <map>

#include "engine/core/json.h"
#include "playtest/driver.h"

namespace playtest {

/// The words of a scenario's line after the step's name.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> words) : words(std::move(words)) {}

  size_t Count() const { return words.size(); }
  const std::string& Text(size_t index) const { return words.at(index); }
  /// Throws a Failure when the word is no number.
  double Number(size_t index) const;
  engine::Vec2 Point(size_t index) const { return {float(Number(index)), float(Number(index + 1))}; }

 private:
  std::vector<std::string> words;
};

/// Plays scenarios (docs/testing.md). Its steps and keys are tables, which the functions below fill.
class Scenario {
 public:
  using Step = std::function<void(const Arguments&)>;
  /// Gets what follows the colon of a key such as "text:Title". Null stands for nothing there.
  using Key = std::function<engine::Json(const std::string& subject)>;

  explicit Scenario(Driver& driver);

  /// Throws a Failure that names the file and the line.
  void PlayFile(const std::string& file);
  void PlayLine(const std::string& line);

  /// `usage` is the step's name and its arguments, optional ones in brackets: "wait-until KEY OP VALUE [SECONDS]".
  void AddStep(const std::string& usage, Step step);
  /// A name that ends in a colon takes a subject.
  void AddKey(const std::string& name, Key key) { keys[name] = std::move(key); }
  engine::Json Read(const std::string& key);
  /// Whether a comparison such as "state == RUNNING" holds now.
  bool Holds(const Arguments& comparison);

  Driver& driver;

 private:
  struct Usage {
    std::string text;
    Step step;
  };

  void AddLanguageSteps();

  std::map<std::string, Usage> steps;
  std::map<std::string, Key> keys;
  std::map<std::string, engine::Json> remembered;
  std::vector<std::string> filesBeingPlayed;
};

/// Time, touches, pictures and objects: all that needs no game.
void AddEngineSteps(Scenario& scenario);
void AddGameSteps(Scenario& scenario);
/// The outside services: their failures, their screens and what they have received.
void AddOnlineSteps(Scenario& scenario);
void AddTerrainSteps(Scenario& scenario);
void AddGameKeys(Scenario& scenario);
/// The runner, and the autopilot that plays it.
void AddRunnerSteps(Scenario& scenario);

}  // namespace playtest
