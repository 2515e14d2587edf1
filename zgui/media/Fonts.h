#pragma once
// The six standard fonts of the game, by index; owns them. Made (loading the
// fonts) on first use.
#include <vector>

namespace ZGUI {

class Font;

class Fonts {
public:
    static constexpr int kCount = 6;

    static Fonts* instance();
    static void deleteInstance();

    // Index 0..5; any other index is a caller error and gives null.
    Font* getFont(int index) const;

private:
    Fonts();
    ~Fonts();

    std::vector<Font*> mFonts;
};

}  // namespace ZGUI
