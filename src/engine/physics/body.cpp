/*
 * Ties a component to a Box2D body and carries pose and motion both ways. A changed transform
 * queues the body, and Sync then places it in the solver. Around a step, BeforeStep applies the
 * settings and turns pose targets into velocities, AfterStep sets the exact pose, and
 * WritePoseIfDue copies it to the transform. Solver positions are relative to the Physics origin.
 * To spare the solver work, a body may be parked without its shapes or hidden by disabling it;
 * Unpark ends both states.
 */
#include "engine/physics/body.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/solver.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// A body without a solid collider turns like a disc of about this radius.
constexpr float BARE_INERTIA_PER_MASS = 0.02f;

// BodyType is cast straight to Box2D's enum, so the values have to agree.
static_assert(static_cast<b2BodyType>(BodyType::Kinematic) == b2_kinematicBody &&
              static_cast<b2BodyType>(BodyType::Dynamic) == b2_dynamicBody);

}  // namespace

void Body::Describe(Fields& fields) {
  fields.Add("type", type);
  fields.Add("mass", mass);
  fields.Add("autoMass", autoMass);
  fields.Add("gravityScale", gravityScale);
  fields.Add("linearDrag", linearDrag);
  fields.Add("angularDrag", angularDrag);
  fields.Add("freezeRotation", freezeRotation);
  fields.Add("freezeX", freezeX);
  fields.Add("continuous", continuous);
}

void Body::OnCreate() {
  b2BodyDef definition;
  definition.type = static_cast<b2BodyType>(type);
  // The body stays out of the simulation until OnEnable.
  definition.enabled = false;
  solverBody = Use<Physics>().world->CreateBody(&definition);
  UpdateMass();
}

void Body::OnEnable() {
  Use<Physics>().bodies.Add(this);
  GetTransform().AddWatcher(this);
  solverBody->SetEnabled(true);
  // Changes made while the body was not watching went unnoticed, so it is queued to take the
  // transform's present pose.
  OnTransformChanged();
  RefreshColliders();
}

void Body::OnDisable() {
  // Has to come before the solver body is disabled below, because ending the hidden state enables
  // it.
  Unpark();
  Use<Physics>().bodies.Remove(this);
  GetTransform().RemoveWatcher(this);
  SetVelocity({});
  SetAngularVelocity(0);
  positionTarget.reset();
  rotationTarget.reset();
  solverBody->SetEnabled(false);
  RefreshColliders();
}

void Body::OnDestroy() {
  // The shapes of a parked body are not in the fixture list, so they must be rebuilt for the loop
  // below to find their colliders.
  Unpark();
  while (b2Fixture* fixture = solverBody->GetFixtureList()) ColliderOf(fixture).Release();
  // Box2D destroys a body's joints along with it, so each HingeJoint lets go of its own first.
  while (b2JointEdge* edge = solverBody->GetJointList()) {
    reinterpret_cast<HingeJoint*>(edge->joint->GetUserData().pointer)->Release();
  }
  Use<Physics>().world->DestroyBody(std::exchange(solverBody, nullptr));
}

void Body::RefreshColliders() {
  Object().ForEachInTree([](SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->Reshape();
    }
  });
}

void Body::SetBodyType(BodyType value) {
  type = value;
  // Before OnCreate the type is only stored, and OnCreate then builds the body with it.
  if (!solverBody) return;
  solverBody->SetType(static_cast<b2BodyType>(type));
  UpdateMass();
}

float Body::Mass() {
  // An automatic mass depends on the shapes, so Physics syncs before it is read; a fixed mass
  // needs no sync.
  if (autoMass) Use<Physics>().Sync();
  return mass;
}

void Body::SetMass(float value) {
  autoMass = false;
  mass = value;
  UpdateMass();
}

void Body::UseAutoMass() {
  autoMass = true;
  UpdateMass();
}

// Gives a dynamic solver body the wanted mass and scales its inertia to match. For a parked body
// Unpark takes over: it rebuilds the shapes and calls this again with the parked flag cleared.
void Body::UpdateMass() {
  // The shapes are counted as they were.
  if (parked) return Unpark();
  if (!solverBody || type != BodyType::Dynamic) return;
  // Box2D adjusts the linear velocity of a spinning body when its centre of mass moves, so the
  // velocity is put back at the end.
  const b2Vec2 velocity = solverBody->GetLinearVelocity();
  solverBody->ResetMassData();
  b2MassData data;
  solverBody->GetMassData(&data);
  if (autoMass) mass = data.mass > 0 ? data.mass : 1;
  // Inertia grows in proportion to mass: shapes with mass 2 and inertia 3 get inertia 6 when the
  // mass is set to 4. Without mass from shapes, a mass of 4 gets 0.08.
  data.I = data.mass > 0 ? data.I * mass / data.mass : mass * BARE_INERTIA_PER_MASS;
  data.mass = mass;
  solverBody->SetMassData(&data);
  solverBody->SetLinearVelocity(velocity);
  // Kept for Park, which removes the shapes that these values were worked out from.
  setMass = data.mass;
  setCenter = FromSolver(data.center);
  setInertia = data.I;
}

