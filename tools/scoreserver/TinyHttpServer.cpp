/*
 * Serves HTTP on the loopback address from one background thread: run() accepts a connection,
 * readRequest() parses it, the request is queued and the handler then answers on that same thread.
 * Other threads take requests, read counts and release handlers through state guarded by mMutex,
 * with mChanged announcing changes. A poll() cannot see a condition variable, so two pipes carry
 * the stop and the releases to it. The destructor raises the stop both ways, then joins the thread
 * before closing the descriptors it uses.
 */
#include "tools/scoreserver/TinyHttpServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include <fcntl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Long enough never to fire on a working test; it only turns a hang into a
// failure.
constexpr auto kGuard = std::chrono::seconds(30);

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Compares the name together with its colon, so "Content" does not match "Content-Length: 5". A
// value of nothing but spaces becomes empty, since erase with npos clears the string.
std::vector<std::string> TinyHttpServer::Request::header(const std::string& name) const {
    std::vector<std::string> values;
    const std::string wanted = lower(name) + ":";
    for (const std::string& line : headers) {
        if (lower(line.substr(0, wanted.size())) != wanted) continue;
        std::string value = line.substr(wanted.size());
        value.erase(0, value.find_first_not_of(' '));
        values.push_back(value);
    }
    return values;
}

// Port 0 in the zeroed address lets the kernel choose, and getsockname tells which port it chose.
// After close, connecting there fails for as long as no other program takes the port.
int TinyHttpServer::closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// mPort is set and the thread started only once every step has worked, so after an early return
// listening() is false and the destructor finds no thread to join.
TinyHttpServer::TinyHttpServer(Handler handler, int port) : mHandler(std::move(handler)) {
    if (pipe(mStopPipe) != 0 || pipe(mReleasePipe) != 0) return;
    // waitForReleaseOrClose() reads this end until it is empty; without O_NONBLOCK its last read
    // would hang.
    fcntl(mReleasePipe[0], F_SETFL, O_NONBLOCK);
    mListenFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // A port given is taken again at once after a server on it stopped.
    const int reuse = 1;
    if (mListenFd >= 0 && port != 0) setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (mListenFd < 0 || bind(mListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(mListenFd, 8) != 0 || getsockname(mListenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { run(); });
}

TinyHttpServer::~TinyHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    if (mStopPipe[1] >= 0) {
        const char byte = 'x';
        (void)!write(mStopPipe[1], &byte, 1);
    }
    if (mThread.joinable()) mThread.join();
    if (mListenFd >= 0) close(mListenFd);
    for (int fd : {mStopPipe[0], mStopPipe[1], mReleasePipe[0], mReleasePipe[1]})
        if (fd >= 0) close(fd);
}

std::string TinyHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + "/" + path;
}

bool TinyHttpServer::waitReadable(int fd) {
    // Nothing reads the byte in the stop pipe, so once written it makes this and each later wait
    // return false. The stop is looked at first and wins over data waiting on fd.
    pollfd fds[2] = {{fd, POLLIN, 0}, {mStopPipe[0], POLLIN, 0}};
    for (;;) {
        const int n = poll(fds, 2, -1);
        if (n < 0) continue;  // interrupted
        if (fds[1].revents) return false;
        if (fds[0].revents) return true;
    }
}

void TinyHttpServer::run() {
    for (;;) {
        if (!waitReadable(mListenFd)) return;
        const int fd = accept(mListenFd, nullptr, nullptr);
        if (fd < 0) continue;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            ++mConnections;
        }
        Request request;
        // A connection that breaks off early is counted but leaves no request. The request is
        // queued before the handler runs, so a test can see it while the handler still waits for a
        // release.
        if (readRequest(fd, request)) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mRequests.push_back(request);
            }
            mChanged.notify_all();
            Connection connection(*this, fd, request);
            if (mHandler) mHandler(connection);
        }
        close(fd);
    }
}

