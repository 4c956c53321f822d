#include "saves/TldbServer.h"

#include <httplib.h>
#include <zlib.h>

#include "platform/Md5.h"
#include "platform/Zlib.h"
#include "support/Patience.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace ysmar::test {

namespace {

// Path prefix of every save endpoint, and the tail of base().
constexpr const char* kBase = "/Thaloric/tldb/";
// Most stored uploads per account; a new upload is refused once this many are kept, and the list
// bomb repeats its header this many times.
constexpr std::size_t kMaxEntries = 9;
// Bodies of this many bytes or more are refused by upload.
constexpr std::size_t kMaxUpload = 1'000'000;

// Writes the low 16 bits of v in big-endian order; for example 0xFFFF gives FF FF and 300 gives 01
// 2C.
void putShort(TldbServer::Bytes& out, int v) {
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
}

std::string text(const TldbServer::Bytes& b) {
    return {b.begin(), b.end()};
}

void binary(httplib::Response& res, const TldbServer::Bytes& body) {
    res.set_content(text(body), "application/octet-stream");
}

// The compressed header of an upload body (the bytes after its length).
std::optional<TldbServer::Bytes> headerOf(const TldbServer::Bytes& body) {
    // Fewer than two bytes cannot hold the length, so the body has no header.
    if (body.size() < 2) {
        return std::nullopt;
    }
    // The length is read as signed, so values of 0x8000 and up are negative and are refused. For
    // example, body {0x00, 0x03, a, b, c, d} gives {a, b, c}.
    const auto h = static_cast<std::int16_t>((body[0] << 8) | body[1]);
    if (h < 0 || static_cast<std::size_t>(h) > body.size() - 2) {
        return std::nullopt;
    }
    return TldbServer::Bytes(body.begin() + 2, body.begin() + 2 + h);
}

// Zeros deflate to about a thousandth of their size, but deflating tens of megabytes of them
// inside a request holds it up on a loaded machine. A run of zeros is spliced into a zlib stream
// instead, from one piece made once: raw deflate data of 2 MB of zeros, ended on a byte
// boundary. A piece refers back only to its own bytes, so pieces may follow any deflate data and
// each other.
constexpr std::size_t kZeroPiece = std::size_t{2} << 20;

// Raw deflate data of `plain` at the best compression, not final, ended on a byte boundary.
TldbServer::Bytes rawDeflate(std::span<const std::uint8_t> plain) {
    // A negative window size makes zlib write raw deflate data with no zlib header and no
    // checksum, so the pieces can be joined into one stream.
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib: cannot start compression");
    }
    // The extra 16 bytes give room for the sync-flush marker beyond deflateBound.
    TldbServer::Bytes out(deflateBound(&zs, plain.size()) + 16);
    zs.next_in = const_cast<Bytef*>(plain.data());
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_SYNC_FLUSH ends the output on a byte boundary without a final block, which is what lets
    // more deflate data follow it.
    const int rc = deflate(&zs, Z_SYNC_FLUSH);
    // All the input must be used and room must be left over; a full buffer could mean the output
    // was cut short.
    const bool whole = rc == Z_OK && zs.avail_in == 0 && zs.avail_out > 0;
    deflateEnd(&zs);
    if (!whole) {
        throw std::runtime_error("zlib: compression failed");
    }
    // A copy of what was written: the room of a piece's buffer would stay in the tests' heap.
    return TldbServer::Bytes(out.begin(), out.begin() + static_cast<long>(zs.total_out));
}

