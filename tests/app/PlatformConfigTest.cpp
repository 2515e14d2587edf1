// What the program tells the platform before and at the start of Main, and
// the folders the platform derives from it when no option overrides them.
// In process, headless, with a temporary XDG_DATA_HOME.
#include "app/Startup.h"
#include "support/BuildPaths.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindowManager.h"
#include "support/TempDir.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

class PlatformConfigTest : public ::testing::Test {
protected:
    void TearDown() override {
        TWindowManager::DeleteInstance();
        TPlatform::GetInstance()->Shutdown();
        TPlatform::DeleteInstance();
    }

    // A temporary home: nothing reaches the real one.
    TempDir home;
    ScopedEnv homeEnv{"HOME", home.str()};
    ScopedEnv dataHome{"XDG_DATA_HOME", home.str() + "/share"};
    ScopedEnv configHome{"XDG_CONFIG_HOME", home.str() + "/config"};
};

TEST_F(PlatformConfigTest, PlatformInitAndMainSetTheKeysAndTheFoldersFollowThem) {
    PlatformInit();
    TPlatform* p = TPlatform::GetInstance();
    struct Key {
        const char* key;
        const char* value;
    };
    const Key initKeys[] = {
        {"mac_fix_common_and_user_dirs", "1"},
        {"gamename", "zarvonomlix2"},
        {"publisher", "zarvogames"},
    };
    for (const auto& k : initKeys) EXPECT_EQ(p->GetConfig(k.key, "unset"), k.value) << k.key;
    for (const char* later : {"verbosedebug", "encryptionkey", "vsync"})
        EXPECT_EQ(p->GetConfig(later, "unset"), "unset") << later << " waits for Main";

    TextEngine::installPlatformHooks();
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.ticks = 1;  // Main's game quits at once
    options.dataDir = NOMLIX_DATA_DIR;
    std::string error;
    ASSERT_TRUE(p->Start(options, error)) << error;

    // No --user-dir or --common-dir: publisher and game name place them.
    const std::string base = home.str() + "/share/zarvogames/";
    EXPECT_EQ(TFile::GetFolders().user, base + "zarvonomlix2/");
    EXPECT_EQ(TFile::GetFolders().common, base + "common/");
    EXPECT_EQ(TFile::GetFolders().desktop, home.str() + "/Desktop/");
    EXPECT_FALSE(TRenderer::GetInstance()->IsVSyncRequested()) << "not asked for before Main";

    Main(p, "");

    const Key mainKeys[] = {
        {"verbosedebug", "1"},
        {"vsync", "1"},
    };
    for (const auto& k : mainKeys) EXPECT_EQ(p->GetConfig(k.key, "unset"), k.value) << k.key;
    const std::string key = p->GetConfig("encryptionkey");
    EXPECT_EQ(key, p->GetSetting("encryptionkey")) << "the key is the data's setting";
    EXPECT_EQ(key.size(), 12u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        << key;
    EXPECT_TRUE(TRenderer::GetInstance()->IsVSyncRequested()) << "the key reaches the running renderer";
    EXPECT_EQ(TRenderer::GetInstance()->GetOption("fps"), "0");

    // The game saved into the derived folder when it quit.
    EXPECT_TRUE(std::filesystem::exists(base + "zarvonomlix2/options.xml"));
}

}  // namespace
