// The application the engine runs: it answers the calls in the life of the process.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

// Bit depths of the GL context; the application fills them in before the view exists.
struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

class Application {
 public:
  Application();
  virtual ~Application();
  // The one application of the process, or nullptr.
  static Application* get();

  // Called before the view is created; sets the context attributes.
  virtual void initGLContextAttrs() {}
  // Called once when the application has finished launching.
  virtual bool applicationDidFinishLaunching() = 0;
  // Called when the application goes to the background and when it comes back.
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Called when the frame changed size (pixels), after the view took the new frame.
  virtual void applicationFrameDidChange(Size frame) { (void)frame; }

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static const GLContextAttrs& getGLContextAttrs();
};

}  // namespace engine