// A zlib stream that inflates to `plain` followed by `pieces` times kZeroPiece zeros.
TldbServer::Bytes withZeros(std::span<const std::uint8_t> plain, int pieces) {
    struct Piece {
        TldbServer::Bytes deflated;
        uLong adler;
    };
    // The 2 MB piece and its Adler-32 are made once, on first use, and then reused by every call.
    static const Piece piece = [] {
        const TldbServer::Bytes zeros(kZeroPiece, 0);
        return Piece{rawDeflate(zeros),
                     adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(kZeroPiece))};
    }();
    TldbServer::Bytes out = {0x78, 0xDA};  // deflate, a 32 KB window, the best compression
    const auto head = rawDeflate(plain);
    out.insert(out.end(), head.begin(), head.end());
    // The trailer checksum covers all the inflated bytes; adler32_combine folds in each piece's
    // checksum from its length, so the zeros are never summed again.
    uLong adler = adler32(adler32(0, nullptr, 0), plain.data(), static_cast<uInt>(plain.size()));
    for (int i = 0; i < pieces; ++i) {
        out.insert(out.end(), piece.deflated.begin(), piece.deflated.end());
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(kZeroPiece));
    }
    out.insert(out.end(), {0x03, 0x00});  // the final block, empty
    // The zlib trailer is the Adler-32 in big-endian order.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((adler >> shift) & 0xff));
    }
    return out;
}

// Reports whether the bytes form a complete zlib stream, judged by Zlib::uncompress throwing
// ZlibError.
bool inflates(std::span<const std::uint8_t> bytes) {
    try {
        (void)platform::Zlib::uncompress(bytes);
        return true;
    } catch (const platform::ZlibError&) {
        return false;
    }
}

}  // namespace

// Matches names without regard to case and returns the first one found, or "" when none matches.
std::string TldbServer::Request::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return v;
        }
    }
    return "";
}

TldbServer::Bytes TldbServer::hostileHeader(const Bytes& header) {
    // A header that reads, then zeros up to what a 16-bit length of deflate can hold.
    Bytes bomb = withZeros(platform::Zlib::uncompress(header), 15);  // 30 MB
    if (bomb.size() > 32767) {
        throw std::logic_error("the hostile header outgrew its 16-bit length");
    }
    return bomb;
}

std::string TldbServer::md5(const std::string& t) {
    return platform::Md5::hex(t);
}

// Only the MD5 of each password is kept, so login compares the digest the client sends against it.
TldbServer::TldbServer(std::map<std::string, std::string> accounts)
    : server_(std::make_unique<httplib::Server>()) {
    for (const auto& [name, password] : accounts) {
        digests_[name] = md5(password);
    }
    // Routes are set up once here, before start binds.
    route();
}

TldbServer::~TldbServer() {
    stop();
}

// Reads one name:password per line. Lines that are empty or start with # are skipped, and a
// trailing CR is dropped. Only the first colon splits, so a password may contain colons, and a
// repeated name keeps its last password.
std::map<std::string, std::string> TldbServer::readAccounts(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read the accounts file " + file.string());
    }
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            throw std::runtime_error("not a name:password line: " + line);
        }
        out[line.substr(0, colon)] = line.substr(colon + 1);
    }
    return out;
}

// Port 0 takes any free port. The bound port is returned, or 0 when binding failed, in which case
// no thread is started.
int TldbServer::start(int port) {
    {
        std::lock_guard lock(mutex_);
        // Cleared so that a restart does not let a held handler pass at once.
        stopping_ = false;
    }
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : 0;
    }
    if (port_ <= 0) {
        port_ = 0;
        return 0;
    }
    // The listener runs on its own thread, so start returns to the test while requests are served.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() works only on a running server: wait (boundedly) until it runs.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return port_;
}

// stopping_ is set and waiters are woken before server_->stop, so a NoAnswer or Held handler
// returns at once instead of making the join wait up to kLongestHold.
void TldbServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string TldbServer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_) + kBase;
}

// An empty endpoint applies the fault to every endpoint. released_ is reset so that a new Held
// fault holds again.
void TldbServer::setFault(Fault fault, const std::string& endpoint) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
    faultEndpoint_ = endpoint;
    released_ = false;
}

// Lets every request held by Fault::Held go on to its normal handler.
void TldbServer::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    stopped_.notify_all();
}

int TldbServer::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

// Returns a copy, taken under the lock, so the test can read it while the server keeps logging.
std::vector<TldbServer::Request> TldbServer::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void TldbServer::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

