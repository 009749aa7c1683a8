// Only the engine talks to this library; the game and services go through engine/ instead.
#error "<zlib.h> is for engine/ only: Classes/ and services/ use the engine's own API"
