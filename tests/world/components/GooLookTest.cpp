// The goo look: its eight sprites and their order, the one-eye mode, the
// head turning toward the travel, the pupils following the helper arrow, the
// blinks, every update's arithmetic to the bit, the copy that starts afresh
// and the copy of state into the next level's goo, and pictures that are
// missing.
#include "world/VisualRepGoo.h"
#include "world/WorldTick.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include "ComponentPictures.h"
#include "ComponentScene.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ZGUI::Vector2d;
using Cells = std::vector<std::string>;

// A goo that travels at the velocity the test gives it.
class MovingGoo : public ElementEntity {
public:
    // Stands in for the body's velocity: the goo in these tests has no physics body, so a test
    // sets the travel by writing the field, and the next update reads it here.
    Vector2d getVel() const override { return vel; }
    Vector2d vel;
};

// Takes its vector by value because rotatePoint turns a vector in place; the caller's own vector
// stays as it was.
Vector2d turned(Vector2d v, double degrees) {
    v.rotatePoint(degrees);
    return v;
}

// The size of the angle between two directions. Headings are kept in 0 to 360 while getTheta can
// give negative angles, so 270 and -90 must count as the same direction; plain subtraction would
// make them 360 apart.
double gap(double a, double b) { return std::fabs(ZGUI::angleDifference(a, b)); }

// Holds one goo, one host and the place where the look is put. A test steers the look through
// three inputs, goo->vel, host.eyeTarget and pos, and then calls update.
class GooLookTest : public ComponentPictures {
protected:
    // The names in leaveOut are passed to the base as the pictures to do without. A width of 100
    // turns the look's fractions of the width into easy numbers: an eye offset of 0.17 is 17
    // units. The host answers for this goo only, through a plain pointer it does not own.
    explicit GooLookTest(const std::string& leaveOut = "") : ComponentPictures(leaveOut) {
        goo->setWidth(100);
        host.eyeGoo = goo.get();
    }
    // One entity update of the look, as the entity drives it.
    void update(VisualRepGoo& look, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Place and scale are set before the update because the parts are placed from them
            // during it; a test that changes pos sees the change in the next update.
            look.setPos(pos);
            look.setScaleDraw(0.5);
            look.update(goo.get(), installedTick());
        }
    }
    // Updates until both lids blink (at most 3 s).
    void untilBlinking(VisualRepGoo& look) {
        // 400 updates of 0.016 s are 6.4 s, over twice the longest interval, so the loop ends even
        // if no blink comes. The ASSERT below returns only from this helper: it marks the test as
        // failed, but the caller runs on.
        for (int i = 0; i < 400 && !look.getEyelid(0)->getAnimation(); ++i) update(look);
        ASSERT_NE(look.getEyelid(0)->getAnimation(), nullptr);
    }
    // The cells in the order they are drawn, back to front, so comparing the list checks the
    // layering as well as which sprites show.
    Cells drawn(VisualRep& look) {
        Cells cells;
        for (const TDrawRecord& r : record([&] { look.draw(nullptr); })) cells.push_back(cellDrawn(r));
        return cells;
    }
    // The drawn width of the first sprite showing the cell.
    double drawnWidth(VisualRep& look, const std::string& cell) {
        for (const TDrawRecord& r : record([&] { look.draw(nullptr); }))
            if (cellDrawn(r) == cell) {
                // The distance between the first two corners, not their difference in x, because
                // the sprites are turned with the heading.
                const TVec2 a = {r.vertices[0].pos.x, r.vertices[0].pos.y};
                const TVec2 b = {r.vertices[1].pos.x, r.vertices[1].pos.y};
                return std::hypot(a.x - b.x, a.y - b.y);
            }
        // No sprite shows the cell: a width of 0 fails the comparison with the expected size.
        return 0;
    }

    EyeHost host;
    std::shared_ptr<MovingGoo> goo = std::make_shared<MovingGoo>();
    Vector2d pos{300, 200};
};

TEST_F(GooLookTest, EightSpritesInOrderFiveWithOneEye) {
    VisualRepGoo look;
    EXPECT_TRUE(look.isGooRep());
    update(look);
    EXPECT_EQ(drawn(look), (Cells{"goobody", "goohead", "gooeyes", "gooeyes", "goopupils", "goopupils"}))
        << "the lids show only while they blink";
    untilBlinking(look);
    EXPECT_EQ(drawn(look),
              (Cells{"goobody", "goohead", "gooeyes", "gooeyes", "goopupils", "goopupils", "goolid", "goolid"}));
    // The switch comes in the middle of a blink. One update later the 0.2 s blink is still
    // running, so the single remaining lid must show along with the single eye and pupil.
    look.setOneEye();
    update(look);
    ASSERT_NE(look.getEyelid(0)->getAnimation(), nullptr);
    EXPECT_EQ(drawn(look), (Cells{"goospots", "goohead", "gooeyes", "goopupils", "goolid"}))
        << "the one-eyed goo's body is spotted";
}