std::vector<TldbServer::Bytes> TldbServer::entries(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it == entries_.end() ? std::vector<Bytes>{} : it->second;
}

void TldbServer::setEntries(const std::string& name, std::vector<Bytes> bodies) {
    std::lock_guard lock(mutex_);
    entries_[name] = std::move(bodies);
}

// Takes no lock of its own: callers already hold mutex_. The endpoint is the last path segment,
// such as "login.php".
bool TldbServer::faulty(const std::string& endpoint) const {
    return fault_ != Fault::None && (faultEndpoint_.empty() || faultEndpoint_ == endpoint);
}

// The Cookie header must be exactly one PHPSESSID of 32 lowercase hex digits; a header with more
// cookies in it does not match. Called with mutex_ held.
std::optional<std::string> TldbServer::account(const httplib::Request& req) const {
    static const std::regex session("^PHPSESSID=([0-9a-f]{32})$");
    std::smatch m;
    const std::string cookie = req.get_header_value("Cookie");
    if (!std::regex_match(cookie, m, session)) {
        return std::nullopt;
    }
    auto it = sessions_.find(m[1].str());
    return it == sessions_.end() ? std::nullopt : std::optional(it->second);
}

void TldbServer::route() {
    // Each connection serves only one request.
    server_->set_keep_alive_max_count(1);
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The lock is held while the request is logged and the fault is read; for Held and
        // NoAnswer, wait_for releases it while waiting.
        std::unique_lock lock(mutex_);
        Request r{req.method, req.path, req.target, {}, req.body};
        for (const auto& [k, v] : req.headers) {
            r.headers.emplace_back(k, v);
        }
        log_.push_back(std::move(r));
        // The text after the last slash, matched against faultEndpoint_.
        std::string endpoint =
            req.path.rfind('/') == std::string::npos ? req.path : req.path.substr(req.path.rfind('/') + 1);
        if (!faulty(endpoint)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        switch (fault_) {
            // Unhandled lets the request reach its normal route; Handled sends this answer in its
            // place.
            case Fault::Status500:
                res.status = 500;
                res.set_content("<html><body><h1>Internal Server Error</h1></body></html>", "text/html");
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Redirect:
                res.status = 302;
                res.set_header("Location",
                               "http://127.0.0.1:" + std::to_string(port_) + "/elsewhere" + req.target);
                return httplib::Server::HandlerResponse::Handled;
            case Fault::NoAnswer:
                // Answers only once stop is called or kLongestHold has passed, then sends a 500.
                stopped_.wait_for(lock, kLongestHold, [this] { return stopping_; });
                res.status = 500;
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Held:
                // held_ counts the requests waiting right now, so a test can tell that a request
                // has arrived before it calls release.
                ++held_;
                stopped_.wait_for(lock, kLongestHold, [this] { return stopping_ || released_; });
                --held_;
                return httplib::Server::HandlerResponse::Unhandled;
            case Fault::Slow: {
                // The delay is read under the lock, which is released before sleeping so that
                // other requests and test calls are not blocked.
                const auto delay = slowDelay;
                lock.unlock();
                std::this_thread::sleep_for(delay);
                return httplib::Server::HandlerResponse::Unhandled;
            }
            default:
                return httplib::Server::HandlerResponse::Unhandled;
        }
    });
    const std::string base = kBase;
    server_->Get(base + "login.php",
                 [this](const httplib::Request& q, httplib::Response& s) { login(q, s); });
    server_->Get(base + "list_saves.php",
                 [this](const httplib::Request& q, httplib::Response& s) { list(q, s); });
    server_->Post(base + "upload_save.php",
                  [this](const httplib::Request& q, httplib::Response& s) { upload(q, s); });
    server_->Get(base + "download_save.php",
                 [this](const httplib::Request& q, httplib::Response& s) { download(q, s); });
    server_->Get("/Thaloric/CreateTLDB.php", [](const httplib::Request&, httplib::Response& s) {
        s.set_content("<html><body>Accounts of this test server are set in its accounts file.</body></html>",
                      "text/html");
    });
}

