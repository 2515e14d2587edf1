/*
 * Runs HttpPost against small servers on the local machine and checks what is sent, how the reply
 * builds up and how a request ends. The tests poll getStatus, which gives 0 while the request is
 * pending, 1 when a reply has come in full and 2 when it failed. Most handlers answer at once;
 * others hold back until the test calls release or the client closes, so the pending state can be
 * observed without relying on sleeps. The later tests cover time-outs, aborts, the size limit,
 * refused schemes and certificates.
 */
#include "zgui/core/HttpPost.h"

#include "SelfSignedTlsServer.h"
#include "tools/scoreserver/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using ZGUI::HttpPost;

namespace {

using Clock = std::chrono::steady_clock;
// Only turns a request that never ends into a failure; working requests end
// long before.
constexpr auto kGuard = std::chrono::seconds(30);

// Polls as the game does until the request ends or the condition holds.
int pollUntil(HttpPost& post, const std::function<bool()>& condition = [] { return false; }) {
    // A result of 0 means that the condition held or that the guard ran out, and the two look
    // alike. Callers waiting for a condition therefore have to check its effect themselves
    // afterwards.
    const auto deadline = Clock::now() + kGuard;
    int status = post.getStatus();
    while (status == 0 && !condition() && Clock::now() < deadline) {
        std::this_thread::yield();
        status = post.getStatus();
    }
    return status;
}

// Polls until the server has read the request, and takes it.
TinyHttpServer::Request awaitRequest(HttpPost& post, TinyHttpServer& server) {
    // The status must still be 0 when the request arrives, so this suits only servers that hold
    // back their reply.
    EXPECT_EQ(pollUntil(post, [&] { return server.requestCount() > 0; }), 0);
    return server.takeRequest();
}

// The length is counted in bytes from the body, so the client can tell where the reply ends and
// whether it is too long before the body arrives.
std::string okReply(const std::string& body, const std::string& status = "200 OK") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Builds one piece of a chunked reply: the size in hexadecimal, the data and a line end, so
// "third" becomes 5, third. An empty chunk would end the reply; the handlers write that last piece
// by hand.
std::string chunk(const std::string& data) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

// Gives no Content-Length, so the client learns the size only as the pieces come in.
const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";

// A port on which nothing listens.
int closedPort() { return TinyHttpServer::closedPort(); }

}  // namespace

TEST(HttpPostTest, SendsTheBodyUnchangedUnderTheOneHeader) {
    struct Case {
        const char* what;
        std::string body;  // given to HttpPost
        std::string sent;  // what the server must receive
    };
    // Sixty entries make a body of over 4600 bytes, far longer than the other cases.
    const std::string upload = [] {
        std::string text = "<updatescores><profile profileid=\"12\"><update>";
        for (int i = 0; i < 60; ++i)
            text += "<levelscore levelname=\"lab" + std::to_string(i) +
                    "\" leveltype=\"one\" gameversion=\"8\" score=\"61234\" />";
        return text + "</update></profile></updatescores>";
    }();
    // The body goes out as given, with no escaping of &, % or +, even though the content type
    // names a form. It ends at the first zero byte: of the seven bytes abc, 0, def only three are
    // sent. That string needs its explicit length, or the literal would already be cut when the
    // case is built.
    const Case cases[] = {
        {"request", "<request><profilename>Player 1 & <x></profilename><profileid>-3</profileid></request>",
         "<request><profilename>Player 1 & <x></profilename><profileid>-3</profileid></request>"},
        {"empty", "", ""},
        {"up to the first zero byte", std::string("abc\0def", 7), "abc"},
        {"bytes from 128 up", "caf\xC3\xA9=%20+", "caf\xC3\xA9=%20+"},
        {"a long upload", upload, upload},
    };
    for (const Case& c : cases) {
        TinyHttpServer server([](TinyHttpServer::Connection& connection) {
            // Pending until the test has looked.
            if (connection.waitForRelease(1)) connection.send(okReply("valid"));
        });
        HttpPost post(server.url("validprofilename.htm"), c.body);
        const TinyHttpServer::Request request = awaitRequest(post, server);
        EXPECT_EQ(request.requestLine, "POST /validprofilename.htm HTTP/1.1") << c.what;
        // Comparing the whole list also catches a header that is sent twice.
        EXPECT_EQ(request.header("Content-Type"),
                  std::vector<std::string>{"application/x-www-form-urlencoded"})
            << c.what;
        // The announced length has to match the bytes really sent, 3 in the case with the zero
        // byte and not 7.
        EXPECT_EQ(request.header("Content-Length"), std::vector<std::string>{std::to_string(c.sent.size())})
            << c.what;
        EXPECT_EQ(request.body, c.sent) << c.what;

        // The handler is still waiting for its release, so the request has to stay pending however
        // often it is asked.
        EXPECT_EQ(post.getStatus(), 0) << c.what;
        EXPECT_EQ(post.getStatus(), 0) << c.what;
        server.release();
        EXPECT_EQ(pollUntil(post), 1) << c.what;
        EXPECT_EQ(post.getContents(), "valid") << c.what;
        // A single connection shows that the request was not sent a second time.
        EXPECT_EQ(server.connections(), 1) << c.what;
    }
}