bool TinyHttpServer::readRequest(int fd, Request& request) {
    std::string data;
    size_t headEnd;
    char buffer[4096];
    // The search covers all data so far, so an end of head split between two reads is still found.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!waitReadable(fd)) return false;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, size_t(n));
    }
    const std::string head = data.substr(0, headEnd);
    std::string body = data.substr(headEnd + 4);
    size_t start = 0;
    bool first = true;
    // The last line has no break of its own: in a 23-byte head with its break at 14, the second
    // line runs from 16 to 23, start becomes 25 and the loop ends.
    while (start <= head.size()) {
        size_t end = head.find("\r\n", start);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(start, end - start);
        if (first) request.requestLine = line;
        else request.headers.push_back(line);
        first = false;
        start = end + 2;
    }
    const auto expect = request.header("Expect");
    // Such a client may hold its body back until it gets this interim answer, so it must go out
    // before the body is awaited.
    if (!expect.empty() && lower(expect[0]) == "100-continue") {
        const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
        send(fd, go.data(), go.size(), MSG_NOSIGNAL);
    }
    const auto lengths = request.header("Content-Length");
    const size_t length = lengths.empty() ? 0 : size_t(std::strtoul(lengths[0].c_str(), nullptr, 10));
    while (body.size() < length) {
        if (!waitReadable(fd)) return false;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        body.append(buffer, size_t(n));
    }
    request.body = body;
    return true;
}

size_t TinyHttpServer::requestCount() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests.size();
}

// Moves a cursor and leaves the request in mRequests, so requestCount() still includes the taken
// ones.
TinyHttpServer::Request TinyHttpServer::takeRequest() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mTaken >= mRequests.size()) return {};
    return mRequests[mTaken++];
}

void TinyHttpServer::release() {
    {
        // The count goes up before the byte is written, so a handler woken by the pipe finds the
        // new count.
        std::lock_guard<std::mutex> lock(mMutex);
        ++mReleased;
    }
    mChanged.notify_all();
    if (mReleasePipe[1] >= 0) {
        const char byte = 'r';
        (void)!write(mReleasePipe[1], &byte, 1);
    }
}

int TinyHttpServer::releases() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReleased;
}

bool TinyHttpServer::waitForClientClosed() {
    std::unique_lock<std::mutex> lock(mMutex);
    // Each close is handed out once, and one that came before the call ends the wait at once.
    if (!mChanged.wait_for(lock, kGuard, [this] { return mClientCloses > mClosesTaken; })) return false;
    ++mClosesTaken;
    return true;
}

int TinyHttpServer::connections() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mConnections;
}

bool TinyHttpServer::Connection::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed connection into an error instead of a SIGPIPE.
        const ssize_t n = ::send(mFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool TinyHttpServer::Connection::waitForRelease(int n) {
    std::unique_lock<std::mutex> lock(mServer.mMutex);
    mServer.mChanged.wait(lock, [&] { return mServer.mReleased >= n || mServer.mStopping; });
    return !mServer.mStopping;
}

bool TinyHttpServer::Connection::waitForReleaseOrClose(int n) {
    pollfd fds[3] = {{mFd, POLLIN, 0}, {mServer.mStopPipe[0], POLLIN, 0}, {mServer.mReleasePipe[0], POLLIN, 0}};
    for (;;) {
        // Checked again after each wake: with n = 2, the first release is drained from the pipe,
        // the count is 1, and poll waits on.
        if (mServer.releases() >= n) return true;
        if (poll(fds, 3, -1) < 0) continue;  // interrupted
        if (fds[1].revents) return false;
        if (fds[2].revents) {
            char drained[64];
            while (read(mServer.mReleasePipe[0], drained, sizeof drained) > 0) {
            }
        }
        if (fds[0].revents) {
            char buffer[256];
            const ssize_t got = recv(mFd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                {
                    std::lock_guard<std::mutex> lock(mServer.mMutex);
                    ++mServer.mClientCloses;
                }
                mServer.mChanged.notify_all();
                return false;
            }
        }
    }
}

bool TinyHttpServer::Connection::waitForClientClose() {
    char buffer[256];
    while (mServer.waitReadable(mFd)) {
        const ssize_t n = recv(mFd, buffer, sizeof buffer, 0);
        // Bytes the client still sends are thrown away; an end of stream or an error counts as its
        // close.
        if (n > 0) continue;
        {
            std::lock_guard<std::mutex> lock(mServer.mMutex);
            ++mServer.mClientCloses;
        }
        mServer.mChanged.notify_all();
        return true;
    }
    return false;
}