// The second player's goo differs from the first by more than its eye: its
// body plays the spotted animation, also in the next level's goo that the
// state is copied into; without that animation it keeps the goo's own body.
TEST_F(GooLookTest, TheOneEyedGooWearsTheSpottedBody) {
    // Names the body's animation by comparing its definition with the registered ones. An empty
    // string means neither of the two, or no animation, and fails either expectation.
    const auto bodyAnimation = [](const VisualRepGoo& look) -> std::string {
        const ZGUI::Animation* a = look.getBody()->getAnimation();
        for (const char* name : {"goo", "goo_spotted"})
            if (a && a->getAnimationDef() == ZGUI::AnimationDefs::instance()->get(name)) return name;
        return "";
    };
    VisualRepGoo first, second;
    second.setOneEye();
    EXPECT_EQ(bodyAnimation(first), "goo");
    EXPECT_EQ(bodyAnimation(second), "goo_spotted");
    VisualRepGoo nextLevels;
    // copyInto works against its name: the state goes from the argument into the object it is
    // called on. Here nextLevels takes over the one eye of second, and with it the spotted body.
    nextLevels.copyInto(second);
    EXPECT_EQ(bodyAnimation(nextLevels), "goo_spotted");
    nextLevels.copyInto(first);
    EXPECT_EQ(bodyAnimation(nextLevels), "goo") << "a two-eyed goo's state gives the plain body back";
}

TEST_F(GooLookTest, TheEyesSitAheadOfTheCentreTheOneEyeHalfAsBigAgain) {
    // A target off to one side gives the pupils angles to check; 30 updates at up to 9.6 degrees
    // each are more than enough to reach any angle up to the limit of 90.
    host.eyeTarget = pos + Vector2d(0, -1000);
    for (const bool oneEye : {false, true}) {
        SCOPED_TRACE(oneEye ? "one eye" : "two eyes");
        VisualRepGoo look;
        if (oneEye) look.setOneEye();
        update(look, 30);
        const double h = look.getHeading(), w = 100;
        // Offsets in the goo's own frame, x ahead: two eyes sit 17 units forward and 9.5 to either
        // side, while the one-eyed goo has both eyes at the same point, 11 forward on the axis.
        const Vector2d o1 = oneEye ? Vector2d(0.11, 0) * w : Vector2d(0.17, 0.095) * w;
        const Vector2d o2 = oneEye ? Vector2d(0.11, 0) * w : Vector2d(0.17, -0.095) * w;
        const Vector2d e1 = pos + turned(o1, h), e2 = pos + turned(o2, h);
        EXPECT_NEAR(look.getEye(0)->getPos().x, e1.x, 1e-9);
        EXPECT_NEAR(look.getEye(0)->getPos().y, e1.y, 1e-9);
        EXPECT_NEAR(look.getEye(1)->getPos().x, e2.x, 1e-9);
        EXPECT_NEAR(look.getEye(1)->getPos().y, e2.y, 1e-9);
        EXPECT_NEAR(look.getEyelid(1)->getPos().x, e2.x, 1e-9);
        EXPECT_NEAR(look.getEyelid(0)->getAngle(), h + 90, 1e-9);
        EXPECT_NEAR(look.getHead()->getAngle(), h + 60, 1e-9);
        // The pupil's sprite keeps this angle whatever the heading; where the goo looks shows only
        // in the pupil's place.
        EXPECT_EQ(look.getPupil(0)->getAngle(), 45);
        // 0.06 of the width of 100, and half as much again for the one eye.
        const double radius = oneEye ? 9 : 6;
        for (int i = 0; i < 2; ++i) {
            // The order of the turns matters: the pupil is first turned about its eye, then the
            // eye's offset is added, and the sum is turned by the heading. At pupil angle 0 the
            // first pupil of two is at (6 + 17, 9.5) = (23, 9.5) before the last turn.
            const Vector2d pupil = pos + turned(turned(Vector2d(radius, 0), look.getPupilAngle(i)) + (i ? o2 : o1), h);
            EXPECT_NEAR(look.getPupil(i)->getPos().x, pupil.x, 1e-9);
            EXPECT_NEAR(look.getPupil(i)->getPos().y, pupil.y, 1e-9);
            EXPECT_NEAR((look.getPupil(i)->getPos() - look.getEye(i)->getPos()).getR(), radius, 1e-9);
        }
        const double eyeScale = oneEye ? 1.5 : 1;
        // The cell's width times the drawing scale of 0.5: an eye is 8 wide, or 12 for the
        // one-eyed goo, and a pupil 4 or 6.
        EXPECT_NEAR(drawnWidth(look, "gooeyes"), 16 * 0.5 * eyeScale, 1e-3);
        EXPECT_NEAR(drawnWidth(look, "goopupils"), 8 * 0.5 * eyeScale, 1e-3);
        EXPECT_NEAR(drawnWidth(look, "goohead"), 40 * 0.5, 1e-3) << "the head keeps its scale";
    }
}

