#pragma once

#include "platform/ByteArray.h"
#include "platform/HttpClient.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ysmar::tldb {

// The online save service ("TLDB/Net") as the game sees it: the login state, the one request
// function every call goes through, the four requests (log in, list, upload, download) and the
// entry points the menus call. Game thread only; replies arrive through the frame loop.
//
// What it holds to, whatever the server does:
// - the password never leaves the login window in the clear: the server gets its MD5 digest,
//   and the settings store keeps only that digest (the file is the owner's only);
// - a reply that is not a 2xx answer (redirects included, never followed), that times out or
//   that passes the reply cap counts as a connection failure, with the busy marker removed;
// - the player need not wait for the time limits: Escape, or the close button of the window
//   beneath the busy marker, gives up every open request, and their replies are ignored;
// - the session cookie is taken only as PHPSESSID with a plain value, and forgotten at logout;
// - listings and downloads are read with every length checked; at most nine entries count and
//   an entry's id is its place in the listing; a download is loaded whole or not at all;
// - a listed header is previewed only when it inflates to at most MAX_LISTED_HEADER bytes.
class TLDB {
public:
    using Bytes = std::vector<std::uint8_t>;
    // The reply's body, or nothing when the request failed.
    using Reply = std::function<void(const std::optional<Bytes>&)>;

    struct Listing {
        std::vector<std::string> saves;  // save001, save002 ...
        std::vector<Bytes> headers;      // each entry's compressed header

        // The entries a list of the listing shows: at most MAX_SAVES.
        int shown() const;
    };

    // The most entries a listing holds (ids 1 to 9; id 0 asks for a new one).
    static constexpr int MAX_SAVES = 9;
    // An upload body this long or longer is never sent.
    static constexpr std::size_t MAX_UPLOAD = 1'000'000;
    // The compressed header's length travels in a signed 16-bit field.
    static constexpr std::size_t MAX_HEADER = 32767;
    // The most a downloaded part may inflate to.
    static constexpr std::size_t MAX_RECORD = std::size_t{16} << 20;
    // The most a header of a listing may inflate to for its row. A header (the god and the
    // team) is a few kilobytes; nine rows of a crafted listing hold no more than nine of these.
    static constexpr std::size_t MAX_LISTED_HEADER = std::size_t{256} << 10;
    // Where the service is when the settings name no other address (key "tldb_url").
    static constexpr const char* DEFAULT_BASE = "https://tldb.example.net/Thaloric/tldb/";

    static inline bool logged_in = false;
    static inline std::optional<std::string> username;
    // "PHPSESSID=" + value, once a reply carried one.
    static inline std::optional<std::string> cookies;

    // The base address: DEFAULT_BASE when the settings name none, else the setting "tldb_url"
    // when, as the HTTP client's own URL parser reads it, it is an http or https address (in any
    // case) with a host a connection can be made to (an IPv4 or IPv6 address, or a host name a
    // resolver takes), a port from 1 to 65535 when it names one, and a path that ends in
    // "/Thaloric/tldb/". Nothing when the player has set an address that is not usable: then no
    // request is sent anywhere (never to the default instead) and the entry points say so.
    static std::optional<std::string> baseUrl();
    // The account-creation page beside the service (nothing without a usable address).
    static std::optional<std::string> accountPage();
    // The longest address taken.
    static constexpr std::size_t MAX_URL = 2048;

    // The one request function. `onComplete` gets the body, or nothing on a failure (then,
    // unless silent, "Unable to connect to TLDB/Net" is shown). While a busy request is open a
    // null entry on Main::menus keeps every window still.
    static void send(const std::string& path, Reply onComplete, std::optional<Bytes> data = std::nullopt,
                     bool silent = false, bool busy = true);

    // Logs in with the typed password (sent and stored as its digest). onDone(true) on "1".
    static void login(const std::string& name, const std::string& password, bool savePassword,
                      std::function<void(bool)> onDone, bool silent = false);
    // Logged in, or logs in silently with the stored account.
    static void isLoggedIn(std::function<void(bool)> onDone);
    static void logout();
    static void listGames(std::function<void(const Listing&)> onDone);
    static void uploadGame(int id, const platform::ByteArray& record);
    static void downloadGame(int id, std::function<void(platform::ByteArray&)> onDone);

    static void doUploadSave();
    static void doDownloadSave();
    static void uploadSave();
    static void downloadSave();
    static void openMenu();

    // The listing reply read with its lengths checked: a reply of 0 or 1 byte has no entry,
    // a bad length ends the listing there, and entries past MAX_SAVES are left out.
    static Listing parseListing(const Bytes& reply);
    // The download reply split, checked and inflated: the whole record, or nothing.
    static std::optional<Bytes> joinDownload(const Bytes& reply);
    // The upload body of a record split at `headerLength`; nothing when it may not be sent.
    static std::optional<Bytes> uploadBody(const Bytes& record, std::size_t headerLength);
    // Whether a reply's cookie (as "name=value") is a session cookie worth keeping.
    static std::optional<std::string> sessionCookie(const std::string& cookie);

    // Gives up every open busy request: its busy marker goes, its reply (whenever it comes) is
    // ignored and a login may be tried again. False when none was open.
    static bool abandon();

    // Whether a login request is open (a second one is not started).
    static bool loginPending() { return loginPending_; }
    // How many requests are open.
    static std::size_t openRequests();

    // What the entry points say when the address in the settings is not usable.
    static constexpr const char* ADDRESS_NOTICE = "The tldb_url setting is not a valid TLDB/Net address.";
    static void connectionNotice();
    static void addressNotice();

    // Tests: the client's timeouts and caps, and back to the state of a fresh start.
    static void setLimits(platform::HttpClient::Limits limits);
    static void reset();

private:
    enum class Outcome { Ok, Refused, Unreachable };
    static void loginDigest(const std::string& name, const std::string& digest, bool savePassword,
                            std::function<void(Outcome)> onDone, bool silent);

    static inline bool loginPending_ = false;
};

}  // namespace ysmar::tldb
