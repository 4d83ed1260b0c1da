#pragma once
// Picture files decoded on a worker thread ahead of their first draw, so the frame that first
// shows a picture (a sparkle at the first pick, halfway through a level) does not wait for
// its file to be read and unpacked. Only PNGs of up to kMaxPixelsAhead pixels are decoded
// ahead (a screen's background is wanted at once, where it is shown first, and would only
// take room). The worker takes the files in the order given; a file
// asked for before the worker has come to it is decoded by the one asking, and one the worker
// is decoding just then is waited for. Files go through SDL's file layer, which also reads
// from inside an APK, on a thread SDL made.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

/// The picture file at `path` decoded now, through SDL's file layer; null when it cannot be
/// (then SDL's error says why).
SurfacePtr loadPicture(const std::string& path);

class PicturePrefetch {
 public:
  /// Starts decoding `paths` on a worker thread, stopping once the pictures decoded and not
  /// yet taken hold `maxHeldBytes`.
  explicit PicturePrefetch(std::vector<std::string> paths, size_t maxHeldBytes = size_t(48) << 20);
  /// Stops the worker after the file it is decoding.
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  /// The picture at `path` as the file decodes it: the worker's, or decoded now. Each path is
  /// handed out once; null for a path not given, one already taken, or a file that cannot
  /// be decoded (then SDL's error says why).
  SurfacePtr take(const std::string& path);
  /// Files decoded by the worker so far.
  size_t decodedByWorker() const;

 private:
  enum class State { Waiting, Decoding, Decoded, Taken };
  struct File {
    State state = State::Waiting;
    SurfacePtr picture;
  };
  /// Pictures larger than this are decoded only when asked for.
  static constexpr uint64_t kMaxPixelsAhead = 512 * 512;
  /// The picture at `path` when it is a PNG no larger than kMaxPixelsAhead; null otherwise.
  static SurfacePtr decodeAhead(const std::string& path);
  static int run(void* self);
  void work();

  std::vector<std::string> order_;
  mutable std::mutex mutex_;
  std::condition_variable decoded_;
  std::unordered_map<std::string, File> files_;
  size_t next_ = 0;  ///< the next of `order_` for the worker
  size_t held_ = 0, maxHeld_ = 0;
  size_t byWorker_ = 0;
  bool stop_ = false;
  SDL_Thread* thread_ = nullptr;
};

}  // namespace engine::sdl
