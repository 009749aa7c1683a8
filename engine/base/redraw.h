// The picture's change mark. Whatever changes what a frame would show (a node's transform or look,
// its children, a label's text, a texture's pixels, input, the view, a scene change) marks it; the
// frame loop draws a frame only while it is marked and clears it once the frame is drawn.
#pragma once

namespace engine::redraw {

// Marks the picture as changed: the next frame is drawn.
void mark();
// True when something changed since the last drawn frame.
bool isMarked();
// Clears the mark (the frame loop, after drawing).
void clear();

}  // namespace engine::redraw
