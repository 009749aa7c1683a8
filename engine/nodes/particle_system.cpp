// Particles. Each particle lives in the emitter's space; the texture is textureFileName next to the
// plist or the embedded textureImageData (base64 of a gzip-compressed image).
#include "engine/nodes/particle_system.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include <random>
#include "engine/base/log.h"
#include "engine/render/asset_io.h"
#include "engine/render/plist.h"

namespace engine {
namespace {

// Reads an emitter description from a plist, then spawns, moves and draws its particles.
// ParticleSystem::create parses the file into an EmitterConfig and finds a texture; update emits
// from that config, ages each particle and removes the dead, and draw queues one quad for each
// that is left. emit fixes the random values and the per-second rates at birth, so advance only
// has to add them up. A system that has finished stops its updates until resetSystem.
float num(const plist::Value& root, const char* key, float fallback = 0) {
  return static_cast<float>(root[key].asNumber(fallback));
}

Color4F color(const plist::Value& root, const char* prefix, float fallback) {
  // The four keys are the prefix plus a channel, such as startColorRed. One fallback serves all
  // channels: callers pass 1 for colours and 0 for variances.
  std::string p = prefix;
  return {num(root, (p + "Red").c_str(), fallback), num(root, (p + "Green").c_str(), fallback),
          num(root, (p + "Blue").c_str(), fallback), num(root, (p + "Alpha").c_str(), fallback)};
}

std::vector<uint8_t> base64(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : text) {
    int v = ch >= 'A' && ch <= 'Z'   ? ch - 'A'
            : ch >= 'a' && ch <= 'z' ? ch - 'a' + 26
            : ch >= '0' && ch <= '9' ? ch - '0' + 52
            : ch == '+'              ? 62
            : ch == '/'              ? 63
                                     : -1;
    if (v < 0) continue;  // padding and line breaks
    // Six bits come in per letter and a byte goes out once eight are waiting. For "TW", 19 and 22
    // make 1238 in 12 bits; shifting by 4 gives 77, and 4 bits wait for the next letter. Bits
    // already used drop off the top of acc.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return out;
}

// Inflates gzip or zlib data (zlib detects which); plain data comes back unchanged.
std::vector<uint8_t> inflate(const std::vector<uint8_t>& in) {
  if (in.size() < 2 || !((in[0] == 0x1f && in[1] == 0x8b) || in[0] == 0x78)) return in;
  z_stream z{};
  // 15 allows the largest window, and adding 32 turns on the header detection.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return {};
  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  z.next_in = const_cast<uint8_t*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK && out.size() < (64u << 20)) {  // a 64 MB cap keeps a bomb from eating memory
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = ::inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  }
  inflateEnd(&z);
  // Only a stream that reached its end counts. Damaged, cut-off or over-long data gives an empty
  // result, which loadTexture treats as no image.
  return rc == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

// Looks for a texture in order: the named file beside the plist, an embedded image already in the
// cache, then the embedded data itself. A named file that does not exist falls through to the
// embedded image. Returns nullptr after logging when none of them works.
Texture* loadTexture(const plist::Value& root, const std::string& file) {
  std::string name = root["textureFileName"].asString();
  if (!name.empty()) {
    std::string path = assets::directoryOf(file) + name;
    if (!assets::fullPath(path).empty()) return TextureCache::get().addImage(path);
  }
  const std::string& data = root["textureImageData"].asString();
  if (!data.empty()) {
    // The key is derived from the plist path, so a second system from the same file finds the
    // texture without decoding it again.
    std::string key = file + "#textureImageData";
    if (Texture* t = TextureCache::get().find(key)) return t;
    std::vector<uint8_t> bytes = inflate(base64(data));
    if (!bytes.empty()) return TextureCache::get().addImageData(key, bytes.data(), bytes.size());
  }
  logOnce(format("render: missing particle texture %s in %s", name.c_str(), file.c_str()));
  return nullptr;
}

// Particles draw from a generator of their own so that effects never shift the game's random draws.
float spread(float base, float var) {
  // One generator with a fixed seed serves all systems, so the sequence of draws is the same in
  // every run.
  static std::mt19937 generator(20240601u);
  // A variance of 0 uses up no random number; otherwise the result lies around base, so 10 with a
  // variance of 3 gives 7 to 13.
  if (var == 0) return base;
  return base + var * std::uniform_real_distribution<float>(-1.f, 1.f)(generator);
}

// A whole number of the file within lo..hi; clamped as a float first, since converting a value
// beyond int (or NaN) is undefined.
int wholeNumber(float v, int lo, int hi) {
  // Written as a negated test so that NaN, which fails every comparison, also ends up as lo.
  // Fractions are cut off: 3.9 becomes 3.
  if (!(v >= static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

}  // namespace

EmitterConfig readEmitterConfig(const plist::Value& r) {
  EmitterConfig c;
  // The upper limit bounds the memory reserved for one system, and the lower one keeps the reserve
  // in createWithConfig from seeing a negative count.
  c.maxParticles = wholeNumber(num(r, "maxParticles"), 0, 10000);
  // A missing duration becomes -1, and update treats any negative duration as endless.
  c.duration = num(r, "duration", -1);
  c.emitterType = wholeNumber(num(r, "emitterType"), INT_MIN, INT_MAX);
  c.lifespan = num(r, "particleLifespan", 1), c.lifespanVar = num(r, "particleLifespanVariance");
  c.angle = num(r, "angle"), c.angleVar = num(r, "angleVariance");
  c.speed = num(r, "speed"), c.speedVar = num(r, "speedVariance");
  c.gravity = {num(r, "gravityx"), num(r, "gravityy")};
  c.positionVar = {num(r, "sourcePositionVariancex"), num(r, "sourcePositionVariancey")};
  c.radialAccel = num(r, "radialAcceleration"), c.radialAccelVar = num(r, "radialAccelVariance");
  c.tangentialAccel = num(r, "tangentialAcceleration"),
  c.tangentialAccelVar = num(r, "tangentialAccelVariance");
  c.startColor = color(r, "startColor", 1), c.startColorVar = color(r, "startColorVariance", 0);
  c.finishColor = color(r, "finishColor", 1), c.finishColorVar = color(r, "finishColorVariance", 0);
  c.startSize = num(r, "startParticleSize"), c.startSizeVar = num(r, "startParticleSizeVariance");
  // A negative finish size, also used when the key is missing, tells emit to keep the start size
  // for the particle's whole life.
  c.finishSize = num(r, "finishParticleSize", -1), c.finishSizeVar = num(r, "finishParticleSizeVariance");
  c.startSpin = num(r, "rotationStart"), c.startSpinVar = num(r, "rotationStartVariance");
  c.endSpin = num(r, "rotationEnd"), c.endSpinVar = num(r, "rotationEndVariance");
  c.maxRadius = num(r, "maxRadius"), c.maxRadiusVar = num(r, "maxRadiusVariance");
  c.minRadius = num(r, "minRadius"), c.rotatePerSecond = num(r, "rotatePerSecond");
  c.rotatePerSecondVar = num(r, "rotatePerSecondVariance");
  // Additive blending needs a destination value of exactly 1; everything else, including a missing
  // key, draws with alpha.
  c.blend = num(r, "blendFuncDestination", 771) == 1 ? BlendMode::additive : BlendMode::alpha;
  if (c.lifespan <= 0 || !std::isfinite(c.lifespan)) c.lifespan = 1;
  // Spawning at this rate replaces particles about as fast as they die: 200 particles living 2
  // seconds need 100 per second. The check above keeps the divisor positive and finite.
  c.emissionRate = static_cast<float>(c.maxParticles) / c.lifespan;
  return c;
}

// Returns a system even when the file cannot be read or parsed: one without a texture that is
// already inactive. Callers can add it to the scene as usual, and the cause is logged.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  std::vector<uint8_t> bytes;
  plist::Value root;
  // This text is logged when reading fails, since the parser then does not run to set its own.
  std::string error = "missing";
  if (!assets::readBytes(plistFile, bytes) ||
      !plist::parse(std::string(bytes.begin(), bytes.end()), root, error)) {
    logOnce(format("render: bad particle file %s (%s)", plistFile.c_str(), error.c_str()));
    ParticleSystem* empty = createWithConfig({}, nullptr);
    empty->active_ = false;
    empty->file_ = plistFile;
    return empty;
  }
  ParticleSystem* system = createWithConfig(readEmitterConfig(root), loadTexture(root, plistFile));
  system->file_ = plistFile;
  return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const EmitterConfig& config, Texture* texture) {
  auto* system = createObject<ParticleSystem>();
  system->config_ = config;
  system->texture_ = texture;
  system->particles_.reserve(static_cast<size_t>(config.maxParticles));
  return system;
}

bool ParticleSystem::init() { return true; }

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Starts the effect again from nothing, also after it has finished. Updates were unscheduled at
// the end of the last run, so they are scheduled again here; outside a running scene, onEnter does
// that later.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = emitCounter_ = 0;
  if (!particles_.empty()) changedContent();
  particles_.clear();
  if (isRunning()) scheduleUpdate();
}

void ParticleSystem::emit() {
  const EmitterConfig& c = config_;
  Particle p{};
  // The minimum life keeps the divisions by p.life below from dividing by zero or a negative
  // number.
  p.life = std::max(0.001f, spread(c.lifespan, c.lifespanVar));
  p.pos = {spread(0, c.positionVar.x), spread(0, c.positionVar.y)};
  auto clamp01 = [](float v) { return std::clamp(v, 0.f, 1.f); };
  Color4F s{
      clamp01(spread(c.startColor.r, c.startColorVar.r)), clamp01(spread(c.startColor.g, c.startColorVar.g)),
      clamp01(spread(c.startColor.b, c.startColorVar.b)), clamp01(spread(c.startColor.a, c.startColorVar.a))};
  Color4F e{clamp01(spread(c.finishColor.r, c.finishColorVar.r)),
            clamp01(spread(c.finishColor.g, c.finishColorVar.g)),
            clamp01(spread(c.finishColor.b, c.finishColorVar.b)),
            clamp01(spread(c.finishColor.a, c.finishColorVar.a))};
  p.color = s;
  // Change per second, so that the finish colour is reached as life ends: alpha from 1 to 0 over 2
  // seconds gives -0.5.
  p.deltaColor = {(e.r - s.r) / p.life, (e.g - s.g) / p.life, (e.b - s.b) / p.life, (e.a - s.a) / p.life};
  p.size = std::max(0.f, spread(c.startSize, c.startSizeVar));
  float end = c.finishSize < 0 ? p.size : std::max(0.f, spread(c.finishSize, c.finishSizeVar));
  p.deltaSize = (end - p.size) / p.life;
  p.rotation = spread(c.startSpin, c.startSpinVar);
  p.deltaRotation = (spread(c.endSpin, c.endSpinVar) - p.rotation) / p.life;
  float a = spread(c.angle, c.angleVar) * static_cast<float>(M_PI) / 180;
  // Type 1 moves on a circle whose radius runs from the maximum to the minimum over the particle's
  // life. The other types fly freely and use speed and accelerations instead; advance makes the
  // same split, so the two must stay in step.
  if (c.emitterType == 1) {
    p.radius = spread(c.maxRadius, c.maxRadiusVar);
    p.deltaRadius = (c.minRadius - p.radius) / p.life;
    p.angle = a;
    // The stored value is in radians per second, ready for the sine and cosine in advance.
    p.degreesPerSecond = spread(c.rotatePerSecond, c.rotatePerSecondVar) * static_cast<float>(M_PI) / 180;
  } else {
    float speed = spread(c.speed, c.speedVar);
    p.dir = {std::cos(a) * speed, std::sin(a) * speed};
    p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  if (config_.emitterType == 1) {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // Position is computed afresh from angle and radius, so the start offset drawn in emit does
    // not carry over. Angle 0 lies to the left of the emitter because of the minus signs.
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  } else {
    float len = p.pos.length();
    // A particle exactly on the emitter has no outward direction; the zero vector avoids dividing
    // by 0 and leaves only gravity acting.
    Vec2 radial = len > 0 ? p.pos / len : Vec2{};
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
    // Velocity changes first and the new velocity moves the particle. From rest, with gravity of
    // -100 and a step of 0.1, the speed becomes -10 and the particle moves by -1.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
  }
  p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
             p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
  p.size = std::max(0.f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
  const bool hadParticles = !particles_.empty();
  if (active_ && config_.emissionRate > 0) {
    // Seconds between two particles. The remainder in emitCounter_ carries over: at 0.01 per
    // particle, a step of 0.035 emits three and keeps about 0.005.
    float rate = 1 / config_.emissionRate;
    emitCounter_ += dt;
    while (emitCounter_ > rate && static_cast<int>(particles_.size()) < config_.maxParticles) {
      emit();
      emitCounter_ -= rate;
    }
    // Drops the time owed while the system is full; otherwise a burst would follow as soon as
    // particles died.
    if (static_cast<int>(particles_.size()) >= config_.maxParticles) emitCounter_ = 0;
  }
  elapsed_ += dt;
  if (active_ && config_.duration >= 0 && elapsed_ > config_.duration) active_ = false;
  if (!active_ && config_.maxParticles <= 0) active_ = false;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      // The last particle fills the gap, which avoids shifting the rest. The index stays put
      // because the moved particle has not been aged in this pass yet. Drawing order therefore
      // changes when particles die.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    advance(p, dt);
    ++i;
  }
  // hadParticles covers the step in which the last particle dies, when the old picture still has
  // to be replaced by nothing.
  if (hadParticles || !particles_.empty()) changedContent();
  if (!active_ && particles_.empty()) {
    // Nothing moves until a reset: the frame loop need not wake for this system meanwhile.
    unscheduleUpdate();
    // This comes last because removal may release the final reference to this system; no member is
    // used after it.
    if (autoRemove_ && getParent()) removeFromParent();
  }
}

// Covers the node's own box plus every live particle, so it changes as they move.
Rect ParticleSystem::getOwnDrawBounds() const {
  Rect r = Node::getOwnDrawBounds();
  float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  for (const Particle& p : particles_) {
    float reach = p.size * 0.7072f;  // half the diagonal of the particle's square, turned any way
    x0 = std::min(x0, p.pos.x - reach), y0 = std::min(y0, p.pos.y - reach);
    x1 = std::max(x1, p.pos.x + reach), y1 = std::max(y1, p.pos.y + reach);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_ || particles_.empty()) return;
  for (const Particle& p : particles_) {
    // The minus sign makes positive rotation turn clockwise with y pointing up: at 90 degrees, the
    // lower left corner moves to the upper left.
    float h = p.size / 2, rad = -p.rotation * static_cast<float>(M_PI) / 180;
    float cr = std::cos(rad) * h, sr = std::sin(rad) * h;
    const Vec2 corners[4] = {
        {-cr + sr, -sr - cr}, {cr + sr, sr - cr}, {-cr - sr, -sr + cr}, {cr - sr, sr + cr}};
    // v is 1 at the lower corners, since the texture's rows run from the top down.
    static const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex quad[4];
    // Summing the colour rates in small steps can drift slightly past 0 or 1, and a value out of
    // range must not reach the byte conversion.
    Color3B rgb{static_cast<uint8_t>(std::clamp(p.color.r, 0.f, 1.f) * state.color.r),
                static_cast<uint8_t>(std::clamp(p.color.g, 0.f, 1.f) * state.color.g),
                static_cast<uint8_t>(std::clamp(p.color.b, 0.f, 1.f) * state.color.b)};
    for (int i = 0; i < 4; ++i) {
      premultiply(quad[i], rgb, std::clamp(p.color.a, 0.f, 1.f) * state.opacity);
      // Positions are relative to the emitter, so moving the node carries along the particles
      // already in flight.
      Vec2 w = state.transform.apply(p.pos + corners[i]);
      quad[i].x = w.x, quad[i].y = w.y, quad[i].u = uv[i].x, quad[i].v = uv[i].y;
    }
    renderer.addQuad(texture_.get(), config_.blend, quad);
  }
}

void ParticleSystem::describe(NodeInfo& info) const {
  if (!file_.empty()) info.frame = file_;
}

}  // namespace engine
