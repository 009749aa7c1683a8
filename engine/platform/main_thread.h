// Main-thread dispatch: other threads hand work to the main thread, which drains the queue once per
// frame, in the order the work was posted.
#pragma once

#include <cstddef>
#include <functional>

namespace engine::main_thread {

// Queues fn to run on the main thread at the next drain; safe from any thread.
void post(std::function<void()> fn);
// Runs, in order, everything posted before this call; work posted meanwhile waits for the next drain.
void drain();
// Number of functions waiting to run.
size_t pending();
// Called (from the posting thread) after every post, so a frame loop asleep on its event queue
// wakes for the work; nullptr for none.
void setWakeUp(void (*wake)());

}  // namespace engine::main_thread
