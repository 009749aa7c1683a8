// Puts the stand-in services in place: the host classes the game calls and the harness commands
// that drive them. Every program of the game calls it once, first thing, so that --help lists the
// commands and the game's first host call finds its method.
#pragma once

namespace services {

// Safe to call again: the second call does nothing.
void install();

}  // namespace services
