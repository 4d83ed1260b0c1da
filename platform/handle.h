#pragma once
// Weak references to scene objects and components. Every object and component owns a slot
// in the handle table; destroying it bumps the slot's generation, so every reference to it
// reads as empty from then on. Looking a reference up costs one index and one compare.
#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

class HandleTable {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live slot
    bool operator==(const Id&) const = default;
  };
  static Id add(void* ptr);
  static void remove(Id id);
  static void* get(Id id) {
    auto& s = slots_;
    if (id.generation == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.ptr : nullptr;
  }

 private:
  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> freeList_;
};

/// A weak reference: reads as null once its target is destroyed. `T` is the type the
/// reference was made from (an Object or a Component subclass).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      id_ = target->handleId();
      cache_ = target;
    }
  }
  T* get() const { return HandleTable::get(id_) ? cache_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    id_ = {};
    cache_ = nullptr;
  }

 private:
  HandleTable::Id id_;
  T* cache_ = nullptr;
};

}  // namespace engine
