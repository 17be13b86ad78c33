/*
 * Runs HTTP and picture loads on one curl multi handle that a scheduler poller steps on the frame
 * loop. A load starts in fetch or fetchPicture, passes the URL check and joins running_; poll then
 * steps curl, posts progress and hands ended transfers to finish. Finished picture bytes take a
 * detour through the decoder's thread and come back by a locked mailbox. Answers go out through
 * post, which holds the transfer weakly, so dropping or cancelling the request silences what is
 * still queued. While curl works on a transfer, running_ must own it, because curl holds raw
 * pointers into it.
 */
#include "runtime/services/http.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <mutex>

#include "runtime/core/clock.h"
#include "runtime/services/http_picture.h"
#include "runtime/services/picture_decoder.h"

namespace rt {

// A picture load: its handlers, and the side limit it is decoded under.
struct PictureTransfer {
    HttpPictureHandlers handlers;
    int maxSide = kDefaultMaxPictureSide;
};

// State of one load, shared by the caller's HttpRequest and, while curl runs it, by running_.
// Queued answers and the decoder refer to it weakly.
struct HttpTransfer {
    std::string url;
    HttpHandlers handlers;
    // Set for picture loads alone; finish uses it to choose between decoding the body and
    // delivering it raw.
    std::optional<PictureTransfer> picture;
    int64_t maxReplyBytes = 0;
    std::vector<uint8_t> body;
    bool overCap = false;
    bool settled = false;  // its final answer is on its way or delivered
    bool cancelled = false;
    // The latest counts from curl. They are posted when they differ from those in reported, so an
    // idle frame sends no progress.
    HttpProgress progress;
    HttpProgress reported;
    char curlError[CURL_ERROR_SIZE] = {};
};

namespace {

// Appends a chunk unless it would take the body over the cap; a chunk that does not fit is dropped
// whole. With a cap of 100 and 90 bytes held, 10 more are taken, while 11 set overCap and stop the
// transfer.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    if (int64_t(transfer->body.size() + n) > transfer->maxReplyBytes) {
        transfer->overCap = true;
        return 0;  // curl stops with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + n);
    return n;
}

// Only stores the numbers, since it runs inside curl_multi_perform; poll posts them afterwards.
// Returning anything but 0 would tell curl to abort.
int noteProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    transfer->progress = {int64_t(downloaded), int64_t(downloadTotal)};
    return 0;
}

// Malformed ends as an IO error, Refused as a security error.
enum class UrlCheck { Allowed, Malformed, Refused };

// The scheme as the URL grammar has it: a letter, then letters, digits, '+', '-' or '.', then ':'.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += char(std::tolower(c));
    }
    return scheme;
}

UrlCheck checkUrl(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) return UrlCheck::Malformed;
    // Decided before curl parses the URL, so that a foreign scheme is reported as refused and not
    // as malformed.
    if (scheme != "http" && scheme != "https") return UrlCheck::Refused;
    CURLU* parsed = curl_url();
    const bool wellFormed = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    curl_url_cleanup(parsed);
    return wellFormed ? UrlCheck::Allowed : UrlCheck::Malformed;
}

// Global set-up has to come before other curl calls and run once, however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Pictures the decoder's thread has finished, until the frame loop takes them.
struct DecodedMailbox {
    // The weak reference lets a request be dropped while its picture waits here.
    struct Letter {
        std::weak_ptr<HttpTransfer> transfer;
        int status;
        DecodedPicture picture;
    };
    std::mutex mutex;
    std::vector<Letter> letters;
};

// Owns the curl handles and does the work behind HttpClient. Requests refer to it weakly, so a
// handle may outlive its client.
class HttpClientCore {
public:
    HttpClientCore(HttpLimits limits, Scheduler& scheduler) : limits_(limits), scheduler_(scheduler) {
        initCurlOnce();
        multi_ = curl_multi_init();
        // Transfers in flight are polled every frame; with none there is nothing to wait for.
        poller_ =
            scheduler_.addPoller([this] { poll(); }, [this] { return running_.empty() ? kNeverMs : clock().nowMs(); });
    }

