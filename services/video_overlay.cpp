// The video screen of the stand-in ad networks. A ticker node that belongs to no scene drives it
// from the scheduler, so the video keeps playing when the scene under it is replaced.
#include "services/video_overlay.h"

#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/scene/relayout.h"
#include "engine/scene/scene.h"

namespace services {

// The video screen's node: the walk after a frame change finds it on the running scene.
class VideoLayer : public engine::ColorLayer, public engine::Relayoutable {
 public:
  // The background has alpha 255, so the game does not show through around the picture.
  static VideoLayer* create(engine::Size size) {
    auto* layer = engine::createObject<VideoLayer>();
    if (layer) layer->initWithColor({14, 16, 24, 255}, size.width, size.height);
    return layer;
  }
  void relayout() override { VideoOverlay::get().relayout(); }
};

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;

constexpr const char* kFont = "DejaVu Sans";
constexpr Color4F kBar{0.25f, 0.27f, 0.33f, 1}, kFill{0.98f, 0.78f, 0.22f, 1};

// The anchor is the middle of the label, so `at` is the centre of the text. Child order 2 puts the
// text over the badge, ring and progress bar, which are added at 1.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, Vec2 at, Color4B color,
                        const std::string& name = "") {
  engine::Label* label = engine::Label::createWithSystemFont(text, kFont, size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  label->setTextColor(color);
  label->setName(name);
  parent->addChild(label, 2);
  return label;
}

}  // namespace

VideoOverlay& VideoOverlay::get() {
  static VideoOverlay* overlay = new VideoOverlay();  // nodes may outlive static teardown
  return *overlay;
}

bool VideoOverlay::start(const std::string& name, float seconds, std::function<void()> onEnd) {
  // Tested before any field changes, so a refused start leaves the playing video, its name and its
  // onEnd as they were.
  if (showing_) {
    engine::log("ads: %s cannot play while %s plays", name.c_str(), name_.c_str());
    return false;
  }
  name_ = name;
  length_ = seconds;
  elapsed_ = 0;
  onEnd_ = std::move(onEnd);
  showing_ = true;
  // The fields above must be set first: build() ends in tick(0), which returns at once unless
  // showing_ is true and draws from length_ and elapsed_.
  build();
  keepOnTop();
  // Created on the first start and kept by stop(), so later videos are scheduled and unscheduled
  // under the same node.
  if (!ticker_) ticker_ = engine::Node::create();
  engine::Engine::get().getScheduler().schedule(
      ticker_.get(), "video", [this](float dt) { tick(dt); }, 0, -1, 0, false);
  return true;
}

// Can be called with nothing on screen, as the ticker and root are tested first. The raw pointers
// refer to nodes under root_, so they are cleared together with it.
void VideoOverlay::stop() {
  if (ticker_) engine::Engine::get().getScheduler().unschedule(ticker_.get(), "video");
  if (root_) root_->removeFromParent();
  root_.reset();
  picture_ = progress_ = nullptr;
  countdown_ = caption_ = nullptr;
  onEnd_ = nullptr;
  name_.clear();
  showing_ = false;
}

int VideoOverlay::secondsLeft() const {
  // Rounding up makes a 6 s video count from 6 and reach 0 only at its end. The small subtraction
  // absorbs float error: with 4.00001 s left the countdown shows 4, not 5.
  return showing_ ? std::max(0, static_cast<int>(std::ceil(length_ - elapsed_ - 1e-4f))) : 0;
}

void VideoOverlay::build() {
  engine::Engine& e = engine::Engine::get();
  auto* layer = VideoLayer::create(e.getVisibleSize());
  layer->setName("adVideo");
  layer->setPosition(e.getVisibleOrigin());
  root_ = layer;
  // Both listeners are attached to the layer itself and not to its contents, so relayout() can
  // replace the children without registering them again.
  auto* touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [](engine::Touch*) { return true; };
  e.getTouchDispatcher().addListener(touches, layer);
  auto* keys = engine::KeyListener::create();
  keys->setModal(true);
  e.getKeyDispatcher().addListener(keys, layer);
  addContent();
  // A step of zero puts the layer on the running scene and draws the first frame, without waiting
  // for the scheduler.
  tick(0);
}

void VideoOverlay::relayout() {
  if (!root_) return;
  engine::Engine& e = engine::Engine::get();
  root_->setContentSize(e.getVisibleSize());
  root_->setPosition(e.getVisibleOrigin());
  // From here until addContent() returns, picture_, progress_ and the label pointers refer to
  // removed nodes, so redraw() has to come last. The new size must already be set, because
  // addContent() reads it from root_. elapsed_ is left alone, which lets the video go on where it
  // was.
  root_->removeAllChildren();
  addContent();
  redraw();
}

