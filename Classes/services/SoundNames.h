// The game's sound effects; each value indexes SoundPlayer's table of effect files.
#pragma once

enum SoundNames {
  TOUCH = 0,
  SHUFFLE = 1,
  WIN = 2,
  FAILURE = 3,
  ALREADY = 4,
  SUCCESS = 5,
  WHEEL_OF_FORTUNE = 6,
};