TEST(HttpPostTest, ReplyPiecesAreAppendedInOrderAndTheEndStays) {
    // Held by pointer so that the server can be destroyed while the request object lives on.
    auto server = std::make_unique<TinyHttpServer>([](TinyHttpServer::Connection& connection) {
        connection.send(kChunkedHead + chunk("first|"));
        if (!connection.waitForRelease(1)) return;
        connection.send(chunk("second|"));
        if (!connection.waitForRelease(2)) return;
        connection.send(chunk("third") + "0\r\n\r\n");
    });
    HttpPost post(server->url("getlevelscores.htm"), "<request></request>");
    // The first piece can be read while the request is still pending, so a caller must not take
    // non-empty contents for a complete reply.
    EXPECT_EQ(pollUntil(post, [&] { return post.getContents() == "first|"; }), 0);
    EXPECT_EQ(post.getContents(), "first|");
    // Each release lets the handler send one more piece, so the order of the steps does not depend
    // on timing.
    server->release();
    EXPECT_EQ(pollUntil(post, [&] { return post.getContents() == "first|second|"; }), 0);
    server->release();
    EXPECT_EQ(pollUntil(post), 1);
    EXPECT_EQ(post.getContents(), "first|second|third");
    // Done stays done, with the server gone.
    server.reset();
    EXPECT_EQ(post.getStatus(), 1);
    EXPECT_EQ(post.getStatus(), 1);
    EXPECT_EQ(post.getContents(), "first|second|third");
}

// Status 1 says only that a reply arrived. The HTTP code is not visible in it, so a caller has to
// judge the contents to tell an error page from an answer.
TEST(HttpPostTest, AnErrorPageIsAReplyLikeAnyOther) {
    TinyHttpServer server([](TinyHttpServer::Connection& connection) {
        connection.send(okReply("no such page", "404 Not Found"));
    });
    HttpPost post(server.url("missing.htm"), "x");
    EXPECT_EQ(pollUntil(post), 1);
    EXPECT_EQ(post.getContents(), "no such page");
}

TEST(HttpPostTest, ASilentServerEndsInTheTimeOut) {
    TinyHttpServer server([](TinyHttpServer::Connection& connection) { connection.waitForClientClose(); });
    EXPECT_EQ(HttpPost::kConnectTimeoutMs, 10000);
    EXPECT_EQ(HttpPost::kTransferTimeoutMs, 30000);
    // Short limits replace the defaults here. The default transfer limit of 30 seconds equals
    // kGuard, so with it the polling could give up before the request did.
    HttpPost post(server.url("getlevelrank.htm"), "<request></request>", 2000, 300);
    awaitRequest(post, server);
    EXPECT_EQ(pollUntil(post), 2);
    EXPECT_EQ(post.getStatus(), 2);
    EXPECT_EQ(post.getContents(), "");
}

TEST(HttpPostTest, DeletingAPendingRequestAbortsIt) {
    TinyHttpServer server([](TinyHttpServer::Connection& connection) { connection.waitForClientClose(); });
    auto post = std::make_unique<HttpPost>(server.url("getlevelrank.htm"), "<request></request>");
    // The request has to have reached the server first, or the test might delete it before there
    // was a connection to close.
    awaitRequest(*post, server);
    EXPECT_EQ(post->getStatus(), 0);
    // Destroying the object closes the connection. The server sends nothing and waits, so the
    // close it sees comes from the client.
    post.reset();
    EXPECT_TRUE(server.waitForClientClosed());
}

