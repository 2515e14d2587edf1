#include "zgui/core/HttpPost.h"

namespace ZGUI {

bool HttpPost::curlInitialized = false;

size_t get_url_data(void* data, size_t size, size_t count, void* target) {
    if (!target || size == 0 || count == 0) return 0;
    if (count > size_t(-1) / size) return 0;
    const size_t bytes = size * count;
    auto* reply = static_cast<HttpPostRetrieveString*>(target);
    return reply->addCharacters(static_cast<const char*>(data), bytes) ? bytes : 0;
}

namespace {

void initCurl(bool& initialized) {
    if (initialized) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    initialized = true;
}

str lowerCase(str text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

bool HttpPost::parseAddress(const str& urlText, str& scheme, str& host) {
    initCurl(curlInitialized);
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool ok = curl_url_set(parsed, CURLUPART_URL, urlText.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = lowerCase(part);
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = lowerCase(part);
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(parsed);
    return ok;
}

bool HttpPost::isLocalHost(const str& host) { return host == "127.0.0.1" || host == "[::1]" || host == "localhost"; }

bool HttpPost::isAllowed(const str& urlText, Reach reach) {
    str scheme, host;
    if (!parseAddress(urlText, scheme, host)) return reach == Reach::Web;
    if (scheme == "https") return true;
    if (scheme != "http") return reach == Reach::Web;
    return reach == Reach::Web || isLocalHost(host);
}

HttpPost::HttpPost(str urlText, str body, long connectTimeoutMs, long transferTimeoutMs, Reach reach)
    // The body is a zero-terminated text: it ends at its first zero byte.
    : url(urlText.c_str()), postFields(body.c_str()) {
    initCurl(curlInitialized);
    // Refused before anything is made: nothing is sent.
    if (reach != Reach::Web && !isAllowed(url, reach)) {
        failed = true;
        return;
    }
    multi = curl_multi_init();
    easy = curl_easy_init();
    headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    reply = new HttpPostRetrieveString(kMaxReplyBytes);
    // A request that cannot carry all its safeguards is never sent.
    if (!multi || !easy || !headers || !setOptions(connectTimeoutMs, transferTimeoutMs, reach) ||
        curl_multi_add_handle(multi, easy) != CURLM_OK) {
        failed = true;
        return;
    }
    int running = 0;
    lastCode = curl_multi_perform(multi, &running);
    if (lastCode != CURLM_OK && lastCode != CURLM_CALL_MULTI_PERFORM) failed = true;
}

bool HttpPost::setOptions(long connectTimeoutMs, long transferTimeoutMs, Reach reach) {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_POSTFIELDS, postFields.c_str());
    set(CURLOPT_POSTFIELDSIZE, static_cast<long>(postFields.size()));
    set(CURLOPT_HTTPHEADER, headers);
    set(CURLOPT_WRITEFUNCTION, &get_url_data);
    set(CURLOPT_WRITEDATA, static_cast<void*>(reply));
    // Safeguards: no other protocol (file://, ftp://...) is ever reached, a
    // silent server cannot keep a request pending for good, and a reply
    // cannot grow without bound.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (reach == Reach::SecureOrLocal) {
        // Plain http stays on this machine: a proxy (libcurl obeys
        // http_proxy even for 127.0.0.1) would carry it off. https may go
        // through one, which sees only the encrypted stream.
        str scheme, host;
        if (parseAddress(url, scheme, host) && scheme == "http") {
            set(CURLOPT_PROTOCOLS_STR, "http");
            set(CURLOPT_PROXY, "");
        } else {
            set(CURLOPT_PROTOCOLS_STR, "https");
        }
        set(CURLOPT_FOLLOWLOCATION, 0L);
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, transferTimeoutMs);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Time-outs must not rely on signals: other threads of the process (the
    // platform's audio) must never receive them.
    set(CURLOPT_NOSIGNAL, 1L);
    return ok;
}

HttpPost::~HttpPost() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
    delete reply;
}

int HttpPost::getStatus() {
    if (done) return 1;
    if (failed) return 2;
    int running = 0;
    lastCode = curl_multi_perform(multi, &running);
    if (lastCode == CURLM_CALL_MULTI_PERFORM) return 0;
    if (lastCode != CURLM_OK) {
        failed = true;
        return 2;
    }
    int queued = 0;
    const CURLMsg* message = curl_multi_info_read(multi, &queued);
    if (!message || message->msg != CURLMSG_DONE) return 0;
    if (message->data.result == CURLE_OK) {
        done = true;
        return 1;
    }
    failed = true;
    return 2;
}

str HttpPost::getContents() const { return reply ? reply->getString() : str(); }

}  // namespace ZGUI
