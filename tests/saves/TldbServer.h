#pragma once

// A small online save service on 127.0.0.1 that speaks the game's protocol, for the tests and
// for playing the online screens by hand (thaloric_tldb_server). Accounts are name and
// password; it keeps up to nine uploaded games per account in memory, logs every request it
// receives, and can be told to misbehave in the ways a broken or hostile server would.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace ysmar::test {

class TldbServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    // How the server misbehaves (on every endpoint, or on the one named in setFault).
    enum class Fault {
        None,
        Status500,         // an HTML error page with status 500
        Redirect,          // 302 to another address on the same host
        NoAnswer,          // takes the request and never answers (until stopped)
        Held,              // takes the request and answers it as usual only once released
        Slow,              // answers after `slowDelay`
        TwoCookies,        // login: two session cookies, the second the real one
        ForeignCookie,     // login: a cookie of another name only
        LookalikeCookie,   // login: a cookie whose name only contains the session's name
        BadCookieValue,    // login: a session cookie whose value holds forbidden characters
        ListOneByte,       // listing: one byte
        ListTen,           // listing: ten entries
        ListOddByte,       // listing: a stray byte after the entries
        ListNegative,      // listing: a length of -1
        ListPastEnd,       // listing: a length past the end of the reply
        ListBomb,          // listing: nine entries, each the first entry's header followed by
                           // some 30 MB of zeros (a 32 KB entry, as the length field allows)
        DownloadOneByte,   // download: one byte
        DownloadNegative,  // download: a header length of -1
        DownloadPastEnd,   // download: a header length past the end
        DownloadNotZlib,   // download: the rest is not a zlib stream
        DownloadOversize,  // download: a 3 MB reply
        DownloadBomb,      // download: a rest that inflates to 32 MB of zeros
        DownloadForeign,   // download: a record of version 99
        UploadZero,        // upload: "0"
        UploadTwo,         // upload: "2"
        UploadDrop,        // upload: the connection is cut without an answer
    };

    struct Request {
        std::string method;
        std::string path;
        std::string target;  // path and query as received
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string header(const std::string& name) const;  // "" when absent
    };

    // Accounts: name (UTF-8) to password.
    explicit TldbServer(std::map<std::string, std::string> accounts);
    ~TldbServer();
    TldbServer(const TldbServer&) = delete;
    TldbServer& operator=(const TldbServer&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one) on a thread of its own; the port, or 0.
    int start(int port = 0);
    // Stops listening and releases a request held by NoAnswer. Harmless when stopped.
    void stop();
    int port() const { return port_; }
    // http://127.0.0.1:<port>/Thaloric/tldb/
    std::string base() const;

    void setFault(Fault fault, const std::string& endpoint = "");
    // Lets the requests that Held keeps waiting go on to their answers (and any later ones).
    void release();
    // How many requests Held is keeping waiting now.
    int held() const;
    std::chrono::milliseconds slowDelay{300};

    std::vector<Request> log() const;
    void clearLog();
    // The upload bodies kept for an account, in listing order.
    std::vector<Bytes> entries(const std::string& account) const;
    void setEntries(const std::string& account, std::vector<Bytes> bodies);

    // "name:password" lines (UTF-8; '#' starts a comment line).
    static std::map<std::string, std::string> readAccounts(const std::filesystem::path& file);
    static std::string md5(const std::string& text);
    // What ListBomb serves for each entry, from the first entry's compressed header: that
    // header's bytes followed by 30 MB of zeros, deflated to under 32 KB (made in milliseconds).
    static Bytes hostileHeader(const Bytes& header);

private:
    void route();
    bool faulty(const std::string& endpoint) const;
    std::optional<std::string> account(const httplib::Request& req) const;
    void login(const httplib::Request& req, httplib::Response& res);
    void list(const httplib::Request& req, httplib::Response& res);
    void upload(const httplib::Request& req, httplib::Response& res);
    void download(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    bool released_ = false;
    int held_ = 0;
    std::map<std::string, std::string> digests_;         // name -> md5(password)
    std::map<std::string, std::string> sessions_;        // token -> name
    std::map<std::string, std::vector<Bytes>> entries_;  // name -> upload bodies
    std::vector<Request> log_;
    Fault fault_ = Fault::None;
    std::string faultEndpoint_;
    int tokens_ = 0;
};

}  // namespace ysmar::test
