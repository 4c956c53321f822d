/*
 * Checks an address, then passes an allowed one to the launcher set by setLauncher, or to xdg-open
 * with the address as its own argument. The launcher is copied under a mutex and called outside
 * it.
 */
#include "platform/WebPage.h"

#include "platform/ChildProcess.h"
#include "platform/Trace.h"
#include "platform/UrlParts.h"

#include <mutex>

namespace ysmar::platform {

namespace {

std::mutex launcherMutex;
WebPage::Launcher launcher;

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
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        // Blanks, control bytes and DEL refuse the address before any parsing.
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    const auto parts = UrlParts::parse(std::string(url));
    if (!parts || !parts->isHttps()) {
        return false;
    }
    // A host must be written: libcurl (and a browser) read https:///path as the host "path". One
    // slash or two before it, as the HTTP client takes the service's address.
    const auto rest = url.substr(parts->scheme.size() + 1);
    const auto host = rest.find_first_not_of('/');
    return host != std::string_view::npos && host <= 2 && rest[host] != '?' && rest[host] != '#';
}

bool WebPage::open(std::string_view url) {
    if (!isAllowed(url)) {
        trace("web page: refused to open \"" + std::string(url) + "\" (only https addresses are opened)");
        return false;
    }
    Launcher current;
    {
        std::lock_guard lock(launcherMutex);
        current = launcher;
    }
    // An empty launcher falls back to xdg-open.
    return current ? current(std::string(url)) : xdgOpen(std::string(url));
}

void WebPage::setLauncher(Launcher newLauncher) {
    std::lock_guard lock(launcherMutex);
    launcher = std::move(newLauncher);
}

}  // namespace ysmar::platform
