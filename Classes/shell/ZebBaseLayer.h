// The common base of every full-screen layer: a colour layer over the visible screen, the area and
// the layout rectangle screens arrange their content in, and a touch handler that swallows every touch.
#pragma once

#include <functional>

#include "engine/input/keyboard.h"
#include "engine/nodes/color_layer.h"
#include "engine/platform/view.h"
#include "engine/scene/relayout.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class ZebBaseLayer : public engine::ColorLayer, public engine::Relayoutable {
 public:
  // The name of a popup's close button (addCloseButton).
  static constexpr const char* kCloseName = "closeButton";
  // Where subclasses place their content, in the layer's coordinates: the visible area less the
  // safe-area insets, or on frames wider than 3:4 a centred 3:4 column of that height. Backgrounds
  // still cover the whole layer.
  engine::Rect layoutArea;
  // The rectangle inside layoutArea whose width is the screens' unit of length; set by init(color)
  // and again by relayout().
  engine::Rect layoutRect;

  using engine::ColorLayer::init;
  // Covers the visible size with color and computes layoutRect; false when the layer cannot initialise.
  virtual bool init(const engine::Color4B& color);
  // Called when a touch ends outside the content rectangle centred in the visible size.
  virtual void clicked() {}
  // Registers the swallowing touch listener; claimOutside claims touches outside the visible area too.
  void addTouchHandler(bool claimOutside);
  // Registers a modal key listener: handler hears every key first (true when it used it), and no
  // key, text or wheel turn reaches what lies behind the layer.
  void addModalKeys(std::function<bool(const engine::KeyEvent&)> handler);

  // Lays the layer out again for the visible size now in the view: its layout area and rectangle,
  // its background, and every child it places itself. Nothing is replayed: no sound, no particles,
  // no new timer, no step of a flow, no reward. The base recomputes layoutArea and layoutRect and
  // resizes the layer to the visible size.
  void relayout() override;

  // A new scene holding layer; when layer is nullptr (it could not initialise) the scene is empty
  // and "<what> could not be built" is logged.
  static engine::Scene* sceneWith(ZebBaseLayer* layer, const char* what);

  // The layout area for a visible size and safe-area insets (design units): the safe part of it, or
  // a centred 3:4 column of that when it is wider.
  static engine::Rect computeLayoutArea(const engine::Size& visible, const engine::Insets& insets = {});
  // The layout rectangle for a visible size: inside the layout area, a centred column of at least
  // 1:1.6 over the area's full height.
  static engine::Rect computeLayoutRect(const engine::Size& visible, const engine::Insets& insets = {});
  // The view's safe-area insets now, in design units (none without a view).
  static engine::Insets safeAreaInsets();

 protected:
  // The close button of a popup: in its top right corner, a tenth of its width, named closeButton;
  // onClose runs when it is released.
  static void addCloseButton(engine::Sprite* popup, std::function<void()> onClose);
};
