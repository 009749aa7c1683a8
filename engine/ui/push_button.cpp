// Push buttons. The touch listener swallows what it claims, so a button hides its touches from
// the layers below it, and a touch is claimed only by an enabled button under the finger.
#include "engine/ui/push_button.h"

#include <algorithm>
#include <climits>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/platform/view.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {
namespace {

// Shows a button as one image and an optional title inside content_, and turns touches into
// callback events. The touch handlers update pressed_, let showState() choose the image and zoom
// from the flags, and then call fire(). Zoom scales content_ and not the button, so the rectangle
// that hit() tests first does not grow with a press. init() has to run before images or a title
// are set, since it makes the nodes they go into.
bool isTrueTypeFile(const std::string& name) {
  auto ends = [&](const char* s) {
    std::string e = s;
    // The length test comes first because the subtraction is unsigned: for "a.c" against ".ttf", 3
    // - 4 would wrap to a huge position and compare() would throw.
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
  };
  return ends(".ttf") || ends(".TTF") || ends(".otf");
}

}  // namespace

bool insideClippingAncestors(const Node* node, Vec2 world) {
  // The walk starts at the parent, so node's own rectangle is not tested. With nested scroll
  // views, one miss is enough to fail.
  for (const Node* n = node->getParent(); n; n = n->getParent()) {
    auto* scroll = dynamic_cast<const ScrollView*>(n);
    if (!scroll) continue;
    Vec2 local = scroll->convertToNodeSpace(world);
    const Size& s = scroll->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
  }
  return true;
}

PushButton* PushButton::create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled, ImageSource source) {
  auto* button = createObject<PushButton>();
  button->loadTextures(normal, pressed, disabled, source);
  return button;
}

bool PushButton::init() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  content_ = Node::create();
  content_->setAnchorPoint({0.5f, 0.5f});
  // Colour cascades through both the button and content_, so a tint on the button reaches the
  // image and title.
  content_->setCascadeColorEnabled(true);
  addChild(content_, INT_MIN);  // below every child the game adds to the button
  image_ = Sprite::create();
  image_->setAnchorPoint({0, 0});
  // Below the title, which getTitleLabel() adds at 1.
  content_->addChild(image_, -1);
  listener_ = TouchListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t) { return onBegan(t); };
  listener_->onTouchMoved = [this](Touch* t) { onMoved(t); };
  listener_->onTouchEnded = [this](Touch* t) { onEnded(t, false); };
  listener_->onTouchCancelled = [this](Touch* t) { onEnded(t, true); };
  Engine::get().getTouchDispatcher().addListener(listener_, this);
  return true;
}

PushButton::~PushButton() = default;

void PushButton::loadTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, ImageSource source) {
  normal_ = normal, pressed_image_ = pressed, disabled_image_ = disabled, source_ = source;
  // The image has to be up before its size can be read.
  showState();
  setContentSize(image_->getContentSize());
}

void PushButton::showState() {
  // Disabled wins over pressed, and a state without an image of its own falls through to the next
  // choice.
  const std::string& want = !enabled_ && !disabled_image_.empty() ? disabled_image_
                            : pressed_ && !pressed_image_.empty() ? pressed_image_
                                                                  : normal_;
  // This happens just when normal_ is empty, since the other two names are chosen only if they are
  // not.
  if (want.empty()) {
    image_->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
  } else if (want != image_->getSource()) {
    if (source_ == ImageSource::frame) {
      image_->setSpriteFrame(want);
    } else {
      image_->setTexture(want);
    }
  }
  // With the default scale of 0.1, a pressed button draws its content at 1.1.
  float zoom = pressed_ && zoomOnPress_ ? 1 + zoomScale_ : 1;
  content_->setScale(zoom);
}

void PushButton::setContentSize(const Size& size) {
  // Compared before the base class overwrites the old size.
  bool changed = size != getContentSize();
  Node::setContentSize(size);
  // content_ is null until init() has made it.
  if (!content_) return;
  // The title is recentred only on a real change, so a position the caller gave it survives
  // setting the same size again.
  if (title_ && changed) title_->setPosition(size.width / 2, size.height / 2);
  content_->setContentSize(size);
  // content_ is anchored at its middle and placed at the button's middle, so the zoom spreads
  // evenly to all sides. A 100 by 40 button puts it at (50, 20).
  content_->setPosition(size.width / 2, size.height / 2);
}

