/*
 * Gives a scenario its general vocabulary: steps that wait, touch, press keys, resize and take
 * pictures, and keys that read the scene, the sounds and the clock. AddEngineSteps registers them
 * as lambdas that run after it has returned, so whatever they hold must outlive that call. They
 * act through the scenario's one Driver. Input is reported first and a frame played after it, so
 * that the game can react before the step ends.
 */
#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "playtest/scenario.h"

namespace playtest {
namespace {

using namespace engine;

constexpr double TIME_IN_BACKGROUND = 0.5;  // seconds
constexpr int FILMSTRIP_WIDTH = 2000;

void Press(Driver& driver, Key key) {
  driver.Game();
  Use<Input>().ReportKey(key);
  driver.Frame();
}

void VisitBackground(Driver& driver) {
  driver.Game().ReportBackground(true);
  driver.Wait(TIME_IN_BACKGROUND);
  driver.Game().ReportBackground(false);
  driver.Frame();
}

void Save(const Picture& picture, const std::filesystem::path& file) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  picture.SavePng(file);
}

Picture Shoot(Driver& driver) {
  driver.Game();
  return Use<Graphics>().Screenshot();
}

/// The part of a picture between two viewport points.
Picture Crop(const Picture& whole, Vec2 min, Vec2 max) {
  const auto pixel = [](float part, int side) { return static_cast<int>(Clamp01(part) * static_cast<float>(side)); };
  // Viewport y runs upwards and picture rows downwards, so the top comes from max.y. In a picture
  // of 800 by 600, the points (0.25, 0.5) and (0.75, 1) give left 200, top 0, width 400 and height
  // 300. Points outside the viewport are clamped to its edge.
  const int left = pixel(min.x, whole.width), top = pixel(1 - max.y, whole.height);
  // Points given in the wrong order would make a negative size; they end as 0 and are refused
  // below.
  Picture part(std::max(0, pixel(max.x, whole.width) - left), std::max(0, pixel(1 - min.y, whole.height) - top));
  if (part.pixels.empty()) throw Failure("the region is empty");
  for (int row = 0; row < part.height; ++row) std::copy_n(whole.At(left, top + row), 4 * part.width, part.At(0, row));
  return part;
}

void Filmstrip(Driver& driver, const Arguments& args) {
  const int frames = static_cast<int>(args.Number(1));
  Picture strip;
  for (int i = 0; i < frames; ++i) {
    const Picture frame = args.Count() > 3 ? Crop(Shoot(driver), args.Point(3), args.Point(5)) : Shoot(driver);
    const int columns = std::clamp(FILMSTRIP_WIDTH / frame.width, 1, frames);
    // The strip can be sized only once a frame's width is known. Seven frames 640 wide make 2000 /
    // 640 = 3 columns and (7 + 2) / 3 = 3 rows, the last row holding a single frame.
    if (i == 0) strip = Picture(columns * frame.width, (frames + columns - 1) / columns * frame.height);
    strip.Paste(frame, i % columns * frame.width, i / columns * frame.height);
    // Also after the last frame, so that the step takes the whole time asked for.
    driver.Wait(args.Number(2) / frames);
  }
  Save(strip, args.Text(0));
}

/// False when the time ran out before `until` held.
bool Monkey(Driver& driver, RandomGenerator& random, double seconds, const std::function<bool()>& until = {}) {
  driver.Game();
  const auto anywhere = [&] { return Vec2{random.Value(), random.Value()}; };
  for (const double end = Time().UnscaledNow() + seconds; Time().UnscaledNow() < end;) {
    // Asked before acting, so a condition that already holds costs no touch. It is asked once more
    // after the loop, for what the last round brought about.
    if (until && until()) return true;
    std::vector<Vec2> buttons;
    Use<World>().ForEachObject([&](SceneObject& object) {
      if (object.IsActive() && object.GetComponent<Button>()) buttons.push_back(Canvas::ViewportRect(object).Center());
    });
    std::erase_if(buttons, [](Vec2 center) { return !Rect{0, 0, 1, 1}.Contains(center); });

    // One draw decides the kind of round: 2% go to the background, 5% press Escape, 38% aim at a
    // button if there is one, and the rest touch anywhere. Above 0.9 the touch becomes a drag, so
    // a drag never starts from a picked button.
    const float choice = random.Value();
    if (choice < 0.02f) {
      VisitBackground(driver);
    } else if (choice < 0.07f) {
      Press(driver, Key::Escape);
    } else {
      const Vec2 point = choice < 0.45f && !buttons.empty() ? random.Pick(buttons) : anywhere();
      driver.Touch(point, choice > 0.9f ? anywhere() : point, random.Range(0.0f, 0.4f));
    }
    driver.Wait(random.Range(0.0f, 0.5f));
    // A quit that this round's input asked for is withdrawn, so the run goes on.
    driver.Game().CancelQuit();
  }
  return until && until();
}

void AddKeys(Scenario& scenario) {
  Driver& driver = scenario.driver;
  // Adds a key that reads one object found by its path, with null when there is none. The inner
  // lambda copies `read`, since it is called after this function has returned.
  const auto ofObject = [&](const std::string& name, std::function<Json(SceneObject&)> read) {
    scenario.AddKey(name, [&driver, read](const std::string& path) {
      SceneObject* object = driver.Find(path);
      return object ? read(*object) : Json();
    });
  };
  ofObject("x:", [](SceneObject& object) { return object.GetTransform().Position().x; });
  ofObject("y:", [](SceneObject& object) { return object.GetTransform().Position().y; });
  // Any of the active objects of that name, since the copies of a pool share the name of their template.
  scenario.AddKey("inView:", [&driver](const std::string& path) {
    driver.Game();
    // For `Coin/Icon` the walk looks for objects named Coin and then for Icon under each; without
    // a slash, the named object itself counts.
    const size_t slash = path.find('/');
    const std::string_view name = std::string_view(path).substr(0, slash);
    bool seen = false;
    Use<World>().ForEachObject([&](SceneObject& candidate) {
      if (seen || candidate.name != name || !candidate.IsActive()) return;
      const SceneObject* object = slash == std::string::npos ? &candidate : candidate.Find(path.substr(slash + 1));
      seen = object && driver.InView(*object);
    });
    return seen;
  });
  // Throws for a missing object or a missing bar, where `x:` and `y:` read as null.
  scenario.AddKey("overlap:", [&driver](const std::string& pair) {
    const std::size_t bar = pair.find('|');
    SceneObject* one = driver.Find(pair.substr(0, bar));
    SceneObject* other = bar == std::string::npos ? nullptr : driver.Find(pair.substr(bar + 1));
    if (!one || !other) throw Failure("expected two active objects, as in overlap:A|B");
    return Canvas::ViewportRect(*one).Overlaps(Canvas::ViewportRect(*other));
  });
  ofObject("text:", [](SceneObject& object) {
    const Text* text = object.GetComponentInChildren<Text>();
    return text ? Json(text->GetText()) : Json();
  });
  scenario.AddKey("active:", [&](auto& path) { return driver.Find(path) != nullptr; });
  scenario.AddKey("tappable:", [&](auto& path) { return driver.WhyNotTappable(path).empty(); });
  scenario.AddKey("played:", [&](auto& start) {
    return std::ranges::count_if(driver.Sounds(), [&](const std::string& sound) { return sound.starts_with(start); });
  });
  scenario.AddKey("loudness", [](auto&) { return Use<Audio>().TakePeak(); });
  scenario.AddKey("timeScale", [](auto&) { return Time().TimeScale(); });
  scenario.AddKey("objects", [](auto&) { return Use<World>().ObjectCount(); });
  scenario.AddKey("errors", [&](auto&) { return driver.Errors().size(); });
  scenario.AddKey("quitting", [&](auto&) { return driver.Game().QuitRequested(); });
}

}  // namespace