Vec2 Body::Velocity() const {
  return solverBody ? FromSolver(solverBody->GetLinearVelocity()) : Vec2{};
}

void Body::SetVelocity(Vec2 value) {
  if (solverBody) solverBody->SetLinearVelocity(ToSolver(value));
}

float Body::AngularVelocity() const {
  return solverBody ? solverBody->GetAngularVelocity() * RAD_TO_DEG : 0;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  if (solverBody) solverBody->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
}

void Body::AddImpulse(Vec2 impulse) {
  // An impulse of (6, 0) on a mass of 3 adds (2, 0) to the velocity. Bodies of other types ignore
  // it.
  if (type == BodyType::Dynamic) SetVelocity(Velocity() + impulse / Mass());
}

void Body::OnTransformChanged() {
  // The flag keeps the body from being queued again however often the transform changes before the
  // next Sync.
  if (!std::exchange(moved, true)) Use<Physics>().movedBodies.push_back(this);
}

void Body::Sync() {
  // The flag is cleared even if the body no longer runs, so that OnEnable can queue it again.
  if (!std::exchange(moved, false) || !IsRunning()) return;
  // The solver counts whole turns, and joint limits depend on them.
  const float angle = solverBody->GetAngle();
  // Takes the short way round from the solver's angle: at 730 degrees, a transform rotation of 20
  // gives a turn of 10 and a new angle of 740.
  const float turn = WrapAngle(GetTransform().Rotation() - angle * RAD_TO_DEG) * DEG_TO_RAD;
  solverBody->SetTransform(ToSolver(Position() - Use<Physics>().origin), angle + turn);
  solverBody->SetAwake(true);
}

void Body::BeforeStep(float seconds) {
  // A parked body keeps the pose that its last step was given only while it is placed in every step.
  if (parked && !((positionTarget || rotationTarget) && MeetsNothing())) Unpark();
  // A body is hidden while it is a resting trigger and shown again once a target, a velocity or a
  // joint changes that.
  if (hidden != StillTriggers()) hidden ? Unpark() : Hide();
  solverBody->SetGravityScale(positionTarget ? 0 : gravityScale);
  solverBody->SetLinearDamping(linearDrag);
  solverBody->SetAngularDamping(angularDrag);
  solverBody->SetBullet(continuous);
  if (solverBody->IsFixedRotation() != freezeRotation) {
    // Box2D recomputes the mass from the shapes here, so UpdateMass has to restore the wanted one.
    solverBody->SetFixedRotation(freezeRotation);
    UpdateMass();
  }
  if (freezeX) {
    SetVelocity({0, Velocity().y});
    frozenX = solverBody->GetPosition().x;
  }
  // Saved before the targets replace them, so that AfterStep can give the body its own motion
  // back.
  ownVelocity = Velocity();
  ownSpin = AngularVelocity();
  // This velocity covers the remaining way in one step: 0.5 units in 0.02 seconds need 25 units
  // per second.
  if (positionTarget) SetVelocity((*positionTarget - Position()) / seconds);
  if (rotationTarget) SetAngularVelocity(WrapAngle(*rotationTarget - solverBody->GetAngle() * RAD_TO_DEG) / seconds);
  // Only a leading body writes its pose back. One that is not dynamic and does not move leaves the
  // transform in charge.
  leads = type == BodyType::Dynamic || Velocity() != Vec2{} || AngularVelocity() != 0;
}

void Body::AfterStep() {
  // A sleeping body without a target counts as written, so WritePoseIfDue passes over it until its
  // transform changes.
  poseWritten = !solverBody->IsAwake() && !positionTarget && !rotationTarget;
  if (!positionTarget && !rotationTarget && !freezeX) return;

  b2Vec2 position = solverBody->GetPosition();
  float angle = solverBody->GetAngle();
  // Undoes any sideways shift that contacts caused during the step.
  if (freezeX) position.x = frozenX;
  if (positionTarget) {
    // Contacts or rounding may leave the body short of its target, so the pose is set outright.
    position = ToSolver(*positionTarget - Use<Physics>().origin);
    SetVelocity(ownVelocity);
  }
  if (rotationTarget) {
    angle += WrapAngle(*rotationTarget - angle * RAD_TO_DEG) * DEG_TO_RAD;
    SetAngularVelocity(ownSpin);
  }
  solverBody->SetTransform(position, angle);
  // Only right after being placed: the solver's centre of mass is then exactly where parking puts it again.
  if (!parked && (positionTarget || rotationTarget) && MeetsNothing()) Park();
  positionTarget.reset();
  rotationTarget.reset();
}

