/*
 * Starts the core services, runs the frames and takes everything down again. The constructor
 * installs in order of need: Assets reads the project settings, from which Layers and World are
 * then built. Each frame finishes scene changes, takes input, runs as many physics steps as the
 * clock grants, and then alternates component visits, systems and scheduled work before it
 * destroys what is pending. Quitting and aborting only set state that the caller of Frame can
 * read.
 */
#include "engine/engine.h"

#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

Engine::InstalledList::~InstalledList() {
  for (; !empty(); pop_back()) {
    // The service is released while its pointer is still installed, so a destructor that runs here
    // can still look services up.
    back().service.reset();
    back().withdraw();
  }
}

Engine::Engine(Options options) : project(std::move(options.project)) {
  if (TryUse<Engine>()) throw std::logic_error("an engine is running already");
  // Recorded after the check above, so a refused second engine does not clear the first one's
  // pointer, and before all other services, so it is withdrawn last.
  installed.push_back({nullptr, [] { installedService<Engine> = nullptr; }});
  installedService<Engine> = this;

  Install<FrameClock>();
  Install<WallClock>();
  Install<RandomGenerator>(options.seed);
  Install<Screen>();
  Install<Input>();
  Install<ComponentRegistry>();
  Assets& assets = Install<Assets>(std::move(options.packageDirectory));
  if (project.IsNull()) project = assets.ReadDocument(PROJECT_ADDRESS, DataAsset::KIND);
  Within(PROJECT_ADDRESS, [&] {
    std::vector<std::string> scenes;
    if (project.Find("scenes")) ReadValue(scenes, project["scenes"]);
    Install<Layers>(project["layers"]);
    Install<World>(std::move(scenes));
  });
  Install<Scheduler>();
}

Engine::~Engine() {
  // Components, routines and assets may all need any service as they go.
  Use<World>().UnloadAll();
  Use<Scheduler>().Clear();
  Use<Assets>().UnloadAll();
}

void Engine::Abort(std::string reason) {
  if (abortReason.empty()) abortReason = std::move(reason);
  Quit();
}

template <class... Args>
void Engine::RunSystems(void (System::*phase)(Args...), Args... args) {
  // The index and the size are read anew each time, because a system may install another one and
  // make the vector move its storage.
  for (size_t i = 0; i < systems.size(); ++i) Guarded(nullptr, [&] { (systems[i]->*phase)(args...); });
}

void Engine::Frame(double realSeconds) {
  World& world = Use<World>();
  Scheduler& scheduler = Use<Scheduler>();

  Time().BeginFrame(realSeconds);
  world.FinishSceneChanges();
  DeliverInput();
  RunPhysicsSteps();
  world.Visit(ON_FRAME, &Component::OnFrame);
  RunSystems(&System::OnAnimate);
  scheduler.RunDue();
  RunSystems(&System::OnTween);
  world.Visit(ON_LATE_FRAME, &Component::OnLateFrame);
  RunSystems(&System::OnDraw);
  scheduler.RunEndOfFrame();
  world.DestroyPending();
  RunSystems(&System::OnFrameEnd);
}

void Engine::DeliverInput() {
  // The list is emptied first, so reports made during delivery wait for the next frame. Repeats
  // are dropped: from the foreground, true, true, false notifies the world twice.
  for (bool report : std::exchange(backgroundReports, {})) {
    if (std::exchange(inBackground, report) == report) continue;
    if (inBackground) Use<Input>().CancelTouches();
    Use<World>().NotifyBackground(inBackground);
  }
  Use<Input>().BeginFrame();
  RunSystems(&System::OnFrameStart);
}

void Engine::RunPhysicsSteps() {
  World& world = Use<World>();
  FrameClock& clock = Time();
  Transform::Stepping& stepping = Transform::stepping;

  // Runs even in a frame without a physics step, so new components are started before their first
  // frame update.
  world.StartNewComponents();
  while (clock.BeginStep()) {
    ++stepping.step;
    stepping.inStep = true;
    world.Visit(ON_PHYSICS_STEP, &Component::OnPhysicsStep);
    // Components added by the step's callbacks are started before the solver runs.
    world.StartNewComponents();
    RunSystems(&System::OnPhysicsSolve, clock.DeltaTime());
    stepping.inStep = false;
    clock.EndStep();
  }
  stepping.lag = 1 - clock.StepProgress();
  ++stepping.revision;
}

}  // namespace engine
