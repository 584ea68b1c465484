#pragma once

#include "engine/core/random.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {

/// Throws short-lived sprites. A field that is a pair is a range to draw from, and one number serves for both ends.
class ParticleSystem : public Renderer {
 public:
  enum class RateUnit { Time, Distance };
  friend constexpr std::string_view EnumNames(RateUnit) { return "time distance"; }

  void Describe(Fields& fields) override;
  void Validate(ContentCheck& check) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  void Draw(Painter& painter) override;

  /// Starts over, with the burst; so do the systems below it.
  void Play();
  /// Stops emitting, here and below. What is in the air lives on.
  void Stop();
  void Emit(int count);
  void Clear() { particles.clear(); }
  /// Also clears what is in the air.
  void SetSprite(Asset<Sprite> sprite);
  void SetLifetime(float seconds) { lifetime = {seconds, seconds}; }
  bool IsEmitting() const { return emitting; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  Color startColor;
  /// Particles per second, or per unit that it moves, while it plays; and up to `rateSpread` more.
  float rate = 0;
  float rateSpread = 0;
  RateUnit rateUnit = RateUnit::Time;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size, angle, spin;
    Color color;
    const Sprite* sprite;
  };

  void Start();
  float From(Vec2 range) { return random.Range(range.x, range.y); }

  std::vector<Asset<Sprite>> sprites;
  Blend blend = Blend::Normal;
  int burst = 0;
  /// Seconds of emission; 0 is for ever.
  float duration = 0;
  bool playOnEnable = true;
  /// Particles stay where they were thrown instead of moving with the object.
  bool worldSpace = true;
  bool unscaledTime = false;
  int maxParticles = 200;
  /// The box that they start in.
  Vec2 area;
  Vec2 lifetime{1, 1};
  Vec2 speed;
  Vec2 direction{0, 360};
  /// The width of a particle.
  Vec2 size{1, 1};
  Vec2 angle;
  Vec2 spin;
  bool faceMotion = false;
  Vec2 acceleration;
  float drag = 0;
  /// Factors, evenly spaced over a particle's life.
  std::vector<float> sizeOverLife;
  std::vector<Color> colorOverLife;
  /// Each particle takes one of these, times `startColor`.
  std::vector<Color> colors;

  std::vector<Particle> particles;
  // Its own, so that effects never change what the game draws.
  RandomGenerator random{0};
  Vec2 lastPosition;
  float playedFor = 0;
  float owed = 0;
  bool emitting = false;
};

}  // namespace engine
