// Base URLs that work, and the words for those that do not.
#include "platforms/linux/network/EndpointCheck.hpp"

#include <gtest/gtest.h>

namespace mireth::platform {

TEST(EndpointCheck, TakesHttpsAndLoopbackWithPortAndPath) {
    for (const char* url :
         {"https://sr.example.org", "https://sr.example.org:8443", "https://sr.example.org/t/TOKEN",
          "http://127.0.0.1:8080", "http://localhost", "http://[::1]:8080", "HTTPS://SR.example.org"}) {
        EXPECT_EQ(complaintAboutEndpoint(url, false), "") << url;
    }
    EXPECT_EQ(complaintAboutEndpoint("http://sr.example.org", true), "");
}

TEST(EndpointCheck, RefusesWhatNoPathCanFollow) {
    EXPECT_EQ(complaintAboutEndpoint("http://127.0.0.1:8080/", false),
              "\"http://127.0.0.1:8080/\" must not end in a slash");
    EXPECT_EQ(complaintAboutEndpoint("https://a.example/t/T/", false),
              "\"https://a.example/t/T/\" must not end in a slash");
    for (const char* url : {"https://a.example?b=c", "https://a.example#b", "https://a.example/?"}) {
        EXPECT_EQ(complaintAboutEndpoint(url, false),
                  "\"" + std::string(url) + "\" must hold no \"?\" and no \"#\"");
    }
}

TEST(EndpointCheck, RefusesWhatIsNoUrl) {
    for (const char* url : {"", "notaurl", "sr.example.org", "https://", "https:///t", "https://a b", "/t",
                            "https://a.example/\"", "mailto:a.example"}) {
        EXPECT_EQ(complaintAboutEndpoint(url, false),
                  "\"" + std::string(url) + "\" is no URL such as https://sr.example.org");
    }
}

TEST(EndpointCheck, RefusesWhatTheHttpClientWouldNotTalkTo) {
    EXPECT_EQ(complaintAboutEndpoint("http://sr.example.org", false),
              "the address is refused: only https is spoken with this host: http://sr.example.org:80/");
    EXPECT_NE(complaintAboutEndpoint("ftp://sr.example.org", true), "");
    EXPECT_NE(complaintAboutEndpoint("https://[::1]x", false), "");
    EXPECT_NE(complaintAboutEndpoint("https://a.example:99999", false), "");
}

TEST(EndpointCheck, RepeatsNoPassword) {
    for (const char* url : {"https://me:secret@a.example", "https://a@b@c", "http://me:secret@"}) {
        EXPECT_EQ(complaintAboutEndpoint(url, false), "must hold no user or password") << url;
    }
}

TEST(EndpointCheck, QuotesControlCharactersOnOneLine) {
    EXPECT_EQ(complaintAboutEndpoint("https://a\nb", false),
              "\"https://a?b\" is no URL such as https://sr.example.org");
}

}  // namespace mireth::platform
