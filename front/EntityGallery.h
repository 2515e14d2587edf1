#pragma once
// The entity gallery, named "entitygallery": a 720 x 520 framed dialog whose
// pages of 18 tiles (6 columns by 3 rows) show every eatable kind, ordered by
// picture name (EntityNumImageCmp); the kinds the active profile has eaten
// are drawn from their prototypes, the others as question marks. Two arrow
// buttons slide the pages sideways (0.35 s out, then 0.35 s in), wrapping
// round at both ends; the back button fades to the main menu. Only the
// pictures of the eaten kinds of the page shown are loaded. The title gives
// the profile's total eaten. Reads the gallery snapshot of the eaten totals,
// never changes it. Owns its widgets, pages and tiles.
#include "zgui/media/Listener.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/OwnedWindows.h"

#include <memory>
#include <vector>

class GalleryItem;
class SubWindow;

namespace ZGUI {
class GraphicButton;
class GraphicGroupBox;
class Label;
class TextButton;
}  // namespace ZGUI

class EntityGallery : public ZGUI::FancyWindow, public ZGUI::Listener {
public:
    // Builds every page and tile; page 1 is current and shown.
    EntityGallery();
    ~EntityGallery() override;

    // Asks for the default background fill, then the base update.
    void updateSelf() override;
    void draw() override;
    // The current page's pictures and label, then the title's total.
    void messageActivate() override;
    void messageDeactivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    // Sets the page label and loads the pictures the current page needs.
    void loadCurrentSubWindowImages();
    // Puts the active profile's total eaten, digits grouped, into the title.
    void setTotalEatenCount();
    // True while a page change runs; the buttons wait for it.
    bool subWindowTransitioning();

    static constexpr int kColumns = 6;
    static constexpr int kRows = 3;
    static constexpr int kPerPage = kColumns * kRows;
    static constexpr double kPageSeconds = 0.35;
    static constexpr double kBackSeconds = 0.25;

    int getCurrentPage() const { return currentPage; }
    int getNumPages() const { return int(pages.size()); }
    SubWindow* getPage(int index) const;
    const std::vector<GalleryItem*>& getTiles() const { return tiles; }
    ZGUI::TextButton* getBackButton() const { return backButton; }
    ZGUI::GraphicButton* getLeftButton() const { return leftButton; }
    ZGUI::GraphicButton* getRightButton() const { return rightButton; }
    ZGUI::Label* getPageLabel() const { return pageLabel; }
    ZGUI::GraphicGroupBox* getFrame() const { return frame; }

private:
    void initSubWindows();
    SubWindow* createSubWindow();
    // Slides the current page out along outAngle and the page at next in
    // along inAngle; next becomes current at once.
    void turnTo(int next, double outAngle, double inAngle);
    void goBack();

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* backButton = nullptr;
    ZGUI::GraphicButton* leftButton = nullptr;
    ZGUI::GraphicButton* rightButton = nullptr;
    ZGUI::Label* pageLabel = nullptr;
    ZGUI::GraphicGroupBox* frame = nullptr;
    std::vector<std::unique_ptr<SubWindow>> pages;
    std::vector<std::unique_ptr<GalleryItem>> ownedTiles;
    std::vector<GalleryItem*> tiles;
    int currentPage = 0;
};
