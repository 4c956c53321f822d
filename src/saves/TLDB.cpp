#include "saves/TLDB.h"

#include "platform/HttpRequest.h"
#include "platform/KeyboardEvent.h"
#include "platform/Md5.h"
#include "platform/MouseEvent.h"
#include "platform/Stage.h"
#include "platform/SettingsStore.h"
#include "platform/Trace.h"
#include "platform/UrlEncoding.h"
#include "platform/UrlParts.h"
#include "platform/Zlib.h"
#include "saves/DownloadGame.h"
#include "saves/LoginWindow.h"
#include "saves/SaveGame.h"
#include "saves/SaveSlot.h"
#include "saves/TLDBMenu.h"
#include "saves/UploadGame.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace ysmar::tldb {

namespace {

constexpr const char* kUserKey = "tldb_user";
constexpr const char* kPassKey = "tldb_pass";
constexpr const char* kBaseKey = "tldb_url";
constexpr const char* kBasePath = "/Thaloric/tldb/";
constexpr const char* kSession = "PHPSESSID";
constexpr std::size_t kMaxSession = 128;

std::shared_ptr<platform::HttpClient> client_;
std::optional<platform::HttpClient::Limits> limits_;

// A request under way, and whether it holds a busy marker on Main::menus.
struct OpenRequest {
    std::shared_ptr<platform::HttpRequest> request;
    bool busy = false;
};
std::vector<OpenRequest> open_;
// The stage that hears the player give up waiting (see listenForGiveUp).
std::weak_ptr<platform::Stage> giveUpStage_;
const platform::ListenerKey kGiveUpKey{&open_, "giveUp"};

platform::HttpClient& client() {
    if (!client_) {
        client_ = std::make_shared<platform::HttpClient>(limits_.value_or(platform::HttpClient::Limits{}));
    }
    return *client_;
}

void prune() {
    std::erase_if(open_, [](const auto& r) { return !r.request->pending(); });
}

bool anyBusy() {
    prune();
    return std::any_of(open_.begin(), open_.end(), [](const auto& r) { return r.busy; });
}

// Each finished busy request takes one marker away, the first one (the shell drops them all
// when the view changes, and then there is none left to take).
void removeBusy() {
    auto it = std::find(Main::menus.begin(), Main::menus.end(), nullptr);
    if (it != Main::menus.end()) {
        Main::menus.erase(it);
    }
}

// The window beneath the busy markers on top of the window stack; none when no marker is on
// top or no window is beneath.
std::shared_ptr<ui::Window> beneathBusy() {
    if (Main::menus.empty() || Main::menus.back()) {
        return nullptr;
    }
    for (auto it = Main::menus.rbegin(); it != Main::menus.rend(); ++it) {
        if (*it) {
            return *it;
        }
    }
    return nullptr;
}

void stopListeningForGiveUp() {
    if (auto stage = giveUpStage_.lock()) {
        stage->removeEventListener(platform::KeyboardEvent::KEY_UP, kGiveUpKey);
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, kGiveUpKey);
    }
    giveUpStage_.reset();
}

// While a busy request is open every window is still, Escape and close buttons included; the
// stage hears them instead: Escape gives the request up, and so does the close button of the
// window beneath it, which then closes as it would have. (The stage hears them after the
// shell's own listeners, which find the busy marker on top and do nothing.)
void listenForGiveUp() {
    auto stage = Main::instance ? Main::instance->stage() : nullptr;
    if (!stage || giveUpStage_.lock() == stage) {
        return;
    }
    stopListeningForGiveUp();
    giveUpStage_ = stage;
    stage->addEventListener(platform::KeyboardEvent::KEY_UP, kGiveUpKey, [](platform::Event& e) {
        auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
        if (key && key->keyCode == platform::KeyboardEvent::ESCAPE && !Main::menus.empty() &&
            Main::menus.back() == nullptr) {
            TLDB::abandon();
        }
    });
    stage->addEventListener(platform::MouseEvent::MOUSE_UP, kGiveUpKey, [](platform::Event& e) {
        auto* mouse = dynamic_cast<platform::MouseEvent*>(&e);
        auto window = beneathBusy();
        if (!mouse || !window || !window->closeButton() || !window->closeButton()->stage() ||
            !Main::containsPoint(*window->closeButton(), mouse->stageX, mouse->stageY)) {
            return;
        }
        if (TLDB::abandon() && Main::menus.back() == window) {
            Main::playSFX("click");
            window->beginClose();
        }
    });
}

