// The interactive main loop: one frame at a time, on wall-clock time, drawn only while the window can
// be seen, and paced so that it does not spin faster than the display shows.
#pragma once

namespace engine::main_loop {

// One interactive frame: window events, one engine step with the time since the last frame (at most
// 0.1 s), drawn and shown while the window can be seen. False once the game should end. A browser
// calls it from its animation callback; the desktop calls it from run().
bool frame();
// Runs frames until the window closes or the game asks to quit. Without vertical sync frames are
// paced to the display's refresh rate; while minimised or hidden the loop sleeps on the event queue.
void run();

}  // namespace engine::main_loop
