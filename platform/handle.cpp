#include "platform/handle.h"

namespace engine {

HandleTable::Id HandleTable::add(void* ptr) {
  auto& s = slots_;
  auto& f = freeList_;
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = uint32_t(s.size());
    s.push_back({});
  }
  s[index].ptr = ptr;
  return {index, s[index].generation};
}

void HandleTable::remove(Id id) {
  auto& s = slots_;
  if (id.generation == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
  s[id.index].ptr = nullptr;
  // Generation 0 is reserved for "no handle", so skip it when the counter wraps.
  if (++s[id.index].generation == 0) s[id.index].generation = 1;
  freeList_.push_back(id.index);
}

}  // namespace engine