TEST_F(GooLookTest, FromRestTheHeadTurnsRoundIn38Updates) {
    for (const double away : {180.0, 90.0, -135.0}) {
        SCOPED_TRACE(away);
        VisualRepGoo look;
        // The heading starts at random, so the travel is set relative to it; each case then asks
        // for the same turn whatever the start.
        goo->vel = turned(Vector2d(50, 0), look.getHeading() + away);
        const double target = goo->vel.getTheta();
        double fastest = 0;
        int updates = 0;
        // Counts the updates until the head is within 1 degree of the travel; the cap of 200 keeps
        // a head that does not arrive from looping for ever.
        for (; updates < 200 && gap(look.getHeading(), target) >= 1; ++updates) {
            update(look);
            fastest = std::max(fastest, std::fabs(look.getHeadTurnRate()));
            ASSERT_LE(std::fabs(look.getHeadTurnRate()), 500);
        }
        EXPECT_NEAR(look.getTargetHeading(), target, 1e-9);
        if (away == 180) {
            EXPECT_EQ(updates, 38);
            // An exact comparison works because a rate beyond the limit is replaced by the limit
            // itself.
            EXPECT_EQ(fastest, 500) << "the rate lands exactly on its limit";
        }
        // Being within 1 degree does not mean the head has stopped, so it gets 60 more updates to
        // settle.
        update(look, 60);
        EXPECT_LT(gap(look.getHeading(), target), 0.01) << "and comes to rest there";
    }
}

TEST_F(GooLookTest, OnlyTravelFasterThan5SetsTheTarget) {
    VisualRepGoo look;
    const double start = look.getTargetHeading();
    struct Case {
        const char* name;
        Vector2d vel;
        size_t history;
    };
    // The threshold itself does not count: (3, 4) has a length of exactly 5 and leaves the history
    // empty.
    const Case cases[] = {{"at rest", {0, 0}, 0}, {"at 5", {3, 4}, 0}, {"just over 5", {0, 5.001}, 1}};
    for (const Case& c : cases) {
        goo->vel = c.vel;
        update(look);
        EXPECT_EQ(look.getDirectionHistory().size(), c.history) << c.name;
    }
    // World y grows downward but angles grow anticlockwise, so travel straight down has the angle
    // -90.
    EXPECT_NEAR(look.getTargetHeading(), -90, 1e-9);
    EXPECT_NE(start, -90);

    // Ten entries at most, oldest first; a mean that cancels out keeps the
    // target: left first, then right and left in equal measure.
    VisualRepGoo swaying;
    // After update 8 the history holds five lefts and four rights, and the target is 180. From
    // update 9 on it holds five of each, the mean is nearly zero, and the target must stay at 180.
    for (int i = 0; i < 12; ++i) {
        goo->vel = i % 2 ? Vector2d(10, 0) : Vector2d(-10, 0);
        update(swaying);
    }
    EXPECT_EQ(swaying.getDirectionHistory().size(), 10u);
    EXPECT_NEAR(swaying.getDirectionHistory().back().getTheta(), 0, 1e-9);
    // Entries are directions of length 1, not velocities, so a fast update weighs no more in the
    // mean than a slow one.
    EXPECT_NEAR(swaying.getDirectionHistory().back().getR(), 1, 1e-12);
    EXPECT_LT(gap(swaying.getTargetHeading(), 180), 1e-9);
}

TEST_F(GooLookTest, AtRestTheHeadOnlyDithersRoundItsHeading) {
    VisualRepGoo look;
    // A new look starts with its target equal to its heading and with no turn rate, so there is
    // nothing to turn toward; any drift over the 300 updates would come from the turning
    // arithmetic itself.
    const double start = look.getHeading();
    EXPECT_EQ(look.getTargetHeading(), start);
    EXPECT_EQ(look.getHeadTurnRate(), 0);
    for (int i = 0; i < 300; ++i) {
        update(look);
        ASSERT_LT(gap(look.getHeading(), start), 0.01) << "update " << i;
    }
}

// A picture of a goo (the meal card's, the victory window's, a gallery
// tile's) is posed afresh, without a host, each time it is drawn: a goo that
// has not travelled looks the same however often it is drawn, eyes and all.
TEST_F(GooLookTest, AGooPicturePosedAgainAndAgainStaysTheSame) {
    for (const bool oneEye : {false, true}) {
        SCOPED_TRACE(oneEye ? "one eye" : "two eyes");
        VisualRepGoo look;
        if (oneEye) look.setOneEye();
        goo->vel = Vector2d(0, 0);
        const auto pose = [&] {
            look.setPos(pos);
            look.setScaleDraw(0.5);
            // The tick is built by hand with a null second field in place of the installed one, as
            // for a picture drawn outside a world.
            look.updateDontAnim(goo.get(), WorldTick{0.016, nullptr});
            std::vector<float> corners;
            // Gathers the corners of all the sprites, so a shift or a turn of any part shows up as
            // a difference.
            for (const TDrawRecord& r : record([&] { look.draw(nullptr); }))
                for (const TTransformedLitVert& v : r.vertices) {
                    corners.push_back(v.pos.x);
                    corners.push_back(v.pos.y);
                }
            return corners;
        };
        const double heading = look.getHeading();
        const std::vector<float> first = pose();
        ASSERT_FALSE(first.empty());
        for (int draw = 2; draw <= 5; ++draw) {
            SCOPED_TRACE("draw " + std::to_string(draw));
            // Compared exactly: even a tiny change per drawing would add up in a picture that is
            // drawn again and again.
            EXPECT_EQ(pose(), first);
            EXPECT_EQ(look.getHeading(), heading);
            EXPECT_EQ(look.getHeadTurnRate(), 0.0);
        }
    }
}

