// The push button: normal, pressed and disabled images, an optional title, zoom on press and the
// four touch phases reported with the button as sender.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace engine {
class TouchListener;
class Touch;
}  // namespace engine

namespace engine::ui {

// The phases a button reports: ended is a release inside the button; a release outside, or a
// touch taken away, is canceled.
enum class TouchEventType { began, moved, ended, canceled };
// Where button images come from: frames of the loaded atlases, or image files.
enum class ImageSource { frame, file };

// True when a world point lies inside every clipping widget (scroll view) above node.
bool insideClippingAncestors(const Node* node, Vec2 world);
// The smallest square, in frame pixels, that every button answers touches in, centred on the
// button (0, the default: each button's own size). A phone's page asks for a finger's width.
void setMinimumTouchTarget(float pixels);
float getMinimumTouchTarget();

class PushButton : public Node {
 public:
  using TouchCallback = std::function<void(Object* sender, TouchEventType type)>;

  // A button of three images; an empty name falls back to the normal image.
  static PushButton* create(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", ImageSource source = ImageSource::frame);
  bool init() override;
  ~PushButton() override;

  // Replaces the images; the content size becomes the normal image's size.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    ImageSource source = ImageSource::frame);
  const std::string& getNormalImage() const { return normal_; }

  // The title. A font name ending in ".ttf" (or ".otf") is a TrueType file; any other is the system font.
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& font);
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleSize_; }
  void setTitleColor(const Color3B& color);
  // The title label (created on first use), centred on the button.
  Label* getTitleLabel();

  // Zoom on press: while pressed the image and title grow by the zoom scale (0.1 by default).
  void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
  bool isPressedActionEnabled() const { return zoomOnPress_; }
  void setZoomScale(float scale) { zoomScale_ = scale; }
  // A disabled button shows its disabled image and ignores touches.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  // Shows the pressed look without a touch (sandbox scenes and tests use it).
  void setHighlighted(bool on);
  bool isHighlighted() const { return pressed_; }
  void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

  void setContentSize(const Size& size) override;
  void describe(NodeInfo& info) const override;

 private:
  bool onBegan(Touch* touch);
  void onMoved(Touch* touch);
  void onEnded(Touch* touch, bool cancelled);
  bool hit(Vec2 world) const;
  void showState();
  void fire(TouchEventType type);

  Node* content_ = nullptr;  // image and title; scaled as a whole on press
  Sprite* image_ = nullptr;
  Label* title_ = nullptr;
  std::string normal_, pressed_image_, disabled_image_;
  ImageSource source_ = ImageSource::frame;
  std::string titleFont_;
  float titleSize_ = 14;
  Color3B titleColor_;
  float zoomScale_ = 0.1f;
  bool zoomOnPress_ = false, enabled_ = true, pressed_ = false;
  TouchCallback callback_;
  TouchListener* listener_ = nullptr;
};

}  // namespace engine::ui
