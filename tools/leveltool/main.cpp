// The level tool: turns the level sources of data/levels into the game's
// level files with the game's own readers and writers, and checks a built
// data set's levels.
//
//   nomlix_leveltool --sources DIR --data DATAROOT
//   nomlix_leveltool --check DATAROOT [--sight WHAT]
//
// The first reads DIR/*.xml in name order (the level XML with "entity" and
// "decoration" children in the layers) and writes DATAROOT/levels/NAME.xml
// and NAME.bin, and DIR/multilevels/*.xml into DATAROOT/levels/multilevels
// (each level's scale, metres and target in the built levels' units:
// LevelScale); entities start as clones of the prototypes of the table the
// game builds over DATAROOT (its intersections file included), pictures and
// animations resolve in DATAROOT's built image maps and animations. A source
// it cannot write faithfully is reported as "file: element/attribute:
// problem", nothing of it is written, and the tool fails, so the build
// stops. The second reports what the game would trip on (LevelCheck, with
// the same table, and the catalogue's levels without their files) and fails
// when it finds anything; the build runs it after writing the levels. It
// also checks that the levels of each chapter held to it (ChapterChecks)
// keep their goo in sight (SightCheck), and names the chapters not yet
// held. WHAT asks for the goo-in-sight check of a chapter ("lab" ...
// "future", "test" for the test levels), of one multi-level by name, or of
// "all", and fails on what it finds.
#include "ChapterChecks.h"
#include "LevelCheck.h"
#include "LevelScale.h"
#include "LevelSource.h"
#include "LevelWriter.h"
#include "SightCheck.h"

#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "world/ElementEngine.h"
#include "world/Level.h"
#include "zgui/ui/Manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The kit over the data root, headless and silent, with the entity
// prototypes' table built over it; "user:" is the levels folder the files go
// to, "common:" the sources.
bool startPlatform(const fs::path& data, const fs::path& sources) {
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.dataDir = data.string();
    options.userDir = (data / "levels").string();
    options.commonDir = sources.empty() ? options.userDir : sources.string();
    options.desktopDir = options.userDir;
    str error;
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform->Start(options, error)) {
        std::fprintf(stderr, "levels: the platform did not start: %s\n", error.c_str());
        return false;
    }
    platform->SetDisplay(800, 600, false);
    ElementEntityDefs::instance();
    return true;
}

void stopPlatform() {
    deleteDefinitionSingletons();
    ZGUI::Manager::deleteInstance();
    TWindowManager::DeleteInstance();
    TPlatform::GetInstance()->Shutdown();
    TPlatform::DeleteInstance();
}

int build(const fs::path& sources, const fs::path& data) {
    fs::create_directories(data / "levels");
    if (!startPlatform(data, sources)) return 1;
    std::vector<std::string> problems;
    LevelScale::Scales scales;
    for (const std::string& name : LevelCheck::xmlStems(sources.string())) {
        scales[name] = LevelSource::scale("common:" + name + ".xml");
        Level level;
        level.setElementEngine(new ElementEngine);
        const std::string shown = (sources / (name + ".xml")).string();
        if (!LevelSource::read("common:" + name + ".xml", shown, level, problems)) continue;
        if (!LevelWriter::write(level, "user:" + name + ".xml", "user:" + name + ".bin"))
            problems.push_back(shown + ": its level files cannot be written");
    }
    // The multi-levels, in the built levels' units.
    fs::create_directories(data / "levels" / "multilevels");
    for (const std::string& name : LevelCheck::xmlStems((sources / "multilevels").string()))
        LevelScale::writeMultiLevel("common:multilevels/" + name + ".xml",
                                    (sources / "multilevels" / (name + ".xml")).string(),
                                    "user:multilevels/" + name + ".xml", scales, problems);
    stopPlatform();
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

// The goo-in-sight problems that fail the check: those of the chapters held
// to it and those asked for (a chapter, "test", "all" or one multi-level);
// the other chapters are not checked, only named.
void checkSight(const fs::path& data, const std::string& asked, std::vector<std::string>& problems) {
    bool found = asked.empty() || asked == "all";
    const auto wanted = [&](const std::string& group, const std::string& multiLevel) {
        if (asked == group || asked == multiLevel) found = true;
        if (asked == "all" || asked == group || asked == multiLevel) return true;
        const auto* held = std::find_if(std::begin(kChapterChecks), std::end(kChapterChecks),
                                        [&](const ChapterChecks& c) { return group == c.name; });
        return held != std::end(kChapterChecks) && held->inSight;
    };
    for (SightCheck::Group& g : SightCheck::runFolder((data / "levels").string(), wanted)) {
        for (std::string& p : g.problems) problems.push_back(std::move(p));
        // A held chapter's count is news only when asked for.
        if (!g.checked.empty() && (!g.held || asked == "all" || asked == g.name))
            std::printf("goo in sight: %s: %zu of the %zu multi-levels checked keep their goo in sight\n",
                        g.title.c_str(), g.checked.size() - g.failing.size(), g.checked.size());
        else if (g.checked.empty())
            std::printf("goo in sight: %s not yet held to it (--sight %s lists what its levels would need)\n",
                        g.title.c_str(), g.name.c_str());
    }
    if (!found)
        problems.push_back("--sight " + asked + ": no chapter, \"test\", \"all\" or multi-level of that name");
}

int check(const fs::path& data, const std::string& sight) {
    if (!startPlatform(data, {})) return 1;
    std::vector<std::string> problems = LevelCheck::missingFromCatalogue((data / "levels").string());
    for (std::string& p : LevelCheck::run((data / "levels").string())) problems.push_back(std::move(p));
    checkSight(data, sight, problems);
    stopPlatform();
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path sources, data, checked;
    std::string sight;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--sources"))
            sources = argv[i + 1];
        else if (!std::strcmp(argv[i], "--data"))
            data = argv[i + 1];
        else if (!std::strcmp(argv[i], "--check"))
            checked = argv[i + 1];
        else if (!std::strcmp(argv[i], "--sight"))
            sight = argv[i + 1];
    }
    if (!checked.empty()) return check(checked, sight);
    if (sources.empty() || data.empty()) {
        std::fprintf(stderr, "usage: %s --sources DIR --data DATAROOT | --check DATAROOT [--sight WHAT]\n", argv[0]);
        return 2;
    }
    return build(sources, data);
}
