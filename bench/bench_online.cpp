// How long one call into a score server request holds the game's thread: an
// online screen polls its request once per 16 ms update, so the longest
// single call (making the request, or one status poll) is what a player could
// feel. Loopback http to the tests' score server, and https to a local peer
// that is not TLS (the handshake's set-up, the certificate store included,
// happens all the same before the transfer fails).
#include "tools/scoreserver/TinyHttpServer.h"
#include "zgui/core/HttpPost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string okReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// One whole request; the longest call and the calls made, added to the state.
void runOne(const std::string& url, double& longestMs, int& calls) {
    auto timed = [&](auto&& call) {
        const auto start = Clock::now();
        call();
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++calls;
    };
    ZGUI::HttpPost* post = nullptr;
    timed([&] {
        post = new ZGUI::HttpPost(url, "<request><profileid>5</profileid></request>", 10000, 30000,
                                  ZGUI::HttpPost::Reach::SecureOrLocal);
    });
    int status = 0;
    while (status == 0) timed([&] { status = post->getStatus(); });
    timed([&] { delete post; });
}

void BM_LoopbackRequest(benchmark::State& state) {
    TinyHttpServer server([](TinyHttpServer::Connection& c) { c.send(okReply("valid")); });
    double longestMs = 0;
    int calls = 0;
    for (auto _ : state) runOne(server.url("validprofilename.htm"), longestMs, calls);
    state.counters["longest_call_ms"] = longestMs;
    state.counters["calls_per_request"] = double(calls) / double(state.iterations());
}
BENCHMARK(BM_LoopbackRequest)->Unit(benchmark::kMillisecond);

// A peer on 127.0.0.1 that answers every connection at once with bytes that
// are not TLS, then closes it.
class NotTlsPeer {
public:
    NotTlsPeer() {
        listenFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listenFd, 8);
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            for (;;) {
                const int fd = accept(listenFd, nullptr, nullptr);
                if (fd < 0) return;
                const char reply[] = "HTTP/1.1 400 Bad Request\r\n\r\n";
                (void)!send(fd, reply, sizeof reply - 1, MSG_NOSIGNAL);
                close(fd);
            }
        });
    }
    ~NotTlsPeer() {
        shutdown(listenFd, SHUT_RDWR);
        close(listenFd);
        thread.join();
    }
    int port = 0;

private:
    int listenFd = -1;
    std::thread thread;
};

void BM_HttpsHandshake(benchmark::State& state) {
    NotTlsPeer peer;
    const std::string url = "https://127.0.0.1:" + std::to_string(peer.port) + "/validprofilename.htm";
    double longestMs = 0;
    int calls = 0;
    for (auto _ : state) runOne(url, longestMs, calls);
    state.counters["longest_call_ms"] = longestMs;
    state.counters["calls_per_request"] = double(calls) / double(state.iterations());
}
BENCHMARK(BM_HttpsHandshake)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