TEST_F(GooLookTest, ThePupilsFollowTheHelperArrowWithin90DegreesOfTheHeading) {
    struct Case {
        const char* name;
        Vector2d local;  // the target in the goo's own frame (x ahead), in goo widths
        double pupil1, pupil2;  // NaN: toward the target
    };
    // NaN marks the cases where the wanted angle is worked out from the target. It is not equal
    // even to itself, so the check below must use isnan.
    const double toward = std::nan("");
    // The eyes sit 9.5 to either side, so a sideways 0.05 (5 units) lies between them and 0.2 (20
    // units) beyond them. For the close target, 100 ahead, each eye sees it 83 ahead and 9.5
    // inward: about 6.5 degrees, with opposite signs.
    const Case cases[] = {
        {"far ahead", {50, 0}, toward, toward},
        {"close ahead: they look inward", {1, 0}, toward, toward},
        {"behind, between the eyes: both to the first pupil's side", {-50, 0.05}, 90, 90},
        {"behind, between the eyes nearer the second", {-50, -0.05}, 90, 90},
        {"behind, beyond the first eye", {-50, 0.2}, -90, -90},
        {"behind, beyond the second eye", {-50, -0.2}, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisualRepGoo look;
        host.eyeTarget = pos + turned(c.local * 100, look.getHeading());
        update(look);
        // One update may turn a pupil by 600 * 0.016 = 9.6 degrees at most; the 30 that follow
        // allow 288, enough to reach the limit of 90.
        EXPECT_LE(std::fabs(look.getPupilAngle(0)), 600 * 0.016 + 1e-9) << "600 degrees per second";
        update(look, 30);
        for (int i = 0; i < 2; ++i) {
            double want = i ? c.pupil2 : c.pupil1;
            if (std::isnan(want)) {
                want = (*host.eyeTarget - look.getEye(i)->getPos()).getTheta() - look.getHeading();
                // The difference of two angles can leave the range: a target at -10 with a heading
                // of 350 gives -360, which has to become 0.
                ZGUI::setNeg180To180(want);
            }
            EXPECT_NEAR(look.getPupilAngle(i), want, 1e-9) << "pupil " << i + 1;
        }
    }
}

TEST_F(GooLookTest, AnEnemyGooLooksStraightAhead) {
    VisualRepGoo look;
    // The target is set but belongs to no goo, so the host answers false and the pupils stay at
    // their starting angle.
    host.eyeGoo = nullptr;  // no helper arrow for this goo
    host.eyeTarget = pos + Vector2d(0, 500);
    update(look, 50);
    EXPECT_EQ(look.getPupilAngle(0), 0);
    EXPECT_EQ(look.getPupilAngle(1), 0);
    WorldHost::setCurrent(nullptr);
    update(look, 5);
    EXPECT_EQ(look.getPupilAngle(0), 0) << "nor without a host";
}

TEST_F(GooLookTest, ABlinkStartsWhenTheTimerExceedsTheIntervalAndEnds) {
    VisualRepGoo look;
    int blinks = 0;
    for (int i = 0; i < 600; ++i) {
        // Read before the update, because an update that starts a blink sets the timer back to 0
        // and draws a new interval.
        const double timer = look.getBlinkTimer(), interval = look.getBlinkInterval();
        const bool blinking = look.getEyelid(0)->getAnimation() != nullptr;
        update(look);
        if (timer + 0.016 > interval) {
            ++blinks;
            EXPECT_EQ(look.getBlinkTimer(), 0);
            ASSERT_NE(look.getEyelid(0)->getAnimation(), nullptr);
            ASSERT_NE(look.getEyelid(1)->getAnimation(), nullptr);
            EXPECT_GE(look.getBlinkInterval(), 0.5);
            EXPECT_LE(look.getBlinkInterval(), 3);
        } else {
            EXPECT_NEAR(look.getBlinkTimer(), timer + 0.016, 1e-12);
            // A lid may still carry the blink from an earlier update; only a lid that was idle
            // before must be idle now.
            if (!blinking) {
                EXPECT_EQ(look.getEyelid(0)->getAnimation(), nullptr) << "no blink before its time";
            }
        }
    }
    // The longest interval of 3 s is exceeded after 188 updates, so 600 updates have room for
    // three blinks even at the slowest draws.
    EXPECT_GE(blinks, 3);
    // A blink of 0.2 s is over and dropped within 14 updates.
    untilBlinking(look);
    // 14 updates are 0.224 s, just longer than the blink.
    update(look, 14);
    EXPECT_EQ(look.getEyelid(0)->getAnimation(), nullptr);
}

TEST_F(GooLookTest, UpdateDontAnimPlacesWithoutSpinningOrBlinking) {
    VisualRepGoo look;
    goo->vel = turned(Vector2d(50, 0), look.getHeading() + 90);
    // This lies in the direction of travel, 90 degrees from the starting heading, so the head ends
    // up facing it.
    host.eyeTarget = pos + turned(Vector2d(0, -500), look.getHeading());
    const double spin = look.getSpinAngle();
    const double bodyTime = look.getBody()->getAnimation()->getTimePosition();
    // 6.4 s, longer than the longest interval: if the blink timer ran here, a blink would have
    // come.
    for (int i = 0; i < 400; ++i) {
        look.setPos(pos);
        look.updateDontAnim(goo.get(), installedTick());
    }
    EXPECT_EQ(look.getSpinAngle(), spin);
    EXPECT_EQ(look.getBody()->getAnimation()->getTimePosition(), bodyTime);
    EXPECT_EQ(look.getBlinkTimer(), 0);
    EXPECT_EQ(look.getEyelid(0)->getAnimation(), nullptr);
    EXPECT_LT(gap(look.getHeading(), goo->vel.getTheta()), 0.01) << "the head turns";
    // Even with the head facing the target the angle is not 0: the first eye is 9.5 off the axis
    // and looks inward by about 1 degree.
    EXPECT_NE(look.getPupilAngle(0), 0) << "the pupils aim";
    EXPECT_NEAR(look.getBody()->getPos().x, pos.x, 1e-9);

    update(look);
    EXPECT_NEAR(look.getSpinAngle(), std::fmod(spin + 5 * 0.016, 360), 1e-9) << "5 degrees per second";
}

TEST_F(GooLookTest, TheTintReachesBodyHeadAndLidsTheShadowAllFour) {
    VisualRepGoo look;
    // The lids are drawn only during a blink, so the tint is tested in the middle of one.
    untilBlinking(look);
    look.setBlitColour(0.9f, 0.2f, 0.3f, 1);
    for (const TDrawRecord& r : record([&] { look.draw(nullptr); })) {
        const std::string cell = cellDrawn(r);
        const bool tinted = cell == "goobody" || cell == "goohead" || cell == "goolid";
        // Green tells the two groups apart: tinted parts carry 0.2, while eyes and pupils keep 1.
        EXPECT_FLOAT_EQ(r.spec.mTint.g, tinted ? 0.2f : 1.0f) << cell;
    }
    for (const bool oneEye : {false, true}) {
        if (oneEye) look.setOneEye();
        ZGUI::Colour black(0, 0, 0, 0.3f);
        Vector2d offset(4, 6);
        const std::vector<TDrawRecord> shadow = record([&] { look.drawForceAllColour(nullptr, black, offset); });
        Cells cells;
        for (const TDrawRecord& r : shadow) cells.push_back(cellDrawn(r));
        EXPECT_EQ(cells, (Cells{oneEye ? "goospots" : "goobody", "goohead", "goolid", "goolid"}))
            << "both lids in either mode";
        EXPECT_NEAR(pivotPosition(shadow[0]).x, pos.x + 4, 1e-3);
        // The offset is for the shadow alone; if it stayed on the sprites, the goo drawn
        // afterwards would be shifted too.
        EXPECT_EQ(look.getBody()->getPos().x, pos.x) << "put back";
    }
}

TEST_F(GooLookTest, TheBodyGivesSizeExtentsSpeedAndItsRandomStart) {
    VisualRepGoo look;
    EXPECT_EQ(look.getNaturalExtentX1(), -24);
    EXPECT_EQ(look.getNaturalExtentX2(), 24);
    EXPECT_EQ(look.getNaturalExtentY1(), -25);
    EXPECT_EQ(look.getNaturalExtentY2(), 26);
    EXPECT_EQ(look.getLargestSourceWidth(), 48);
    EXPECT_EQ(look.getOneNeededImage(), ZGUI::ImageMaps::instance()->get("parts")->getFilename());
    // The multiplier speeds up the body's animation: one update moves it on by 0.048 s instead of
    // 0.016 s.
    look.setScaleMultiplier(3);
    update(look);
    EXPECT_NEAR(look.getBody()->getAnimation()->getTimePosition(), 3 * 0.016, 1e-9);
    look.randomizeAnimPos();
    const double t = look.getBody()->getAnimation()->getTimePosition();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 1);
    EXPECT_FALSE(look.doneAnimation());
}

