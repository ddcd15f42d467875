#include "PrivateSide/Api/LogHost.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mireth {
namespace {

constexpr const char* kelda = "https://kelda.test";

TEST(LogUrl, TheDataCentreIsTheFirstLabelOfTheHost) {
    EXPECT_EQ(logUrl("us-west", kelda), "https://us-west.kelda.test/WRTarrowEngine/Ajax.php");
}

TEST(LogUrl, UpperCaseBecomesLowerAndUnderscoresHyphens) {
    EXPECT_EQ(logUrl("US_WEST_2", kelda), "https://us-west-2.kelda.test/WRTarrowEngine/Ajax.php");
}

TEST(LogUrl, HostAndPortAreThoseOfTheConfigurationService) {
    EXPECT_EQ(logUrl("dc", "https://localhost:8443"), "https://dc.localhost:8443/WRTarrowEngine/Ajax.php");
    EXPECT_EQ(logUrl("dc", "https://kelda.test/some/path?q=1"),
              "https://dc.kelda.test/WRTarrowEngine/Ajax.php");
    EXPECT_EQ(logUrl("dc", "https://user:secret@kelda.test"),
              "https://dc.kelda.test/WRTarrowEngine/Ajax.php");
}

TEST(LogUrl, IsHttpsWhateverTheConfigurationServiceIs) {
    EXPECT_EQ(logUrl("dc", "http://localhost:8080"), "https://dc.localhost:8080/WRTarrowEngine/Ajax.php");
}

TEST(LogUrl, ALabelMayHave63Characters) {
    const std::string label(63, 'a');
    EXPECT_EQ(logUrl(label, kelda), "https://" + label + ".kelda.test/WRTarrowEngine/Ajax.php");
}

class HostileDataCentre : public testing::TestWithParam<std::string> {};

TEST_P(HostileDataCentre, GivesNoAddress) {
    EXPECT_EQ(logUrl(GetParam(), kelda), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(LogUrl, HostileDataCentre,
                         testing::Values("", "evil.com/", "evil.com", "evil.com#", "x@y", "x:80", "#", "?",
                                         "/", "\\", "%2f", "a%2eb", "a b", "a\tb", "a\r\nHost: evil",
                                         std::string("a\0b", 3), "[::1]", "größe", "xn--\xc3\xbc", "-a", "a-",
                                         "_a", "a_", std::string(64, 'a'), std::string(4096, 'a'), "a;b",
                                         "a,b", "a+b", "a'b"));

TEST(LogUrl, AConfigurationServiceWithoutAHostGivesNoAddress) {
    for (const char* base : {"", "kelda.test", "https://", "/path", "https://[::1]:8443", "mailto:x@y",
                             "https://a@b@c", "https://a b"}) {
        EXPECT_EQ(logUrl("dc", base), std::nullopt) << base;
    }
}

}  // namespace
}  // namespace mireth
