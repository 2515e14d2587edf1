/*
 * Runs "openssl s_server" as a child process and follows it through pipes. The constructor makes a
 * key and certificate, starts the server with its standard input and output on two pipes, and
 * reads the output until the chosen port appears. After that, finish() drains the output to its
 * end and reaps the child, while stop() kills it and closes the pipes. mPid, mInput and mOutputFd
 * are -1 whenever there is nothing to reap or close, which lets stop() run more than once.
 */
#include "SelfSignedTlsServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

// posix_spawnp takes the environment as an argument; handing over this one gives the child the
// test's own.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program (found on the PATH) with the given standard input and
// output (-1: /dev/null) and its errors into a file. -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& args, int input, int output, const std::string& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy dup2 makes lacks the close-on-exec flag, so a pipe end opened with O_CLOEXEC
    // reaches the program as descriptor 0 or 1 and under no other number.
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which outlive the call; the list must end with a
    // null pointer.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno, so 0 means the child was
    // made.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The exit code of a finished child; -1 when it did not exit normally.
int waitFor(pid_t pid) {
    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated; other errors end it.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer(std::chrono::seconds guard) {
    const std::string key = mFolder.str() + "/key.pem", cert = mFolder.str() + "/cert.pem";
    // An elliptic-curve key is made at once, unlike an RSA one.
    const pid_t maker = spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                               "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                               "-subj", "/CN=127.0.0.1"},
                              -1, -1, mFolder.str() + "/req.txt");
    // The certificate must be complete before the server starts, so the maker is waited for here.
    // Its error output was collected in req.txt for the failure message.
    if (maker < 0 || waitFor(maker) != 0) {
        ADD_FAILURE() << "openssl could not make a certificate: " << mFolder.read("req.txt");
        return;
    }

    int input[2], output[2];
    // Without O_CLOEXEC the child would also inherit the test's ends of the pipes, and its own
    // copy of the write end would keep its standard input from ever ending.
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    // Port 0: the system picks a free one, and the server says which.
    mPid = spawn({"openssl", "s_server", "-accept", "127.0.0.1:0", "-naccept", "1", "-cert", cert, "-key", key},
                 input[0], output[1], mFolder.str() + "/errors.txt");
    // The child has its own copies by now. If the test kept the write end of the output pipe, a
    // read would never report the end of the output and finish() would always wait out its guard.
    close(input[0]);
    close(output[1]);
    mInput = input[1];
    mOutputFd = output[0];
    // The pipe ends are already stored in the members, so the destructor closes them after this
    // return too.
    if (mPid < 0) {
        ADD_FAILURE() << "openssl s_server could not be started";
        return;
    }

    const std::string prefix = "ACCEPT 127.0.0.1:";
    const auto deadline = Clock::now() + guard;
    size_t at = std::string::npos;
    while ((at = mOutput.find(prefix)) == std::string::npos || mOutput.find('\n', at) == std::string::npos)
        if (!readSome(deadline)) {
            ADD_FAILURE() << "openssl s_server did not start accepting: " << mOutput << errors();
            stop();
            return;
        }
    mPort = std::atoi(mOutput.c_str() + at + prefix.size());
}

SelfSignedTlsServer::~SelfSignedTlsServer() { stop(); }

std::string SelfSignedTlsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(mPort) + "/" + path;
}

// True means "go on", not "something arrived": an interrupted call or a poll that ended before the
// deadline returns true with mOutput unchanged. Callers therefore loop.
bool SelfSignedTlsServer::readSome(Clock::time_point deadline) {
    if (mOutputFd < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{mOutputFd, POLLIN, 0};
    // The cap keeps the milliseconds within an int; a longer wait is continued by the caller's
    // next call.
    const int ready = poll(&fd, 1, int(std::min<long long>(left, 60000)));
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return Clock::now() < deadline;
    char buffer[4096];
    const ssize_t got = read(mOutputFd, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR;
    if (got == 0) return false;
    mOutput.append(buffer, size_t(got));
    return true;
}

bool SelfSignedTlsServer::finish(std::chrono::seconds guard) {
    if (mPid < 0) return false;
    const auto deadline = Clock::now() + guard;
    while (readSome(deadline)) {
    }
    // The end of its output is the end of the server; a guard that ran out
    // stops it instead.
    const bool ended = Clock::now() < deadline;
    if (!ended) kill(mPid, SIGTERM);
    waitFor(mPid);
    // The process is reaped and its number may be reused, so stop() must not signal it later. A
    // second finish() returns false.
    mPid = -1;
    return ended;
}

std::string SelfSignedTlsServer::errors() const {
    return mFolder.exists("errors.txt") ? mFolder.read("errors.txt") : std::string();
}

// Also the clean-up after a failed start, with the destructor calling it again later. The child is
// reaped here so that it does not remain as a zombie.
void SelfSignedTlsServer::stop() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitFor(mPid);
        mPid = -1;
    }
    if (mInput >= 0) close(mInput);
    if (mOutputFd >= 0) close(mOutputFd);
    mInput = mOutputFd = -1;
}