TEST_F(GooLookTest, ACloneStartsAfreshCopyIntoCarriesTheState) {
    VisualRepGoo source;
    source.setMoveSpeedBounds(2, 3);
    source.setOneEye();
    goo->vel = Vector2d(0, 50);
    host.eyeTarget = pos + Vector2d(500, 0);
    // 40 updates at speed 50 give the source a filled history, a turned head and aimed pupils, so
    // each value that is or is not carried over differs from a fresh look's.
    update(source, 40);

    // Deleting the generator makes its sequence start again. The three draws below follow the
    // order in which a new look makes them (spin, heading, blink interval), and the second
    // deletion lets the clone draw the same numbers. A change of that order in the look breaks
    // this test.
    ZGUI::Random::deleteInstance();
    const double spin = ZGUI::randomDouble(0, 360), heading = ZGUI::randomDouble(0, 360);
    const double interval = ZGUI::randomDouble(0.5, 3);
    ZGUI::Random::deleteInstance();
    std::unique_ptr<VisualRep> copy = source.clone();
    auto& clone = static_cast<VisualRepGoo&>(*copy);
    EXPECT_FALSE(clone.getOneEye());
    EXPECT_EQ(clone.getSpinAngle(), spin);
    EXPECT_EQ(clone.getHeading(), heading);
    EXPECT_EQ(clone.getTargetHeading(), heading);
    EXPECT_EQ(clone.getBlinkInterval(), interval);
    EXPECT_EQ(clone.getHeadTurnRate(), 0);
    EXPECT_TRUE(clone.getDirectionHistory().empty());
    EXPECT_EQ(clone.getMoveSpeedMax(), 3) << "the base's settings are copied";

    const double blinkTimer = clone.getBlinkTimer(), blinkInterval = clone.getBlinkInterval();
    // The state goes from source into clone. The blink values were saved just above to show that
    // they are left alone.
    clone.copyInto(source);
    EXPECT_TRUE(clone.getOneEye());
    EXPECT_EQ(clone.getSpinAngle(), source.getSpinAngle());
    EXPECT_EQ(clone.getTargetHeading(), source.getTargetHeading());
    EXPECT_EQ(clone.getHeading(), source.getHeading());
    EXPECT_EQ(clone.getHeadTurnRate(), source.getHeadTurnRate());
    EXPECT_EQ(clone.getPupilAngle(0), source.getPupilAngle(0));
    EXPECT_EQ(clone.getPupilAngle(1), source.getPupilAngle(1));
    EXPECT_EQ(clone.getBlinkTimer(), blinkTimer) << "not the blink";
    EXPECT_EQ(clone.getBlinkInterval(), blinkInterval);
    EXPECT_TRUE(clone.getDirectionHistory().empty()) << "nor the history";
    EXPECT_NE(clone.getBody(), source.getBody()) << "nor the sprites";
}

