#include "platform/WebPage.h"

#include "platform/ChildProcess.h"
#include "platform/Trace.h"

#include <mutex>

namespace ysmar::platform {

namespace {

std::mutex launcherMutex;
WebPage::Launcher launcher;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool xdgOpen(const std::string& url) {
    auto opener = ChildProcess::findInPath("xdg-open");
    if (opener.empty()) {
        trace("web page: xdg-open is not installed; cannot open " + url);
        return false;
    }
    if (!ChildProcess::launch({opener.string(), url})) {
        trace("web page: xdg-open could not be started");
        return false;
    }
    return true;
}

}  // namespace

bool WebPage::isAllowed(std::string_view url) {
    std::size_t schemeLength;
    if (startsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    // A host must follow the scheme.
    return url.size() > schemeLength && url[schemeLength] != '/' && url[schemeLength] != '?' &&
           url[schemeLength] != '#';
}

bool WebPage::open(std::string_view url) {
    if (!isAllowed(url)) {
        trace("web page: refused to open \"" + std::string(url) +
              "\" (only http and https addresses are opened)");
        return false;
    }
    Launcher current;
    {
        std::lock_guard lock(launcherMutex);
        current = launcher;
    }
    return current ? current(std::string(url)) : xdgOpen(std::string(url));
}

void WebPage::setLauncher(Launcher newLauncher) {
    std::lock_guard lock(launcherMutex);
    launcher = std::move(newLauncher);
}

}  // namespace ysmar::platform
