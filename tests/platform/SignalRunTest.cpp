// SIGTERM and SIGINT end a program whatever it is doing: the kit's demo
// frozen for good, and the game frozen in a script that has no limits. Each
// ends with 128 + the signal, and nothing it saved is half-written.
#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include "platform/TXmlNode.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A program started through the shell with its standard output on a pipe.
class Child {
public:
    explicit Child(const std::string& command) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
    }
    ~Child() {
        if (out >= 0) ::close(out);
        if (pid > 0 && !reaped) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads the output until it holds text; false at its end without it.
    bool waitFor(const std::string& text) {
        std::string seen;
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n <= 0) return false;
            seen.append(buffer, size_t(n));
            if (seen.find(text) != std::string::npos) return true;
        }
    }
    // The exit status after the signal; -1 when it did not exit normally.
    int stopWith(int signal) {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;

private:
    int out = -1;
    bool reaped = false;
};

std::string folders(const TempDir& dir) {
    return " --headless --virtual-clock --silent --user-dir " + dir.str() + "/user --desktop-dir " + dir.str() +
           "/desktop --common-dir " + dir.str() + "/common";
}

TEST(ProgramRun, ASignalEndsAProgramThatNoLongerReadsItsEvents) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        dir.write("events.txt", "3 5 0 799 599 0\n");
        Child demo(std::string(NOMLIX_KIT_DEMO) + folders(dir) + " --ticks 1000000 --events " + dir.str() +
                   "/events.txt 2>/dev/null");
        ASSERT_GT(demo.pid, 0);
        ASSERT_TRUE(demo.waitFor("frozen"));
        EXPECT_EQ(demo.stopWith(signal), 128 + signal);
    }
}

// The game's start-up scripts are those of the data set but a tips.lua
// that never ends; the data set's other files are linked, not copied.
TEST(ProgramRun, ASignalStopsTheGameFrozenInAScriptAndLeavesNoHalfWrittenFile) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const std::filesystem::path shipped{std::string(NOMLIX_DATA_DIR)};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        const std::filesystem::path to = data / entry.path().lexically_relative(shipped);
        if (entry.is_directory())
            std::filesystem::create_directories(to);
        else
            std::filesystem::create_symlink(entry.path(), to);
    }
    std::filesystem::remove(data / "scripts" / "tips.lua");
    dir.write("data/scripts/tips.lua",
              "print('frozen')\nwhile true do pcall(function() while true do end end) end\n");
    Child game(std::string(NOMLIX_GAME_EXECUTABLE) + folders(dir) + " --no-script-limits --ticks 1000000 --data " +
               data.string() + " 2>" + dir.str() + "/err.txt");
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(game.waitFor("frozen"));
    EXPECT_EQ(game.stopWith(SIGTERM), 128 + SIGTERM) << dir.read("err.txt");

    // Saved at the quit, or not at all when the grace ran out first (a
    // temporary file may then be left, which the next start removes): never
    // a saved file that does not parse.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "user", ec)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name + "\n" + dir.read("err.txt"));
        if (name.find(".tmp-") != std::string::npos) continue;
        const std::string bytes = dir.read("user/" + name);
        EXPECT_FALSE(bytes.empty());
        TXmlNode root;
        EXPECT_TRUE(root.ParseBytes(bytes.data(), bytes.size())) << bytes;
    }
}

}  // namespace