// The puppet's arithmetic written out plainly, as the look first did it:
// the direction history in a deque, the head's sub-steps on the members
// with the angle difference folded every time, every vector turned by
// Vector2d::rotatePoint. The look must keep every bit of it.
class PlainGooPuppet {
public:
    // Takes over the look's random starting heading, so it must be made before the look's first
    // update and after setOneEye; the rate and the pupils' angles start at 0 in both.
    PlainGooPuppet(const VisualRepGoo& look, double width)
        : width(width), oneEye(look.getOneEye()), targetHeading(look.getTargetHeading()), heading(look.getHeading()) {}

    // The steps build on each other: the travel sets the target, the head turns toward it, the new
    // heading places the eyes, and the pupils aim from those places.
    void update(Vector2d pos, Vector2d vel, std::optional<Vector2d> eyeTarget, double dt) {
        if (vel.getR() > VisualRepGoo::kHistorySpeed) {
            history.push_back(turned(Vector2d(1.0, 0.0), vel.getTheta()));
            if (int(history.size()) > VisualRepGoo::kHistoryLength) history.pop_front();
            // Summed afresh from the oldest entry on: a running sum would round differently and
            // lose the equality to the bit.
            Vector2d mean;
            for (Vector2d d : history) mean += d;
            mean /= double(history.size());
            // When the directions nearly cancel out, the mean's angle is only rounding noise, so
            // the old target stays.
            if (mean.getR() > 0.01) targetHeading = mean.getTheta();
        }
        const double h = dt / 10;
        // A head resting exactly on its target is left alone. Without this test a difference of 0
        // would fall into the else branch below, which adds to the rate and pushes the head off
        // its target.
        for (int i = 0; i < 10 && !(rate == 0.0 && heading == targetHeading); ++i) {
            // Works out where the head would stop if it braked from now on: t is the time to bring
            // the rate to 0, and b is the acceleration against the motion. With a rate of 0, t is
            // 0 too and the resting place is the heading itself.
            const double t = std::fabs(rate) / VisualRepGoo::kTurnAccel;
            const double b = ZGUI::changeToSignOf(VisualRepGoo::kTurnAccel, -rate);
            double rest = heading + rate * t + b * t * t / 2.0;
            ZGUI::set0To360(rest);
            const double d = ZGUI::angleDifference(targetHeading, rest);
            const double step = h * VisualRepGoo::kTurnAccel;
            // The choice depends on which side of the resting place the target lies, not the
            // present heading, so braking begins before the target is reached. Speeding up uses
            // 0.8 of a step; braking, or starting from rest, uses 1.25.
            if (d < 0.0) {
                rate -= rate < 0.0 ? step * 0.8 : step * 1.25;
                if (rate < -VisualRepGoo::kMaxTurnRate) rate = -VisualRepGoo::kMaxTurnRate;
            } else {
                rate += rate > 0.0 ? step * 0.8 : step * 1.25;
                if (rate > VisualRepGoo::kMaxTurnRate) rate = VisualRepGoo::kMaxTurnRate;
            }
            // The heading moves with the rate just changed, not the one before it; swapping the
            // two steps would give other bits.
            heading += h * rate;
            ZGUI::set0To360(heading);
        }
        const Vector2d o1 = oneEye ? Vector2d(0.11, 0.0) * width : Vector2d(0.17, 0.095) * width;
        const Vector2d o2 = oneEye ? Vector2d(0.11, 0.0) * width : Vector2d(0.17, -0.095) * width;
        eye1 = turned(o1, heading) + pos;
        eye2 = turned(o2, heading) + pos;
        // With no target the pupils keep the angles they have; they do not swing back to straight
        // ahead.
        if (eyeTarget) {
            double r1 = (*eyeTarget - eye1).getTheta() - heading;
            double r2 = (*eyeTarget - eye2).getTheta() - heading;
            ZGUI::setNeg180To180(r1);
            ZGUI::setNeg180To180(r2);
            // Tested before either angle is limited. For a target behind and between the eyes, r1
            // is near 180 and r2 near -180: r1 becomes 90, and r2 follows it to 90 instead of
            // going to -90, so the pupils do not look apart. A second angle within the limits
            // keeps its own value.
            const bool r2Outside = r2 < -90.0 || r2 > 90.0;
            if (r1 < -90.0) {
                r1 = -90.0;
                if (r2Outside) r2 = -90.0;
            } else if (r1 > 90.0) {
                r1 = 90.0;
                if (r2Outside) r2 = 90.0;
            } else {
                ZGUI::clampDouble(r2, -90.0, 90.0);
            }
            const double most = VisualRepGoo::kPupilRate * dt;
            // The pairs hold pointers to the members, so the loop writes each new angle back. The
            // last step lands on the wanted angle itself instead of swinging about it.
            for (auto [angle, r] : {std::pair{&pupil1, r1}, std::pair{&pupil2, r2}}) {
                if (std::fabs(r - *angle) <= most)
                    *angle = r;
                else
                    *angle += r > *angle ? most : -most;
            }
        }
        const double q = 0.06 * (oneEye ? VisualRepGoo::kOneEyeScale : 1.0) * width;
        pupilAt1 = turned(turned(Vector2d(q, 0.0), pupil1) + o1, heading) + pos;
        pupilAt2 = turned(turned(Vector2d(q, 0.0), pupil2) + o2, heading) + pos;
    }

