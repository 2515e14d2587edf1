// The picture tool: draws the data set's image maps and chunked pictures from
// their descriptions and gathers the animation definitions.
//
//   nomlix_picturetool --descriptions DIR --fonts DIR --out DATAROOT
//
// reads DIR/imagemaps/*.xml, DIR/creatures/*.xml, DIR/chunked/*.xml and
// DIR/animations/*.xml in name order and writes DATAROOT/graphics/imagemaps.xml
// with the maps' pictures (the creatures' maps among them), the chunked
// pictures' descriptions and files under DATAROOT/graphics/, and
// DATAROOT/animationdefs.xml with the creatures' animations first. Any
// problem in a description is reported and the tool fails, so the build stops.
#include "AnimationDefsBuilder.h"
#include "ChunkedPictureBuilder.h"
#include "CreatureBuilder.h"
#include "FontSet.h"
#include "ImageMapBuilder.h"
#include "NodeReader.h"
#include "PictureCatalogue.h"
#include "PictureWriter.h"
#include "ToolLog.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace picturetool;

namespace {

std::vector<fs::path> descriptions(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool save(pugi::xml_document& doc, const fs::path& file, ToolLog& log) {
    if (doc.save_file(file.c_str(), "    ")) return true;
    log.problem(file.string(), "cannot be written");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path in, out, fontFolder;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--descriptions"))
            in = argv[i + 1];
        else if (!std::strcmp(argv[i], "--fonts"))
            fontFolder = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
    }
    if (in.empty() || out.empty() || fontFolder.empty()) {
        std::fprintf(stderr, "usage: %s --descriptions DIR --fonts DIR --out DATAROOT\n", argv[0]);
        return 2;
    }
    const fs::path graphics = out / "graphics";
    fs::create_directories(graphics);

    ToolLog log;
    FontSet fonts(fontFolder.string());
    PictureWriter writer;
    PictureCatalogue catalogue;

    pugi::xml_document maps;
    pugi::xml_node mapsRoot = maps.append_child("imagemaps");
    pugi::xml_document animations;
    pugi::xml_node animationsRoot = animations.append_child("animationdefs");
    AnimationDefsBuilder animationBuilder(catalogue);
    auto catalogueMap = [&](const NodeReader& reader, const std::string& map, int cellCount,
                            const std::vector<std::string>& cells) {
        if (!catalogue.mapCellCounts.emplace(map, cellCount).second)
            reader.problem(reader.root(), "name", "a second map \"" + map + "\"");
        for (const std::string& cell : cells) {
            const auto [it, added] = catalogue.cellMaps.emplace(cell, map);
            if (!added) log.problem(reader.file(), "cell \"" + cell + "\" is already in map \"" + it->second + "\"");
        }
    };
    for (const fs::path& file : descriptions(in / "imagemaps")) {
        NodeReader reader(file.string(), log);
        if (!reader.load()) continue;
        ImageMapBuilder builder(reader, fonts, writer);
        if (!builder.build(graphics.string(), mapsRoot)) continue;
        if (builder.getName() != file.stem().string())
            reader.problem(reader.root(), "name", "must be the file's name, \"" + file.stem().string() + "\"");
        catalogueMap(reader, builder.getName(), builder.getCellCount(), builder.getCellNames());
    }
    for (const fs::path& file : descriptions(in / "creatures")) {
        NodeReader reader(file.string(), log);
        if (!reader.load()) continue;
        CreatureBuilder builder(reader, fonts, writer, animationBuilder);
        for (const BuiltMap& map : builder.build(graphics.string(), mapsRoot, animationsRoot))
            catalogueMap(reader, map.name, map.cellCount, map.cellNames);
    }
    save(maps, graphics / "imagemaps.xml", log);

    for (const fs::path& file : descriptions(in / "chunked")) {
        NodeReader reader(file.string(), log);
        if (!reader.load()) continue;
        std::string written;
        ChunkedPictureBuilder(reader, fonts, writer).build(graphics.string(), written);
    }

    for (const fs::path& file : descriptions(in / "animations")) {
        NodeReader reader(file.string(), log);
        if (reader.load()) animationBuilder.add(reader, animationsRoot);
    }
    save(animations, out / "animationdefs.xml", log);

    if (log.hasProblems()) {
        log.print();
        // Half-written outputs must not look up to date to the build.
        std::error_code ec;
        fs::remove(graphics / "imagemaps.xml", ec);
        fs::remove(out / "animationdefs.xml", ec);
        return 1;
    }
    return 0;
}
