// Script commands the game adds to the headless harness.
#pragma once

// Adds `trace WORD` (drags over the letter wheel's tiles that spell WORD, then lifts) and
// `mark TEXT` (a "mark" event in the events file).
void registerGameHarnessCommands();