bool isDigest(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void forgetAccount() {
    if (const auto& s = Main::settings) {
        s->remove(kUserKey);
        s->remove(kPassKey);
        s->flush();
    }
}

// The path without its query, for trace lines (the query carries the login).
std::string shown(const std::string& path) {
    return path.substr(0, path.find('?'));
}

bool isText(const std::optional<TLDB::Bytes>& reply, const char* text) {
    return reply && std::string(reply->begin(), reply->end()) == text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Four parts of 1 to 3 digits, each from 0 to 255.
bool isIpv4(std::string_view host) {
    int parts = 0;
    for (std::size_t at = 0; at <= host.size(); ++parts) {
        const std::size_t dot = std::min(host.find('.', at), host.size());
        const std::string_view part = host.substr(at, dot - at);
        if (parts == 4 || part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), isDigit) || std::stoi(std::string(part)) > 255) {
            return false;
        }
        at = dot + 1;
    }
    return parts == 4;
}

// A name a resolver takes: labels of 1 to 63 letters, digits, underscores and hyphens (no
// hyphen at either end), 253 characters in all at most, the last label not all digits (that is
// an address, or no name: 999.1.1.1), and a dot at the end allowed.
bool isHostName(std::string_view host) {
    if (host.ends_with('.')) {
        host.remove_suffix(1);
    }
    if (host.empty() || host.size() > 253) {
        return false;
    }
    std::string_view label;
    for (std::size_t at = 0; at <= host.size(); at += label.size() + 1) {
        label = host.substr(at, host.find('.', at) - at);  // npos - at runs to the end
        const bool letters = std::all_of(label.begin(), label.end(), [](char c) {
            return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        });
        if (label.empty() || label.size() > 63 || !letters || label.front() == '-' || label.back() == '-') {
            return false;
        }
    }
    return !std::all_of(label.begin(), label.end(), isDigit);
}

// True when the HTTP client can connect where an address points, as libcurl read it: an http
// or https scheme in any case, a host that is a dotted IPv4 address, an IPv6 address in
// brackets (libcurl refuses a bad one) without a zone id, or a host name; and a port from 1 to
// 65535 when one is written (libcurl refuses the others but 0; an empty one is the scheme's).
bool reachable(const platform::UrlParts& url) {
    const bool host =
        url.host.starts_with('[') ? url.zoneId.empty() : isIpv4(url.host) || isHostName(url.host);
    return url.isHttp() && host && url.port != "0";
}

void notice(const std::string& text, int align) {
    ui::SaveGame::notice(text, align);
}

// Runs the action when logged in; otherwise logs in silently with the stored account, and
// failing that asks with the login window. Nothing at all without a usable address.
void withLogin(const std::function<void()>& action) {
    if (!TLDB::baseUrl()) {
        TLDB::addressNotice();
        return;
    }
    if (TLDB::username) {
        action();
        return;
    }
    TLDB::isLoggedIn([action](bool ok) {
        if (ok) {
            action();
        } else {
            Main::openMenuLater(ui::Window::create<LoginWindow>(action));
        }
    });
}

}  // namespace

std::optional<std::string> TLDB::baseUrl() {
    if (!Main::settings || !Main::settings->contains(kBaseKey)) {
        return DEFAULT_BASE;
    }
    // The player chose another service: that one or none, never the default instead, which
    // would be sent the stored account.
    const auto set = Main::settings->getString(kBaseKey);
    if (!set) {
        platform::trace("TLDB/Net: the address in the settings is not text; nothing is sent");
        return std::nullopt;
    }
    const std::string& s = *set;
    const bool plain = std::none_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7f || c == '?' || c == '#' || c == '\\';
    });
    // The path as written and as libcurl reads it (https:///Thaloric/tldb/ is the host
    // "Thaloric" to libcurl).
    const auto url = plain && s.size() <= MAX_URL ? platform::UrlParts::parse(s) : std::nullopt;
    if (!url || !reachable(*url) || !s.ends_with(kBasePath) || !url->path.ends_with(kBasePath)) {
        platform::trace("TLDB/Net: the address in the settings is not the service's; nothing is sent");
        return std::nullopt;
    }
    return s;
}

