/*
 * Tests HttpClient against a cpp-httplib server on the loopback address. Requests start on the
 * test thread, which stands for the game thread, and replies must come back only through
 * MainThread::pump. await therefore pumps until the handler has run and checks that it ran on this
 * thread and not inside the call. LoopbackServer owns the server and its listening thread, and it
 * can hold a handler until release() so that slow, timed-out and dropped requests can be staged.
 * The fixture installs one route for each behaviour the tests need.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "support/Patience.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using ysmar::platform::HttpClient;
using ysmar::platform::HttpFailure;
using ysmar::platform::HttpReply;
using ysmar::platform::MainThread;
using SteadyClock = std::chrono::steady_clock;
using ysmar::test::kGivingUp;
using ysmar::test::kLongestHold;
using ysmar::test::kPatience;

namespace {

// Pumps the game thread until `done` or the time runs out.
bool pumpUntil(const std::function<bool()>& done, std::chrono::duration<double> patience = kPatience) {
    auto start = SteadyClock::now();
    while (!done()) {
        // Returns false once more than `patience` has passed with `done` still false.
        if (SteadyClock::now() - start > patience) {
            return false;
        }
        // Runs whatever the client has posted to the game thread; the 2 ms sleep keeps the loop
        // from spinning while a request is in flight.
        MainThread::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Sends one request and waits for its reply, checking it arrives on this (the game) thread.
HttpReply await(HttpClient& client, const std::function<std::shared_ptr<ysmar::platform::HttpRequest>(
                                        HttpClient&, HttpClient::Handler)>& send) {
    std::optional<HttpReply> reply;
    auto me = std::this_thread::get_id();
    // The handler captures `reply` and `me` by reference, so it may only run while this call is
    // still waiting.
    auto request = send(client, [&](const HttpReply& r) {
        EXPECT_EQ(std::this_thread::get_id(), me);
        reply = r;
    });
    // Nothing has been pumped yet, so a reply already set here would mean the handler was called
    // synchronously.
    EXPECT_FALSE(reply) << "the handler ran inside the call";
    EXPECT_TRUE(pumpUntil([&] { return reply.has_value(); })) << "no reply in time";
    // After delivering its reply, the request must no longer count as pending.
    EXPECT_FALSE(request->pending());
    // If no reply came, a failure of kind Other is returned so that the caller's own checks fail
    // instead of reading an empty optional.
    return reply.value_or(HttpReply{HttpFailure::Other, "no reply", 0, {}, {}});
}

// A server on 127.0.0.1 at a free port, serving on its own thread for the test's life.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {}
    // Releases any held handler first; otherwise a handler waiting in hold() keeps blocking for up
    // to kLongestHold before stop() and join() can finish.
    ~LoopbackServer() {
        release();
        server_->stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    httplib::Server& operator*() { return *server_; }
    httplib::Server* operator->() { return server_.get(); }

    void start() {
        // A non-positive port means the bind failed. ASSERT_GT then returns from start() before
        // any thread is made.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks on this thread until stop() is called from the destructor.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only works on a running server: wait for it, or teardown could hang.
        auto start = SteadyClock::now();
        while (!server_->is_running() && SteadyClock::now() - start < kPatience) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Builds an address on the bound port; the scheme is a parameter so that the TLS test can ask
    // for https.
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Holds a handler until release() (or kLongestHold, so that a forgotten release cannot hang
    // a test run).
    void hold() {
        std::unique_lock lock(mutex_);
        // The predicate guards against spurious wakeups, and it makes a hold that starts after
        // release() return at once.
        released_.wait_for(lock, kLongestHold, [this] { return isReleased_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
        released_.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Never reset, so once release() has run, every later hold() returns at once.
    bool isReleased_ = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Clears every proxy variable so that requests go straight to the loopback server and not
    // through a proxy from the environment.
    void SetUp() override {
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(name);
        }
        server->Get("/login", [](const httplib::Request& req, httplib::Response& res) {
            // Sends two Set-Cookie headers, one with attributes and with spaces around its name
            // and value. The client must keep only the name=value part of each.
            res.set_header("Set-Cookie", "PHPSESSID=abc123; path=/; HttpOnly");
            res.set_header("Set-Cookie", " theme = dark ;Max-Age=60");
            // Answers 1 only if the parameter decodes to a space and an ampersand, so the
            // percent-encoded address has to reach the server intact.
            res.set_content(req.get_param_value("user") == "a b&c" ? "1" : "0", "text/plain");
        });
        server->Get("/whoami", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the Cookie header so a test can see what the client sent.
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        server->Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the content type and the id, then the body reversed, so the reply depends on
            // every body byte and on their order.
            std::string back = req.get_header_value("Content-Type") + "|" + req.get_param_value("id") + "|";
            back += std::string(req.body.rbegin(), req.body.rend());
            res.set_content(back, "application/octet-stream");
        });
        server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        server->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/target", 302);
            // The redirect also sets a cookie, which must appear in the 302 reply itself.
            res.set_header("Set-Cookie", "PHPSESSID=fromredirect");
        });
        server->Get("/target", [this](const httplib::Request&, httplib::Response& res) {
            // Counts visits so a test can show that the redirect was not followed.
            ++targetHits;
            res.set_content("followed", "text/plain");
        });
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowHits;
            // Counts the hit first, so a test can see that the request arrived, then blocks this
            // server thread until release() or kLongestHold.
            server.hold();
            res.set_content("late", "text/plain");
        });
        server->Get(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Replies with exactly N bytes and a declared Content-Length.
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        server->Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            auto total = std::stoul(req.matches[1]);
            // Sends N bytes in pieces of at most 4096 with no length announced in advance; the
            // provider ends the stream once offset reaches N.
            res.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    std::string piece(std::min<std::size_t>(4096, total - offset), 'y');
                    return sink.write(piece.data(), piece.size());
                });
        });
        server.start();
    }

    // Declared before client, so the client is destroyed first and the server outlives any request
    // still open.
    LoopbackServer server;
    std::atomic<int> targetHits{0};
    std::atomic<int> slowHits{0};
    HttpClient client;
};

TEST_F(HttpClientTest, GetGivesStatusBodyAndBareCookiesAndSendsTheCookieBack) {
    HttpReply login = await(client, [&](HttpClient& c, auto handler) {
        return c.get(server.url("/login?user=a%20b%26c"), "", handler);
    });
    ASSERT_TRUE(login.ok()) << login.error;
    EXPECT_EQ(login.status, 200);
    EXPECT_EQ(login.text(), "1");
    // Attributes such as path, HttpOnly and Max-Age are dropped. The spaces at the ends of " theme
    // = dark " are trimmed, while those inside stay.
    EXPECT_EQ(login.cookies, (std::vector<std::string>{"PHPSESSID=abc123", "theme = dark"}));

    HttpReply who = await(client, [&](HttpClient& c, auto handler) {
        // Sends back only the first cookie, which the whoami echo shows arriving as the Cookie
        // header exactly as given.
        return c.get(server.url("/whoami"), login.cookies[0], handler);
    });
    ASSERT_TRUE(who.ok()) << who.error;
    EXPECT_EQ(who.text(), "PHPSESSID=abc123");
    // A reply without Set-Cookie headers gives an empty list.
    EXPECT_TRUE(who.cookies.empty());
}

TEST_F(HttpClientTest, PostSendsTheBodyAsOctetStreamWithTheCookie) {
    // The zero bytes, including a trailing one, check that the body is sent as binary and not cut
    // short at a NUL.
    std::vector<std::uint8_t> body = {0x00, 0x01, 0xff, 'z', 0x00};
    HttpReply reply = await(client, [&](HttpClient& c, auto handler) {
        return c.post(server.url("/upload?id=3"), body, "PHPSESSID=abc123", handler);
    });
    ASSERT_TRUE(reply.ok()) << reply.error;
    std::string expected = "application/octet-stream|3|";
    expected += std::string(body.rbegin(), body.rend());
    // text() keeps the embedded zero bytes, as the length check confirms.
    EXPECT_EQ(reply.text(), expected);
    EXPECT_EQ(reply.bytes().length(), expected.size());

    // A body larger than a socket buffer, and an empty one.
    std::vector<std::uint8_t> big(300'000, 7);
    reply = await(client, [&](HttpClient& c, auto handler) {
        return c.post(server.url("/upload?id=0"), big, "", handler);
    });
    ASSERT_TRUE(reply.ok()) << reply.error;
    // The echo is the 27-byte prefix plus the reversed body, so the size alone shows that every
    // byte arrived.
    EXPECT_EQ(reply.body.size(), std::string("application/octet-stream|0|").size() + big.size());
    reply = await(client, [&](HttpClient& c, auto handler) {
        // An empty body still gets the octet-stream content type.
        return c.post(server.url("/upload?id=1"), {}, "", handler);
    });
    EXPECT_EQ(reply.text(), "application/octet-stream|1|");
}

TEST_F(HttpClientTest, ErrorStatusesAndRedirectsAreRepliesAndRedirectsAreNeverFollowed) {
    HttpReply missing = await(
        client, [&](HttpClient& c, auto handler) { return c.get(server.url("/missing"), "", handler); });
    // A 404 is still an ok() reply: the transport worked, and the status and body come through
    // unchanged.
    ASSERT_TRUE(missing.ok()) << missing.error;
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.text(), "<html>not here</html>");

    HttpReply moved = await(client, [&](HttpClient& c, auto handler) {
        return c.get(server.url("/moved"), "PHPSESSID=abc123", handler);
    });
    ASSERT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.cookies, (std::vector<std::string>{"PHPSESSID=fromredirect"}));
    // The target route was never hit, so the client did not follow the Location header.
    EXPECT_EQ(targetHits, 0);
}

TEST_F(HttpClientTest, ARefusedConnectionFails) {
    // A port that was free a moment ago and has nobody listening now.
    int port = 0;
    {
        // Binding to port 0 lets the system pick a free port, which getsockname reads back; the
        // socket is closed without ever listening.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
        port = ntohs(address.sin_port);
        ::close(fd);
    }
    HttpReply reply = await(client, [&](HttpClient& c, auto handler) {
        return c.get("http://127.0.0.1:" + std::to_string(port) + "/", "", handler);
    });
    // The refusal is reported as a failure of the reply, not as a status, and it carries no body.
    EXPECT_EQ(reply.failure, HttpFailure::ConnectionFailed) << reply.error;
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(HttpClientTest, AServerThatDoesNotAnswerTimesOut) {
    // The total limit is shorter than the connect limit, so the whole-request deadline is the one
    // that must fire while /slow is held.
    HttpClient impatient({.connectTimeoutMs = 1000, .totalTimeoutMs = 300});
    auto start = SteadyClock::now();
    HttpReply reply = await(
        impatient, [&](HttpClient& c, auto handler) { return c.get(server.url("/slow"), "", handler); });
    EXPECT_EQ(reply.failure, HttpFailure::Timeout) << reply.error;
    // Given up by the client, long before the server would have answered.
    EXPECT_LT(SteadyClock::now() - start, kGivingUp);
    // Exactly one hit shows that the request reached the server and was not retried.
    EXPECT_EQ(slowHits, 1);
}

TEST_F(HttpClientTest, AReplyPastTheCapIsCutAndFails) {
    // Caps reply bodies at 10 000 bytes; the cases below sit on both sides of the cap, with and
    // without a Content-Length.
    HttpClient capped({.maxReplyBytes = 10'000});
    struct Case {
        std::string path;
        HttpFailure failure;
    };
    const std::vector<Case> cases = {
        {"/size/10000", HttpFailure::None},      // exactly the cap
        {"/size/10001", HttpFailure::TooLarge},  // announced length over the cap
        {"/size/2000000", HttpFailure::TooLarge},
        {"/chunked/10000", HttpFailure::None},  // no length announced
        {"/chunked/2000000", HttpFailure::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpReply reply = await(
            capped, [&](HttpClient& cl, auto handler) { return cl.get(server.url(c.path), "", handler); });
        EXPECT_EQ(reply.failure, c.failure) << reply.error;
        // A reply over the cap keeps no body at all, not even its first 10 000 bytes.
        EXPECT_EQ(reply.body.size(), c.failure == HttpFailure::None ? 10'000u : 0u);
    }
}

TEST_F(HttpClientTest, AnAddressIsReadAsLibcurlReadsIt) {
    // As the settings read the online service's address: the scheme in any case, and one
    // slash after it as well as two (http:/host is the host "host").
    const std::string hostAndPath = server.url("/whoami").substr(std::string("http://").size());
    for (const std::string& url : {"HTTP://" + hostAndPath, "http:/" + hostAndPath, "hTtP:/" + hostAndPath}) {
        SCOPED_TRACE(url);
        HttpReply reply =
            await(client, [&](HttpClient& c, auto handler) { return c.get(url, "PHPSESSID=1", handler); });
        ASSERT_TRUE(reply.ok()) << reply.error;
        // The echoed cookie shows that the request reached /whoami on the loopback server.
        EXPECT_EQ(reply.text(), "PHPSESSID=1");
    }
}

TEST_F(HttpClientTest, ARequestThatCannotStartFailsOnTheNextFrame) {
    struct Case {
        std::string url;
        std::string cookie;
    };
    // Other schemes, an empty host, a missing scheme, a space in the path, and CR LF in the
    // address or in the cookie, which could add a header line.
    const std::vector<Case> cases = {
        {"ftp://127.0.0.1/x", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"127.0.0.1/no-scheme", ""},
        {server.url("/whoami x"), ""},
        {server.url("/whoami\r\nX-Evil: 1"), ""},
        {server.url("/whoami"), "PHPSESSID=abc\r\nX-Evil: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " / " + c.cookie);
        HttpReply reply =
            await(client, [&](HttpClient& cl, auto handler) { return cl.get(c.url, c.cookie, handler); });
        // Each case fails with BadRequest, and through await the failure is still delivered by a
        // later pump, never inside get().
        EXPECT_EQ(reply.failure, HttpFailure::BadRequest) << reply.error;
    }
}

TEST_F(HttpClientTest, CancelledDroppedAndOrphanedRequestsNeverCallBack) {
    int calls = 0;
    auto handler = [&](const HttpReply&) { ++calls; };
    auto cancelled = client.get(server.url("/whoami"), "", handler);
    // The handler of a cancelled request must never run, even if its reply is already on its way.
    cancelled->cancel();
    EXPECT_FALSE(cancelled->pending());
    // Dropping the returned request right away must also silence its handler.
    client.get(server.url("/whoami"), "", handler).reset();  // dropped at once
    auto slow = client.get(server.url("/slow"), "", handler);
    // Waits until the server is inside the /slow handler, so that the request is dropped while it
    // is in flight.
    ASSERT_TRUE(pumpUntil([&] { return slowHits == 1; }));
    slow.reset();  // dropped while the server holds it
    // Lets the held handler finish, so a reply does come back for the dropped request.
    server.release();

    // A client dropped with a request open and a reply already posted.
    {
        HttpClient gone;
        auto open = gone.get(server.url("/whoami"), "", handler);
        // Gives the /whoami reply time to be posted to the game thread before the client is
        // destroyed with its request still held.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    bool never = false;
    // `never` stays false, so this pumps for the full 300 ms and runs anything posted for the
    // dropped and cancelled requests.
    pumpUntil([&] { return never; }, std::chrono::milliseconds(300));
    EXPECT_EQ(calls, 0);

    // The client still works afterwards.
    HttpReply reply =
        await(client, [&](HttpClient& c, auto h) { return c.get(server.url("/whoami"), "a=b", h); });
    // The echo shows that the client still sends new requests after the cancellations.
    EXPECT_EQ(reply.text(), "a=b");
}

// A freshly made key and self-signed certificate: no system store trusts it.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The version value 2 stands for X.509 v3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago for an hour, so the dates are not what makes the certificate
        // fail.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject, together with signing by its own key, makes the certificate
        // self-signed.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(HttpClientTls, AnUntrustedCertificateFails) {
    SelfSigned identity;
    // httplib::SSLServer derives from httplib::Server, so the same LoopbackServer can own it.
    LoopbackServer server(std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
    int hits = 0;
    server->Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret", "text/plain");
    });
    server.start();
    HttpClient client;
    HttpReply reply = await(
        client, [&](HttpClient& c, auto handler) { return c.get(server.url("/", "https"), "", handler); });
    EXPECT_EQ(reply.failure, HttpFailure::Certificate) << reply.error;
    // The handler never ran, so the client gave up during the handshake before sending the
    // request.
    EXPECT_EQ(hits, 0);
}

}  // namespace