// Answers "1" with a session cookie, or "0" when pass is not a lowercase 32-hex digest or does not
// match the account's stored digest.
void TldbServer::login(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    static const std::regex digest("^[0-9a-f]{32}$");
    const std::string name = req.get_param_value("user");  // percent-decoded
    const std::string pass = req.get_param_value("pass");
    auto it = digests_.find(name);
    if (!std::regex_match(pass, digest) || it == digests_.end() || it->second != pass) {
        res.set_content("0", "text/plain");
        return;
    }
    // The token counter makes each login's token new, and the port keeps tokens apart between
    // servers.
    const std::string token = md5(name + "/" + std::to_string(++tokens_) + "/" + std::to_string(port_));
    sessions_[token] = name;
    const std::string cookie = "PHPSESSID=" + token + "; path=/; HttpOnly";
    // Cookie faults apply only when login.php is the fault's endpoint. Two of them, ForeignCookie
    // and LookalikeCookie, never send a usable PHPSESSID even though the answer is still "1".
    switch (faulty("login.php") ? fault_ : Fault::None) {
        case Fault::TwoCookies:
            res.set_header("Set-Cookie", "PHPSESSID=" + md5("stale") + "; path=/");
            res.set_header("Set-Cookie", cookie);
            break;
        case Fault::ForeignCookie:
            res.set_header("Set-Cookie", "theme=dark; path=/");
            break;
        case Fault::LookalikeCookie:
            res.set_header("Set-Cookie", "XPHPSESSID=" + token + "; path=/");
            break;
        case Fault::BadCookieValue:
            res.set_header("Set-Cookie", "PHPSESSID=" + token.substr(0, 8) + "\"x<y>; path=/");
            break;
        default:
            res.set_header("Set-Cookie", cookie);
            break;
    }
    res.set_content("1", "text/plain");
}

// Without a session the answer is "0". Otherwise the answer is each stored header as a 16-bit
// length followed by its bytes, in upload order; a body whose header does not parse is left out.
void TldbServer::list(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    auto name = account(req);
    if (!name) {
        res.set_content("0", "text/plain");
        return;
    }
    std::vector<Bytes> headers;
    for (const auto& body : entries_[*name]) {
        if (auto h = headerOf(body)) {
            headers.push_back(*h);
        }
    }
    const Fault f = faulty("list_saves.php") ? fault_ : Fault::None;
    // Replaces the list with kMaxEntries copies of the hostile header built from the first entry.
    if (f == Fault::ListBomb && !headers.empty()) {
        const Bytes bomb = hostileHeader(headers.front());
        headers.assign(kMaxEntries, bomb);
    }
    if (f == Fault::ListTen && !headers.empty()) {
        // Repeats the first header until there are 10, one more than kMaxEntries.
        while (headers.size() < 10) {
            headers.push_back(headers.front());
        }
    }
    Bytes out;
    for (const auto& h : headers) {
        putShort(out, static_cast<int>(h.size()));
        out.insert(out.end(), h.begin(), h.end());
    }
    switch (f) {
        // These faults change the finished bytes: ListOneByte replaces them with one byte, and the
        // others append a stray byte or a length entry followed by four bytes.
        case Fault::ListOneByte:
            out = {0x01};
            break;
        case Fault::ListOddByte:
            out.push_back(0x07);
            break;
        case Fault::ListNegative:
            putShort(out, 0xFFFF);
            out.insert(out.end(), {1, 2, 3, 4});
            break;
        case Fault::ListPastEnd:
            putShort(out, 30000);
            out.insert(out.end(), {1, 2, 3, 4});
            break;
        default:
            break;
    }
    binary(res, out);
}