void VideoOverlay::addContent() {
  engine::Size size = root_->getContentSize();
  // u is the unit for text, badge and ring, so a wide view does not inflate them: 720 x 1280 gives
  // 720, while 1600 x 900 gives 562.5.
  float w = size.width, h = size.height, u = std::min(w, h / 1.6f);
  engine::Node* layer = root_.get();

  // The picture: a framed area where soft shapes drift, clipped to the frame.
  auto* frame = engine::DrawNode::create();
  frame->drawSolidRect({0, 0.3f * h}, {w, 0.72f * h}, {0, 0, 0, 1});
  auto* clip = engine::ClippingNode::create(frame);
  picture_ = engine::DrawNode::create();
  clip->addChild(picture_);
  layer->addChild(clip, 1);

  addLabel(layer, "Sponsored video", 0.06f * u, {0.5f * w, 0.8f * h}, {255, 255, 255, 255});
  caption_ = addLabel(layer, name_, 0.035f * u, {0.5f * w, 0.255f * h}, {150, 156, 172, 255}, "adName");

  auto* badge = engine::DrawNode::create();
  badge->drawSolidRect({0.05f * w, h - 0.1f * u}, {0.05f * w + 0.12f * u, h - 0.04f * u}, kFill);
  layer->addChild(badge, 1);
  addLabel(layer, "Ad", 0.04f * u, {0.05f * w + 0.06f * u, h - 0.07f * u}, {20, 20, 20, 255});

  // The ring is a light disc with a smaller dark one on top, which leaves a rim of 0.008 u.
  auto* ring = engine::DrawNode::create();
  ring->drawSolidCircle({w - 0.1f * u, h - 0.1f * u}, 0.065f * u, 0, 60, {1, 1, 1, 0.9f});
  ring->drawSolidCircle({w - 0.1f * u, h - 0.1f * u}, 0.057f * u, 0, 60, {0.08f, 0.09f, 0.13f, 1});
  layer->addChild(ring, 1);
  countdown_ =
      addLabel(layer, "", 0.055f * u, {w - 0.1f * u, h - 0.1f * u}, {255, 255, 255, 255}, "adCountdown");

  progress_ = engine::DrawNode::create();
  layer->addChild(progress_, 1);
}

void VideoOverlay::redraw() {
  drawPicture();
  drawProgress();
  countdown_->setString(std::to_string(secondsLeft()));
}

void VideoOverlay::tick(float dt) {
  if (!showing_ || !root_) return;
  const float before = elapsed_;
  // Clamping to the length keeps the progress ratio at 1 or below: 5.99 s plus a 0.05 s step gives
  // 6, not 6.04.
  elapsed_ = std::min(length_, elapsed_ + dt);
  keepOnTop();
  // A video waiting at its last frame shows the same picture: drawing it again would redraw the
  // screen for nothing.
  if (elapsed_ != before || dt == 0) redraw();
  if (elapsed_ < length_ || !onEnd_) return;  // without onEnd the video waits at its last frame
  // stop() clears onEnd_, so the callback is moved out first. It runs after stop() so that it
  // finds the overlay free and may start another video.
  std::function<void()> done = std::move(onEnd_);
  stop();
  done();
}

// A scene change or a newer overlay of the game must not cover the video.
void VideoOverlay::keepOnTop() {
  engine::Scene* scene = engine::Engine::get().getRunningScene();
  if (!scene) return;
  const auto& kids = scene->getChildren();
  // The last child is drawn on top. When the layer is already there, the scene's child list is
  // left untouched on this tick.
  if (root_->getParent() == scene && !kids.empty() && kids.back() == root_.get()) return;
  // root_ holds a reference, so the layer survives while it has no parent.
  root_->removeFromParent(false);
  scene->addChild(root_.get(), INT_MAX);
}

void VideoOverlay::drawPicture() {
  engine::Size size = root_->getContentSize();
  float w = size.width, h = size.height, t = elapsed_;
  picture_->clear();
  picture_->drawSolidRect({0, 0.3f * h}, {w, 0.72f * h}, {0.1f, 0.16f, 0.3f, 1});
  const Color4F colors[] = {
      {0.93f, 0.36f, 0.42f, 0.85f}, {0.3f, 0.75f, 0.62f, 0.85f}, {0.98f, 0.78f, 0.22f, 0.85f}};
  for (int i = 0; i < 3; ++i) {
    // The positions depend only on elapsed_, so a relayout in mid-video draws the same moment
    // again. The shapes turn at 0.6, 0.85 and 1.1 radians per second and start 2.1 radians apart.
    float phase = t * (0.6f + 0.25f * i) + 2.1f * i;
    Vec2 c{0.5f * w + 0.32f * w * std::cos(phase), 0.51f * h + 0.14f * h * std::sin(1.3f * phase)};
    picture_->drawSolidCircle(c, (0.16f + 0.04f * i) * w, 0, 60, colors[i]);
  }
}

void VideoOverlay::drawProgress() {
  engine::Size size = root_->getContentSize();
  float w = size.width, h = size.height;
  // A video of zero length counts as finished, which avoids dividing by zero. At 3 s of 6 the
  // ratio is 0.5 and the fill ends at 0.1 w + 0.4 w, the middle of the screen.
  float done = length_ > 0 ? elapsed_ / length_ : 1;
  progress_->clear();
  progress_->drawSolidRect({0.1f * w, 0.2f * h}, {0.9f * w, 0.2f * h + 8}, kBar);
  progress_->drawSolidRect({0.1f * w, 0.2f * h}, {0.1f * w + 0.8f * w * done, 0.2f * h + 8}, kFill);
}

}  // namespace services
