// Chunked pictures: chunks cut from several picture files and drawn at their
// places in the assembled picture, incomplete chunks skipped in step, and
// missing descriptions and pictures drawing nothing.
#include "PictureFixture.h"

#include "zgui/media/ChunkedImage.h"

using ZGUI::ChunkedImage;

namespace {

// These tests write small picture files and XML descriptions, build a ChunkedImage from a folder
// and a name, and check what it reports and what it draws. SetUp lays down the files that the
// tests share and then rescans. A test that adds files of its own rescans again before it builds
// its picture. Drawing is checked in two ways: as recorded draw calls, for positions and source
// rectangles, and as pixels of the frame.
constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kBlack = 0xff000000u;

// The assembled 96 x 32 picture: red | green | blue thirds of 32 x 32. File
// "a" holds green at (0, 0) and red at (40, 0); file "b" holds blue.
const char* const kDescription = R"(<picture width="96" height="32">
  <file name="a">
    <chunk srcX1="40" srcY1="0" srcX2="72" srcY2="32" dstX="0" dstY="0"/>
    <chunk srcX1="0" srcY1="0" srcX2="32" srcY2="32" dstX="32"/>
    <chunk srcX1="0" srcY1="0" srcX2="32" srcY2="32" dstX="32" dstY="0"/>
  </file>
  <file><chunk srcX1="0" srcY1="0" srcX2="8" srcY2="8" dstX="0" dstY="0"/></file>
  <file name="b">
    <chunk srcX1="0" srcY1="0" srcX2="32" srcY2="32" dstX="64" dstY="0"/>
  </file>
  <file name="missing">
    <chunk srcX1="0" srcY1="0" srcX2="32" srcY2="32" dstX="0" dstY="0"/>
  </file>
</picture>
)";

class ChunkedImageTest : public PictureFixture {
protected:
    void SetUp() override {
        writeFile("graphics/logo.xml", kDescription);
        // Columns 0 to 31 are green, 32 to 39 black and 40 to 71 red. The red chunk comes from the
        // right of the file but lands at the left of the picture, so mixing up source and
        // destination shows. The black gap shows a cut that is some pixels off.
        writePicture("graphics/a.png", 72, 32, [](int x, int) { return x < 32 ? kGreen : x < 40 ? kBlack : kRed; });
        writePicture("graphics/b.jpg", 32, 32, kBlue);
        rescan();
    }
};

}  // namespace

TEST_F(ChunkedImageTest, ChunksAreAssembledAtTheirPlaces) {
    ChunkedImage picture("graphics/", "logo");
    EXPECT_TRUE(picture.isImageLoaded());
    EXPECT_EQ(picture.getWidth(), 96);
    EXPECT_EQ(picture.getHeight(), 32);
    ASSERT_EQ(picture.getNumFiles(), 3) << "the file without a name is skipped";
    // The chunk without dstY adds neither a cell nor a point.
    EXPECT_EQ(picture.getChunkMap(0)->getNumCells(), 2);
    // Cells and points are matched by index, so both counts must leave out the same chunk.
    // Otherwise later chunks would be drawn at another chunk's place.
    EXPECT_EQ(picture.getChunkDestinations(0).getNumPoints(), 2);
    EXPECT_EQ(picture.getChunkDestinations(0).getPoint(1).x, 32);

    const auto drawn = record([&] { picture.blitAlphaRectFx(100, 50, 0.5f); });
    ASSERT_EQ(drawn.size(), 3u) << "the missing picture draws nothing";
    EXPECT_EQ(pivotPosition(drawn[0]), TVec2(100, 50));
    EXPECT_EQ(drawn[0].spec.mSourceRect, TRect(40, 0, 72, 32));
    EXPECT_EQ(pivotPosition(drawn[1]), TVec2(132, 50));
    EXPECT_EQ(pivotPosition(drawn[2]), TVec2(164, 50));
    for (const auto& r : drawn) EXPECT_FLOAT_EQ(r.spec.mAlpha, 0.5f);

    clearFrame();
    picture.blitAlphaRectFx(100, 50, 1);
    // Picture columns are the screen x less 100: 10 is red, 40 green and 80 blue, while 100 lies
    // past the width of 96 and keeps the cleared background.
    EXPECT_TRUE(PixelNear(pixel(110, 60), kRed));
    EXPECT_TRUE(PixelNear(pixel(140, 60), kGreen));
    // The blue comes from a JPEG, which is lossy, hence the wider tolerance.
    EXPECT_TRUE(PixelNear(pixel(180, 60), kBlue, 8));
    EXPECT_TRUE(PixelNear(pixel(200, 60), kBlack));
}

TEST_F(ChunkedImageTest, ADestinationFarInsideIsOffsetFromThePoint) {
    writeFile("graphics/wide.xml", R"(<w width="1024" height="32"><file name="b">
        <chunk srcX1="0" srcY1="0" srcX2="32" srcY2="32" dstX="512" dstY="0"/></file></w>)");
    rescan();
    ChunkedImage picture("graphics/", "wide");
    const auto drawn = record([&] { picture.blitAlphaRectFx(100, 50, 1); });
    ASSERT_EQ(drawn.size(), 1u);
    // 100 + 512 = 612: the first vertex itself must carry the chunk's offset.
    EXPECT_EQ(drawn[0].vertices[0].pos, TVec2(612, 50));
}

TEST_F(ChunkedImageTest, MissingDescriptionsAndPicturesDrawNothing) {
    ChunkedImage none("graphics/", "nosuchpicture");
    EXPECT_FALSE(none.isImageLoaded());
    EXPECT_EQ(none.getNumFiles(), 0);
    EXPECT_TRUE(record([&] { none.blitAlphaRectFx(0, 0, 1); }).empty());

    // The two descriptions differ in the name attribute alone, and that decides whether the
    // picture counts as loaded.
    writeFile("graphics/ghost.xml", R"(<g width="10" height="10"><file name="nothere"/></g>)");
    writeFile("graphics/empty.xml", R"(<g width="10" height="10"><file/></g>)");
    rescan();
    ChunkedImage ghost("graphics/", "ghost");
    EXPECT_TRUE(ghost.isImageLoaded()) << "a named file counts even when its picture is missing";
    EXPECT_TRUE(record([&] { ghost.blitAlphaRectFx(0, 0, 1); }).empty());
    ChunkedImage empty("graphics/", "empty");
    EXPECT_FALSE(empty.isImageLoaded());
}
