#pragma once
// A small HTTP server on 127.0.0.1 (an ephemeral port, or one given) for
// the tests and the score server program, run on a thread of its own: it takes one connection at a time, reads
// the request (head and Content-Length body) and hands the connection to the
// handler, which writes whatever reply it needs. Callers wait for it with
// condition variables; the destructor stops it and wakes a waiting handler.
// It reports nothing itself: listening() and takeRequest's result say what
// went wrong.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TinyHttpServer {
public:
    struct Request {
        std::string requestLine;           // "POST /page.htm HTTP/1.1"
        std::vector<std::string> headers;  // "Name: value", as sent
        std::string body;
        // The values of every header of that name (case-insensitive).
        std::vector<std::string> header(const std::string& name) const;
    };
    class Connection;
    using Handler = std::function<void(Connection&)>;

    // What a handler may do with the connection.
    class Connection {
    public:
        const Request& request() const { return mRequest; }
        // False once the client has gone.
        bool send(const std::string& bytes);
        // Blocks until the test has called release() n times in all (or the
        // server stops); false when stopped.
        bool waitForRelease(int n);
        // The same, but also ends when the client closes the connection;
        // true only for the release.
        bool waitForReleaseOrClose(int n);
        // Blocks until the client closes the connection (or the server
        // stops); true when the client closed it.
        bool waitForClientClose();

    private:
        friend class TinyHttpServer;
        Connection(TinyHttpServer& server, int fd, Request request)
            : mServer(server), mFd(fd), mRequest(std::move(request)) {}
        TinyHttpServer& mServer;
        int mFd;
        Request mRequest;
    };

    // Listens on the port given, or on a free one for 0.
    explicit TinyHttpServer(Handler handler, int port = 0);
    ~TinyHttpServer();
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    // False when the server could not listen (no port).
    bool listening() const { return mPort != 0; }
    // A loopback port on which nothing listens (bound, read and closed).
    static int closedPort();
    int port() const { return mPort; }
    std::string url(const std::string& path) const;

    // Requests read so far.
    size_t requestCount();
    // The next request not yet taken (an empty one when there is none). The
    // client only moves while it is polled, so tests poll it until
    // requestCount() says a request arrived.
    Request takeRequest();
    // How many releases so far.
    int releases();
    // Lets a handler waiting in waitForRelease go on.
    void release();
    // Waits until a handler has seen its client close the connection.
    bool waitForClientClosed();
    // Connections accepted so far.
    int connections();

private:
    void run();
    bool readRequest(int fd, Request& request);
    // Waits until fd is readable; false when the server stops first.
    bool waitReadable(int fd);

    Handler mHandler;
    int mListenFd = -1;
    int mStopPipe[2] = {-1, -1};
    // A byte per release, so a handler waiting on its client also wakes.
    int mReleasePipe[2] = {-1, -1};
    int mPort = 0;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<Request> mRequests;
    size_t mTaken = 0;
    int mReleased = 0;
    int mConnections = 0;
    int mClientCloses = 0;
    int mClosesTaken = 0;
    bool mStopping = false;
    std::thread mThread;
};
