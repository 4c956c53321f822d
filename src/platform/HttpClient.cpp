/*
 * Sends HTTP requests from the game thread to one worker thread and posts every outcome back as a
 * job on the game thread. send checks the address and cookie first; a bad one fails at once
 * through the same posting path, and a good one goes into the worker's queue. In a loop, the
 * worker starts new jobs as libcurl easy handles in one multi handle, drops cancelled ones, and
 * turns finished transfers into replies or failures. Cancellation is a shared atomic flag: the
 * game thread sets it and wakes the worker, which notices it within one poll.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/HttpJob.h"
#include "platform/MainThread.h"
#include "platform/Trace.h"
#include "platform/UrlParts.h"

namespace ysmar::platform {

namespace {

// A reply may set this many cookies of this length; more is dropped (no server of ours
// comes near it, and it bounds what a hostile one can make us keep).
constexpr std::size_t kMaxCookies = 32;
constexpr std::size_t kMaxCookieLength = 4096;

// curl_global_init must run before any other libcurl call and must not run concurrently, so every
// client shares this one-time guard.
std::once_flag gCurlReady;

// Control characters here mean bytes 0x00 to 0x1f and 0x7f (DEL).
bool hasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Only the text is lowered, so the prefix must be given in lower case: "Set-Cookie: a=b" matches
// "set-cookie:".
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

// An http or https address as libcurl reads it, which is how the settings judge the online
// service's address too: http:/host is the host "host" to both. The scheme must be written;
// libcurl itself would take a bare "host/path" as http.
bool isHttpAddress(const std::string& url) {
    // Spaces and control characters are refused before parsing, since libcurl might accept or
    // encode them.
    if (hasControlCharacters(url) || url.find(' ') != std::string::npos) {
        return false;
    }
    const auto parts = UrlParts::parse(url);
    return parts && parts->isHttp();
}

// Header lines arrive from libcurl with their CRLF still on, so the end also loses '\r' and '\n'.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// Any code not listed becomes Other; a write-callback abort is told apart in finish, not here.
HttpFailure failureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::ConnectionFailed;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::TooLarge;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpFailure::Certificate;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpFailure::BadRequest;
        default:
            return HttpFailure::Other;
    }
}

// The closure holds the job, so it stays alive until delivery; deliver then drops the reply if the
// request was cancelled meanwhile.
void postReply(const std::shared_ptr<HttpJob>& job, HttpReply reply) {
    MainThread::post([job, reply = std::move(reply)] { job->deliver(reply); });
}

void postFailure(const std::shared_ptr<HttpJob>& job, HttpFailure failure, std::string error) {
    // The address is left out on purpose: its query may carry account details.
    trace("http: request failed: " + error);
    HttpReply reply;
    reply.failure = failure;
    reply.error = std::move(error);
    postReply(job, std::move(reply));
}

}  // namespace

// Runs every transfer on one thread through a curl multi handle; the game thread hands it
// jobs and wakes it, and it posts replies back.
class HttpClient::Worker {
public:
    // The thread starts in the body, once the multi handle, mutex and queue are built, because run
    // uses all three.
    explicit Worker(Limits limits) : limits_(limits), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { run(); });
    }

    // quit_ is set under the lock, and then the poll is woken so the thread leaves within one
    // loop. The multi handle is cleaned up only after join, once no transfer still uses it.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    // The queue is guarded by mutex_, and the wakeup cuts the worker's poll short so the job
    // starts now instead of after the timeout.
    void add(std::shared_ptr<HttpJob> job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

    void wake() { curl_multi_wakeup(multi_); }

private:
    // Held through unique_ptr so its address stays fixed: libcurl keeps &t as callback data and
    // writes into error. Destroying it frees the easy handle and header list, so it must already
    // be out of the multi handle.
    struct Transfer {
        std::shared_ptr<HttpJob> job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpReply reply;
        std::size_t cap = 0;
        bool oversize = false;
        char error[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            if (easy) {
                curl_easy_cleanup(easy);
            }
            curl_slist_free_all(headers);
        }
    };

    // Each pass takes the queued jobs, removes cancelled transfers, lets libcurl move data,
    // reports finished transfers, then waits up to one second or until woken.
    void run() {
        std::vector<std::unique_ptr<Transfer>> transfers;
        for (;;) {
            std::vector<std::shared_ptr<HttpJob>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (quit_) {
                    break;
                }
                // Swapping takes the whole queue at once, so the lock is held only briefly.
                fresh.swap(incoming_);
            }
            for (auto& job : fresh) {
                // A job cancelled before it starts gets no reply at all; its handler was already
                // cleared.
                if (job->cancelled) {
                    continue;
                }
                auto transfer = std::make_unique<Transfer>();
                transfer->job = std::move(job);
                if (start(*transfer)) {
                    curl_multi_add_handle(multi_, transfer->easy);
                    transfers.push_back(std::move(transfer));
                }
            }
            // A cancelled transfer leaves the multi handle before its Transfer is destroyed, and
            // no reply is posted for it.
            std::erase_if(transfers, [this](const auto& t) {
                if (!t->job->cancelled) {
                    return false;
                }
                curl_multi_remove_handle(multi_, t->easy);
                return true;
            });

            int running = 0;
            curl_multi_perform(multi_, &running);
            // Finished handles are gathered first and removed afterwards, so the message queue is
            // fully read before any handle leaves it.
            std::vector<std::pair<CURL*, CURLcode>> ended;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    ended.emplace_back(message->easy_handle, message->data.result);
                }
            }
            for (auto [easy, code] : ended) {
                auto it = std::find_if(transfers.begin(), transfers.end(),
                                       [easy = easy](const auto& t) { return t->easy == easy; });
                if (it != transfers.end()) {
                    curl_multi_remove_handle(multi_, easy);
                    finish(**it, code);
                    transfers.erase(it);
                }
            }
            // The one-second timeout bounds how long libcurl's own timers and new cancellations
            // wait when nothing else wakes the thread.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers still open on quit are detached here; their easy handles are freed as the
        // vector goes out of scope.
        for (auto& t : transfers) {
            curl_multi_remove_handle(multi_, t->easy);
        }
    }

    bool start(Transfer& t) {
        const HttpJob& job = *t.job;
        t.easy = curl_easy_init();
        if (!t.easy) {
            postFailure(t.job, HttpFailure::Other, "cannot create a transfer");
            return false;
        }
        t.cap = limits_.maxReplyBytes;
        CURL* e = t.easy;
        // The error buffer is set first so that errors from the later options and the transfer are
        // written into it.
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        if (curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()) != CURLE_OK ||
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK) {
            postFailure(t.job, HttpFailure::BadRequest, "not an http or https address");
            return false;
        }
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Redirects are not followed, so a 301 or 302 comes back as an ordinary reply with that
        // status.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // No signals are used, which libcurl requires when transfers run on a thread other than
        // the main one.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        // libcurl fails with CURLE_FILESIZE_EXCEEDED when the announced length is over the cap;
        // onBody enforces the cap on bodies with no announced length.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // The cookie was checked for control characters in send, so it cannot add header lines.
        if (!job.cookie.empty()) {
            curl_easy_setopt(e, CURLOPT_COOKIE, job.cookie.c_str());
        }
        if (job.post) {
            t.headers = curl_slist_append(t.headers, "Content-Type: application/octet-stream");
            // No "Expect: 100-continue" round trip before larger bodies.
            t.headers = curl_slist_append(t.headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
            // libcurl reads the body in place instead of copying it; t.job keeps the job, and with
            // it the body, alive for the whole transfer. An empty body passes "" to avoid a null
            // pointer.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                             job.body.empty() ? "" : reinterpret_cast<const char*>(job.body.data()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        }
        return true;
    }

    // Runs on the worker once libcurl reports the transfer done, and posts exactly one outcome for
    // it.
    void finish(Transfer& t, CURLcode code) {
        if (code != CURLE_OK) {
            // A cut by onBody shows up as a write error, which failureOf would call Other, so the
            // oversize flag goes first: with the default 2 MiB cap the message reads "larger than
            // 2097152 bytes".
            HttpFailure failure = t.oversize ? HttpFailure::TooLarge : failureOf(code);
            std::string error = t.oversize   ? "the reply is larger than " + std::to_string(t.cap) + " bytes"
                                : t.error[0] ? std::string(t.error)
                                             : std::string(curl_easy_strerror(code));
            postFailure(t.job, failure, std::move(error));
            return;
        }
        HttpReply reply = std::move(t.reply);
        // The status is read while the easy handle still exists; the Transfer is erased right
        // after this returns.
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
        postReply(t.job, std::move(reply));
    }

    // The body never grows past cap, so cap minus its size cannot wrap. With cap 10, a body of 8
    // and a chunk of 3, 3 > 2 aborts.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t length = size * count;
        if (t.job->cancelled || length > t.cap - t.reply.body.size()) {
            // A cancelled transfer aborts without counting as oversize; its failure is posted but
            // deliver drops it.
            t.oversize = !t.job->cancelled;
            return 0;  // anything but `length` aborts the transfer
        }
        t.reply.body.insert(t.reply.body.end(), data, data + length);
        return length;
    }

    // libcurl calls this once per header line, status lines of interim replies such as 100
    // Continue included. Any return value other than length aborts the transfer.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t length = size * count;
        std::string_view line = trim(std::string_view(data, length));
        if (startsWithNoCase(line, "http/")) {
            // A new status line: keep only the cookies of the final reply.
            t.reply.cookies.clear();
        } else if (startsWithNoCase(line, "set-cookie:")) {
            // The text after the 11-character "set-cookie:" is cut at the first ';': "Set-Cookie:
            // sid=abc; Path=/" keeps "sid=abc".
            std::string_view cookie = line.substr(11);
            cookie = trim(cookie.substr(0, cookie.find(';')));
            auto equals = cookie.find('=');
            // A cookie needs a non-empty name before '=', and cookies past either limit are
            // dropped silently instead of failing the reply.
            if (equals != std::string_view::npos && !trim(cookie.substr(0, equals)).empty() &&
                cookie.size() <= kMaxCookieLength && t.reply.cookies.size() < kMaxCookies) {
                t.reply.cookies.emplace_back(cookie);
            }
        }
        return length;
    }

    Limits limits_;
    CURLM* multi_;
    std::mutex mutex_;
    // incoming_ and quit_ are shared with the game thread and touched only under mutex_.
    std::vector<std::shared_ptr<HttpJob>> incoming_;
    bool quit_ = false;
    std::thread thread_;
};

HttpClient::HttpClient(Limits limits) : limits_(limits) {
    // curl_global_init runs once in the process, before the first client builds its multi handle.
    std::call_once(gCurlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::make_shared<Worker>(limits_);
}

// Setting cancelled makes deliver drop replies already posted; clearing wake means handles
// outliving the client no longer call into it.
HttpClient::~HttpClient() {
    // Nothing reaches a handler once the client is gone, not even replies already posted.
    for (const auto& weak : jobs_) {
        if (auto job = weak.lock()) {
            job->cancelled = true;
            job->wake = nullptr;
        }
    }
    // Only weak pointers to the worker are given out, so this reset runs the Worker destructor and
    // joins the thread here.
    worker_.reset();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, const std::string& cookie,
                                             Handler handler) {
    auto job = std::make_shared<HttpJob>();
    job->url = url;
    job->cookie = cookie;
    return send(std::move(job), std::move(handler));
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, std::vector<std::uint8_t> body,
                                              const std::string& cookie, Handler handler) {
    auto job = std::make_shared<HttpJob>();
    job->url = url;
    job->cookie = cookie;
    job->post = true;
    job->body = std::move(body);
    return send(std::move(job), std::move(handler));
}

// Invalid requests fail through the same posting path as transfer failures, so a handler always
// runs on a later frame.
std::shared_ptr<HttpRequest> HttpClient::send(std::shared_ptr<HttpJob> job, Handler handler) {
    job->handler = std::move(handler);
    // Expired entries are pruned on each send, so jobs_ grows only with requests still held
    // somewhere.
    std::erase_if(jobs_, [](const auto& weak) { return weak.expired(); });
    jobs_.push_back(job);
    auto request = std::make_shared<HttpRequest>(job);
    if (!isHttpAddress(job->url)) {
        postFailure(job, HttpFailure::BadRequest, "not an http or https address");
    } else if (hasControlCharacters(job->cookie)) {
        // A line break here would let a server-set value add headers of its own.
        postFailure(job, HttpFailure::BadRequest, "a cookie with control characters");
    } else {
        std::weak_ptr<Worker> worker = worker_;
        // wake holds only a weak pointer, so a request can never keep the worker alive or reach it
        // after it is destroyed.
        job->wake = [worker] {
            if (auto w = worker.lock()) {
                w->wake();
            }
        };
        worker_->add(job);
    }
    return request;
}

}  // namespace ysmar::platform