std::optional<std::string> TLDB::accountPage() {
    auto base = baseUrl();
    if (!base) {
        return std::nullopt;
    }
    return base->substr(0, base->size() - std::string_view("tldb/").size()) + "CreateTLDB.php";
}

std::optional<std::string> TLDB::sessionCookie(const std::string& cookie) {
    const std::string prefix = std::string(kSession) + "=";
    if (!cookie.starts_with(prefix)) {
        return std::nullopt;
    }
    std::string value = cookie.substr(prefix.size());
    const bool clean =
        !value.empty() && value.size() <= kMaxSession && std::all_of(value.begin(), value.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ',' ||
                   c == '-';
        });
    if (!clean) {
        platform::trace("TLDB/Net: a session cookie of an unexpected form was ignored");
        return std::nullopt;
    }
    return value;
}

std::size_t TLDB::openRequests() {
    prune();
    return open_.size();
}

void TLDB::connectionNotice() {
    notice("Unable to connect to TLDB/Net", 0);
}

void TLDB::addressNotice() {
    std::string text;
    ui::DialogBox::breakLines(text, ADDRESS_NOTICE, 30);
    Main::openMenuLater(ui::Window::create<ui::DialogBox>(text, ui::DialogBox::Handler{}, true, 0, 30, 2));
}

void TLDB::send(const std::string& path, Reply onComplete, std::optional<Bytes> data, bool silent,
                bool busy) {
    prune();
    const auto base = baseUrl();
    if (!base) {
        // The entry points refuse first; nothing reaches a host the player did not choose.
        if (onComplete) {
            onComplete(std::nullopt);
        }
        if (!silent) {
            addressNotice();
        }
        return;
    }
    if (busy) {
        Main::menus.push_back(nullptr);
        listenForGiveUp();
    }
    auto handler = [path, onComplete = std::move(onComplete), silent, busy](const platform::HttpReply& r) {
        const bool answered = r.ok() && r.status >= 200 && r.status < 300;
        if (answered) {
            for (const auto& c : r.cookies) {
                if (auto value = sessionCookie(c)) {
                    cookies = std::string(kSession) + "=" + *value;
                }
            }
        }
        if (busy) {
            removeBusy();
            if (!anyBusy()) {
                stopListeningForGiveUp();
            }
        }
        if (!answered) {
            platform::trace("TLDB/Net: " + shown(path) + ": " +
                            (r.ok() ? "answered with status " + std::to_string(r.status) : r.error));
            if (onComplete) {
                onComplete(std::nullopt);
            }
            if (!silent) {
                connectionNotice();
            }
            return;
        }
        if (onComplete) {
            onComplete(r.body);
        }
    };
    const std::string url = *base + path;
    const std::string cookie = cookies.value_or("");
    // A request that cannot start fails on a later frame through the same handler.
    open_.push_back({data ? client().post(url, std::move(*data), cookie, std::move(handler))
                          : client().get(url, cookie, std::move(handler)),
                     busy});
}

bool TLDB::abandon() {
    prune();
    bool any = false;
    for (auto& r : open_) {
        if (r.busy) {
            // Its handler never runs now: a reply that comes later changes nothing.
            r.request->cancel();
            removeBusy();
            any = true;
        }
    }
    prune();
    if (any) {
        loginPending_ = false;
        stopListeningForGiveUp();
        platform::trace("TLDB/Net: the player gave up waiting for the service");
    }
    return any;
}

void TLDB::loginDigest(const std::string& name, const std::string& digest, bool savePassword,
                       std::function<void(Outcome)> onDone, bool silent) {
    if (loginPending_) {
        platform::trace("TLDB/Net: a login is already under way");
        return;
    }
    loginPending_ = true;
    send(
        "login.php?user=" + platform::UrlEncoding::encode(name) + "&pass=" + digest,
        [name, digest, savePassword, onDone = std::move(onDone), silent](const std::optional<Bytes>& reply) {
            loginPending_ = false;
            if (!reply) {
                logged_in = false;
                onDone(Outcome::Unreachable);
                return;
            }
            if (!isText(reply, "1")) {
                logged_in = false;
                if (!silent) {
                    notice("Bad username/password.", 0);
                }
                onDone(Outcome::Refused);
                return;
            }
            if (savePassword && Main::settings) {
                // The digest, never the password: it is all the service is ever sent.
                Main::settings->set(kUserKey, name);
                Main::settings->set(kPassKey, digest);
                Main::settings->flush();
            }
            logged_in = true;
            username = name;
            onDone(Outcome::Ok);
        },
        std::nullopt, silent, true);
}

