// Makes the fuzz targets' seed inputs from a built data set:
//
//   nomlix_fuzz_seeds DATA_DIR OUT_DIR
//
// writes OUT_DIR/<target>/<seed> for every target: the data set's files of
// each format as they are, containers and packs made of them, the texts of
// its string table, its levels, and the saved files the game's own writers
// produce.
#include "FuzzPlatform.h"

#include "../text/data/FormatImages.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/ProfileStart.h"
#include "state/Profiles.h"
#include "tests/support/SavedStateSingletons.h"
#include "text/TFontData.h"
#include "text/TStringTable.h"
#include "zgui/core/BinaryFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Texts of the string table taken as markup seeds, those with tags first.
constexpr size_t kMarkupSeeds = 48;

fs::path gOut;
int gWritten = 0;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(gOut / target);
    std::ofstream(gOut / target / name, std::ios::binary) << bytes;
    ++gWritten;
}

// The data set's files under a folder (not below) with that extension.
std::vector<fs::path> filesOf(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    return found;
}

std::string seedName(const fs::path& data, const fs::path& file) {
    std::string name = fs::relative(file, data).string();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

void dataSetSeeds(const fs::path& data) {
    for (const fs::path& font : filesOf(data / "fonts", ".mvec")) seed("fuzz_font", seedName(data, font), readFile(font));
    const std::vector<uint8_t> builtin = TFontData::BuiltinFontImage();
    seed("fuzz_font", "builtin.mvec", std::string(builtin.begin(), builtin.end()));

    std::vector<fs::path> xml = filesOf(data, ".xml");
    for (const fs::path& folder : {data / "graphics", data / "graphics" / "distributorlogo1"})
        for (const fs::path& file : filesOf(folder, ".xml")) xml.push_back(file);
    std::vector<fixtures::PackEntry> packed;
    for (const fs::path& file : xml) {
        const std::string bytes = readFile(file), name = seedName(data, file);
        seed("fuzz_xml", name, bytes);
        seed("fuzz_zxml", name + ".zxml", fixtures::zxml(bytes));
        seed("fuzz_pack", name + ".pfp", fixtures::pack({{fs::relative(file, data).string(), bytes}}));
        if (bytes.size() < 64 * 1024) packed.push_back({fs::relative(file, data).string(), bytes});
    }
    seed("fuzz_pack", "several.pfp", fixtures::pack(packed));

    seed("fuzz_strings", "strings.xml", readFile(data / "strings.xml"));
    seed("fuzz_imagemaps", "imagemaps.xml", readFile(data / "graphics" / "imagemaps.xml"));
    seed("fuzz_animationdefs", "animationdefs.xml", readFile(data / "animationdefs.xml"));

    // Markup: the string table's texts behind a byte of layout choices.
    TStringTable table;
    table.MergeText(readFile(data / "strings.xml"));
    std::vector<std::string> texts;
    for (const auto& [key, text] : table.GetTable())
        if (text.find('<') != std::string::npos) texts.push_back(text);
    for (const auto& [key, text] : table.GetTable())
        if (text.find('<') == std::string::npos && texts.size() < kMarkupSeeds) texts.push_back(text);
    for (size_t i = 0; i < texts.size() && i < kMarkupSeeds; ++i)
        seed("fuzz_markup", "text" + std::to_string(i), std::string(1, char(i * 37)) + texts[i]);
}

// A level's seed is its XML's length (4 bytes, little-endian), its XML and
// its binary file; a multi-level's is its file.
void levelSeeds(const fs::path& data) {
    for (const fs::path& xml : filesOf(data / "levels", ".xml")) {
        const std::string text = readFile(xml), binary = readFile(fs::path(xml).replace_extension(".bin"));
        std::string length(4, '\0');
        for (size_t i = 0; i < 4; ++i) length[i] = char((text.size() >> (8 * i)) & 0xff);
        seed("fuzz_level", xml.stem().string(), length + text + binary);
        seed("fuzz_level_table", xml.stem().string(), length + text + binary);
        seed("fuzz_level_play", xml.stem().string(), length + text + binary);
    }
    for (const fs::path& file : filesOf(data / "levels" / "multilevels", ".xml"))
        seed("fuzz_multilevel", file.stem().string(), readFile(file));
    // The level tool's sources, from the repository the targets were built from.
    for (const fs::path& file : filesOf(fs::path(NOMLIX_LEVEL_SOURCES), ".xml"))
        seed("fuzz_level_source", file.stem().string(), readFile(file));
    seed("fuzz_intersections", "shipped", readFile(data / "entityintersections.xml"));
}

void eventSeeds() {
    // The score server's replies, one of each kind.
    const char* replies[][2] = {
        {"valid", "valid"},
        {"profileid", "profileid:12"},
        {"rank", "rank:3"},
        {"limits", "<highscorelimits><highscorelimit levelname=\"lab2\" leveltype=\"one\" beforeversion=\"8\" "
                   "limitbesttime=\"45000\"/><settogoldtime levelname=\"lab3\" leveltype=\"two_deadly\"/>"
                   "</highscorelimits>"},
        {"scores", "<highscores><hashighscores><s levelname=\"lab2\" leveltype=\"one\" score=\"50000\"/>"
                   "</hashighscores><nohighscores><s levelname=\"a&amp;b\" leveltype=\"two\"/></nohighscores>"
                   "</highscores>"},
        {"table", "<highscores><score name=\"Ann\" score=\"61234\"/><score name=\"Bo\" score=\"7\"/></highscores>"},
    };
    for (const auto& [name, text] : replies) seed("fuzz_score_replies", name, text);
    seed("fuzz_events", "click", "# a click\n10 8 0 400 300 0\n11 5 0 400 300 0\n12 7 0 400 300 0\n");
    seed("fuzz_events", "keys", "5 11 65 0 0 0\n5 13 65 0 0 1\n5 12 65 0 0 0\n30 3 0 0 0 0\n");
    seed("fuzz_events", "limits", "1 8 0 2147483647 -2147483648 0\n2 6 6 -2147483648 2147483647 4\n");
}

void binarySeeds() {
    // Reads: int, string, boolean, float, double; then the file they read.
    ZGUI::BinaryFile file;
    file.openWriteFile("user:seed.bin");
    file.writeInt(-7);
    file.writeString("lab2");
    file.writeBoolean(true);
    file.writeFloat(1.5f);
    file.writeDouble(-0.25);
    file.close();
    seed("fuzz_binaryfile", "values", std::string("\x05\x00\x01\x02\x03\x04", 6) + FuzzPlatform::get().readUser("seed.bin"));
}

// The saved files as the game writes them: after a first start, and after
// a run that changed every kind of value.
void savedFileSeeds() {
    const FuzzPlatform& platform = FuzzPlatform::get();
    for (const bool changed : {false, true}) {
        platform.clearUser();
        fillSmallEatenCatalogue();
        Options* options = Options::instance();
        startActiveProfile();
        if (changed) {
            options->setWindowed(true);
            options->setMouseSensitivity(0.25);
            options->setMusicVolume(1);
            options->setTwoPlayerGoo1Control(1);
            Profiles::instance()->addProfile("Ann");
            Profiles::instance()->addProfile("Bob 2");
            LevelProgress::instance()->setProgressVars(1, "lab2", 1, false, true, 35000);
            LevelProgress::instance()->setProgressVars(0, "dino3", 2, true, true, 7200000);
            LevelProgress::instance()->getLevelProgressProfile()->highScoreName = "Ann & <Bob>";
        }
        saveSavedState();
        deleteSavedStateSingletons();
        const std::string suffix = changed ? "changed" : "first";
        seed("fuzz_options", suffix, platform.readUser("options.xml"));
        seed("fuzz_profiles", suffix, platform.readUser("84219p123.xml"));
        seed("fuzz_progress", suffix, platform.readUser("842190210365pr.xml"));
        seed("fuzz_eaten", suffix, platform.readUser("842190210365ea.xml"));
        for (const char* name : {"options.xml", "84219p123.xml", "842190210365pr.xml"})
            seed("fuzz_xml", std::string("saved_") + suffix + "_" + name, platform.readUser(name));
    }
    seed("fuzz_install", "letters", "abcde");
    seed("fuzz_install", "empty", "");
    seed("fuzz_install", "line", "84219\n");
    seed("fuzz_limits", "two",
         "<highscorelimits><highscorelimit levelname=\"lab2\" numplayers=\"1\" deadly=\"false\" "
         "beforegameversion=\"8\" limittimems=\"45000\"/><highscorelimit levelname=\"a&amp;b\" numplayers=\"2\" "
         "deadly=\"true\" beforegameversion=\"-1\" limittimems=\"2147483647\"/></highscorelimits>");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path data = argv[1];
    gOut = argv[2];
    if (!fs::exists(data / "strings.xml")) {
        std::fprintf(stderr, "%s: no data set here (no strings.xml)\n", argv[1]);
        return 1;
    }
    FuzzPlatform::get();
    dataSetSeeds(data);
    levelSeeds(data);
    eventSeeds();
    binarySeeds();
    savedFileSeeds();
    std::printf("%d seeds in %s\n", gWritten, argv[2]);
    return 0;
}
