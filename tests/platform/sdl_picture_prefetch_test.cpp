// Picture files decoded on a worker ahead of their first draw: whoever gets to a file first
// decodes it, each is handed out once with the file's own pixels, and the worker stops when
// told to or when it holds enough. Also run under ThreadSanitizer.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/picture_prefetch.h"

namespace {

using engine::sdl::PicturePrefetch;
using engine::sdl::SurfacePtr;

struct PictureFiles {
  PictureFiles(int count, int side) {
    dir = std::filesystem::temp_directory_path() / ("pairu_prefetch_" + std::to_string(getpid()) + "_" +
                                                    std::to_string(count) + "x" + std::to_string(side));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < count; ++i) {
      SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
      SDL_FillRect(s.get(), nullptr, colourOf(i));
      paths.push_back((dir / ("p" + std::to_string(i) + ".png")).string());
      IMG_SavePNG(s.get(), paths.back().c_str());
    }
    broken = (dir / "broken.png").string();
    std::ofstream(broken) << "not a picture";
  }
  ~PictureFiles() { std::filesystem::remove_all(dir); }
  static uint32_t colourOf(int i) { return 0xFF000000u | uint32_t(i * 40 % 256) << 16 | uint32_t(255 - i); }
  /// Whether `s` is picture i, as the file holds it.
  static bool isPicture(const SurfacePtr& s, int i) {
    if (!s) return false;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return argb && static_cast<const uint32_t*>(argb->pixels)[0] == colourOf(i);
  }
  std::filesystem::path dir;
  std::vector<std::string> paths;
  std::string broken;
};

TEST(PicturePrefetch, EachFileIsHandedOutOnceWithItsPixelsWhoeverDecodedIt) {
  PictureFiles files(24, 64);
  std::vector<std::string> paths = files.paths;
  paths.push_back(files.broken);
  PicturePrefetch prefetch(paths);
  // From the far end first, while the worker starts from the near one: some are decoded
  // here, some waited for, the rest come from the worker.
  for (int i = int(files.paths.size()) - 1; i >= 0; --i)
    EXPECT_TRUE(PictureFiles::isPicture(prefetch.take(files.paths[size_t(i)]), i)) << i;
  EXPECT_FALSE(prefetch.take(files.paths[0])) << "handed out once";
  EXPECT_FALSE(prefetch.take(files.broken));
  EXPECT_FALSE(prefetch.take((files.dir / "never_given.png").string()));
}

TEST(PicturePrefetch, TheWorkerDecodesSmallPicturesAheadAndStopsOnceItHoldsEnough) {
  PictureFiles files(6, 32), large(1, 600);
  {
    std::vector<std::string> paths = large.paths;
    paths.insert(paths.end(), files.paths.begin(), files.paths.end());
    PicturePrefetch prefetch(paths);
    for (int wait = 0; wait < 2000 && prefetch.decodedByWorker() < files.paths.size(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(prefetch.decodedByWorker(), files.paths.size()) << "all but the large one";
    for (size_t i = 0; i < files.paths.size(); ++i)
      EXPECT_TRUE(PictureFiles::isPicture(prefetch.take(files.paths[i]), int(i)));
    EXPECT_TRUE(PictureFiles::isPicture(prefetch.take(large.paths[0]), 0)) << "decoded when asked for";
  }
  // Room for one picture: the worker stops after it, and the rest are decoded when asked for.
  PicturePrefetch small(files.paths, 1);
  for (int wait = 0; wait < 2000 && small.decodedByWorker() < 1; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(small.decodedByWorker(), 1u);
  for (size_t i = 0; i < files.paths.size(); ++i)
    EXPECT_TRUE(PictureFiles::isPicture(small.take(files.paths[i]), int(i)));
}

TEST(PicturePrefetch, GoingAwayWhileTheWorkerDecodesStopsIt) {
  PictureFiles files(40, 128);
  for (int round = 0; round < 5; ++round) {
    PicturePrefetch prefetch(files.paths);
    EXPECT_TRUE(PictureFiles::isPicture(prefetch.take(files.paths[size_t(round)]), round));
  }
}

}  // namespace
