#pragma once
// The frame of the developer's sheet programs (tools/picturesheet,
// tools/entitysheet): a picture of part of the data set drawn through the
// game's own code on the platform kit, updated on the game's 16 ms tick,
// which the kit's options run headless and screenshot.
#include <functional>
#include <memory>

namespace sheetprogram {

class Sheet {
public:
    virtual ~Sheet() = default;
    virtual void update() = 0;
    virtual void draw() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Starts the kit with the program's options, makes the framework's manager
// and a fixed random start, then the sheet with make, and shows it until the
// kit quits; the framework's singletons go afterwards. The exit code.
int run(int argc, char** argv, std::function<std::unique_ptr<Sheet>()> make);

}  // namespace sheetprogram
