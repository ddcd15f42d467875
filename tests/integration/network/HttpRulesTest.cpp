#include "platforms/linux/network/HttpRules.hpp"

#include <gtest/gtest.h>

namespace mireth::platform {

TEST(HttpRules, LoopbackHostsAreTheseAndNoOthers) {
    for (const char* host : {"127.0.0.1", "127.255.255.254", "::1", "[::1]", "0:0:0:0:0:0:0:1", "localhost",
                             "LOCALHOST", "us-west.localhost", "a.b.LocalHost"}) {
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    }
    for (const char* host : {"", "0.0.0.0", "128.0.0.1", "10.127.0.0", "::", "[::ffff:127.0.0.1]", "::1%lo",
                             "localhost.", "notlocalhost", "localhost.evil.example", "127.0.0.1.evil.example",
                             "1270.0.0.1", "[127.0.0.1", "localhostx"}) {
        EXPECT_FALSE(isLoopbackHost(host)) << host;
    }
}

TEST(HttpRules, HttpIsForLoopbackHosts) {
    for (const char* url : {"https://sr.mirethvex.example/a", "https://192.0.2.1", "http://127.0.0.1:80/",
                            "http://[::1]:8080/", "HTTP://LocalHost/", "http://us-west.localhost/"}) {
        const auto checked = checkUrl(url, false);
        EXPECT_TRUE(checked) << url << ": " << checked.error();
    }
    for (const char* url :
         {"http://sr.mirethvex.example/", "http://192.0.2.1/", "http://0.0.0.0/", "http://[::]/",
          "http://localhost.evil.example/", "http://127.0.0.1.evil.example/",
          "http://evil.example/#@127.0.0.1", "http://evil.example/?127.0.0.1"}) {
        EXPECT_FALSE(checkUrl(url, false)) << url;
        EXPECT_TRUE(checkUrl(url, true)) << url;
    }
}

TEST(HttpRules, OtherSchemesAndBrokenAddressesAreRefused) {
    for (const char* url :
         {"", "sr.mirethvex.example", "//sr.mirethvex.example", "ftp://127.0.0.1/", "file:///etc/passwd",
          "gopher://127.0.0.1/", "https://", "https://host:99999/", "https://ho st/", "https://[::1/",
          "https://host/a\r\nX: y", "https://127.0.0.1@evil.example/", "https://user:secret@evil.example/",
          "http://127.0.0.1\\@evil.example/"}) {
        EXPECT_FALSE(checkUrl(url, true)) << url;
    }
    EXPECT_FALSE(checkUrl(std::string("https://a.example/\0b", 20), true));
}

TEST(HttpRules, ErrorTextsShowNoPasswordAndNoQuery) {
    for (const char* url : {"https://user:secret@evil.example/", "http://user:secret@ho st/",
                            "http://sr.mirethvex.example/a?key=secret", "ftp://h/?secret"}) {
        const auto checked = checkUrl(url, false);
        ASSERT_FALSE(checked) << url;
        EXPECT_EQ(checked.error().find("secret"), std::string::npos) << checked.error();
    }
    EXPECT_EQ(checkUrl("https://h.example/a/b?key=secret#f", false)->display, "https://h.example:443/a/b");
}

TEST(HttpRules, AMessageCannotBeBentIntoAnother) {
    HttpRequest fine;
    fine.method = "PATCH";
    fine.headers = {{"x-client-id", "a b\tc \xc3\xa9"}, {"X-Empty", ""}};
    EXPECT_EQ(checkMessage(fine), "");
    for (const char* method : {"", "GET /", "GET\r\nX: y", "G\xc3\xa9T", "CONNECT"}) {
        HttpRequest request;
        request.method = method;
        EXPECT_NE(checkMessage(request), "") << method;
    }
    using namespace std::string_literals;
    const std::pair<std::string, std::string> headers[] = {
        {"", "v"},          {"a b", "v"},
        {"a:", "v"},        {"a\r\nb", "v"},
        {"a", "v\r\nb: c"}, {"a", "v\nb"},
        {"a", "v\rb"},      {"a", "v\0"s},
        {"a", "v\x7f"},     {"content-length", "5"},
        {"Host", "evil"},   {"Connection", "x"},
        {"a;", "v"},        {"TRANSFER-encoding", "chunked"}};
    for (const auto& header : headers) {
        HttpRequest request;
        request.headers = {header};
        EXPECT_NE(checkMessage(request), "") << header.first << "=" << header.second;
    }
}

TEST(HttpRules, PrintableTextsAreOneShortLine) {
    EXPECT_EQ(printable("a\r\nb\x7f"), "a??b?");
    EXPECT_EQ(printable(std::string(1000, 'x')).size(), 200u);
}

}  // namespace mireth::platform