    ~HttpClientCore() {
        // The poller's callbacks capture this, so they go first. Then each easy handle leaves the
        // multi handle before it is cleaned up, and the multi handle goes last, the order libcurl
        // asks for.
        scheduler_.removePoller(poller_);
        for (auto& [easy, transfer] : running_) {
            transfer->cancelled = true;
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
    }

    const HttpLimits& limits() const { return limits_; }
    size_t activeCount() const { return running_.size(); }

    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequestSpec& spec) {
        // A request's limits replace the client's as a whole and are not merged: a spec that sets
        // just a time-out gets the default reply cap of HttpLimits, not the client's.
        const HttpLimits limits = spec.limits.value_or(limits_);
        transfer->maxReplyBytes = limits.maxReplyBytes;
        switch (checkUrl(spec.url)) {
        case UrlCheck::Refused:
            // A rejected URL never reaches running_ or curl; its error is still posted, so the
            // caller has its HttpRequest before a handler runs.
            settle(transfer, [](HttpTransfer& t) {
                call(t.handlers.securityError, HttpError{0, "only http and https may be loaded: " + t.url});
            });
            return;
        case UrlCheck::Malformed:
            settle(transfer, [](HttpTransfer& t) {
                call(t.handlers.ioError, HttpError{0, "malformed URL: " + t.url});
            });
            return;
        case UrlCheck::Allowed: break;
        }
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect to another scheme ends with CURLE_UNSUPPORTED_PROTOCOL, which finish reports
        // as a security error.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // Keeps libcurl from using signals for its time-outs, which does not go well with a
        // program that has several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A transfer cancelled, or left at exit, while its name lookup waits lets the lookup's thread
        // end on its own instead of waiting for it: a lost DNS answer froze the game for 5 s or more.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.totalTimeoutMs));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        // curl calls the progress function only when this is switched off.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, noteProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
        // A HEAD reply may announce a length but sends no body, so the size limit is not set for
        // it.
        if (spec.method == HttpMethod::Head) {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // Refuses an announced length over the cap before any of it arrives.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxReplyBytes));
        }
        // Keyed by the easy handle, which is what curl's messages carry. The shared pointer keeps
        // the body, counters and error buffer alive for curl.
        running_.emplace(easy, transfer);
        curl_multi_add_handle(multi_, easy);
    }

    // Sets the flag first, as a transfer that has finished or is being decoded is no longer in
    // running_; for those the flag alone stops the delivery.
    void cancel(HttpTransfer& transfer) {
        transfer.cancelled = true;
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            if (it->second.get() != &transfer) continue;
            curl_multi_remove_handle(multi_, it->first);
            curl_easy_cleanup(it->first);
            running_.erase(it);
            return;
        }
    }

private:
    template <class Arg>
    static void call(const std::function<void(const Arg&)>& handler, const Arg& arg) {
        // A copy, so that a handler that destroys its own request keeps running.
        if (auto copy = handler) copy(arg);
    }

    // Runs `deliver` on a later frame unless the request is cancelled or gone by then.
    void post(const std::shared_ptr<HttpTransfer>& transfer, std::function<void(HttpTransfer&)> deliver) {
        // The locked pointer keeps the transfer alive while its handler runs, even if the handler
        // destroys the request. The client is not captured, so a queued answer does not need it.
        scheduler_.post([weak = std::weak_ptr<HttpTransfer>(transfer), deliver = std::move(deliver)] {
            std::shared_ptr<HttpTransfer> alive = weak.lock();
            if (alive && !alive->cancelled) deliver(*alive);
        });
    }

    // Marks the request as ended at once, though its handler runs later; from here active() is
    // false.
    void settle(const std::shared_ptr<HttpTransfer>& transfer, std::function<void(HttpTransfer&)> deliver) {
        transfer->settled = true;
        post(transfer, std::move(deliver));
    }

    void poll() {
        // Comes before the early return because a transfer being decoded has already left
        // running_.
        deliverDecoded();
        if (running_.empty()) return;
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        for (auto& [easy, transfer] : running_) {
            if (transfer->progress.bytesLoaded == transfer->reported.bytesLoaded &&
                transfer->progress.bytesTotal == transfer->reported.bytesTotal)
                continue;
            transfer->reported = transfer->progress;
            // Posted before finish queues a final answer for the same transfer. Posting rather
            // than calling also keeps handlers from changing running_ during this loop.
            post(transfer, [progress = transfer->progress](HttpTransfer& t) { call(t.handlers.progress, progress); });
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            // The handle and result are passed by value, since the message does not survive the
            // removal of its handle in finish.
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
        }
    }

    void finish(CURL* easy, CURLcode result) {
        auto it = running_.find(easy);
        if (it == running_.end()) return;
        // Holds the transfer past the erase: curl may still use its buffers until the easy handle
        // is cleaned up.
        std::shared_ptr<HttpTransfer> transfer = it->second;
        running_.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);

        const int code = int(status);
        // Has to be tested before the plain success below, because a picture load has no complete
        // handler in t.handlers and its answer would be lost.
        if (result == CURLE_OK && code >= 200 && code < 300 && transfer->picture) {
            decodeLater(transfer, code);
            return;
        }
        if (result == CURLE_OK && code >= 200 && code < 300) {
            settle(transfer, [code](HttpTransfer& t) {
                HttpReply reply{code, std::move(t.body)};
                call(t.handlers.complete, reply);
            });
            return;
        }
        if (result == CURLE_UNSUPPORTED_PROTOCOL) {
            settle(transfer, [](HttpTransfer& t) {
                call(t.handlers.securityError,
                     HttpError{0, "redirected to a scheme other than http and https: " + t.url});
            });
            return;
        }
        std::string message;
        if (result == CURLE_OK) {
            // curl counts a reply such as 404 as a success, so the status is judged here.
            message = "HTTP status " + std::to_string(code);
        } else if (transfer->overCap || result == CURLE_FILESIZE_EXCEEDED) {
            // Either curl refused the size itself, or collectBody stopped the transfer; in that
            // case curl's own result would just say that writing failed.
            message = "reply larger than " + std::to_string(transfer->maxReplyBytes) + " bytes";
        } else {
            message = curl_easy_strerror(result);
            if (transfer->curlError[0] != '\0') message += std::string(": ") + transfer->curlError;
        }
        // The code is 0 when no HTTP answer came, but keeps the server's status when a reply broke
        // off midway.
        settle(transfer, [code, message = message + " (" + transfer->url + ")"](HttpTransfer& t) {
            call(t.handlers.ioError, HttpError{code, message});
        });
    }

    // The transfer stays active until its picture is delivered; a request cancelled
    // meanwhile is skipped by the decoder or silenced here.
    void decodeLater(const std::shared_ptr<HttpTransfer>& transfer, int status) {
        PictureDecoder::Job job;
        job.bytes = std::move(transfer->body);
        job.maxSide = transfer->picture->maxSide;
        std::weak_ptr<HttpTransfer> weak = transfer;
        // Only weak references reach the decoder's thread, so nothing of the game is destroyed there.
        job.wanted = [weak] { return !weak.expired(); };
        // Runs on the decoder's thread, so it touches nothing but the mailbox. If the client is
        // gone, the weak pointer fails to lock and the picture is dropped.
        job.done = [mailbox = std::weak_ptr<DecodedMailbox>(mailbox_), weak, status](DecodedPicture picture) {
            if (auto box = mailbox.lock()) {
                std::lock_guard lock(box->mutex);
                box->letters.push_back({weak, status, std::move(picture)});
            }
        };
        PictureDecoder::shared().decode(std::move(job));
    }

    // Swaps the letters out under the lock and settles them after it is released, so the decoder's
    // thread waits for no more than the swap.
    void deliverDecoded() {
        std::vector<DecodedMailbox::Letter> letters;
        {
            std::lock_guard lock(mailbox_->mutex);
            letters.swap(mailbox_->letters);
        }
        for (auto& letter : letters) {
            std::shared_ptr<HttpTransfer> transfer = letter.transfer.lock();
            if (!transfer || transfer->cancelled) continue;
            settle(transfer, [status = letter.status, picture = std::move(letter.picture)](HttpTransfer& t) {
                if (picture.bitmap) call(t.picture->handlers.complete, picture.bitmap);
                else call(t.picture->handlers.ioError, HttpError{status, picture.error + " (" + t.url + ")"});
            });
        }
    }

    HttpLimits limits_;
    Scheduler& scheduler_;
    std::shared_ptr<DecodedMailbox> mailbox_ = std::make_shared<DecodedMailbox>();
    CURLM* multi_ = nullptr;
    TaskId poller_ = 0;
    std::map<CURL*, std::shared_ptr<HttpTransfer>> running_;
};