TEST(HttpPostTest, RepliesOverTheLimitFail) {
    // The limit is 1048576 bytes and is itself still allowed; one byte more fails. A
    // Content-Length gives the excess away in advance, while a chunked reply shows it only when
    // the last piece arrives, so both routes are tried.
    const size_t limit = HttpPost::kMaxReplyBytes;
    EXPECT_EQ(limit, 1u << 20);
    struct Case {
        const char* what;
        std::string reply;
        int status;
        size_t received;  // bytes of the body kept when done
    };
    const std::string atLimit(limit, 'a');
    const Case cases[] = {
        {"exactly the limit", okReply(atLimit), 1, limit},
        {"announced over the limit", okReply(atLimit + "b"), 2, 0},
        {"chunked past the limit", kChunkedHead + chunk(atLimit) + chunk("b") + "0\r\n\r\n", 2, 0},
    };
    for (const Case& c : cases) {
        TinyHttpServer server([&](TinyHttpServer::Connection& connection) { connection.send(c.reply); });
        HttpPost post(server.url("big.htm"), "x");
        EXPECT_EQ(pollUntil(post), c.status) << c.what;
        // After a failure the amount kept is not fixed, so only the upper bound is checked and the
        // received value of those cases goes unused.
        if (c.status == 1) EXPECT_EQ(post.getContents().size(), c.received) << c.what;
        else EXPECT_LE(post.getContents().size(), limit) << c.what;
    }
}

TEST(HttpPostTest, OnlyHttpIsSpoken) {
    TinyHttpServer server([](TinyHttpServer::Connection& connection) { connection.send(okReply("served")); });
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    const std::string urls[] = {
        "file:///etc/hostname",
        "ftp://" + hostPort + "/x",
        "dict://" + hostPort + "/x",
        "gopher://" + hostPort + "/x",
        "telnet://" + hostPort,
        "scp://" + hostPort + "/x",
        hostPort + "/no-scheme-means-http",
    };
    // Stops before the last entry, which has no scheme and is expected to work. The server is up
    // and would answer, so zero connections shows that the other schemes were turned down before
    // anything was sent.
    for (size_t i = 0; i + 1 < std::size(urls); ++i) {
        HttpPost post(urls[i], "x");
        EXPECT_EQ(pollUntil(post), 2) << urls[i];
        EXPECT_EQ(post.getContents(), "") << urls[i];
        EXPECT_EQ(server.connections(), 0) << urls[i];
    }
    // A URL without a scheme is taken as http.
    HttpPost post(urls[std::size(urls) - 1], "x");
    EXPECT_EQ(pollUntil(post), 1);
    EXPECT_EQ(post.getContents(), "served");
}

TEST(HttpPostTest, ARefusedConnectionFails) {
    // Nothing listens on this port, so the failure comes from the connection attempt and not from
    // a time-out.
    HttpPost post("http://127.0.0.1:" + std::to_string(closedPort()) + "/validprofilename.htm", "x");
    EXPECT_EQ(pollUntil(post), 2);
    EXPECT_EQ(post.getStatus(), 2);
    // The bracket of the address is never closed. Even a URL that cannot be parsed is reported
    // through the status, like any other failure, and not by the constructor.
    HttpPost malformed("http://[::1", "x");
    EXPECT_EQ(pollUntil(malformed), 2);
}

TEST(HttpPostTest, AnHttpsServerWithoutATrustedCertificateFails) {
    // Gets the same time limit as the polling, converted to the whole seconds its interface is
    // given.
    SelfSignedTlsServer server(std::chrono::duration_cast<std::chrono::seconds>(kGuard));
    ASSERT_TRUE(server.started());
    HttpPost post(server.url("validprofilename.htm"), "<request></request>");
    EXPECT_EQ(pollUntil(post), 2);
    EXPECT_EQ(post.getStatus(), 2);
    EXPECT_EQ(post.getContents(), "");
    // The server had its one connection, and the game turned it away at the
    // certificate: no request ever reached it.
    ASSERT_TRUE(server.finish(std::chrono::duration_cast<std::chrono::seconds>(kGuard)));
    // The server's output would show the request if it had been sent, so the body has not left the
    // client.
    EXPECT_EQ(server.output().find("POST"), std::string::npos) << server.output();
    // This is the TLS alert for an unknown issuer. It ties the failure to the certificate; status
    // 2 alone would also fit a refused connection or a time-out.
    EXPECT_NE(server.errors().find("unknown ca"), std::string::npos) << server.errors();
}