bool Body::WritePoseIfDue() {
  if (!leads || (poseWritten && !moved)) return false;
  GetTransform().SetPosition(FromSolver(solverBody->GetPosition()) + Use<Physics>().origin);
  GetTransform().SetRotation(solverBody->GetAngle() * RAD_TO_DEG);
  // Reading the pose makes the transform report its next change.
  GetTransform().Matrix();
  // Clears the mark that the writes above may have set through the watcher, so that Sync does not
  // send the same pose back to the solver.
  moved = false;
  return poseWritten = true;
}

bool Body::MeetsNothing() const {
  const Physics& physics = Use<Physics>();
  const auto meetsNothing = [&](const Collider& collider) {
    return physics.matrix[collider.Object().GetLayer().number] == 0;
  };
  // A parked body has no fixtures to ask, so its remembered colliders answer. One that is gone
  // counts as meeting something, which makes BeforeStep unpark the body.
  if (parked)
    return std::ranges::all_of(parkedColliders, [&](const Ref<Collider>& c) { return c && meetsNothing(*c); });
  const b2Fixture* fixture = solverBody->GetFixtureList();
  if (!fixture) return false;
  for (; fixture; fixture = fixture->GetNext()) {
    if (!meetsNothing(ColliderOf(const_cast<b2Fixture*>(fixture)))) return false;
  }
  return true;
}

void Body::Park() {
  parkedColliders.clear();
  for (b2Fixture* fixture = solverBody->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    Collider* collider = &ColliderOf(fixture);
    // A collider can own several fixtures but must be rebuilt only once.
    if (std::ranges::find(parkedColliders, collider) == parkedColliders.end()) parkedColliders.push_back(collider);
  }
  // The list runs from the newest shape: they are built again from the oldest.
  std::ranges::reverse(parkedColliders);
  // Removing fixtures makes Box2D recompute the mass, which can alter the motion, so both
  // velocities are restored afterwards.
  const b2Vec2 velocity = solverBody->GetLinearVelocity();
  const float spin = solverBody->GetAngularVelocity();
  Physics& physics = Use<Physics>();
  for (const Ref<Collider>& collider : parkedColliders) {
    for (b2Fixture* fixture : collider->fixtures) solverBody->DestroyFixture(fixture);
    collider->fixtures.clear();
    physics.parkedLayers |= collider->layer.Mask();
  }
  if (type == BodyType::Dynamic) {
    // With the shapes gone, the solver gets the mass, centre and inertia that UpdateMass stored.
    b2MassData data{.mass = setMass, .center = ToSolver(setCenter), .I = setInertia};
    solverBody->SetMassData(&data);
  }
  solverBody->SetLinearVelocity(velocity);
  solverBody->SetAngularVelocity(spin);
  parked = true;
  physics.parkedBodies.push_back(this);
}

// Holds for a kinematic body at rest that has no target or joint and whose shapes, at least one,
// are all triggers.
bool Body::StillTriggers() const {
  if (type != BodyType::Kinematic || positionTarget || rotationTarget || solverBody->GetJointList()) return false;
  if (solverBody->GetLinearVelocity() != b2Vec2_zero || solverBody->GetAngularVelocity() != 0) return false;
  const b2Fixture* fixture = solverBody->GetFixtureList();
  if (!fixture) return false;
  for (; fixture; fixture = fixture->GetNext()) {
    if (!ColliderOf(const_cast<b2Fixture*>(fixture)).IsTrigger()) return false;
  }
  return true;
}

void Body::Hide() {
  // Disabling leaves the fixtures on the body, so StillTriggers can go on checking them while it
  // is hidden.
  solverBody->SetEnabled(false);
  hidden = true;
  Use<Physics>().parkedBodies.push_back(this);
}

void Body::Unpark() {
  if (std::exchange(hidden, false)) solverBody->SetEnabled(true);
  if (!std::exchange(parked, false)) return;
  const b2Vec2 velocity = solverBody->GetLinearVelocity();
  const float spin = solverBody->GetAngularVelocity();
  for (const Ref<Collider>& collider : parkedColliders) {
    // Skips colliders that were destroyed or now belong to another solver body.
    if (collider && collider->solverBody == solverBody) collider->Build(collider->built);
  }
  parkedColliders.clear();
  UpdateMass();
  // Rebuilding the shapes may have shifted the centre of mass and with it the velocity, so the
  // earlier motion is put back last.
  solverBody->SetLinearVelocity(velocity);
  solverBody->SetAngularVelocity(spin);
}

}  // namespace engine
