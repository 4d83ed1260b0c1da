// Which addresses may leave the game, how a value is escaped for a query, and that a refused
// address never reaches the device.
#include "game/external_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"

using namespace PairuGame;

namespace {

// Checks the rule for addresses that may be opened, the escaping of query values, and the function
// that applies the rule before calling the device. The table pairs each address with the store
// scheme in force and the expected verdict. The opening tests replace the device's opener with a
// recorder, so they can see exactly which strings got through and no real address is opened.
struct AddressCase {
  const char* address;
  const char* storeScheme;
  bool openable;
};

class ExternalLinkAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ExternalLinkAddresses, OnlySecureWebAndTheStoreSchemeAreOpenable) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(isOpenableAddress(c.address, c.storeScheme), c.openable) << c.address;
}

INSTANTIATE_TEST_SUITE_P(
    ExternalLink, ExternalLinkAddresses,
    ::testing::Values(
        AddressCase{"https://play.google.com/store/apps/details?id=a.b", "", true},
        AddressCase{"https://example.com", "", true}, AddressCase{"market://details?id=a.b", "market", true},
        AddressCase{"market://details?id=a.b", "", false}, AddressCase{"http://example.com", "", false},
        AddressCase{"HTTPS://example.com", "", false}, AddressCase{"file:///etc/passwd", "", false},
        AddressCase{"javascript:alert(1)", "", false}, AddressCase{"your facebook link", "", false},
        AddressCase{"https://", "", false}, AddressCase{"https:///path", "", false},
        AddressCase{"https://user@evil.example/", "", false},
        AddressCase{"https://example.com/a b", "", false},
        AddressCase{"https://example.com/\"; rm -rf ~", "", false},
        AddressCase{"https://example.com/a|b", "", false}, AddressCase{"https://example.com/\n", "", false},
        AddressCase{"--help https://example.com", "", false}, AddressCase{"marketing://x", "market", false},
        AddressCase{"", "", false}));

TEST(ExternalLink, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(percentEncode("com.pairustudio.pairu"), "com.pairustudio.pairu");
  EXPECT_EQ(percentEncode("Pairu Studio"), "Pairu%20Studio");
  // A name must not be able to end the value, add a parameter or cut the address.
  EXPECT_EQ(percentEncode("A&B=1#top?x/y"), "A%26B%3D1%23top%3Fx%2Fy");
  // The percent sign must itself be escaped, or the value would look like the start of an escape
  // sequence.
  EXPECT_EQ(percentEncode("50%"), "50%25");
  // Escaping works byte by byte, so the two UTF-8 bytes of the accented letter give two escapes.
  EXPECT_EQ(percentEncode("Caf\xC3\xA9"), "Caf%C3%A9");
  EXPECT_EQ(percentEncode("-._~"), "-._~");
  EXPECT_EQ(percentEncode(""), "");
}

struct ExternalLinkOpen : ::testing::Test {
  engine::Device device;
  std::vector<std::string> opened, errors;
  int sink = 0;
  void SetUp() override {
    sink = engine::Log::addSink([this](bool isError, const std::string& line) {
      if (isError) errors.push_back(line);
    });
    // The recorder reports success, so a false result in these tests comes from
    // openExternalAddress and not from the device.
    device.openAddress = [this](const std::string& a) {
      opened.push_back(a);
      return true;
    };
  }
  void TearDown() override { engine::Log::removeSink(sink); }
};

TEST_F(ExternalLinkOpen, AllowedAddressGoesToTheDeviceAsOneString) {
  EXPECT_TRUE(openExternalAddress(device, "https://example.com/p?q=1"));
  EXPECT_TRUE(openExternalAddress(device, "market://details?id=x", "market"));
  // The order and the full text must match, including the query, which shows that nothing is split
  // or escaped again on the way.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/p?q=1", "market://details?id=x"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ExternalLinkOpen, RefusedAddressIsLoggedPrintablyAndNeverReachesTheDevice) {
  // The last byte is a control character, expected as a question mark in the log line.
  EXPECT_FALSE(openExternalAddress(device, "file:///etc/passwd\x01"));
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not opening 'file:///etc/passwd?'"), std::string::npos) << errors[0];
}

TEST_F(ExternalLinkOpen, DeviceWithoutAnOpenerIsLogged) {
  // Clears the recorder from SetUp. The address below is acceptable in itself, so the refusal can
  // only be due to the absent opener.
  device.openAddress = nullptr;
  EXPECT_FALSE(openExternalAddress(device, "https://example.com"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("opens no addresses"), std::string::npos);
}

}  // namespace
