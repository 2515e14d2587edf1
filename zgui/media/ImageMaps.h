#pragma once
// The registry of every image map and named cell, read once from the
// graphics folder's "imagemaps.xml" at first use. Pictures are found by cell
// name; maps marked always needed load at once, the others when a screen or
// level marks them needed and calls loadUnloadNeeded. Owns every map and
// every pair; both live as long as the registry, so pointers to them may be
// kept anywhere.
#include "platform/str.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"

#include <map>
#include <memory>
#include <vector>

namespace ZGUI {

class XmlElement;

class ImageMaps {
public:
    static ImageMaps* instance();
    static void deleteInstance();

    // Reads "imagemaps.xml" and loads the always-needed maps.
    ImageMaps();
    ~ImageMaps();
    ImageMaps(const ImageMaps&) = delete;
    ImageMaps& operator=(const ImageMaps&) = delete;

    // The pair registered under the cell name, or null.
    ImageMapCellPair* getPair(const str& cellName) const;
    bool pairExists(const str& cellName) const;
    bool imageMapCellExists(const str& cellName) const;
    // The registered pair of that map and index, searched in name order; null when none.
    ImageMapCellPair* getPairFromImageAndCell(const ImageMap* map, int cell) const;
    // The name that very pair is registered under, or "".
    str getPairName(const ImageMapCellPair* pair) const;
    // The map registered under the name, or null.
    ImageMap* get(const str& mapName) const;

    void setAllNeeded(bool on);
    // Releases the pictures of maps not needed, then loads the needed ones,
    // advancing the load bar once per map released or loaded and once more.
    void loadUnloadNeeded();

    // Every map and named cell, in name order (byte order of the names).
    const std::map<str, std::unique_ptr<ImageMap>>& getImageMaps() const { return imageMaps; }
    const std::map<str, std::unique_ptr<ImageMapCellPair>>& getCellPairs() const { return cellPairs; }

private:
    void readFile(const str& file);
    void readImageMap(XmlElement& element);
    void addMap(const str& name, std::unique_ptr<ImageMap> map);
    void addPair(const str& name, ImageMap* map, int cell);

    std::map<str, std::unique_ptr<ImageMap>> imageMaps;
    std::map<str, std::unique_ptr<ImageMapCellPair>> cellPairs;
    // Maps whose name a later map took; their named cells still point to them.
    std::vector<std::unique_ptr<ImageMap>> replacedMaps;

    static ImageMaps* sInstance;
};

}  // namespace ZGUI
