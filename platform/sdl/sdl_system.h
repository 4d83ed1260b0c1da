#pragma once
// Questions for, and requests to, the system the SDL backend runs on.
#include <string>

namespace engine::sdl {

/// True when a real display can show a window (not the offscreen or dummy video drivers).
/// Leaves SDL's video as it found it.
bool displayAvailable();

/// Only secure web addresses go to the system: "https://" with a host, printable ASCII,
/// no spaces, quotes or other characters a URL must escape. Anything else may name a
/// local file, a custom scheme or an argument to the opener.
bool isOpenableAddress(const std::string& address);

/// Hands `address` to the system's browser or store when isOpenableAddress allows it;
/// refusals and failures are logged. SDL starts the opener directly, without a shell.
bool openAddress(const std::string& address);

}  // namespace engine::sdl
