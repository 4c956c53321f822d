/*
 * Strips comment text and the insides of string and character literals from C++ source, then
 * splits what is left into tokens, so that source checks only see real code. code() reads the text
 * once and picks a case at each character: line comment, block comment, raw string, digit
 * separator or ordinary quote. tokens() reads that stripped text with the same word-character and
 * separator tests, so 1'000 is never taken for a character literal by either.
 */
#include "SourceText.h"

#include <cctype>
#include <cstddef>

namespace ysmar::test {

namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether the quote at `at` is a digit separator (1'000'000, 0xFF'FF): the word it stands in
// starts with a digit.
bool inNumber(const std::string& text, std::size_t at) {
    std::size_t start = at;
    // Walks back over word characters and quotes: for 0xFF'FF with the quote at index 4, start
    // falls to 0, where '0' is a digit, so the quote is a separator; in c = 'a' the quote follows
    // a space, start stays at `at` and the result is false.
    while (start > 0 && (isWordChar(text[start - 1]) || text[start - 1] == '\'')) {
        --start;
    }
    return start < at && std::isdigit(static_cast<unsigned char>(text[start])) != 0;
}

// Whether the double quote at `at` opens a raw string literal (R"x(...)x", u8R"(...)").
bool opensRawString(const std::string& text, std::size_t at) {
    if (at == 0 || text[at - 1] != 'R') {
        return false;
    }
    std::size_t start = at - 1;
    while (start > 0 && isWordChar(text[start - 1])) {
        --start;
    }
    const std::string prefix = text.substr(start, at - start);
    return prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
}

}  // namespace

std::string code(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            // The newline is kept so the output keeps the same lines; a comment with no newline
            // after it drops the rest of the text.
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
            out += '\n';
        } else if (c == '/' && next == '*') {
            const auto end = text.find("*/", i + 2);
            // An unclosed block comment swallows the rest; otherwise i lands on the '/' of the
            // closing pair and the loop's increment steps past it. The space keeps the words on
            // either side from joining.
            i = end == std::string::npos ? text.size() : end + 1;
            out += ' ';
        } else if (c == '"' && opensRawString(text, i)) {
            const auto open = text.find('(', i);
            // The closing sequence is ')' plus the delimiter between the quote and '(', plus '"':
            // for R"x(a)x" the delimiter is x and the search looks for )x".
            const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
            const auto end = open == std::string::npos ? open : text.find(close, open);
            i = end == std::string::npos ? text.size() : end + close.size() - 1;
            // The whole raw string becomes an empty literal, which keeps names inside it from
            // counting.
            out += "\"\"";
        } else if (c == '\'' && inNumber(text, i)) {
            out += c;
        } else if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < text.size() && text[i] != c; ++i) {
                // A backslash skips the character after it, so an escaped quote does not end the
                // literal; only the two quotes reach the output.
                i += text[i] == '\\' ? 1 : 0;
            }
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> tokens(const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
        } else if (isWordChar(c)) {
            std::size_t end = i;
            while (end < code.size() &&
                   (isWordChar(code[end]) || (code[end] == '\'' && inNumber(code, end)))) {
                ++end;
            }
            // A number is read as one word, so its letters and separators never turn into
            // identifiers, and then it is dropped.
            if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
                out.push_back(code.substr(i, end - i));
            }
            i = end;
        } else {
            const std::string two = code.substr(i, 2);
            // Only these three pairs are joined; any other punctuation is one token a character,
            // so ">>" gives two ">".
            if (two == "::" || two == "->" || two == "&&") {
                out.push_back(two);
                i += 2;
            } else {
                out.push_back(std::string(1, c));
                ++i;
            }
        }
    }
    return out;
}

}  // namespace ysmar::test
