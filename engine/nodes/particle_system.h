// Particle emitters read from the common property-list format: gravity (emitterType 0) or radius
// (emitterType 1) emitters with start/finish colours, sizes and spins, drawn as textured quads.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

namespace plist {
struct Value;
}

// The emitter's settings as the plist gives them (angles in degrees, sizes in design units).
struct EmitterConfig {
  int maxParticles = 0;
  float duration = -1;  // -1 runs forever
  int emitterType = 0;  // 0 gravity, 1 radius
  float lifespan = 1, lifespanVar = 0;
  float angle = 0, angleVar = 0;
  float speed = 0, speedVar = 0;
  Vec2 gravity, positionVar;
  float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, finishColor, finishColorVar{0, 0, 0, 0};
  float startSize = 0, startSizeVar = 0, finishSize = -1, finishSizeVar = 0;  // -1: keep the start size
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
  BlendMode blend = BlendMode::alpha;
  float emissionRate = 0;  // particles per second: maxParticles / lifespan
};

// Reads the emitter keys of a parsed plist.
EmitterConfig readEmitterConfig(const plist::Value& root);

class ParticleSystem : public Node {
 public:
  // An emitter from a plist on the search paths; an unusable file gives a system that emits
  // nothing and is finished at once (logged once).
  static ParticleSystem* create(const std::string& plistFile);
  // An emitter from settings and a texture (nullptr draws nothing).
  static ParticleSystem* createWithConfig(const EmitterConfig& config, Texture* texture);
  bool init() override;

  // Removes the system from its parent once it has stopped and its last particle died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void stopSystem() { active_ = false; }
  void resetSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  const EmitterConfig& getConfig() const { return config_; }
  Texture* getTexture() const { return texture_.get(); }

  void update(float dt) override;
  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;
  void describe(NodeInfo& info) const override;

 protected:
  Rect getOwnDrawBounds() const override;

 private:
  struct Particle {
    Vec2 pos, dir;
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, deltaRadius;  // radius mode
    Color4F color, deltaColor;
    float size, deltaSize, rotation, deltaRotation, life;
  };
  void emit();
  void advance(Particle& p, float dt) const;

  EmitterConfig config_;
  RefPtr<Texture> texture_;
  std::string file_;
  std::vector<Particle> particles_;
  float elapsed_ = 0, emitCounter_ = 0;
  bool active_ = true, autoRemove_ = false;
};

}  // namespace engine