// The source is left without a transfer, so its destructor cancels nothing.
HttpRequest::HttpRequest(HttpRequest&& other) noexcept
    : core_(std::move(other.core_)), transfer_(std::move(other.transfer_)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The request held so far is stopped before the new one takes its place; the self-check
        // keeps a self-move from cancelling its own load.
        cancel();
        core_ = std::move(other.core_);
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { cancel(); }

void HttpRequest::cancel() {
    if (!transfer_) return;
    if (auto core = core_.lock()) core->cancel(*transfer_);
    // Set here as well, for the case where the client is already gone. A second cancel finds no
    // transfer and returns.
    transfer_->cancelled = true;
    transfer_.reset();
}

// Turns false once the final answer is queued, which is before its handler runs; it stays true
// while a picture is being decoded.
bool HttpRequest::active() const { return transfer_ && !transfer_->settled && !transfer_->cancelled; }

HttpClient::HttpClient(HttpLimits limits, Scheduler& scheduler)
    : core_(std::make_shared<HttpClientCore>(limits, scheduler)) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::fetch(const HttpRequestSpec& spec, HttpHandlers handlers) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = spec.url;
    transfer->handlers = std::move(handlers);
    core_->start(transfer, spec);
    return HttpRequest(core_, transfer);
}

HttpRequest HttpClient::fetchPicture(const HttpRequestSpec& spec, HttpPictureHandlers handlers, int maxSide) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = spec.url;
    // Errors and progress go through the same handlers as a plain fetch, so these are copied
    // before the whole set is moved into the picture part. The complete handler stays there
    // because it takes a bitmap.
    transfer->handlers.ioError = handlers.ioError;
    transfer->handlers.securityError = handlers.securityError;
    transfer->handlers.progress = handlers.progress;
    transfer->picture = PictureTransfer{std::move(handlers), maxSide};
    core_->start(transfer, spec);
    return HttpRequest(core_, transfer);
}

const HttpLimits& HttpClient::limits() const { return core_->limits(); }

// Counts transfers curl is running; one whose picture is being decoded is no longer included.
size_t HttpClient::activeCount() const { return core_->activeCount(); }

}  // namespace rt
