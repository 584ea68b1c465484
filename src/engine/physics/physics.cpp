/*
 * Runs the physics step and tells components about collisions and triggers. A step applies queued
 * changes, lets each body prepare, runs the solver, writes the poses back to the transforms, then
 * searches for trigger overlaps itself. Callbacks come last, from lists gathered on the way, so
 * that they never run inside the solver. The solver works relative to `origin`, which follows the
 * foremost dynamic body, and positions are converted on the way in and out. Layers and ignore
 * lists decide through MayMeet which colliders may touch, for contacts and triggers alike.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/solver.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// More than the solver's usual 8 and 3: a ragdoll is a chain of ever lighter bodies.
constexpr int VELOCITY_ITERATIONS = 14;
constexpr int POSITION_ITERATIONS = 8;
constexpr float RECENTER_DISTANCE = 256;

struct Settings {
  void Describe(Fields& fields) {
    fields.Add("gravity", gravity);
    fields.Add("collisions", collisions);
  }

  Vec2 gravity{0, -40};
  // Left out, every layer meets every other. Once given, even empty, only the listed pairs meet.
  std::optional<std::map<std::string, std::vector<Layer>>> collisions;
};

bool Listens(const Collider& collider, Callback callback) {
  return std::ranges::any_of(collider.Object().Components(),
                             [&](const auto& component) { return component->Type().callbacks & callback; });
}

template <class Call>
void Notify(const Collider& collider, Callback callback, Call call) {
  // By index: a callback may add components.
  const auto& components = collider.Object().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    // Checked for each component in turn, as a callback before it may have switched it off.
    if (component.IsRunning() && component.Type().callbacks & callback) Guarded(&component, [&] { call(component); });
  }
}

}  // namespace

class Physics::Listener : public b2ContactFilter, public b2ContactListener {
 public:
  explicit Listener(Physics& physics) : physics(physics) {}

  bool ShouldCollide(b2Fixture* first, b2Fixture* second) override {
    const Collider &a = ColliderOf(first), &b = ColliderOf(second);
    // Triggers never get solver contacts; FindOverlaps looks for them after the step.
    return !a.IsTrigger() && !b.IsTrigger() && physics.MayMeet(a, b);
  }

  // Called while the solver is stepping, when its world must not be changed, so the contact is
  // only recorded for ReportContacts. The point is stored in world coordinates, which a later
  // shift of the origin does not affect.
  void BeginContact(b2Contact* contact) override {
    Collider &a = ColliderOf(contact->GetFixtureA()), &b = ColliderOf(contact->GetFixtureB());
    if (!Listens(a, ON_COLLISION) && !Listens(b, ON_COLLISION)) return;
    b2WorldManifold touch;
    contact->GetWorldManifold(&touch);
    physics.newContacts.push_back({&a, &b, FromSolver(touch.points[0]) + physics.origin, FromSolver(touch.normal)});
  }

 private:
  Physics& physics;
};

Physics::Physics(const Json& json) : listener(std::make_unique<Listener>(*this)) {
  Settings settings;
  if (!json.IsNull()) ReadValue(settings, json);
  world = std::make_unique<b2World>(ToSolver(settings.gravity));
  world->SetContactFilter(listener.get());
  world->SetContactListener(listener.get());

  matrix.fill(settings.collisions ? 0 : ALL_LAYERS);
  if (!settings.collisions) return;
  for (const auto& [name, others] : *settings.collisions) {
    for (Layer other : others) SetLayersCollide(LayerNamed(name), other, true);
  }
}

// Defined here because destroying the listener needs the complete Listener class.
Physics::~Physics() = default;

Vec2 Physics::Gravity() const {
  return FromSolver(world->GetGravity());
}

void Physics::SetGravity(Vec2 gravity) {
  world->SetGravity(ToSolver(gravity));
}

void Physics::SetLayersCollide(Layer a, Layer b, bool collide) {
  if (LayersCollide(a, b) == collide) return;
  // The check above makes sure that the bit differs, so flipping it sets the wanted value. Both
  // rows are flipped to keep the matrix symmetric; for a single layer a second flip would undo the
  // first.
  matrix[a.number] ^= b.Mask();
  if (a != b) matrix[b.number] ^= a.Mask();
  colliders.ForEach([&](Collider& collider) {
    if (collider.layer == a || collider.layer == b) collider.Refilter();
  });
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  for (auto [one, other] : {std::pair(&a, &b), {&b, &a}}) {
    // Clears out destroyed colliders and any earlier entry, so that ignoring a pair twice leaves
    // one entry and a single call lifts it.
    std::erase_if(one->ignored, [other](const Ref<Collider>& old) { return !old || old == other; });
    if (ignore) one->ignored.push_back(other);
    one->Refilter();
  }
}

bool Physics::MayMeet(const Collider& a, const Collider& b) const {
  // Looking through one list is enough, since IgnoreCollision writes to both.
  return LayersCollide(a.layer, b.layer) && std::find(a.ignored.begin(), a.ignored.end(), &b) == a.ignored.end();
}

// Bodies come first, so that colliders are attached to bodies that are up to date, and joints
// last, as they read the angles of both solver bodies. Sizes are read again on each round, so
// entries added to a list while it is drained are handled too. Destroyed items give null and are
// skipped.
void Physics::Sync() {
  const auto drain = [](auto& changed) {
    for (size_t i = 0; i < changed.size(); ++i) {
      if (auto* item = changed[i].Get()) item->Sync();
    }
    changed.clear();
  };
  drain(movedBodies);
  drain(changedColliders);
  drain(changedJoints);
}

void Physics::OnPhysicsSolve(float seconds) {
  const auto start = std::chrono::steady_clock::now();
  Sync();
  Recenter();
  bodies.ForEach([&](Body& body) { body.BeforeStep(seconds); });
  std::erase_if(parkedBodies, [](const Ref<Body>& body) { return !body || !(body->parked || body->hidden); });
  // Worked out anew for each step, so that a cast can tell from one mask whether any parked or
  // hidden shape concerns it.
  parkedLayers = 0;
  for (const Ref<Body>& body : parkedBodies) {
    for (const Ref<Collider>& collider : body->parkedColliders) {
      if (collider) parkedLayers |= collider->layer.Mask();
    }
    if (!body->hidden) continue;
    for (b2Fixture* fixture = body->solverBody->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      parkedLayers |= ColliderOf(fixture).layer.Mask();
    }
  }
  world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  WriteBack();
  // Writing the poses has moved transforms, and colliders that depend on them must be in place
  // before overlaps are sought.
  Sync();
  FindOverlaps();
  secondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ReportContacts();
}

void Physics::UnparkFor(LayerMask layers) {
  if (!(layers & parkedLayers)) return;
  // Brings back all the bodies, not just those on the given layers. With the mask at 0 afterwards,
  // further casts return at once until the next step.
  for (const Ref<Body>& body : std::exchange(parkedBodies, {})) {
    if (body) body->Unpark();
  }
  parkedLayers = 0;
}

void Physics::Recenter() {
  std::optional<float> foremost;
  bodies.ForEach([&](Body& body) {
    const float x = body.solverBody->GetPosition().x;
    if (body.type == BodyType::Dynamic && (!foremost || x > *foremost)) foremost = x;
  });
  if (!foremost || std::abs(*foremost) < RECENTER_DISTANCE) return;
  // Whole units keep the shift simple: with the foremost body at 300.4, the origin moves by 300
  // and the body is then at 0.4.
  const Vec2 shift{std::round(*foremost), 0};
  world->ShiftOrigin(ToSolver(shift));
  origin += shift;
}

void Physics::WriteBack() {
  bodies.ForEach([](Body& body) { body.AfterStep(); });
  // Moving a body carries those below it along, which have poses of their own: they are put back until all hold.
  for (bool again = true; again;) {
    again = false;
    // `|=` does not short-circuit, so every body gets its turn in each round even after one has
    // been written.
    bodies.ForEach([&](Body& body) { again |= body.WritePoseIfDue(); });
  }
}

void Physics::FindOverlaps() {
  // The solver has no contacts between static and kinematic bodies, which is what most triggers are on.
  overlaps.swap(previousOverlaps);
  overlaps.clear();
  hiddenShapes.clear();
  for (const Ref<Body>& body : parkedBodies) {
    if (!body || !body->hidden) continue;
    for (b2Fixture* fixture = body->solverBody->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      hiddenShapes.push_back(fixture);
    }
  }
  colliders.ForEach([&](Collider& own) {
    // Overlaps are stored from the listener's side, so two colliders that both listen produce two
    // entries, one for each.
    if (!Listens(own, ON_TRIGGER)) return;
    // Colliders with several pieces can find the same partner repeatedly. As each entry starts
    // with its own collider, duplicates need to be sought only from here on.
    const auto firstOwn = std::ssize(overlaps);
    for (b2Fixture* fixture : own.fixtures) {
      for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        const auto consider = [&](b2Fixture* found, int foundChild) {
          Collider& other = ColliderOf(found);
          if (found->GetBody() == fixture->GetBody() || !(own.IsTrigger() || other.IsTrigger())) return;
          const Overlap overlap{&own, &other};
          // The exact shape test comes last, after the cheaper checks have ruled out what they
          // can.
          if (MayMeet(own, other) &&
              std::find(overlaps.begin() + firstOwn, overlaps.end(), overlap) == overlaps.end() &&
              b2TestOverlap(fixture->GetShape(), child, found->GetShape(), foundChild,
                            fixture->GetBody()->GetTransform(), found->GetBody()->GetTransform())) {
            overlaps.push_back(overlap);
          }
        };
        // A body out of the solver keeps no boxes for its shapes: they are measured where the body is.
        b2AABB box;
        if (fixture->GetBody()->IsEnabled()) {
          box = fixture->GetAABB(child);
        } else {
          fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
        }
        ForEachShapeIn(*world, box, consider);
        // The search through the world does not find hidden shapes, so they are compared one by
        // one, boxes first.
        for (b2Fixture* hidden : hiddenShapes) {
          for (int hiddenChild = 0; hiddenChild < hidden->GetShape()->GetChildCount(); ++hiddenChild) {
            b2AABB hiddenBox;
            hidden->GetShape()->ComputeAABB(&hiddenBox, hidden->GetBody()->GetTransform(), hiddenChild);
            if (b2TestOverlap(box, hiddenBox)) consider(hidden, hiddenChild);
          }
        }
      }
    }
  });
}

void Physics::ReportContacts() {
  // Earlier callbacks may have switched either side off.
  const auto runs = [](const Ref<Collider>& collider) { return collider && collider->IsRunning(); };
  for (const auto& [a, b, point, normal] : newContacts) {
    if (!runs(a) || !runs(b)) continue;
    // The solver's normal points from a to b. Turned round for a, it points at the receiver on
    // both sides.
    const Collision forA{*b, point, -normal}, forB{*a, point, normal};
    Notify(*a, ON_COLLISION, [&](Component& component) { component.OnCollisionEnter(forA); });
    Notify(*b, ON_COLLISION, [&](Component& component) { component.OnCollisionEnter(forB); });
  }
  newContacts.clear();

  for (const Overlap& old : previousOverlaps) {
    // An exit is reported even if a collider has been switched off, but not if it has been
    // destroyed.
    if (!old.listener || !old.other || std::ranges::count(overlaps, old) > 0) continue;
    Notify(*old.listener, ON_TRIGGER, [&](Component& component) { component.OnTriggerExit(*old.other); });
  }
  for (Overlap& now : overlaps) {
    if (std::ranges::count(previousOverlaps, now) > 0) continue;
    if (runs(now.listener) && runs(now.other)) {
      Notify(*now.listener, ON_TRIGGER, [&](Component& component) { component.OnTriggerEnter(*now.other); });
    } else {
      // An entry that was never announced is blanked, so the next step does not take it for an old
      // overlap. If both run by then and still overlap, the enter is reported at that time; if
      // they have parted, no exit comes without an enter.
      now = {};
    }
  }
}

}  // namespace engine