    double width;
    bool oneEye;
    std::deque<Vector2d> history;
    double targetHeading, heading, rate = 0.0, pupil1 = 0.0, pupil2 = 0.0;
    Vector2d eye1, eye2, pupilAt1, pupilAt2;
};

// Over a long drive (standing, straight on, sweeping round both ways across
// 0 and 180 degrees, turning back sharply, at the history's threshold
// speed) with the helper arrow ahead, behind, circling and gone, for both
// goos: the heading, its rate and target, the pupils' angles and every
// part's place and angle are the plain arithmetic's, to the bit.
TEST_F(GooLookTest, EveryUpdateKeepsThePlainArithmeticToTheBit) {
    // Compares the bits, which is stricter than ==: it tells 0.0 from -0.0.
    const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    const auto sameAt = [&](Vector2d a, Vector2d b) { return same(a.x, b.x) && same(a.y, b.y); };
    // The travel and the arrow at update i, relative to the goo.
    struct Phase {
        const char* name;
        int updates;
        std::function<Vector2d(int)> vel;
        std::function<std::optional<Vector2d>(int, const VisualRepGoo&)> arrow;
    };
    const auto polar = [](double r, double degrees) { return turned(Vector2d(r, 0.0), degrees); };
    // The arrow is given relative to the goo and uses the heading from before this update; both
    // the look and the plain version are then handed the same point.
    const auto ahead = [&](int, const VisualRepGoo& look) -> std::optional<Vector2d> {
        return polar(700, look.getHeading() + 20);
    };
    const auto behind = [&](int, const VisualRepGoo& look) -> std::optional<Vector2d> {
        return polar(900, look.getHeading() + 180);
    };
    const auto circling = [&](int i, const VisualRepGoo&) -> std::optional<Vector2d> { return polar(300, i * 7.0); };
    const auto gone = [](int, const VisualRepGoo&) -> std::optional<Vector2d> { return std::nullopt; };
    // Each phase counts i from 0, but the heading, the history and the pupils carry over from the
    // phase before, so the changes between phases are tested too.
    const std::vector<Phase> phases = {
        {"standing, the arrow gone", 120, [](int) { return Vector2d(); }, gone},
        {"straight on", 150, [&](int) { return polar(60, 170); }, ahead},
        {"sweeping round anticlockwise", 400, [&](int i) { return polar(45, 170 + i * 2.5); }, circling},
        {"sweeping round clockwise", 400, [&](int i) { return polar(80, -i * 4.0); }, ahead},
        {"turning back every 25 updates", 300, [&](int i) { return polar(50, (i / 25) % 2 ? 181.0 : 1.0); }, behind},
        {"at the threshold speed", 120, [&](int i) { return polar(i % 3 ? 5.0 : 5.0001, 90 + i); }, circling},
        {"wandering", 500, [&](int i) { return polar(20 + 15 * std::sin(i * 0.05), 300 * std::sin(i * 0.013)); },
         circling},
        {"standing again, the arrow behind", 200, [](int) { return Vector2d(); }, behind},
    };
    for (const bool oneEye : {false, true}) {
        SCOPED_TRACE(oneEye ? "one eye" : "two eyes");
        VisualRepGoo look;
        if (oneEye) look.setOneEye();
        PlainGooPuppet plain(look, 100);
        int step = 0;
        for (const Phase& phase : phases) {
            SCOPED_TRACE(phase.name);
            for (int i = 0; i < phase.updates; ++i, ++step) {
                goo->vel = phase.vel(i);
                // The goo really travels, so the places are also compared at ever-changing
                // coordinates, where adding pos rounds differently.
                pos += goo->vel * 0.016;
                const std::optional<Vector2d> arrow = phase.arrow(i, look);
                host.eyeTarget = arrow ? std::optional<Vector2d>(pos + *arrow) : std::nullopt;
                update(look);
                plain.update(pos, goo->vel, host.eyeTarget, 0.016);
                // Checked in the order the values depend on each other, so the first failure names
                // the step that went wrong; it ends the test, since later updates would differ as
                // a result.
                ASSERT_TRUE(same(look.getTargetHeading(), plain.targetHeading)) << "update " << step;
                ASSERT_TRUE(same(look.getHeading(), plain.heading)) << "update " << step;
                ASSERT_TRUE(same(look.getHeadTurnRate(), plain.rate)) << "update " << step;
                ASSERT_TRUE(same(look.getPupilAngle(0), plain.pupil1)) << "update " << step;
                ASSERT_TRUE(same(look.getPupilAngle(1), plain.pupil2)) << "update " << step;
                ASSERT_EQ(look.getDirectionHistory().size(), plain.history.size()) << "update " << step;
                ASSERT_TRUE(sameAt(look.getEye(0)->getPos(), plain.eye1)) << "update " << step;
                ASSERT_TRUE(sameAt(look.getEye(1)->getPos(), plain.eye2)) << "update " << step;
                ASSERT_TRUE(sameAt(look.getPupil(0)->getPos(), plain.pupilAt1)) << "update " << step;
                ASSERT_TRUE(sameAt(look.getPupil(1)->getPos(), plain.pupilAt2)) << "update " << step;
                ASSERT_TRUE(same(look.getHead()->getAngle(), plain.heading + 60)) << "update " << step;
                ASSERT_TRUE(same(look.getEyelid(1)->getAngle(), plain.heading + 90)) << "update " << step;
            }
        }
    }
}

