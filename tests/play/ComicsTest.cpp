// The comic pages the scripts build: the three script functions, turning
// the pages, the hover areas and what a page draws.
#include "ComicFixture.h"

#include "text/TTextGraphic.h"
#include "zgui/media/ChunkedImage.h"

namespace {

// Builds pages through the Lua functions and directly as Comic objects, then checks the page list,
// the choice of hover area and what gets drawn. Script calls fill the same manager that the
// assertions read. Drawing is judged by recording one draw call and sorting its records into
// sprites, text lines and coloured fills. The hovered area is set by messageMousePos and used by
// later draws, so the pointer is placed before the recording starts.
class ComicsTest : public ComicTest {};

// What the script functions build, each case from an empty list.
TEST_F(ComicsTest, TheScriptFunctionsBuildPagesAndTakeAnyArguments) {
    struct Case {
        const char* what;
        const char* script;
        int pages;
        int texts;       // on page 0
        int mouseOvers;  // on page 0
    };
    // A missing index counts as 0, which is why the row without arguments expects two texts and
    // two areas: addText(0) and addText() both reach page 0. Where only the later arguments are of
    // the wrong kind, the index still holds and the item is added. The last row feeds NaN,
    // infinities and values beyond the int range into the coordinates.
    const Case cases[] = {
        {"a caption and an area", "local p = createComic('') addText(p, 'a', 0, 0, 10, 10) "
                                  "addMouseOver(p, 'b', 0, 0, 10, 10, 5, 5)", 1, 1, 1},
        {"an index naming no page adds nothing", "createComic('') addText(1, 'a', 0, 0, 9, 9) addText(-1, 'a') "
                                                 "addMouseOver(1, 'b') addMouseOver(-1, 'b')", 1, 0, 0},
        {"no page at all", "addText(0, 'a', 0, 0, 9, 9) addMouseOver(0, 'b')", 0, 0, 0},
        {"a number as text names page 0", "createComic('') addText('0', 'a')", 1, 1, 0},
        {"missing arguments", "createComic() addText(0) addMouseOver(0) addText() addMouseOver()", 1, 2, 2},
        {"arguments of the wrong kind", "createComic({}) addText(0, {}, 'x', nil, {}, 'y') "
                                        "addMouseOver(0, {}, 'x', {}, nil, 'y', {}, {})", 1, 1, 1},
        {"numbers far out of range", "createComic('') addText(0, 'x', 0/0, -1e300, 1e300, 1/0) "
                                     "addMouseOver(0, 'y', -1/0, 0/0, 1e300, 1e300, 1e300, -1e300)", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 in a script must name that case's own page, so the pages of the row before have
        // to go first.
        comics->clearComics();
        EXPECT_TRUE(lua(c.script)) << "no Lua error";
        ASSERT_EQ(comics->getNumComics(), c.pages);
        EXPECT_EQ(comics->showingComic(), c.pages > 0);
        if (c.pages == 0) continue;
        Comic* page = comics->getComicByIndex(0);
        EXPECT_EQ(page->getNumTexts(), c.texts);
        EXPECT_EQ(page->getNumMouseOvers(), c.mouseOvers);
        // Whatever the numbers, the page draws with its area hovered.
        page->messageMousePos(0, 0, false);
        record([&] { comics->draw(0, 0, 1.0); });
    }
    // Missing and wrong arguments give empty texts and a box at 0.
    comics->clearComics();
    ASSERT_TRUE(lua("createComic('') addText(0) addMouseOver(0, {}, 'x')"));
    Comic* page = comics->getActiveComic();
    EXPECT_EQ(page->getText(0)->getTextGraphic()->GetText(), "");
    EXPECT_EQ(page->getText(0)->getX2(), 0);
    EXPECT_EQ(page->getMouseOver(0)->getText(), "");
    // The missing numbers give a box from 0, 0 to 0, 0. Right and bottom edges lie outside an
    // area, so not even its own corner is inside.
    EXPECT_FALSE(page->getMouseOver(0)->contains(0, 0));
}

// The list: indexes from the front, one page left stays drawn when the
// comics end, and clearing empties it.
TEST_F(ComicsTest, TurningThePagesMovesTheIndexesAndKeepsTheLastPage) {
    EXPECT_FALSE(comics->showingComic());
    EXPECT_EQ(comics->getActiveComic(), nullptr);
    comics->nextComic();
    EXPECT_FALSE(comics->showingComic()) << "an empty list changes nothing";
    EXPECT_EQ(eval("createComic('')"), "0");
    EXPECT_EQ(eval("createComic('')"), "1");
    EXPECT_EQ(eval("createComic('')"), "2");
    EXPECT_TRUE(comics->showingComic());
    // The pointers are kept because turning a page shifts the indexes: only the objects themselves
    // show which page an index names afterwards.
    Comic* second = comics->getComicByIndex(1);
    Comic* third = comics->getComicByIndex(2);
    EXPECT_EQ(comics->getComicByIndex(3), nullptr);
    EXPECT_EQ(comics->getComicByIndex(-1), nullptr);

    // Turning removes the front page, so the three pages become two and each remaining index drops
    // by one.
    comics->nextComic();
    EXPECT_EQ(comics->getActiveComic(), second);
    EXPECT_EQ(comics->getComicByIndex(0), second) << "index 0 names the former page 1";
    ASSERT_TRUE(lua("addText(1, 'to the third', 0, 0, 50, 50)"));
    EXPECT_EQ(third->getNumTexts(), 1);
    // Two pages were left, so the new one makes three and gets index 2, a number that named the
    // third page before the turn.
    EXPECT_EQ(eval("createComic('')"), "2") << "the index is the size less 1";

    // Two turns bring the three pages down to one, which is still being shown. Only the next turn
    // ends the comics.
    comics->nextComic();
    comics->nextComic();
    ASSERT_EQ(comics->getNumComics(), 1);
    EXPECT_TRUE(comics->showingComic());
    Comic* last = comics->getActiveComic();
    // With a single page left, the turn changes only what showingComic answers; the page itself
    // stays in the list.
    comics->nextComic();
    EXPECT_FALSE(comics->showingComic()) << "the last page ends the comics";
    EXPECT_EQ(comics->getActiveComic(), last) << "and stays to be drawn";
    comics->nextComic();
    EXPECT_EQ(comics->getActiveComic(), last) << "a further turn changes nothing";
    EXPECT_FALSE(comics->showingComic());

    ASSERT_TRUE(lua("createComic('')"));
    EXPECT_TRUE(comics->showingComic()) << "a new comic shows again";
    comics->clearComics();
    EXPECT_EQ(comics->getNumComics(), 0);
    EXPECT_FALSE(comics->showingComic());
}

// A page name reaches only a picture of the graphics folder: letters,
// digits and underscores, single "/" between a folder and a name.
TEST_F(ComicsTest, OnlyPlainPageNamesLoadAPicture) {
    // The refused names break the rule in different places. "/etc/passwd", "folder//page" and
    // "folder/" have an empty part at the front, in the middle and at the end; the other refused
    // names, apart from the empty one, contain a character outside the set, even if it is only a
    // closing line break.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"main_page", true},
        {"distributorlogo1/distributor_logo", true},
        {"Page_2", true},
        {"", false},
        {"../strings", false},
        {"..", false},
        {"/etc/passwd", false},
        {"folder//page", false},
        {"folder/", false},
        {"main_page.xml", false},
        {"main page", false},
        {"a\\b", false},
        {"user:options", false},
        {"main_page\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Comic::isSafePageName(c.name), c.safe);
        Comic page(c.name);
        if (!c.safe) {
            // A refused name leaves the picture null, and drawing such a page has to cope with
            // that.
            EXPECT_EQ(page.getPicture(), nullptr);
            EXPECT_TRUE(sprites(record([&] { page.draw(0, 0, comics->getMouseOverTag(), 1.0); })).empty());
        }
    }
    Comic picture("main_page");
    ASSERT_NE(picture.getPicture(), nullptr);
    EXPECT_TRUE(picture.getPicture()->isImageLoaded());
    // An allowed name without a file differs from a refused one: the picture object exists but
    // holds no image. Code using getPicture has to expect both cases.
    Comic missing("no_such_page");
    ASSERT_NE(missing.getPicture(), nullptr);
    EXPECT_FALSE(missing.getPicture()->isImageLoaded());
    missing.addText("still a caption", 10, 10, 200, 50);
    const auto drawn = record([&] { missing.draw(0, 0, comics->getMouseOverTag(), 1.0); });
    EXPECT_TRUE(sprites(drawn).empty()) << "a missing picture draws nothing";
    EXPECT_FALSE(textSpans(drawn).empty()) << "its caption still shows";
}

// Which hover area the pointer is over: edges, overlaps, empty areas and
// the comic window's button.
TEST_F(ComicsTest, TheLastAddedAreaUnderThePointerIsHovered) {
    Comic page("");
    // The areas are numbered from 0 in the order they are added, and these are the numbers
    // expected in the hovered column.
    page.addMouseOver("first", 100, 100, 200, 200, 150, 100);
    page.addMouseOver("overlapping", 150, 150, 250, 250, 200, 150);
    page.addMouseOver("reversed", 400, 100, 400, 200, 0, 0);
    page.addMouseOver("backwards", 500, 100, 450, 200, 0, 0);
    // An area covers x1 <= x < x2, and y likewise. The point 175, 175 lies within 100 to 200 and
    // within 150 to 250, so two areas match and the later one, 1, wins. Equal edges, 400 to 400,
    // or swapped ones, 500 to 450, leave no x that fits.
    const struct {
        const char* what;
        int x, y;
        bool overChild;
        int hovered;
    } cases[] = {
        {"inside the first", 120, 120, false, 0},
        {"the left and top edges are inside", 100, 100, false, 0},
        {"the right edge is outside", 200, 120, false, -1},
        {"the bottom edge is outside", 120, 200, false, -1},
        {"just inside the right edge", 199, 140, false, 0},
        {"just inside the bottom edge", 120, 199, false, 0},
        {"inside both: the last added", 175, 175, false, 1},
        {"over the button nothing", 175, 175, true, -1},
        {"an area with no width", 400, 150, false, -1},
        {"an area drawn backwards", 470, 150, false, -1},
        {"nowhere", 10, 10, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same page takes all the points in turn, so a row expecting -1 also shows that the
        // area hovered before is let go.
        page.messageMousePos(c.x, c.y, c.overChild);
        EXPECT_EQ(page.getHoveredMouseOver(), c.hovered);
    }
}

// A page draws its picture, its captions in order and then the hovered
// area's tag; with the collision switch the boxes are outlined.
TEST_F(ComicsTest, APageDrawsItsPictureCaptionsAndTag) {
    // The second caption is given five lines in a box only 10 pixels high, to show what happens to
    // text that does not fit.
    ASSERT_TRUE(lua("local p = createComic('main_page')\n"
                    "addText(p, 'First', 100, 100, 300, 140)\n"
                    "addText(p, 'one<br>two<br>three<br>four<br>five', 400, 100, 600, 110)\n"
                    "addMouseOver(p, 'Tag', 100, 300, 200, 400, 150, 320)\n"));
    Comic* page = comics->getActiveComic();
    // The picture is drawn as one sprite per chunk. Adding up the chunks of its files gives the
    // expected number of sprites without fixing the picture's size in the test.
    const int chunks = [&] {
        int n = 0;
        for (int f = 0; f < page->getPicture()->getNumFiles(); ++f) n += page->getPicture()->getChunkDestinations(f).getNumPoints();
        return n;
    }();
    ASSERT_GT(chunks, 0);

    // No area hovered: the chunks, then the captions.
    auto drawn = record([&] { comics->draw(0, 0, 0.5); });
    auto drawnSprites = sprites(drawn);
    ASSERT_EQ(int(drawnSprites.size()), chunks);
    for (const Sprite& s : drawnSprites) EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    const int firstText = firstIndex(drawn, isText);
    ASSERT_GE(firstText, 0);
    // From the first text record on there may be no sprite, which proves that the whole picture
    // lies beneath the captions.
    for (int i = firstText; i < int(drawn.size()); ++i) EXPECT_NE(drawn[size_t(i)].kind, TDrawRecord::kSprite) << i;

    // Each caption centred in its box; the second runs far below its 10
    // pixel box and is drawn whole, after the first.
    std::vector<Span> first, second;
    // The boxes span 100 to 300 and 400 to 600, so any x between them, here 350, separates the ink
    // of the two captions.
    for (const Span& s : textSpans(drawn)) (s.x1 < 350 ? first : second).push_back(s);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Takes the middle between the leftmost and the rightmost ink. For centred text this is the
    // middle of the box: (100 + 300) / 2 = 200 and (400 + 600) / 2 = 500.
    auto middle = [](const std::vector<Span>& spans) {
        float lo = 1e9f, hi = -1e9f;
        for (const Span& s : spans) lo = std::min(lo, s.x1), hi = std::max(hi, s.x2);
        return (lo + hi) / 2;
    };
    EXPECT_NEAR(middle(first), 200.0f, 3.0f);
    EXPECT_NEAR(middle(second), 500.0f, 3.0f);
    float secondTop = 1e9f, secondBottom = 0;
    for (const Span& s : second) secondTop = std::min(secondTop, s.y), secondBottom = std::max(secondBottom, s.y);
    EXPECT_GT(secondBottom - secondTop, 30.0f) << "five lines, not cut at the 10 pixel box";
    // This tells a block starting at the top from a centred one: more than 30 pixels centred on
    // the box's middle, 105, would begin above 90.
    EXPECT_GE(secondTop, 97.0f) << "a taller block starts at the box's top";
    float firstTop = 1e9f, firstBottom = 0;
    for (const Span& s : first) firstTop = std::min(firstTop, s.y), firstBottom = std::max(firstBottom, s.y);
    EXPECT_NEAR((firstTop + firstBottom) / 2, 120.0f, 4.0f) << "one line centred in its 40 pixel box";
    // Half of 255 is 127.5, cut down to 127.
    EXPECT_EQ(maxAlpha(first), 127) << "at the page's opacity";

    // Hovered: the tag after the captions, anchored on the page.
    comics->messageMousePos(150, 350, false);
    drawn = record([&] { comics->draw(10, 20, 1.0); });
    drawnSprites = sprites(drawn);
    EXPECT_GT(int(drawnSprites.size()), chunks) << "the tag's frame";
    EXPECT_EQ(comics->getMouseOverTag()->getText(), "Tag");
    // The tag's point 150, 320 belongs to the page, so the page's own position is added: 150 + 10
    // = 160 and 320 + 20 = 340.
    EXPECT_DOUBLE_EQ(comics->getMouseOverTag()->getDesiredScreenPos().x, 160.0);
    EXPECT_DOUBLE_EQ(comics->getMouseOverTag()->getDesiredScreenPos().y, 340.0);
    int lastText = -1;
    // Looks only for ink right of 380, which is the second caption's. The tag has text too, and
    // counting it would spoil the comparison with the card.
    for (size_t i = 0; i < drawn.size(); ++i)
        if (isText(drawn[i]) && textSpans({drawn[i]}).front().x1 > 380) lastText = int(i);
    int beige = firstIndex(drawn, [](const TDrawRecord& r) { return isFill(r, 233, 225, 196); });
    ASSERT_GE(beige, 0) << "the tag's card";
    EXPECT_GT(beige, lastText) << "the tag comes after the captions";

    // Over the button: no tag.
    comics->messageMousePos(150, 350, true);
    EXPECT_EQ(int(sprites(record([&] { comics->draw(0, 0, 1.0); })).size()), chunks);

    // The developer's outlines: yellow caption boxes, the hovered area red.
    toggleCollisionInfo();
    ASSERT_TRUE(Cheats::instance()->getShowCollisionInfo());
    comics->messageMousePos(150, 350, false);
    drawn = record([&] { comics->draw(0, 0, 1.0); });
    int yellow = 0, red = 0;
    // Starts inside out, so that the first red fill replaces every edge. An outline may consist of
    // several fills, and their union is compared with the whole area.
    TRect redBox(100000, 100000, -100000, -100000);
    for (const TDrawRecord& r : drawn) {
        if (isFill(r, 255, 255, 0)) ++yellow;
        if (isFill(r, 255, 0, 0)) {
            ++red;
            const TRect b = bounds(r);
            redBox = TRect(std::min(redBox.left, b.left), std::min(redBox.top, b.top), std::max(redBox.right, b.right),
                           std::max(redBox.bottom, b.bottom));
        }
    }
    EXPECT_GT(yellow, 0);
    EXPECT_GT(red, 0);
    EXPECT_NEAR(redBox.left, 100, 1);
    EXPECT_NEAR(redBox.top, 300, 1);
    EXPECT_NEAR(redBox.right, 200, 1);
    EXPECT_NEAR(redBox.bottom, 400, 1);
    toggleCollisionInfo();
    EXPECT_FALSE(Cheats::instance()->getShowCollisionInfo());
    // With the pointer off the area and the switch off again, neither outline colour may remain.
    comics->messageMousePos(0, 0, false);
    drawn = record([&] { comics->draw(0, 0, 1.0); });
    for (const TDrawRecord& r : drawn) EXPECT_FALSE(isFill(r, 255, 255, 0) || isFill(r, 255, 0, 0));
}

// The three functions exist while a manager is set and go with it.
TEST_F(ComicsTest, TheFunctionsFollowTheManager) {
    // Appends the type of each global and a space to the Lua variable kinds, which is why the
    // expected strings end in a space. The lambda empties the variable before each round.
    const char* names = "for _, n in ipairs({'createComic', 'addText', 'addMouseOver'}) do kinds = kinds .. type(_G[n]) .. ' ' end";
    auto kinds = [&] {
        EXPECT_TRUE(lua(std::string("kinds = '' ") + names));
        return eval("kinds");
    };
    EXPECT_EQ(kinds(), "function function function ");
    // Taking the manager away removes the three globals as well, so scripts see nil instead of
    // functions without a page list behind them.
    ScriptManager::instance()->setComicManager(nullptr);
    EXPECT_EQ(ScriptManager::instance()->getComicManager(), nullptr);
    EXPECT_EQ(kinds(), "nil nil nil ");
    EXPECT_FALSE(lua("createComic('x')")) << "a script calling one now fails as a missing global does";
    ScriptManager::instance()->setComicManager(comics);
    EXPECT_EQ(kinds(), "function function function ");
    // The new page gets index 0, so the failed call above added nothing.
    EXPECT_EQ(eval("createComic('')"), "0");
}

}  // namespace
