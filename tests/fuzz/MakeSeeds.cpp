// Makes the fuzz targets' seed inputs from a built data set:
//
//   nomlix_fuzz_seeds DATA_DIR OUT_DIR
//
// writes OUT_DIR/<target>/<seed> for every target: small files of each
// format cut from the data set's own (a few elements of each kind, a font
// of a few glyphs, the small test levels), containers and packs made of
// them, texts of its string table, and the saved files the game's own
// writers produce. Small seeds keep every input cheap, so a target runs
// thousands of them a second and mutations reach the parsers' corners.
#include "FuzzPlatform.h"

#include "../text/data/FormatImages.h"
#include "platform/TXmlNode.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/ProfileStart.h"
#include "state/Profiles.h"
#include "tests/support/SavedStateSingletons.h"
#include "text/TFontData.h"
#include "text/TMvecFont.h"
#include "text/TStringTable.h"
#include "zgui/core/BinaryFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Texts of the string table taken as markup seeds, those with tags first.
constexpr size_t kMarkupSeeds = 48;
// A level is a seed when its two files together are no larger.
constexpr uintmax_t kLevelSeedBytes = 12 * 1024;
// A level tool source is a seed when it is no larger: each entity a source
// places is read, written, loaded and placed again, so the test levels' few
// entities keep that target's inputs cheap (the chapters' sources of 4 to
// 6 KB ran at a third of the rate).
constexpr uintmax_t kSourceSeedBytes = 3 * 1024;
constexpr size_t kAll = std::numeric_limits<size_t>::max();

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

// The data set's files under a folder (not below) with that extension, in
// name order.
std::vector<fs::path> filesOf(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string seedName(const fs::path& data, const fs::path& file) {
    std::string name = fs::relative(file, data).string();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// Copies an element with, at each depth below it, at most keep[depth] of
// its children of each name (kAll, or a depth past the list: all of them),
// spread over them from the first to the last so every part of a long list
// has a say, and any child holding an element of a kind the chosen ones do
// not; they stay in their order.
TXmlNode* pruned(const TXmlNode& from, const std::vector<size_t>& keep, size_t depth = 0) {
    auto* to = new TXmlNode(from.GetName());
    for (const auto& [name, value] : from.GetAttributes()) to->SetAttribute(name, value);
    to->SetContent(from.GetContent());
    const size_t most = depth < keep.size() ? keep[depth] : kAll;
    std::map<str, std::vector<size_t>> byName;
    for (size_t i = 0; i < from.GetChildCount(); ++i) byName[from.GetChildAt(i)->GetName()].push_back(i);
    std::vector<bool> chosen(from.GetChildCount(), false);
    for (const auto& [name, indices] : byName) {
        const size_t count = indices.size(), kept = std::min(most, count);
        for (size_t i = 0; i < kept; ++i)
            chosen[indices[kept == count || kept < 2 ? i : i * (count - 1) / (kept - 1)]] = true;
    }
    // A child holding an element of a name no chosen child holds comes too.
    std::set<str> held;
    const auto holds = [&](size_t i, bool add) {
        const TXmlNode& child = *from.GetChildAt(i);
        bool news = false;
        for (size_t j = 0; j < child.GetChildCount(); ++j)
            news = (add ? held.insert(child.GetChildAt(j)->GetName()).second
                        : !held.count(child.GetChildAt(j)->GetName())) || news;
        return news;
    };
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]) holds(i, true);
    for (size_t i = 0; i < chosen.size(); ++i)
        if (!chosen[i] && holds(i, false)) chosen[i] = holds(i, true);
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]) to->AddChild(pruned(*from.GetChildAt(i), keep, depth + 1));
    return to;
}

// An XML file cut down as pruned does (keep[0] applies to the children of
// its root element); empty when it does not parse.
std::string smallXml(const std::string& text, const std::vector<size_t>& keep) {
    TXmlNode document;
    if (!document.ParseBytes(text.data(), text.size())) return std::string();
    TXmlNode small;
    for (size_t i = 0; i < document.GetChildCount(); ++i) small.AddChild(pruned(*document.GetChildAt(i), keep));
    return small.AsString();
}

