/*
 * Simulates short-lived sprites and paints them. Start sets a debt in `owed`; OnLateFrame ages
 * what is in the air, adds to the debt while emitting and has Emit throw its whole part; Draw only
 * reads the result. Particles point to sprites that `sprites` keeps, without owning them, so they
 * are cleared before that list changes. `worldSpace` decides whether Emit or Draw applies the
 * object's matrix.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <bit>

#include "engine/core/clock.h"
#include "engine/core/hash.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

template <class T>
T Along(const std::vector<T>& values, float t, T otherwise) {
  if (values.size() < 2) return values.empty() ? otherwise : values[0];
  const float place = t * static_cast<float>(values.size() - 1);
  const size_t index = std::min(static_cast<size_t>(place), values.size() - 2);
  return Lerp(values[index], values[index + 1], place - static_cast<float>(index));
}

template <class Visit>
void ForEachSystem(SceneObject& root, Visit visit) {
  root.ForEachInTree([&](SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) visit(*system);
    }
  });
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Require("sprites", sprites);
  fields.Add("blend", blend);
  fields.Add("rate", rate);
  fields.Add("rateUnit", rateUnit);
  fields.Add("burst", burst);
  fields.Add("duration", duration);
  fields.Add("playOnEnable", playOnEnable);
  fields.Add("worldSpace", worldSpace);
  fields.Add("unscaledTime", unscaledTime);
  fields.Add("maxParticles", maxParticles);
  fields.Add("area", area);
  fields.Add("lifetime", lifetime);
  fields.Add("speed", speed);
  fields.Add("direction", direction);
  fields.Add("size", size);
  fields.Add("angle", angle);
  fields.Add("spin", spin);
  fields.Add("faceMotion", faceMotion);
  fields.Add("acceleration", acceleration);
  fields.Add("drag", drag);
  fields.Add("sizeOverLife", sizeOverLife);
  fields.Add("colorOverLife", colorOverLife);
  fields.Add("colors", colors);
  fields.Add("startColor", startColor);
  fields.Operation("Play", this, &ParticleSystem::Play);
  fields.Operation("Stop", this, &ParticleSystem::Stop);
}

void ParticleSystem::Validate(ContentCheck& check) {
  // Emit picks from this list and Draw dereferences the pick, so neither an empty list nor a null
  // entry may pass.
  if (sprites.empty() || std::ranges::count(sprites, nullptr) > 0) check.Fail("sprites", "needs one or more sprites");
  if (std::min(lifetime.x, lifetime.y) <= 0) check.Fail("lifetime", "must be above 0");
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  particles.reserve(maxParticles);
  // Name and x go into the seed so that systems enabled in the same frame do not all throw the
  // same pattern.
  random.Seed(Time().FrameCount() + Hash(Object().name) + std::bit_cast<std::uint32_t>(GetTransform().Position().x));
  if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  emitting = false;
  Clear();
}

void ParticleSystem::Play() {
  ForEachSystem(Object(), [](ParticleSystem& system) { system.Start(); });
}

void ParticleSystem::Stop() {
  ForEachSystem(Object(), [](ParticleSystem& system) { system.emitting = false; });
}

void ParticleSystem::Start() {
  emitting = IsRunning();
  // Zero also tells OnLateFrame that `lastPosition` is stale, so a jump between two plays counts
  // as no distance.
  playedFor = 0;
  // Owed, not thrown: the object is often moved into place after it has been started.
  owed = static_cast<float>(burst);
}

void ParticleSystem::SetSprite(Asset<Sprite> sprite) {
  Clear();
  sprites = {std::move(sprite)};
}

void ParticleSystem::Emit(int count) {
  const Affine frame = worldSpace ? GetTransform().DrawnMatrix() : Affine();
  // What goes over `maxParticles` is dropped, not postponed, since OnLateFrame takes the whole
  // count off the debt anyway.
  for (; count > 0 && ParticleCount() < maxParticles; --count) {
    const Vec2 place = area * Vec2{From({-0.5f, 0.5f}), From({-0.5f, 0.5f})};
    const Vec2 velocity = Vec2{From(speed), 0}.Rotated(From(direction));
    particles.push_back({frame.Point(place), frame.Direction(velocity), 0, From(lifetime), From(size), From(angle),
                         From(spin), colors.empty() ? startColor : startColor * random.Pick(colors),
                         random.Pick(sprites).get()});
  }
}

void ParticleSystem::OnLateFrame() {
  const float seconds = unscaledTime ? Time().UnscaledDeltaTime() : Time().DeltaTime();
  for (Particle& particle : particles) {
    particle.age += seconds;
    // Dividing keeps strong drag from turning the motion round: drag 2 over 0.5 s halves the
    // velocity.
    particle.velocity = (particle.velocity + acceleration * seconds) / (1 + drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  // Comes before emission, so that new particles can take the places of the dead in the same
  // frame.
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!emitting) return;
  const Vec2 position = GetTransform().DrawnPosition().XY();
  const float moved = playedFor > 0 ? (position - lastPosition).Length() : 0;
  lastPosition = position;
  // The fraction carries over: rate 50 over 0.03 s adds 1.5, so one is thrown and 0.5 waits for
  // the next frame.
  owed += From({rate, rate + rateSpread}) * (rateUnit == RateUnit::Time ? seconds : moved);
  Emit(static_cast<int>(owed));
  owed -= std::floor(owed);
  playedFor += seconds;
  if (duration > 0 && playedFor >= duration) emitting = false;
}

void ParticleSystem::Draw(Painter& painter) {
  const Affine frame = worldSpace ? Affine() : GetTransform().DrawnMatrix();
  const float depth = GetTransform().DrawnPosition().z;
  for (const Particle& particle : particles) {
    const float life = particle.age / particle.lifetime;
    // `size` is a width in world units: size 2 with a sprite 4 wide gives 0.5, used on both axes
    // to keep the proportions.
    const float scale = particle.size * Along(sizeOverLife, life, 1.0f) / particle.sprite->WorldRect().width;
    const float turn = particle.angle + (faceMotion ? particle.velocity.Angle() : 0);
    painter.Place(frame * Affine::From(particle.position, turn, {scale, scale}), depth);
    painter.Draw(*particle.sprite, Paint() * particle.color * Along(colorOverLife, life, Color()), blend);
  }
}

}  // namespace engine
