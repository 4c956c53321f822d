/*
 * Checks two text helpers against fixed tables: Md5::hex must give lowercase hex digests, and
 * UrlEncoding::encode must keep letters, digits and -_.~ as they are and percent-encode every
 * other byte in uppercase hex.
 */
#include <gtest/gtest.h>

#include "platform/Md5.h"
#include "platform/UrlEncoding.h"

using ysmar::platform::Md5;
using ysmar::platform::UrlEncoding;

TEST(Md5, KnownDigestsAsLowercaseHex) {
    // The last input is built with the length-taking std::string constructor, so the zero byte
    // stays inside the string instead of ending it.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"password", "5f933566e6a228758725650790720349"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // every byte counts
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5::hex(text), digest);
    }
}

TEST(UrlEncoding, EncodesEverythingButUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Ana-Bo_1.2~x", "Ana-Bo_1.2~x"},
        {"two words", "two%20words"},
        {"a&pass=x", "a%26pass%3Dx"},
        {"?#/:;+,@!$'()*[]%", "%3F%23%2F%3A%3B%2B%2C%40%21%24%27%28%29%2A%5B%5D%25"},
        {"\r\n\t", "%0D%0A%09"},
        {"caf\xc3\xa9", "caf%C3%A9"},  // UTF-8 bytes one by one
    };
    for (const auto& [text, encoded] : cases) {
        // Streaming the input into the assertion prints it beside any mismatch.
        EXPECT_EQ(UrlEncoding::encode(text), encoded) << text;
    }
}
