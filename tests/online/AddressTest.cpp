// Where the online requests may go: https anywhere, plain http only to this
// machine and never through a proxy; any other address fails at once with
// nothing sent.
#include "online/HighScoreProtocol.h"
#include "platform/TPlatform.h"
#include "tools/scoreserver/ScoreServer.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using P = HighScoreProtocol;

// Runs real posts against a local score server and judges them by the status the post reports and
// by what the server counted. The base address is a platform setting, so setServer has to come
// before the call to P::post. Posts work in the background: a test either polls through finish
// until the status leaves 0, or reads the status once to prove that nothing was started. One test
// adds a second server in the part of a proxy.
class AddressTest : public ::testing::Test {
protected:
    void TearDown() override { TPlatform::GetInstance()->SetConfig(P::kServerSetting, ""); }
    static void setServer(const std::string& base) { TPlatform::GetInstance()->SetConfig(P::kServerSetting, base); }
    // Polls as the screens do until the request ends.
    static int finish(ZGUI::HttpPost& post) {
        // On a timeout the status is still 0, so the caller's comparison fails instead of the test
        // hanging. The steady clock keeps the wait unaffected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = post.getStatus();
        while (status == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            status = post.getStatus();
        }
        return status;
    }
    TestPlatform platform;
    ScoreServer server;
};

TEST_F(AddressTest, TheAddressIsTheSettingAndThePage) {
    setServer(server.baseUrl());
    EXPECT_EQ(P::pageUrl(P::kGetLevelRank), server.baseUrl() + "/getlevelrank.htm");
    auto post = P::post(P::kValidProfileName, P::validProfileBody("Ann", 1));
    // Status 1 means that a reply came, not that the name was accepted: the contents here are
    // "invalid".
    EXPECT_EQ(finish(*post), 1);
    EXPECT_EQ(post->getContents(), "invalid");
    // Stops the test here if nothing arrived, since received()[0] is read next.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.received()[0].requestLine, "POST /validprofilename.htm HTTP/1.1");
}

TEST_F(AddressTest, OtherAddressesFailAtOnceWithNothingSent) {
    const std::string port = std::to_string(server.port());
    const std::string refused[] = {
        "",
        "ftp://127.0.0.1:" + port,
        "file:///tmp",
        "http://example.org",
        "http://192.168.1.1:" + port,
        "http://127.0.0.2:" + port,
        "http://127.0.0.1@example.org/",
        "http://localhost.example.org:" + port,
        "127.0.0.1:" + port,
        "gopher://localhost:" + port,
    };
    for (const std::string& base : refused) {
        setServer(base);
        auto post = P::post(P::kValidProfileName, P::validProfileBody("Ann", 1));
        // Read once, without finish: a request that had been started could still report 0 here.
        EXPECT_EQ(post->getStatus(), 2) << base << ": at the first poll";
        EXPECT_EQ(post->getContents(), "") << base;
    }
    // Has to stand before the loop below, whose posts do connect.
    EXPECT_EQ(server.connections(), 0);

    // The last entry shows that the case of scheme and host makes no difference.
    const std::string allowed[] = {"http://127.0.0.1:" + port, "http://localhost:" + port, "HTTP://LocalHost:" + port};
    for (const std::string& base : allowed) {
        setServer(base);
        auto post = P::post(P::kValidProfileName, P::validProfileBody("Ann", 1));
        EXPECT_EQ(finish(*post), 1) << base;
    }
    // Judged from the address alone, with no request made. The Reach argument picks the rule: Web
    // lets plain http go to other hosts, which SecureOrLocal refuses.
    EXPECT_TRUE(ZGUI::HttpPost::isAllowed("https://scores.example.org", ZGUI::HttpPost::Reach::SecureOrLocal));
    EXPECT_TRUE(ZGUI::HttpPost::isAllowed("http://[::1]:80/x", ZGUI::HttpPost::Reach::SecureOrLocal));
    EXPECT_TRUE(ZGUI::HttpPost::isAllowed("http://example.org", ZGUI::HttpPost::Reach::Web));
}

TEST_F(AddressTest, AProxyInTheEnvironmentGetsNothing) {
    // An ordinary score server stands in for the proxy, so its connection count tells whether a
    // request was sent through it.
    ScoreServer proxy;
    const std::string proxyUrl = proxy.baseUrl();
    setenv("http_proxy", proxyUrl.c_str(), 1);
    setenv("HTTP_PROXY", proxyUrl.c_str(), 1);
    setenv("all_proxy", proxyUrl.c_str(), 1);
    // An exemption inherited from the shell could cover the local host; the plain post would then
    // bypass the proxy and proxied would be 0.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    setServer(server.baseUrl());
    auto post = P::post(P::kValidProfileName, P::validProfileBody("Ann", 1));
    const int status = finish(*post);
    // Without the rule the same request would have gone to the proxy.
    ZGUI::HttpPost plain(P::pageUrl(P::kValidProfileName), "x");
    finish(plain);
    const int proxied = proxy.connections();
    // The environment belongs to the whole process, so later tests would inherit these values.
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    unsetenv("all_proxy");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(proxied, 1) << "the environment names a working proxy";
    // Two requests were made; a count of 2 would mean that the plain one had bypassed the proxy.
    EXPECT_EQ(server.requestCount(), 1u) << "only the rule's request reached the server";
}

}  // namespace
