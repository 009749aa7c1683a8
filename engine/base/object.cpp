// Reference counting and the per-frame autorelease pool.
#include "engine/base/object.h"

#include <cassert>

namespace engine {

void Object::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
  AutoreleasePool::get().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::get() {
  // Never destroyed: what is still pooled at exit stays reachable instead of being torn down
  // after the caches and singletons its destructors would touch.
  static AutoreleasePool* pool = new AutoreleasePool();
  return *pool;
}

void AutoreleasePool::drain() {
  std::vector<Object*> objects;
  objects.swap(objects_);
  for (Object* object : objects) object->release();
}

}  // namespace engine
