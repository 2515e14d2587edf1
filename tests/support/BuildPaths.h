#pragma once
// Where this build keeps the game, its tools, its data set and its sources.
// The paths are compiled into BuildPaths.cpp alone: no other test object
// depends on where the tree was checked out, so a fresh clone elsewhere
// builds its tests from the compiler cache.
namespace BuildPaths {
const char* dataDir();           // the built data set
const char* testSourceDir();     // tests/ of the source tree
const char* sourceDir();         // the source tree
const char* executable();        // the game
const char* kitDemo();           // the platform layer's demonstration program
const char* mvecTool();          // the vector font maker
const char* dejaVuSans();        // the system's DejaVu Sans
const char* scoreServer();       // the tests' score server
const char* titleTickFile();     // the tick the title page first shows, found once per ctest run
const char* levelResultsDir();   // where the levels' sweep leaves one record per variant won or not
}  // namespace BuildPaths

#define NOMLIX_DATA_DIR (BuildPaths::dataDir())
#define NOMLIX_TEST_SOURCE_DIR (BuildPaths::testSourceDir())
#define NOMLIX_SOURCE_DIR (BuildPaths::sourceDir())
#define NOMLIX_EXECUTABLE (BuildPaths::executable())
#define NOMLIX_GAME_EXECUTABLE (BuildPaths::executable())
#define NOMLIX_KIT_DEMO (BuildPaths::kitDemo())
#define NOMLIX_MVEC_TOOL (BuildPaths::mvecTool())
#define NOMLIX_DEJAVU_SANS (BuildPaths::dejaVuSans())
#define NOMLIX_SCORESERVER_EXECUTABLE (BuildPaths::scoreServer())
#define NOMLIX_TITLE_TICK_FILE (BuildPaths::titleTickFile())
