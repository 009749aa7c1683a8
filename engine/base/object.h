// Reference counting for everything the scene graph owns. An object starts with one reference that
// belongs to the autorelease pool, which drops it at the end of the frame: whoever wants to keep the
// object (a parent, an action, a member RefPtr) retains it before then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Adds one reference.
  void retain() { ++refs_; }
  // Drops one reference; deletes the object when none is left.
  void release();
  // Hands the caller's reference to the pool, which releases it at the end of the frame.
  Object* autorelease();
  // The number of references held.
  uint32_t getReferenceCount() const { return refs_; }

 private:
  uint32_t refs_ = 1;
};

// Releases the objects handed to it, once per frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& get();
  void add(Object* object) { objects_.push_back(object); }
  // Releases everything added so far (objects added while draining wait for the next drain).
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Object*> objects_;
};

// Constructs T, runs its init(args...) and autoreleases it; nullptr (and nothing left) when init fails.
template <typename T, typename... Args>
T* createObject(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// A strong reference to an Object.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { reset(); }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
