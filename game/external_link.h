#pragma once
// Addresses the game hands to the system (store pages, social pages). Only secure web
// addresses, and the store application's own scheme when one is configured, ever leave the
// game: anything else could name a local file, another application or an argument to the
// system's opener. The address goes to the device as one string, never through a shell.
#include <string>
#include <string_view>

namespace engine {
struct Device;
}

namespace PairuGame {

/// "https://" (or `storeScheme` + "://" when `storeScheme` is not empty) followed by a host,
/// in printable ASCII without spaces, quotes or other characters an address must escape.
bool isOpenableAddress(std::string_view address, std::string_view storeScheme = {});

/// Escapes every byte but the unreserved ones (letters, digits, "-._~") as %XX, so that a
/// value placed in a query cannot end it or add parameters of its own.
std::string percentEncode(std::string_view value);

/// Hands `address` to the device when isOpenableAddress allows it; a refusal, or a device
/// that cannot open addresses, writes one error line.
bool openExternalAddress(engine::Device& device, const std::string& address,
                         std::string_view storeScheme = {});

/// An address shortened to printable ASCII for a log line: a refused one may hold anything.
std::string printableAddress(std::string_view address);

}  // namespace PairuGame
