#include "platform/sdl/line_sizes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::sdl {
namespace {

// 8, 10, 12, 14, 17, 20, 24, 29, 35, 42, 50, 60, 72, ... 446: each a fifth above the last, so
// a line is never shrunk by more than a sixth, which bilinear sampling does without losing a
// stroke. Below the first, a line is tiny and cheap to render, and scaling would blur it away.
constexpr size_t kBuckets = 23;
constexpr std::array<int, kBuckets> bucketSizes() {
  std::array<int, kBuckets> b{8};
  for (size_t i = 1; i < kBuckets; ++i) b[i] = (b[i - 1] * 12 + 5) / 10;
  return b;
}
constexpr std::array<int, kBuckets> kBucketSizes = bucketSizes();

}  // namespace

int LineSizes::bucketAtOrAbove(int size) {
  const auto it = std::lower_bound(kBucketSizes.begin(), kBucketSizes.end(), size);
  // Past the last bucket, a line is rendered at its own size.
  return it == kBucketSizes.end() || size <= kBucketSizes.front() ? size : *it;
}

std::string LineSizes::lookKey(const Look& look) {
  return std::to_string(look.rim) + '/' + std::to_string(look.ink) + '/' + std::to_string(look.rimInk) +
         '\x1f' + look.text;
}

void LineSizes::beginFrame() {
  ++frame_;
  std::swap(asked_, askedBefore_);
  asked_.clear();
  std::swap(looks_, looksBefore_);
  looks_.clear();
  if (exact_.size() > remembered_) forgetOldest();
}

// Keeps the more recently used half, by the frame each was last rendered exactly in.
void LineSizes::forgetOldest() {
  std::vector<uint64_t> frames;
  frames.reserve(exact_.size());
  for (const auto& [key, frame] : exact_) frames.push_back(frame);
  auto middle = frames.begin() + long(frames.size() / 2);
  std::nth_element(frames.begin(), middle, frames.end());
  std::erase_if(exact_, [&](const auto& entry) { return entry.second < *middle; });
}

LineSizes::Choice LineSizes::choose(const Look& look, int size) {
  std::string lookId = lookKey(look);
  key_ = std::to_string(size) + '/' + lookId;
  const auto before = askedBefore_.find(key_);
  const Asked* last = before == askedBefore_.end() ? nullptr : &before->second;
  auto [now, first] = asked_.try_emplace(key_);
  if (first) {
    const int frames = last ? last->frames + 1 : 1, bucket = bucketAtOrAbove(size);
    // A look that was not in the last frame at any size is rendered exactly: most lines that
    // appear stay as they are (a clock's next second, a new score, a panel's title), and one
    // drawn soft for a few frames and then sharp would seem to flicker. A pop's first frame
    // costs one render, at the size every pop of that label starts at, so only the first pop
    // pays it. Only a look seen in the last frame at another size is taken to be moving.
    const bool exact =
        bucket == size || exact_.contains(key_) || !looksBefore_.contains(lookId) || frames >= kSteadyFrames;
    now->second = {frames, exact ? size : bucket};
    if (exact) exact_[key_] = frame_;
    looks_.insert(std::move(lookId));
  }
  return {now->second.renderSize, last && last->renderSize != now->second.renderSize};
}

}  // namespace engine::sdl