TEST_F(GooLookTest, TheEntityFindsItsGooLook) {
    ElementEntity e;
    EXPECT_EQ(e.getVisualRepGoo(), nullptr);
    e.addVisualRep(new VisualRepGoo());
    auto* look = e.getVisualRepGoo();
    ASSERT_NE(look, nullptr);
    look->setOneEye();
    auto copy = e.cloneEntity();
    ASSERT_NE(copy->getVisualRepGoo(), nullptr);
    // Cloning the entity clones its look, which starts afresh, so the one eye has to be set again
    // on the copy.
    EXPECT_FALSE(copy->getVisualRepGoo()->getOneEye()) << "each goo of a level starts with two eyes";
}

// The same tests' setup with one animation left out, to show what setOneEye does when it finds no
// spotted body.
class GooLookWithoutSpotsTest : public GooLookTest {
protected:
    GooLookWithoutSpotsTest() : GooLookTest("goo_spotted") {}
};

TEST_F(GooLookWithoutSpotsTest, TheOneEyedGooKeepsThePlainBody) {
    VisualRepGoo look;
    look.setOneEye();
    update(look);
    // Only the body falls back: the single eye and pupil show that the one-eye mode is on all the
    // same.
    EXPECT_EQ(drawn(look), (Cells{"goobody", "goohead", "gooeyes", "goopupils"}));
}

class GooLookMissingTest : public ComponentPictures {
protected:
    // The names are separated by spaces. This fixture has no goo or host of its own, so the test
    // below makes them.
    GooLookMissingTest() : ComponentPictures("goohead gooeyes goopupils goo eyelid") {}
};

// Without its pictures the look still works: its sprites are empty and draw
// nothing.
TEST_F(GooLookMissingTest, MissingPicturesLeaveEmptySprites) {
    EyeHost host;
    auto goo = std::make_shared<MovingGoo>();
    goo->setWidth(50);
    goo->vel = Vector2d(20, 0);
    host.eyeGoo = goo.get();
    host.eyeTarget = Vector2d(0, 300);
    VisualRepGoo look;
    // 300 updates are 4.8 s, longer than the longest blink interval, so a blink also falls due
    // without an eyelid animation to play.
    for (int i = 0; i < 300; ++i) look.update(goo.get(), installedTick());
    look.randomizeAnimPos();
    look.setScaleMultiplier(2);
    EXPECT_TRUE(record([&] { look.draw(nullptr); }).empty());
    ZGUI::Colour black(0, 0, 0, 1);
    Vector2d offset;
    EXPECT_TRUE(record([&] { look.drawForceAllColour(nullptr, black, offset); }).empty());
    EXPECT_EQ(look.getOneNeededImage(), "");
    // With no body picture the left extent is far greater than the right one, so a caller that
    // subtracts them gets a negative width, not 0.
    EXPECT_EQ(look.getNaturalExtentX1(), 10000);
    EXPECT_EQ(look.getNaturalExtentX2(), -10000);
    EXPECT_EQ(look.getLargestSourceWidth(), 0);
    EXPECT_NEAR(look.getTargetHeading(), 0, 1e-9) << "the head still turns";
    // Nothing is expected of this call except that it returns without its pictures.
    look.setNeededImages();
}

}  // namespace
