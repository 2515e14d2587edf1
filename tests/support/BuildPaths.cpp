/*
 * Hands out paths fixed at compile time, each from a BUILD_PATH_ macro that the build has to
 * define as a quoted string when compiling this source.
 */
#include "BuildPaths.h"

namespace BuildPaths {
const char* dataDir() { return BUILD_PATH_DATA_DIR; }
const char* testSourceDir() { return BUILD_PATH_TEST_SOURCE_DIR; }
const char* sourceDir() { return BUILD_PATH_SOURCE_DIR; }
const char* executable() { return BUILD_PATH_EXECUTABLE; }
const char* kitDemo() { return BUILD_PATH_KIT_DEMO; }
const char* mvecTool() { return BUILD_PATH_MVEC_TOOL; }
const char* dejaVuSans() { return BUILD_PATH_DEJAVU_SANS; }
const char* scoreServer() { return BUILD_PATH_SCORE_SERVER; }
const char* titleTickFile() { return BUILD_PATH_TITLE_TICK_FILE; }
// Has no NOMLIX_ macro in the header, so callers use the function itself.
const char* levelResultsDir() { return BUILD_PATH_LEVEL_RESULTS_DIR; }
}  // namespace BuildPaths