void AddEngineSteps(Scenario& scenario) {
  Driver& driver = scenario.driver;
  using Args = const Arguments&;
  scenario.AddStep("wait SECONDS", [&](Args args) { driver.Wait(args.Number(0)); });
  scenario.AddStep("skip SECONDS", [&](Args args) { driver.SkipTime(args.Number(0)); });
  scenario.AddStep("tap NAME", [&](Args args) { driver.Tap(args.Text(0)); });
  // A point takes up two arguments, so the number after one point is at 2, and after two points at
  // 4.
  scenario.AddStep("touch X Y SECONDS", [&](Args args) { driver.Touch(args.Point(0), args.Point(0), args.Number(2)); });
  scenario.AddStep("drag X Y X Y SECONDS",
                   [&](Args args) { driver.Touch(args.Point(0), args.Point(2), args.Number(4)); });
  scenario.AddStep("back", [&](Args) { Press(driver, Key::Escape); });
  scenario.AddStep("enter", [&](Args) { Press(driver, Key::Enter); });
  scenario.AddStep("background", [&](Args) { VisitBackground(driver); });
  // Shared by both monkey steps and seeded once, so a later monkey goes on with the sequence
  // instead of starting it again. The steps hold it by shared_ptr because this local is gone when
  // they run.
  const auto random = std::make_shared<RandomGenerator>(driver.options.game.seed);
  scenario.AddStep("monkey SECONDS", [&, random](Args args) { Monkey(driver, *random, args.Number(0)); });
  // The condition is the first three arguments and the time the fourth. On failure the key is read
  // again for the message, as in `coins is 40`.
  scenario.AddStep("monkey-until KEY OP VALUE SECONDS", [&, random](Args args) {
    if (!Monkey(driver, *random, args.Number(3), [&] { return scenario.Holds(args); })) {
      throw Failure(args.Text(0) + " is " + scenario.Read(args.Text(0)).Dump());
    }
  });
  scenario.AddStep("resize WxH", [&](Args args) {
    // A reference into the driver's options, so the parsed size stays there as well as going to
    // the running game's Screen.
    platform::Window::Options& window = driver.options.game.window;
    if (!TarvelonRunner::ParseWindowSize(args.Text(0), window)) throw Failure("expected a size such as 1280x720");
    driver.Game();
    Use<Screen>() = {window.width, window.height};
    driver.Frame();
  });
  scenario.AddStep("shot FILE", [&](Args args) { Save(Shoot(driver), args.Text(0)); });
  scenario.AddStep("filmstrip FILE FRAMES SECONDS [X] [Y] [X] [Y]", [&](Args args) { Filmstrip(driver, args); });
  scenario.AddStep("expect-error TEXT", [&](Args args) { driver.ExpectErrors(args.Text(0)); });
  scenario.AddStep("restart", [&](Args) { driver.StopGame(); });
  AddKeys(scenario);
}

}  // namespace playtest
