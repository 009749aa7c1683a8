// The interactive main loop: one frame at a time, on wall-clock time, stepped only while the engine
// has work and drawn only when the picture changed, and paced so that it does not spin faster than
// the display shows.
#pragma once

namespace engine::main_loop {

// One interactive frame: window events, then, unless the engine is idle with no timer due, one
// engine step with the time since the last frame (at most 0.1 s; after an idle span the timers get
// the whole span), drawn and shown when the picture changed and the window can be seen. False
// once the game should end. A browser calls it from its animation callback; the desktop calls it
// from run().
bool frame();
// Runs frames until the window closes or the game asks to quit. Without vertical sync frames are
// paced to the display's refresh rate; while idle the loop sleeps on the event queue until input,
// posted work or the next timer, and while minimised or hidden it draws nothing.
void run();

}  // namespace engine::main_loop