void TLDB::login(const std::string& name, const std::string& password, bool savePassword,
                 std::function<void(bool)> onDone, bool silent) {
    loginDigest(
        name, platform::Md5::hex(password), savePassword,
        [savePassword, onDone = std::move(onDone)](Outcome o) {
            if (o == Outcome::Ok && !savePassword) {
                forgetAccount();  // unticked: an account saved earlier is not kept either
            }
            if (onDone) {
                onDone(o == Outcome::Ok);
            }
        },
        silent);
}

void TLDB::isLoggedIn(std::function<void(bool)> onDone) {
    if (logged_in) {
        onDone(true);
        return;
    }
    std::optional<std::string> user;
    std::optional<std::string> pass;
    if (Main::settings) {
        user = Main::settings->getString(kUserKey);
        pass = Main::settings->getString(kPassKey);
    }
    if (!user || !pass) {
        onDone(false);
        return;
    }
    if (!isDigest(*pass)) {
        platform::trace("TLDB/Net: the stored account is not in the stored form and was forgotten");
        forgetAccount();
        onDone(false);
        return;
    }
    loginDigest(
        *user, *pass, false,
        [onDone = std::move(onDone)](Outcome o) {
            // Only the service's own refusal forgets the account; being offline does not.
            if (o == Outcome::Refused) {
                forgetAccount();
            }
            onDone(o == Outcome::Ok);
        },
        true);
}

void TLDB::logout() {
    username.reset();
    logged_in = false;
    cookies.reset();
    forgetAccount();
}

int TLDB::Listing::shown() const {
    return static_cast<int>(std::min<std::size_t>(saves.size(), MAX_SAVES));
}

TLDB::Listing TLDB::parseListing(const Bytes& reply) {
    Listing listing;
    if (reply.size() <= 1) {
        return listing;
    }
    std::size_t pos = 0;
    while (reply.size() - pos >= 2) {
        if (listing.saves.size() == static_cast<std::size_t>(MAX_SAVES)) {
            platform::trace("TLDB/Net: the listing's entries past the ninth were left out");
            return listing;
        }
        const auto n = static_cast<std::int16_t>((reply[pos] << 8) | reply[pos + 1]);
        pos += 2;
        if (n < 0 || static_cast<std::size_t>(n) > reply.size() - pos) {
            platform::trace("TLDB/Net: the listing holds a bad length; it ends there");
            return listing;
        }
        listing.headers.emplace_back(reply.begin() + static_cast<long>(pos),
                                     reply.begin() + static_cast<long>(pos) + n);
        listing.saves.push_back("save" +
                                ui::SaveSlot::padZero3(static_cast<long long>(listing.saves.size()) + 1));
        pos += static_cast<std::size_t>(n);
    }
    if (pos != reply.size()) {
        platform::trace("TLDB/Net: the listing ends in a stray byte");
    }
    return listing;
}

std::optional<TLDB::Bytes> TLDB::joinDownload(const Bytes& reply) {
    if (reply.size() <= 1) {
        return std::nullopt;
    }
    const auto h = static_cast<std::int16_t>((reply[0] << 8) | reply[1]);
    if (h < 0 || static_cast<std::size_t>(h) > reply.size() - 2) {
        platform::trace("TLDB/Net: the download holds a bad header length");
        return std::nullopt;
    }
    const std::span<const std::uint8_t> all(reply);
    try {
        Bytes record = platform::Zlib::uncompress(all.subspan(2, static_cast<std::size_t>(h)), MAX_RECORD);
        Bytes rest = platform::Zlib::uncompress(all.subspan(2 + static_cast<std::size_t>(h)), MAX_RECORD);
        if (record.size() + rest.size() > MAX_RECORD) {
            platform::trace("TLDB/Net: the download inflates past the cap");
            return std::nullopt;
        }
        record.insert(record.end(), rest.begin(), rest.end());
        return record;
    } catch (const platform::ZlibError& e) {
        platform::trace(std::string("TLDB/Net: the download does not inflate: ") + e.what());
        return std::nullopt;
    }
}

