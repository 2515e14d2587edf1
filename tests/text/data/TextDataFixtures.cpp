/*
 * Builds string-table files as text and runs the platform singleton for the length of a test: the
 * constructor starts it on the test's folders, and the destructor shuts it down and deletes it, so
 * the next test begins with a new one.
 */
#include "TextDataFixtures.h"

#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

namespace fixtures {

std::string stringsFile(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string out = "<?xml version=\"1.0\"?>\n<Workbook>\n <Worksheet Name=\"strings\">\n  <Table>\n";
    for (const auto& [key, text] : rows) {
        out += "   <Row><Cell><Data Type=\"String\">" + key + "</Data></Cell><Cell><Data Type=\"String\">" + text +
               "</Data></Cell></Row>\n";
    }
    return out + "  </Table>\n </Worksheet>\n</Workbook>\n";
}

StartedPlatform::StartedPlatform(const TempDir& data, const TempDir& user, const TempDir& common, bool stringTest) {
    TextEngine::installPlatformHooks();
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.stringTest = stringTest;
    options.dataDir = data.str();
    options.userDir = user.str();
    options.commonDir = common.str();
    std::string error;
    mStarted = TPlatform::GetInstance()->Start(options, error);
    // A constructor cannot use ASSERT, so the object exists even after a failed start; tests check
    // started() first.
    EXPECT_TRUE(mStarted) << error;
}

StartedPlatform::~StartedPlatform() {
    // Goes first, while the platform is still there.
    TWindowManager::DeleteInstance();
    TPlatform::GetInstance()->Shutdown();
    TPlatform::DeleteInstance();
}

}  // namespace fixtures