// A font of a few glyphs taken from a font file (in code order, as the
// table must be): the header, their records and their programs (each from
// its start to where the next program starts), the offsets moved to the new
// places.
std::string smallFont(const std::string& bytes) {
    const TMvecFont font(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const auto at32 = [&](size_t p) {
        return uint32_t(uint8_t(bytes[p])) | uint32_t(uint8_t(bytes[p + 1])) << 8 |
               uint32_t(uint8_t(bytes[p + 2])) << 16 | uint32_t(uint8_t(bytes[p + 3])) << 24;
    };
    const auto record = [](int i) { return TMvecFont::kHeaderSize + size_t(i) * TMvecFont::kRecordSize; };
    std::vector<uint32_t> starts;
    for (int i = 0; i < font.GetGlyphCount(); ++i) starts.push_back(at32(record(i) + 14));
    std::sort(starts.begin(), starts.end());
    std::vector<int> chosen;
    for (const unsigned long code : {0x20ul, 0x25ul, 0x31ul, 0x41ul, 0x57ul, 0x5ful, 0x67ul, 0x6aul, 0xe9ul, 0x627ul, 0x5d0ul, 0x3042ul})
        if (const int i = font.GetGlyphIndex(code); i >= 0) chosen.push_back(i);
    // And the middle and last glyphs, which a font of another script has its own in.
    for (const int i : {font.GetGlyphCount() / 2, font.GetGlyphCount() - 1})
        if (i >= 0) chosen.push_back(i);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    std::string out = bytes.substr(0, TMvecFont::kHeaderSize);
    out[4] = char(chosen.size() & 0xff), out[5] = char(chosen.size() >> 8);
    std::string programs;
    uint32_t offset = uint32_t(TMvecFont::kHeaderSize + chosen.size() * TMvecFont::kRecordSize);
    for (const int i : chosen) {
        const uint32_t start = at32(record(i) + 14);
        const auto next = std::upper_bound(starts.begin(), starts.end(), start);
        const size_t end = next == starts.end() ? bytes.size() : *next;
        std::string row = bytes.substr(record(i), TMvecFont::kRecordSize);
        for (int b = 0; b < 4; ++b) row[size_t(14 + b)] = char((offset + programs.size()) >> (8 * b));
        out += row;
        if (start < end && end <= bytes.size()) programs += bytes.substr(start, end - start);
    }
    return out + programs;
}

void dataSetSeeds(const fs::path& data) {
    for (const fs::path& font : filesOf(data / "fonts", ".mvec"))
        seed("fuzz_font", seedName(data, font), smallFont(readFile(font)));
    const std::vector<uint8_t> builtin = TFontData::BuiltinFontImage();
    seed("fuzz_font", "builtin.mvec", smallFont(std::string(builtin.begin(), builtin.end())));

    // Every XML file of the data set, three elements of each list in it.
    std::vector<fs::path> xml = filesOf(data, ".xml");
    for (const fs::path& folder : {data / "graphics", data / "graphics" / "distributorlogo1"})
        for (const fs::path& file : filesOf(folder, ".xml")) xml.push_back(file);
    std::vector<fixtures::PackEntry> packed;
    for (const fs::path& file : xml) {
        const std::string bytes = smallXml(readFile(file), {3, 3, 3, 3}), name = seedName(data, file);
        if (bytes.empty()) continue;
        seed("fuzz_xml", name, bytes);
        seed("fuzz_zxml", name + ".zxml", fixtures::zxml(bytes));
        seed("fuzz_pack", name + ".pfp", fixtures::pack({{fs::relative(file, data).string(), bytes}}));
        if (packed.size() < 4) packed.push_back({fs::relative(file, data).string(), bytes});
    }
    seed("fuzz_pack", "several.pfp", fixtures::pack(packed));

    // A string table of a few rows; a few picture maps of a few cells; a few
    // animations of a few frames, against the data set's pictures.
    seed("fuzz_strings", "strings.xml", smallXml(readFile(data / "strings.xml"), {kAll, kAll, 16}));
    seed("fuzz_imagemaps", "imagemaps.xml", smallXml(readFile(data / "graphics" / "imagemaps.xml"), {6, 4}));
    seed("fuzz_animationdefs", "animationdefs.xml", smallXml(readFile(data / "animationdefs.xml"), {8, 3}));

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
// its binary file: the small test levels of the data set. A multi-level's
// is its file.
void levelSeeds(const fs::path& data) {
    for (const fs::path& xml : filesOf(data / "levels", ".xml")) {
        const fs::path bin = fs::path(xml).replace_extension(".bin");
        std::error_code ec;
        if (fs::file_size(xml, ec) + fs::file_size(bin, ec) > kLevelSeedBytes || ec) continue;
        const std::string text = readFile(xml), binary = readFile(bin);
        std::string length(4, '\0');
        for (size_t i = 0; i < 4; ++i) length[i] = char((text.size() >> (8 * i)) & 0xff);
        seed("fuzz_level", xml.stem().string(), length + text + binary);
        seed("fuzz_level_table", xml.stem().string(), length + text + binary);
        seed("fuzz_level_play", xml.stem().string(), length + text + binary);
    }
    for (const fs::path& file : filesOf(data / "levels" / "multilevels", ".xml"))
        seed("fuzz_multilevel", file.stem().string(), readFile(file));
    // The small level tool sources of the repository the targets were built from.
    for (const fs::path& file : filesOf(fs::path(NOMLIX_LEVEL_SOURCES), ".xml")) {
        std::error_code ec;
        if (fs::file_size(file, ec) <= kSourceSeedBytes && !ec)
            seed("fuzz_level_source", file.stem().string(), readFile(file));
    }
    // A few prototypes, spread over the table, with all their shapes: every
    // row an input reads is placed with its body, whose making is most of
    // the input's time.
    seed("fuzz_intersections", "shipped", smallXml(readFile(data / "entityintersections.xml"), {3}));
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
