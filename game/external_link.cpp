/*
 * Tests an address before it goes to the system: length, characters, scheme and host in turn, and
 * the first failure refuses it. openExternalAddress runs this test itself and passes the string on
 * unchanged. Nothing here repairs or escapes an address as a whole, so a caller runs percentEncode
 * over single values while building one.
 */
#include "game/external_link.h"

#include "platform/device.h"
#include "platform/log.h"

namespace PairuGame {
namespace {

constexpr size_t kMaxAddressLength = 2048;

bool allowedInAddress(unsigned char c) {
  if (c <= 0x20 || c >= 0x7f) return false;
  return std::string_view("\"'<>\\^`{|}").find(char(c)) == std::string_view::npos;
}

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

/// True when `address` starts with `scheme` + "://"; `rest` is what follows.
bool stripScheme(std::string_view address, std::string_view scheme, std::string_view& rest) {
  if (scheme.empty() || address.size() <= scheme.size() + 3) return false;
  if (address.substr(0, scheme.size()) != scheme || address.substr(scheme.size(), 3) != "://") return false;
  rest = address.substr(scheme.size() + 3);
  return true;
}

}  // namespace

bool isOpenableAddress(std::string_view address, std::string_view storeScheme) {
  if (address.size() > kMaxAddressLength) return false;
  for (unsigned char c : address)
    if (!allowedInAddress(c)) return false;
  std::string_view rest;
  if (!stripScheme(address, "https", rest) && !stripScheme(address, storeScheme, rest)) return false;
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // "user@host" would show one host and open another.
  return !host.empty() && host.front() != '.' && host.front() != ':' &&
         host.find('@') == std::string_view::npos;
}

std::string percentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (isUnreserved(c)) {
      out += char(c);
    } else {
      // High four bits first: a space, 0x20, becomes "%20".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string printableAddress(std::string_view address) {
  std::string out;
  for (unsigned char c : address.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
  if (address.size() > 200) out += "...";
  return out;
}

bool openExternalAddress(engine::Device& device, const std::string& address, std::string_view storeScheme) {
  if (!isOpenableAddress(address, storeScheme)) {
    engine::Log::error("not opening '" + printableAddress(address) +
                       "': only https:// addresses and the store's own scheme are opened");
    return false;
  }
  if (!device.openAddress) {
    // The address can be logged as it is, since the test above let only printable ASCII through.
    engine::Log::error("cannot open '" + address + "': this device opens no addresses");
    return false;
  }
  // The backend writes its own line when the system fails to open the address.
  return device.openAddress(address);
}

}  // namespace PairuGame
