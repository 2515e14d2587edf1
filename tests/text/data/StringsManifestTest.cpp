// The shipped string table has every key the game's code asks for. When code
// asks for a new key, add it to the manifest below with the number of
// arguments the code passes.
#include "platform/TPlatform.h"
#include "support/TestPlatform.h"
#include "text/TStringTable.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct KeyUse {
    const char* key;
    unsigned arguments;  // %1% .. %n% the code fills in
    const char* usedBy;
};

const KeyUse kKeysUsedByCode[] = {
    {"windowtitle", 0, "the window title at start-up"},
    {"startgameloading", 0, "the loading screen's caption"},
    {"numfrancssingular", 1, "the currency text for 1"},
    {"numfrancsplural", 1, "the currency text for other amounts"},
    {"digitgroupseparator", 0, "the separator of digit groups in numbers"},
};

class StringsManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextEngine::installPlatformHooks();
        platform = std::make_unique<TestPlatform>();
        table = TPlatform::GetInstance()->GetStringTable();
        ASSERT_NE(table, nullptr);
        ASSERT_GT(table->Size(), 0u) << "no strings.xml in " << NOMLIX_DATA_DIR;
    }
    void TearDown() override { platform.reset(); }

    std::unique_ptr<TestPlatform> platform;
    TStringTable* table = nullptr;
};

}  // namespace

TEST_F(StringsManifestTest, EveryKeyTheCodeUsesHasAText) {
    for (const KeyUse& use : kKeysUsedByCode) {
        SCOPED_TRACE(use.key);
        ASSERT_EQ(table->GetTable().count(use.key), 1u) << "missing, used by " << use.usedBy;
        const std::string text = table->GetString(use.key, "ARG1", "ARG2", "ARG3", "ARG4", "ARG5");
        EXPECT_NE(text, "#####");
        EXPECT_FALSE(text.empty());
        for (unsigned n = 1; n <= 5; ++n) {
            const bool shown = text.find("ARG" + std::to_string(n)) != std::string::npos;
            EXPECT_EQ(shown, n <= use.arguments) << "argument " << n;
        }
    }
}

TEST_F(StringsManifestTest, TheFileFollowsTheTableRules) {
    for (const auto& [key, text] : table->GetTable()) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(key.empty());
        for (char c : key) EXPECT_FALSE(c >= 'A' && c <= 'Z') << "keys are lower case";
        EXPECT_NE(table->GetString(key, "1", "2", "3", "4", "5"), "#####") << "every escape resolves";
    }
    // Every cell's value runs to its closing tag: a raw '<' would cut it.
    std::ifstream in(std::string(NOMLIX_DATA_DIR) + "/strings.xml", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    const std::string bytes = file.str();
    for (size_t at = bytes.find("<Data"); at != std::string::npos; at = bytes.find("<Data", at + 1)) {
        const size_t value = bytes.find('>', at);
        ASSERT_NE(value, std::string::npos);
        EXPECT_EQ(bytes.compare(bytes.find('<', value), 7, "</Data>"), 0) << bytes.substr(at, 80);
    }
}