Label* PushButton::getTitleLabel() {
  if (!title_) {
    title_ = Label::create();
    title_->setAlignment(TextHAlignment::center, TextVAlignment::center);
    title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    content_->addChild(title_, 1);
    // This calls back into getTitleLabel(), which is harmless only because title_ is already set
    // and is returned at once.
    setTitleFontName(titleFont_);
  }
  return title_;
}

void PushButton::setTitleText(const std::string& text) { getTitleLabel()->setString(text); }

std::string PushButton::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void PushButton::setTitleFontName(const std::string& font) {
  titleFont_ = font;
  Label* label = getTitleLabel();
  if (isTrueTypeFile(font)) {
    label->setTTFFont(font, titleSize_);
  } else {
    label->setSystemFont(font, titleSize_);
  }
}

void PushButton::setTitleFontSize(float size) {
  // Stored first, because the next call may create the label, whose font is then set with
  // titleSize_.
  titleSize_ = size;
  getTitleLabel()->setFontSize(size);
}

void PushButton::setTitleColor(const Color3B& color) {
  titleColor_ = color;
  getTitleLabel()->setTextColor({color.r, color.g, color.b, 255});
}

void PushButton::setEnabled(bool on) {
  enabled_ = on;
  // Disabling during a touch drops the pressed look; the touch goes on to report its phases and
  // ends as canceled.
  if (!on) pressed_ = false;
  showState();
}

void PushButton::setHighlighted(bool on) {
  // A disabled button cannot be highlighted.
  pressed_ = on && enabled_;
  showState();
}

namespace {

// One setting shared by all buttons; 0 turns the enlarged target off.
float minimumTarget = 0;

}  // namespace

void setMinimumTouchTarget(float pixels) { minimumTarget = std::max(0.f, pixels); }

float getMinimumTouchTarget() { return minimumTarget; }

bool PushButton::hit(Vec2 world) const {
  // Tested first, so the enlarged target below cannot reach past the edge of a scroll view either.
  if (!insideClippingAncestors(this, world)) return false;
  Vec2 p = convertToNodeSpace(world);
  const Size& s = getContentSize();
  if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) return true;
  const View* view = Engine::get().getView();
  if (minimumTarget <= 0 || !view) return false;
  // A button drawn smaller than a finger still answers within the minimum square around it.
  const float side = minimumTarget / view->getScaleX();
  Rect box = getWorldBoundingBox();
  // Each side grows by half of what is lacking, and a side already long enough stays. With a
  // minimum of 48 and a view scale of 2, side is 24; a box of 10 by 30 grows by 7 left and right
  // and by 0 in height, giving 24 by 30.
  const float growX = std::max(0.f, side - box.size.width) / 2,
              growY = std::max(0.f, side - box.size.height) / 2;
  Rect target{box.origin.x - growX, box.origin.y - growY, box.size.width + 2 * growX,
              box.size.height + 2 * growY};
  return target.containsPoint(world);
}

void PushButton::fire(TouchEventType type) {
  RefPtr<PushButton> keep(this);  // the callback may remove the button
  if (callback_) callback_(this, type);
}

bool PushButton::onBegan(Touch* touch) {
  if (!enabled_ || !hit(touch->getLocation())) return false;
  pressed_ = true;
  showState();
  fire(TouchEventType::began);
  return true;
}

void PushButton::onMoved(Touch* touch) {
  // The press follows the finger: sliding off releases the look and sliding back restores it,
  // while moved is reported in both cases.
  pressed_ = enabled_ && hit(touch->getLocation());
  showState();
  fire(TouchEventType::moved);
}

void PushButton::onEnded(Touch* touch, bool cancelled) {
  bool inside = !cancelled && enabled_ && hit(touch->getLocation());
  pressed_ = false;
  showState();
  // Kept last, since the callback may have removed the button and fire() gives up its reference on
  // return.
  fire(inside ? TouchEventType::ended : TouchEventType::canceled);
}

void PushButton::describe(NodeInfo& info) const {
  if (title_) info.text = title_->getString();
  if (!normal_.empty()) info.frame = normal_;
  if (title_) info.font = titleFont_;
  info.enabled = enabled_;
}

}  // namespace engine::ui
