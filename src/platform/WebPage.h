#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ysmar::platform {

// Opens a web page (the maker's site, the online service's sign-up page) in the desktop's
// browser. Only https:// addresses are opened, the scheme as libcurl reads it: anything else
// (http:, file:, javascript:, a bare path, an option-like "-x") is refused with a trace line,
// so an address taken from data or from a server can never open a local file or run a
// program, nor send the sign-up page's form unencrypted.
class WebPage {
public:
    // True when the address was handed to the browser opener.
    static bool open(std::string_view url);

    // True for an https address with a host written (after one slash or two, as libcurl reads
    // it) and no blanks or control characters.
    static bool isAllowed(std::string_view url);

    // What actually opens an allowed address; by default `xdg-open <url>`, run with an
    // argument vector. Tests install a recorder; an empty function restores the default.
    using Launcher = std::function<bool(const std::string& url)>;
    static void setLauncher(Launcher launcher);
};

}  // namespace ysmar::platform
