// Small building blocks of the game screen: image buttons, scaling to a size and button titles.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/push_button.h"

namespace widgets {

// A button showing one sprite frame in all three states, zooming on press when asked.
engine::ui::PushButton* imageButton(const std::string& frame, bool zoomOnPress);
// Scales node evenly so that its unscaled width (height) becomes the given size; an empty node
// (its image missing) keeps scale 1.
void scaleToWidth(engine::Node* node, float width);
void scaleToHeight(engine::Node* node, float height);
// A localized title in the main font, centred, wrapped to the button and set just below its image.
void addTitleBelow(engine::ui::PushButton* button, const std::string& key);
// Runs action when a touch on the button ends inside it; other phases do nothing.
void onTouchEnded(engine::ui::PushButton* button, std::function<void()> action);

}  // namespace widgets
