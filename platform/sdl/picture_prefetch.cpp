#include "platform/sdl/picture_prefetch.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

namespace engine::sdl {

SurfacePtr loadPicture(const std::string& path) {
  return SurfacePtr(IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
}

PicturePrefetch::PicturePrefetch(std::vector<std::string> paths, size_t maxHeldBytes)
    : maxHeld_(maxHeldBytes) {
  for (std::string& p : paths)
    if (files_.try_emplace(p).second) order_.push_back(std::move(p));
  if (order_.empty()) return;
  // The decoder's own set-up, done here once rather than raced by the first two loads.
  IMG_Init(IMG_INIT_PNG);
  thread_ = SDL_CreateThread(&PicturePrefetch::run, "picture prefetch", this);
}

PicturePrefetch::~PicturePrefetch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (thread_) SDL_WaitThread(thread_, nullptr);
}

int PicturePrefetch::run(void* self) {
  static_cast<PicturePrefetch*>(self)->work();
  return 0;
}

SurfacePtr PicturePrefetch::decodeAhead(const std::string& path) {
  // A PNG's size is in its header: the signature, then the first chunk's length, its name
  // and the width and height, each four bytes, most significant first. The file is read once:
  // its header, then from the start again by the decoder.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  uint8_t head[24] = {};
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto number = [&](int at) {
    return uint64_t(head[at]) << 24 | uint64_t(head[at + 1]) << 16 | uint64_t(head[at + 2]) << 8 |
           head[at + 3];
  };
  const bool small = SDL_RWread(file, head, 1, sizeof head) == sizeof head &&
                     std::equal(kSignature, kSignature + 8, head) &&
                     std::equal(head + 12, head + 16, "IHDR") && number(16) * number(20) <= kMaxPixelsAhead;
  if (!small || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    return nullptr;
  }
  return SurfacePtr(IMG_Load_RW(file, 1));
}

void PicturePrefetch::work() {
  std::unique_lock lock(mutex_);
  while (!stop_ && next_ < order_.size() && held_ < maxHeld_) {
    const std::string& path = order_[next_++];
    File& file = files_[path];
    if (file.state != State::Waiting) continue;
    file.state = State::Decoding;
    lock.unlock();
    SurfacePtr picture = decodeAhead(path);
    lock.lock();
    if (!picture) {
      // Left to whoever asks for it: a large picture (a screen's background) or one that
      // cannot be read, which then reports why.
      file.state = State::Waiting;
      decoded_.notify_all();
      continue;
    }
    held_ += size_t(picture->pitch) * size_t(picture->h);
    file.picture = std::move(picture);
    file.state = State::Decoded;
    ++byWorker_;
    decoded_.notify_all();
  }
}

SurfacePtr PicturePrefetch::take(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto it = files_.find(path);
  if (it == files_.end() || it->second.state == State::Taken) return nullptr;
  File& file = it->second;
  if (file.state == State::Waiting) {
    file.state = State::Taken;
    lock.unlock();
    return loadPicture(path);
  }
  decoded_.wait(lock, [&] { return file.state != State::Decoding; });
  const bool decoded = file.state == State::Decoded;
  file.state = State::Taken;
  if (decoded) {
    held_ -= size_t(file.picture->pitch) * size_t(file.picture->h);
    return std::move(file.picture);
  }
  lock.unlock();
  return loadPicture(path);
}

size_t PicturePrefetch::decodedByWorker() const {
  std::lock_guard lock(mutex_);
  return byWorker_;
}

}  // namespace engine::sdl
