#pragma once
// An HTTPS server on 127.0.0.1 whose certificate no authority signed: a
// throwaway key and certificate made with the openssl command into a
// temporary folder, served by "openssl s_server" as a child process for
// exactly one connection. Whatever the server prints is kept, so a test can
// tell whether a request ever got through.
#include "support/TempDir.h"

#include <chrono>
#include <string>

#include <sys/types.h>

class SelfSignedTlsServer {
public:
    // Makes the certificate and starts the server; started() tells whether
    // it is accepting. guard only bounds a server that never comes up.
    explicit SelfSignedTlsServer(std::chrono::seconds guard);
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    bool started() const { return mPort > 0; }
    int port() const { return mPort; }
    std::string url(const std::string& path) const;

    // Waits until the server has ended after its one connection; false when
    // the guard runs out first (the server is then stopped).
    bool finish(std::chrono::seconds guard);
    // What the server wrote on its standard output and on its error output.
    const std::string& output() const { return mOutput; }
    std::string errors() const;

private:
    // Reads what the server prints until the deadline or its end; false at
    // the end of its output.
    bool readSome(std::chrono::steady_clock::time_point deadline);
    void stop();

    TempDir mFolder;
    pid_t mPid = -1;
    int mInput = -1;   // the server's standard input, held open: at its end it quits
    int mOutputFd = -1;
    std::string mOutput;
    int mPort = 0;
};