std::optional<TLDB::Bytes> TLDB::uploadBody(const Bytes& record, std::size_t headerLength) {
    if (headerLength == 0 || headerLength > record.size()) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> all(record);
    const Bytes header = platform::Zlib::compress(all.first(headerLength));
    const Bytes rest = platform::Zlib::compress(all.subspan(headerLength));
    if (header.size() > MAX_HEADER) {
        platform::trace("TLDB/Net: the compressed header does not fit its length field");
        return std::nullopt;
    }
    Bytes body;
    body.reserve(2 + header.size() + rest.size());
    body.push_back(static_cast<std::uint8_t>(header.size() >> 8));
    body.push_back(static_cast<std::uint8_t>(header.size() & 0xff));
    body.insert(body.end(), header.begin(), header.end());
    body.insert(body.end(), rest.begin(), rest.end());
    if (body.size() >= MAX_UPLOAD) {
        platform::trace("TLDB/Net: the game is too large to upload");
        return std::nullopt;
    }
    return body;
}

void TLDB::listGames(std::function<void(const Listing&)> onDone) {
    send("list_saves.php", [onDone = std::move(onDone)](const std::optional<Bytes>& reply) {
        if (reply && onDone) {
            onDone(parseListing(*reply));
        }
    });
}

void TLDB::uploadGame(int id, const platform::ByteArray& record) {
    std::optional<Bytes> body;
    if (id >= 0 && id <= MAX_SAVES) {
        body = uploadBody(record.bytes(), static_cast<std::size_t>(std::max(Main::header_pos, 0)));
    }
    if (!body) {
        notice("Unable to Upload Game!", 1);
        return;
    }
    send(
        "upload_save.php?id=" + std::to_string(id),
        [](const std::optional<Bytes>& reply) {
            if (!reply) {
                return;  // the connection notice is shown
            }
            // Every answer but "1" is a failed upload, and says so.
            notice(isText(reply, "1") ? "Game Successfully Uploaded!" : "Unable to Upload Game!", 1);
        },
        std::move(body));
}

void TLDB::downloadGame(int id, std::function<void(platform::ByteArray&)> onDone) {
    if (id < 1 || id > MAX_SAVES) {
        notice("Unable to Download Game!", 1);
        return;
    }
    send("download_save.php?id=" + std::to_string(id),
         [onDone = std::move(onDone)](const std::optional<Bytes>& reply) {
             if (!reply) {
                 return;
             }
             auto record = joinDownload(*reply);
             if (!record) {
                 notice("Unable to Download Game!", 1);
                 return;
             }
             platform::ByteArray bytes(std::move(*record));
             if (onDone) {
                 onDone(bytes);
             }
         });
}

void TLDB::doUploadSave() {
    if (!logged_in) {
        notice("Not a valid TLDB/Net account!", 0);
        return;
    }
    listGames([](const Listing& listing) { Main::openMenuLater(ui::Window::create<UploadGame>(listing)); });
}

void TLDB::doDownloadSave() {
    if (!logged_in) {
        notice("Not a valid TLDB/Net account!", 0);
        return;
    }
    listGames([](const Listing& listing) {
        if (listing.saves.empty()) {
            notice("No saves uploaded to TLDB/Net!", 0);
        } else {
            Main::openMenuLater(ui::Window::create<DownloadGame>(listing));
        }
    });
}

void TLDB::uploadSave() {
    withLogin(&TLDB::doUploadSave);
}

void TLDB::downloadSave() {
    withLogin(&TLDB::doDownloadSave);
}

void TLDB::openMenu() {
    withLogin([] { Main::openMenuLater(ui::Window::create<TLDBMenu>()); });
}

void TLDB::setLimits(platform::HttpClient::Limits limits) {
    limits_ = limits;
    stopListeningForGiveUp();
    open_.clear();
    client_.reset();
}

void TLDB::reset() {
    logged_in = false;
    username.reset();
    cookies.reset();
    loginPending_ = false;
    stopListeningForGiveUp();
    open_.clear();
    client_.reset();
    limits_.reset();
}

}  // namespace ysmar::tldb
