// The change mark. Only the main thread touches the scene graph, so a plain flag serves; it starts
// set, so the first frame is always drawn.
#include "engine/base/redraw.h"

namespace engine::redraw {
namespace {

bool marked = true;

}  // namespace

void mark() { marked = true; }

bool isMarked() { return marked; }

void clear() { marked = false; }

}  // namespace engine::redraw
