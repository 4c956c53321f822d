#pragma once

#include <string>
#include <vector>

namespace ysmar::test {

// The text without its comments and the insides of its string and character literals.
std::string code(const std::string& text);

// The tokens of code (as code() leaves it): identifiers, "::", "->", "&&" and single
// punctuation characters; numbers and white space are left out.
std::vector<std::string> tokens(const std::string& code);

}  // namespace ysmar::test
