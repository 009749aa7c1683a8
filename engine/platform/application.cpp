// Application registration.
#include "engine/platform/application.h"

namespace engine {
namespace {

// Holds the current application, registered by its constructor, and the context attributes, which
// need no application object.
Application* instance = nullptr;
GLContextAttrs contextAttrs;

}  // namespace

Application::Application() { instance = this; }

Application::~Application() {
  // A later application may have replaced this one and must stay registered.
  if (instance == this) instance = nullptr;
}

Application* Application::get() { return instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs; }

}  // namespace engine
