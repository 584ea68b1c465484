/*
 * Adds the further systems and component types to an engine whose core services are already
 * running. Of the services installed here, those that are Systems run within each phase in the
 * order of these calls, and all of them are removed in the reverse order. Physics, Graphics and
 * Mixer are each built from their own key of the project settings.
 */
#include "engine/modules.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/trigger_events.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"
#include "engine/render/path_terrain.h"
#include "engine/render/screen_look.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/module.h"

namespace engine {
namespace {

/// Installs a service that is set up from one key of the project's settings.
template <class Service>
void InstallWith(Engine& engine, const std::string& key) {
  // Wraps the set-up in a context such as "project/settings: physics", made of the address and the
  // key.
  Within(Engine::PROJECT_ADDRESS + (": " + key), [&] { engine.Install<Service>(engine.Project()[key]); });
}

}  // namespace

// Needs a fully constructed engine, since it uses the project settings and the ComponentRegistry
// that the constructor provides. A second call would install another set, and the Systems of both
// would run in each frame.
void InstallModules(Engine& engine) {
  engine.Install<Tweens>();
  engine.Install<Skeletons>();
  InstallWith<Physics>(engine, "physics");
  InstallWith<Graphics>(engine, "sortingLayers");
  InstallWith<Mixer>(engine, "mixer");
  engine.Install<Audio>();

  ComponentRegistry& registry = Use<ComponentRegistry>();
  registry.Add<Body, BoxCollider, CircleCollider, EdgeCollider, HingeJoint, PolygonCollider, TriggerEvents>();
  registry.Add<Camera, ParticleSystem, PathTerrain, ScreenLook, SpriteRenderer, TerrainMask, TrailRenderer>();
  InstallInterface(engine);
  registry.Add<AudioSource, SkeletonRenderer>();
}

}  // namespace engine