// Answers "1" when stored and "0" otherwise. The upload faults answer before any session or body
// check.
void TldbServer::upload(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    const Fault f = faulty("upload_save.php") ? fault_ : Fault::None;
    if (f == Fault::UploadDrop) {
        // Promises a body and gives none: the client sees the connection cut.
        res.set_content_provider(16, "text/plain",
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (f == Fault::UploadZero || f == Fault::UploadTwo) {
        res.set_content(f == Fault::UploadZero ? "0" : "2", "text/plain");
        return;
    }
    auto name = account(req);
    const std::string idText = req.get_param_value("id");
    static const std::regex number("^[0-9]{1,2}$");
    const Bytes body(req.body.begin(), req.body.end());
    auto header = headerOf(body);
    // Both compressed parts must inflate, the body must be under kMaxUpload and its content type
    // must be exactly application/octet-stream.
    const bool wellFormed = header && body.size() < kMaxUpload && inflates(*header) &&
                            inflates(std::span<const std::uint8_t>(body).subspan(2 + header->size())) &&
                            req.get_header_value("Content-Type") == "application/octet-stream";
    if (!name || !std::regex_match(idText, number) || !wellFormed) {
        res.set_content("0", "text/plain");
        return;
    }
    auto& list = entries_[*name];
    const std::size_t id = std::stoul(idText);
    // id 0 appends while fewer than kMaxEntries are kept, and an id from 1 to the list's size
    // replaces that entry. With 9 kept, id 0 is refused and id 3 replaces the third.
    if (id == 0 && list.size() < kMaxEntries) {
        list.push_back(body);
    } else if (id >= 1 && id <= list.size()) {
        list[id - 1] = body;
    } else {
        res.set_content("0", "text/plain");
        return;
    }
    res.set_content("1", "text/plain");
}

// Answers with the stored body for id 1 to the list's size, or with an empty body when there is no
// session, the id is bad or it is out of range.
void TldbServer::download(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    auto name = account(req);
    const std::string idText = req.get_param_value("id");
    static const std::regex number("^[0-9]{1,2}$");
    if (!name || !std::regex_match(idText, number)) {
        binary(res, {});
        return;
    }
    const auto& list = entries_[*name];
    const std::size_t id = std::stoul(idText);
    if (id < 1 || id > list.size()) {
        binary(res, {});
        return;
    }
    Bytes body = list[id - 1];
    // Stored bodies passed headerOf when they were uploaded; value_or only covers entries placed
    // by setEntries.
    const auto header = headerOf(body).value_or(Bytes{});
    switch (faulty("download_save.php") ? fault_ : Fault::None) {
        case Fault::DownloadOneByte:
            body = {0x01};
            break;
        case Fault::DownloadNegative:
            // Both length bytes become 0xFF, which headerOf would read as -1.
            body[0] = 0xFF;
            body[1] = 0xFF;
            break;
        case Fault::DownloadPastEnd:
            body[0] = 0x75;
            body[1] = 0x30;
            break;
        case Fault::DownloadNotZlib:
            // Keeps the length and header, and replaces the compressed rest with plain text.
            body.resize(2 + header.size());
            body.insert(body.end(), {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'});
            break;
        case Fault::DownloadOversize:
            // Pads the body with zeros to 3 << 20 bytes, which is over kMaxUpload.
            body.resize(3 << 20, 0);
            break;
        case Fault::DownloadBomb: {
            // The header is kept and the rest becomes a small stream that inflates to 16 pieces of
            // zeros.
            const auto bomb = withZeros({}, 16);  // 32 MB
            body.resize(2 + header.size());
            body.insert(body.end(), bomb.begin(), bomb.end());
            break;
        }
        case Fault::DownloadForeign: {
            // The first two bytes of the inflated header are the version short, as a save writes
            // it first; they are set to 99. The header is then compressed again and its length
            // rewritten.
            Bytes plain = platform::Zlib::uncompress(header);
            plain[0] = 0;
            plain[1] = 99;
            const auto packed = platform::Zlib::compress(plain);
            Bytes out;
            putShort(out, static_cast<int>(packed.size()));
            out.insert(out.end(), packed.begin(), packed.end());
            out.insert(out.end(), body.begin() + 2 + static_cast<long>(header.size()), body.end());
            body = std::move(out);
            break;
        }
        default:
            break;
    }
    binary(res, body);
}

}  // namespace ysmar::test
