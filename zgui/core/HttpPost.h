#pragma once
// One asynchronous HTTP POST (libcurl's multi interface). The body goes out
// exactly as given, neither form-encoded nor escaped, under the one header
// "Content-Type: application/x-www-form-urlencoded" whatever the body holds.
// The transfer starts when the object is made and advances a little at each
// getStatus; nothing blocks. Deleting a pending request aborts it.
//
// Only http and https are allowed (https with certificate checks), the
// connection must be made within the connect time-out and the whole transfer
// must end within the transfer time-out, and a reply body larger than
// kMaxReplyBytes fails: a request always ends, in status 1 or 2. The reply's
// HTTP status code is not looked at; its body is what getContents gives.
//
// A request may be narrowed to secure or local addresses (Reach::SecureOrLocal):
// https to any host, plain http only to this machine and then never through
// a proxy, so that nothing it carries crosses a network in the clear. Any
// other address fails at once, before anything is sent.
#include "platform/str.h"
#include "zgui/core/HttpPostRetrieveString.h"

#include <curl/curl.h>

#include <cstddef>

namespace ZGUI {

// libcurl's write call-back: appends size x count bytes from data to the
// HttpPostRetrieveString target. Returns the bytes taken; 0 (which ends the
// transfer as failed) when the reply would pass its limit.
size_t get_url_data(void* data, size_t size, size_t count, void* target);

class HttpPost {
public:
    enum class Reach {
        Web,            // http or https to any host, through the proxy the environment names
        SecureOrLocal,  // https to any host; http only to 127.0.0.1, ::1 or localhost, never proxied
    };

    static constexpr long kConnectTimeoutMs = 10000;
    static constexpr long kTransferTimeoutMs = 30000;
    static constexpr size_t kMaxReplyBytes = size_t(1) << 20;

    // Starts posting body (up to its first zero byte, as the request's whole
    // body) to url. The time-outs are in milliseconds.
    HttpPost(str url, str body, long connectTimeoutMs = kConnectTimeoutMs,
             long transferTimeoutMs = kTransferTimeoutMs, Reach reach = Reach::Web);
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    // 0 while pending (each call advances the transfer), 1 when the transfer
    // ended without an error, 2 when it failed. 1 and 2 stay.
    int getStatus();
    // The reply body received so far; complete once the status is 1.
    str getContents() const;

    // The scheme and host of a URL as the transfer reads it, both in lower
    // case (an IPv6 host in brackets); false when it does not parse or has
    // no scheme of its own.
    static bool parseAddress(const str& url, str& scheme, str& host);
    // The host names this machine: 127.0.0.1, [::1] or localhost.
    static bool isLocalHost(const str& host);
    // Whether a request of that reach may be made to the URL.
    static bool isAllowed(const str& url, Reach reach);

private:
    bool setOptions(long connectTimeoutMs, long transferTimeoutMs, Reach reach);

    // libcurl keeps pointers to these two: they live as long as the object.
    str url;
    str postFields;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    int lastCode = 0;
    HttpPostRetrieveString* reply = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool done = false;
    bool failed = false;

    static bool curlInitialized;
};

}  // namespace ZGUI
