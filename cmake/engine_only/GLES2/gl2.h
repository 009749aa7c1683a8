// Only the engine talks to this library; the game and services go through engine/ instead.
#error "<GLES2/gl2.h> is for engine/ only: Classes/ and services/ use the engine's own API"
