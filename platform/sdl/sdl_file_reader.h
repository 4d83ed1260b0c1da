#pragma once
// Reads files through SDL's file layer (SDL_RWops): plain files on a desktop, and on Android
// a relative path is looked up inside the APK's assets.
#include "platform/file_reader.h"

namespace engine::sdl {

class SdlFileReader : public FileReader {
 public:
  std::optional<std::string> read(const std::string& path, size_t maxBytes,
                                  std::string& error) const override;
};

}  // namespace engine::sdl
