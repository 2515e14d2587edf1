// The window tree: stacking with always-on-top children, queued restacking,
// update and draw order, hit tests, the routing of every mouse message and of
// key events, activation and visibility; and the manager's tick around it.
#include "UiFixture.h"
#include "platform/TEvent.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Transition.h"

#include <functional>
#include <memory>

using namespace ZGUI;

namespace {

// Drives small trees of probe windows with pointer, button and key input, then compares the hook
// messages they wrote with an exact expected list. Windows that share a Log write to it in turn,
// so the order across windows is checked too, and a log.clear() marks where the part of interest
// begins. Pointer and button input is queued and takes effect at the next tick, which handles
// messages first, then updates, then draws; keys go straight to the manager's callback. Parents
// keep plain pointers to children that the tests own, mostly as locals. Tests of lists and flags
// alone often use a parent of their own instead of the root.
class WindowTreeTest : public UiTest {};

// The manager's frame-rate label, always on top of the root, is left out.
std::vector<std::string> names(Window& parent) {
    // The list keeps the order of getChildren(), whose front is the top of the stack. Every Label
    // among the children is skipped, not just the manager's, so a test that puts its own Label
    // under a parent would not see it here.
    std::vector<std::string> out;
    for (Window* w : parent.getChildren())
        if (!dynamic_cast<Label*>(w)) out.push_back(w->getName());
    return out;
}

using Names = std::vector<std::string>;

// A window that runs a hook in its update, for code that restacks or
// changes the tree from inside an update.
class HookWindow : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    // May be left empty: updateSelf tests it before the call. It runs after the base class has
    // written its update entry, so whatever the hook logs comes after this window's own "update".
    std::function<void()> onUpdate;
    void updateSelf() override {
        ProbeWindow::updateSelf();
        if (onUpdate) onUpdate();
    }
};

// The same code goes into the platform event and into keyIndex, so the number in an expected entry
// such as "A:key7" is the argument passed here.
ZEvent keyDown(int code) {
    TEvent e;
    e.mType = TEvent::kKeyDown;
    e.mValue = code;
    ZEvent z(e);
    z.keyIndex = code;  // only the routing matters here
    return z;
}

// ---------------------------------------------------------------- stacking

TEST_F(WindowTreeTest, InsertionKeepsAlwaysOnTopChildrenAbove) {
    // One insertion into a prepared parent. The existing children are listed in the order they are
    // added, so with equal flags the last of them ends up in front.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, bool>> existing;  // added in this order, always-on-top flag
        bool newOnTop;
        Names want;  // front = top
    };
    // For the row with two always-on-top children: A goes in, then B lands above it because an
    // always-on-top window goes to the very top, giving {B, A}. The normal window then stops
    // beneath both, giving {B, A, new}.
    const std::vector<Case> cases = {
        {"into an empty window", {}, false, {"new"}},
        {"below the always-on-top children", {{"B", false}, {"A", true}}, false, {"A", "new", "B"}},
        {"always-on-top goes to the very top", {{"B", false}, {"A", true}}, true, {"new", "A", "B"}},
        {"under two always-on-top children", {{"A", true}, {"B", true}}, false, {"B", "A", "new"}},
        {"on top of normal children", {{"B", false}, {"C", false}}, false, {"new", "C", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window parent;
        // Held by pointer because the parent keeps the address of each child; the windows must not
        // move when this vector grows.
        std::vector<std::unique_ptr<ProbeWindow>> kids;
        for (const auto& [n, onTop] : c.existing) {
            kids.push_back(std::make_unique<ProbeWindow>(nullptr, n));
            // Set before addWindow, since the flag decides the place only at the moment of
            // insertion.
            kids.back()->setAlwaysOnTop(onTop);
            parent.addWindow(kids.back().get());
        }
        ProbeWindow added(nullptr, "new");
        added.setAlwaysOnTop(c.newOnTop);
        parent.addWindow(&added);
        EXPECT_EQ(names(parent), c.want);
        EXPECT_EQ(added.getParent(), &parent);
    }

    // To the bottom whatever the flags; the flag takes effect at insertion only.
    Window parent;
    // The list goes {A}, then {A, B} although B is flagged, because addWindowToBottom does not
    // look at the flag. With B's flag cleared, C goes to the front as the newest normal child: {C,
    // A, B}.
    ProbeWindow a(nullptr, "A"), b(nullptr, "B"), c(nullptr, "C");
    parent.addWindow(&a);
    b.setAlwaysOnTop(true);
    parent.addWindowToBottom(&b);
    EXPECT_EQ(names(parent), (Names{"A", "B"}));
    EXPECT_EQ(b.getParent(), &parent);
    b.setAlwaysOnTop(false);
    parent.addWindow(&c);
    EXPECT_EQ(names(parent), (Names{"C", "A", "B"}));
    a.setAlwaysOnTop(true);
    EXPECT_EQ(names(parent), (Names{"C", "A", "B"})) << "not moved now";
    // Restacking reads the flag as it is now. The first move gives {C, B, A}; the second puts A,
    // flagged by this time, in front of everything: {A, C, B}.
    parent.moveChildToBottom(&a);
    parent.moveChildToTop(&a);
    EXPECT_EQ(names(parent), (Names{"A", "C", "B"}));
    // C is already the highest normal child, so raising it changes nothing while A is flagged.
    parent.moveChildToTop(&c);
    EXPECT_EQ(names(parent), (Names{"A", "C", "B"})) << "a normal child stays below the always-on-top one";
}

TEST_F(WindowTreeTest, RemoveAndRestackAtOnce) {
    Window parent, stranger;
    ProbeWindow a(nullptr, "A"), b(nullptr, "B"), c(nullptr, "C");
    parent.addWindow(&a);
    parent.addWindow(&b);
    parent.addWindow(&c);
    // addToTop puts the window in front without taking out its earlier entry: {C, B, A} becomes
    // {A, C, B, A}. A parent can therefore list a child twice, and removeWindow has to search the
    // whole list.
    parent.addToTop(&a);  // twice in the list
    EXPECT_EQ(names(parent), (Names{"A", "C", "B", "A"}));
    parent.removeWindow(&a);
    EXPECT_EQ(names(parent), (Names{"C", "B"})) << "every occurrence";
    EXPECT_EQ(a.getParent(), nullptr);

    // A now belongs to stranger, yet removing it through parent still clears its parent pointer
    // while stranger goes on listing it. Remove a window through the parent that holds it if list
    // and pointer are to agree.
    stranger.addWindow(&a);
    parent.removeWindow(&a);
    EXPECT_EQ(a.getParent(), nullptr) << "not a child: only its parent is cleared";
    EXPECT_EQ(stranger.getChildren().size(), 1u);

    parent.moveChildToBottom(&c);
    EXPECT_EQ(names(parent), (Names{"B", "C"}));
    parent.moveChildToTop(&c);
    EXPECT_EQ(names(parent), (Names{"C", "B"}));
    parent.moveChildToTop(nullptr);
    parent.moveChildToBottom(&a);
    EXPECT_EQ(names(parent), (Names{"C", "B"})) << "null and non-children are ignored";
    // No expectation follows; the call only has to return.
    parent.removeWindow(nullptr);

    // Deleting a window leaves its children to their owners.
    auto owner = std::make_unique<Window>();
    // A local, so it outlives the parent that is reset below. Had the parent deleted its children,
    // the name written and read afterwards would be in a destroyed object.
    ProbeWindow kept(nullptr, "kept");
    owner->addWindow(&kept);
    owner.reset();
    kept.setName("still here");
    EXPECT_EQ(kept.getName(), "still here");
}

TEST_F(WindowTreeTest, GetChildSearchesDirectChildrenFromTheTop) {
    Window parent;
    ProbeWindow a(nullptr, "same"), b(nullptr, "same"), c(nullptr, "c"), grandchild(nullptr, "deep");
    parent.addWindow(&a);
    parent.addWindow(&b);
    parent.addWindow(&c);
    c.addWindow(&grandchild);
    // The list is {c, b, a} from the top, so b is met before a and wins the shared name.
    EXPECT_EQ(parent.getChild("same"), &b);
    EXPECT_EQ(parent.getChild("c"), &c);
    EXPECT_EQ(parent.getChild("deep"), nullptr);
    EXPECT_EQ(parent.getChild("C"), nullptr) << "exact names";
    EXPECT_EQ(parent.getChild(""), nullptr);

    // The result tells whether a direct child of that name was found, not whether its visibility
    // changed.
    EXPECT_TRUE(parent.setChildVisible("c", false));
    EXPECT_FALSE(c.isVisible());
    EXPECT_FALSE(parent.setChildVisible("nobody", false));

    // The manager's lookup is the root's.
    manager()->addWindow(&a);
    EXPECT_EQ(manager()->getChild("same"), &a);
    EXPECT_EQ(manager()->getChild("none"), nullptr);
}

TEST_F(WindowTreeTest, QueuedRestackingAppliesAfterTheChildrensUpdate) {
    Log log;
    HookWindow a(&log, "A"), b(&log, "B"), c(&log, "C");
    // Added in the order A, B, C, so A is at the bottom and updates first. B's hook therefore runs
    // between the updates of the two windows it asks to move.
    for (HookWindow* w : {&a, &b, &c}) {
        w->logUpdates = true;
        root()->addWindow(w);
    }
    ASSERT_EQ(names(*root()), (Names{"C", "B", "A"}));
    // B, updated second, raises A (already updated) and lowers C (not yet).
    b.onUpdate = [&] {
        root()->moveChildToTopMes(&a);
        root()->moveChildToBottomMes("C");
        root()->moveChildToTopMes("nobody");
        root()->moveChildToBottomMes(nullptr);
        EXPECT_EQ(names(*root()), (Names{"C", "B", "A"})) << "nothing moves during the update";
    };
    tick();
    // Moving A or C as soon as it was asked for could make the walk over the children update one
    // of them twice or miss one; queuing leaves this tick's walk as it started.
    EXPECT_EQ(log, (Log{"A:update", "B:update", "C:update"})) << "the update order of this tick is kept";
    // From {C, B, A}, raising A gives {A, C, B}, and lowering C then gives {A, B, C}. The unknown
    // name and the null request leave the order alone.
    EXPECT_EQ(names(*root()), (Names{"A", "B", "C"})) << "raises first, then lowers";

    // The hook expects the old order {C, B, A}, so it must be gone before the next tick, when the
    // list reads {A, B, C}.
    b.onUpdate = nullptr;
    log.clear();
    tick();
    EXPECT_EQ(log, (Log{"C:update", "B:update", "A:update"}));

    // The manager's request queues on the root.
    manager()->moveChildToTopMes("C");
    manager()->moveChildToTopMes(&b);
    EXPECT_EQ(names(*root()), (Names{"A", "B", "C"}));
    tick();
    // Raises are applied in the order they were asked for, so the last request ends on top: {A, B,
    // C} becomes {C, A, B} for C, then {B, C, A} for B. A window can be named by its text or by
    // its pointer.
    EXPECT_EQ(names(*root()), (Names{"B", "C", "A"}));
}

TEST_F(WindowTreeTest, RequestsQueuedOnAnInvisibleWindowWait) {
    Log log;
    ProbeWindow parent(&log, "P"), a(&log, "A"), b(&log, "B");
    root()->addWindow(&parent);
    parent.addWindow(&a);
    parent.addWindow(&b);
    parent.setVisible(false);
    // The request is carried out as part of the parent's own update, which does not run while the
    // parent is invisible. It is kept, not dropped, so the first tick after the parent is shown
    // again applies it.
    parent.moveChildToTopMes(&a);
    tick(3);
    EXPECT_EQ(names(parent), (Names{"B", "A"}));
    parent.setVisible(true);
    tick();
    EXPECT_EQ(names(parent), (Names{"A", "B"}));
}

// ---------------------------------------------------------------- update and draw

TEST_F(WindowTreeTest, UpdateAndDrawOrder) {
    Log log;
    ProbeWindow a(&log, "A"), b(&log, "B"), a1(&log, "A1"), a2(&log, "A2"), hidden(&log, "H"), hiddenChild(&log, "HC"),
        own(&log, "own");
    root()->addWindow(&a);
    root()->addWindow(&b);
    root()->addWindow(&hidden);
    a.addWindow(&a1);
    a.addWindow(&a2);
    hidden.addWindow(&hiddenChild);
    b.addWindow(&own);
    hidden.setVisible(false);
    // The flag affects the parent's drawing pass only. That is why "own:update" is expected below
    // but no "own:draw".
    own.setDrawInNormalHierarchy(false);
    // Hiding a window writes an "invisible" entry, which is dropped here so that the log holds the
    // tick alone. The switches for update and draw entries go on after that.
    log.clear();
    for (ProbeWindow* w : {&a, &b, &a1, &a2, &hidden, &hiddenChild, &own}) w->logUpdates = w->logDraws = true;

    tick();
    // Parents before children, each level from the bottom to the top; an
    // invisible window does nothing and its children do not update; a window
    // left out of the normal hierarchy updates but its parent does not draw it.
    EXPECT_EQ(log, (Log{"A:update", "A1:update", "A2:update", "B:update", "own:update", "A:draw", "A1:draw",
                        "A2:draw", "B:draw"}));
}

TEST_F(WindowTreeTest, AWindowMadeVisibleDrawsAfterItsNextUpdate) {
    Log log;
    HookWindow lower(&log, "lower"), upper(&log, "upper"), shown(&log, "shown");
    // Added first, so shown is at the bottom and its turn in an update comes before upper's. When
    // upper's hook makes it visible, that turn has already passed.
    root()->addWindow(&shown);
    root()->addWindow(&lower);
    root()->addWindow(&upper);
    shown.setVisible(false);
    tick();
    log.clear();
    shown.logDraws = true;
    // Made visible in an update after its own update in the same tick.
    upper.onUpdate = [&] { shown.setVisible(true); };
    tick();
    upper.onUpdate = nullptr;
    EXPECT_TRUE(shown.isVisible());
    // Drawing needs both states: visible now, and visible when the last update reached the window.
    // Here only the first holds, so the draw at the end of the same tick skips it; the next update
    // records the new state.
    EXPECT_FALSE(shown.wasVisibleAtLastUpdate());
    EXPECT_EQ(log, (Log{"shown:visible"})) << "not drawn in the frame after the tick that showed it";
    tick();
    EXPECT_EQ(log, (Log{"shown:visible", "shown:draw"}));

    // Hiding stops drawing at once.
    shown.setVisible(false);
    log.clear();
    // Drawn without an update in between, so the recorded state still says visible. The current
    // flag alone has to stop the drawing.
    manager()->draw();
    EXPECT_EQ(log, (Log{}));
}

TEST_F(WindowTreeTest, MouseDownTimeCountsWindowingSeconds) {
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.what);
        setPace(pace);
        ProbeWindow w(nullptr, "w", 0, 0, 100, 100);
        root()->addWindow(&w);
        pointerTo(10, 10);
        press(10, 10);
        tick(10);
        expectSteps(pace);
        // Ten ticks give ten steps because the press is handled before the update of its own tick;
        // were it handled after, only nine would be counted.
        EXPECT_NEAR(w.getMouseDownTime(), 10 * pace.windowingStep, 1e-9)
            << "real time: the tick of the press counts too, the press comes before the update";
        release(10, 10);
        tick();
        EXPECT_EQ(w.getMouseDownTime(), 0.0);
        // The window is a local of the loop body while the root lives through all the paces, so it
        // has to be taken out before it is destroyed.
        root()->removeWindow(&w);
    }
}

// ---------------------------------------------------------------- hit tests

TEST_F(WindowTreeTest, HitTests) {
    struct Case {
        const char* what;
        // The flags are filled in by position in the table below. alwaysActive matters for the hit
        // test only together with fullScreen.
        bool neverContains, fullScreen, alwaysActive, visible, ownTransition, parentTransition;
        int x, y;
        bool want;
    };
    // Read together, the rows give an order of precedence. neverContains refuses first, whatever
    // else is set. Full screen with always active then accepts any point without looking at
    // visibility or transitions. Otherwise the window must be visible and neither it nor its
    // parent in a transition, and unless it is full screen the point must lie in its rectangle: x
    // from 10 to 109 and y from 20 to 69, as 10 + 100 and 20 + 50 are already outside.
    const std::vector<Case> cases = {
        {"inside", false, false, false, true, false, false, 10, 20, true},
        {"right edge excluded", false, false, false, true, false, false, 110, 20, false},
        {"bottom edge excluded", false, false, false, true, false, false, 10, 70, false},
        {"last pixel", false, false, false, true, false, false, 109, 69, true},
        {"left of it", false, false, false, true, false, false, 9, 20, false},
        {"never contains", true, false, false, true, false, false, 10, 20, false},
        {"never contains wins over full screen", true, true, true, true, false, false, 10, 20, false},
        {"invisible", false, false, false, false, false, false, 10, 20, false},
        {"own transition", false, false, false, true, true, false, 10, 20, false},
        {"parent's transition", false, false, false, true, false, true, 10, 20, false},
        {"full screen: everywhere", false, true, false, true, false, false, 700, 500, true},
        {"full screen but invisible", false, true, false, false, false, false, 700, 500, false},
        {"full screen, in a transition", false, true, false, true, true, false, 700, 500, false},
        {"full screen and always active: even invisible", false, true, true, false, false, false, 700, 500, true},
        {"full screen and always active: even in transitions", false, true, true, true, true, true, 700, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window parent;
        ProbeWindow w(nullptr, "w", 10, 20, 100, 50);
        // This tree is not under the root, so the parent's size is given by hand before the
        // alignment is worked out. The virtual coordinates tested below divide by the same 800 and
        // 600.
        w.setParentPixSize(800, 600);
        parent.addWindow(&w);
        w.calcAlignCoord();
        w.setNeverContains(c.neverContains);
        w.setFullScreenContains(c.fullScreen);
        if (c.alwaysActive) w.setAlwaysActive(true);
        if (c.ownTransition) w.setTransition(std::unique_ptr<Transition>(new Transition()));
        if (c.parentTransition) parent.setTransition(std::unique_ptr<Transition>(new Transition()));
        w.setVisible(c.visible);
        EXPECT_EQ(w.contains(c.x, c.y), c.want);
        // The same test in virtual units.
        EXPECT_EQ(w.contains((c.x + 0.5) / 800.0, (c.y + 0.5) / 600.0), c.want) << "pixel centre";
        EXPECT_EQ(parent.someChildContains(c.x, c.y), c.want) << "the parent at (0, 0)";
        w.setTransition(nullptr);
        parent.setTransition(nullptr);
    }
}

// ---------------------------------------------------------------- mouse messages

TEST_F(WindowTreeTest, MoveEnterAndExit) {
    Log log;
    ProbeWindow a(&log, "A", 0, 0, 100, 100), b(&log, "B", 100, 0, 100, 100), hidden(&log, "H", 0, 0, 800, 600);
    root()->addWindow(&a);
    root()->addWindow(&b);
    // A hidden window on top of them all takes no part.
    root()->addWindow(&hidden);
    hidden.setVisible(false);
    log.clear();
    pointerTo(50, 50);
    tick();
    // The move is sent before the enter, so a window that has just been entered already knows
    // where the pointer is.
    EXPECT_EQ(log, (Log{"A:move(50,50)", "A:enter(50,50)"}));
    log.clear();
    tick();
    EXPECT_EQ(log, (Log{"A:move(50,50)"})) << "a move message every tick, no second enter";
    log.clear();
    // From A to B in one tick: B gets move and enter, then A its exit.
    pointerTo(150, 50);
    tick();
    // Both windows hear (150,50), the point in the root's space. B, which starts at x = 100, is
    // not sent 50: a message carries the point as the window's parent sees it.
    EXPECT_EQ(log, (Log{"B:move(150,50)", "B:enter(150,50)", "A:exit(150,50)"}));
    EXPECT_TRUE(b.isMouseOver());
    EXPECT_FALSE(a.isMouseOver());
    log.clear();
    // Onto nothing.
    pointerTo(500, 500);
    tick();
    EXPECT_EQ(log, (Log{"B:exit(500,500)"}));
}

TEST_F(WindowTreeTest, PointsArriveInTheParentsSpace) {
    Log log;
    ProbeWindow outer(&log, "outer", 100, 100, 300, 300), inner(&log, "inner", 50, 50, 100, 100),
        deepest(&log, "deepest", 10, 20, 30, 30);
    root()->addWindow(&outer);
    outer.addWindow(&inner);
    inner.addWindow(&deepest);
    tick();
    log.clear();
    pointerTo(170, 185);
    tick();
    // Each level subtracts the position of the window above: 170 - 100 = 70 and 185 - 100 = 85 for
    // inner, then 70 - 50 = 20 and 85 - 50 = 35 for deepest. Moves run from parent to child, while
    // enters come back from the deepest window outwards.
    EXPECT_EQ(log, (Log{"outer:move(170,185)", "inner:move(70,85)", "deepest:move(20,35)", "deepest:enter(20,35)",
                        "inner:enter(70,85)", "outer:enter(170,185)"}));
    EXPECT_DOUBLE_EQ(inner.getMouseVirtX(), 0.2) << "(70 - 50) / 100";
    EXPECT_DOUBLE_EQ(inner.getMouseVirtY(), 0.35);
    // Virtual mouse positions are fractions of the window's own size, measured from its own
    // corner: (20 - 10) / 30.
    EXPECT_DOUBLE_EQ(deepest.getMouseVirtX(), 10.0 / 30.0);

    // Leaving the outer window passes the exit down to every window under the pointer.
    log.clear();
    pointerTo(50, 50);
    tick();
    // Exits run from parent to child, the reverse of the enters. Their points are converted in the
    // same way and may be negative: 50 - 100 = -50 for inner, then -50 - 50 = -100 for deepest.
    EXPECT_EQ(log, (Log{"outer:exit(50,50)", "inner:exit(-50,-50)", "deepest:exit(-100,-100)"}));
    EXPECT_FALSE(deepest.isMouseOver());
}

TEST_F(WindowTreeTest, PressGoesToTheTopMostWindowUnderThePointer) {
    Log log;
    ProbeWindow lower(&log, "lower", 0, 0, 200, 200), upper(&log, "upper", 100, 100, 200, 200),
        other(&log, "other", 500, 500, 50, 50);
    root()->addWindow(&lower);
    root()->addWindow(&upper);
    root()->addWindow(&other);
    // Active beforehand, so that the press has something to deactivate although other is not under
    // the pointer.
    other.setActive(true);
    pointerTo(150, 150);
    tick();
    log.clear();

    press(150, 150);
    tick();
    // The old active window is deactivated before the pressed one hears the press, and that one is
    // activated after it. The drag comes in the same tick because the button is already down. The
    // lower window also contains the point but gets nothing.
    EXPECT_EQ(log, (Log{"other:deactivate", "upper:press(150,150,1)", "upper:activate", "upper:drag(150,150,1)"}));
    EXPECT_TRUE(upper.isActive());
    EXPECT_FALSE(lower.isActive());
    EXPECT_FALSE(other.isActive());
    EXPECT_TRUE(upper.isMouseDownIn());
    EXPECT_FALSE(lower.isMouseDownIn());
    release(150, 150);
    tick();

    // With mouseMoveToTop the pressed window rises at once, inside the message.
    lower.setMouseMoveToTop(true);
    log.clear();
    pointerTo(50, 50);
    press(50, 50);
    tick();
    // The stack was {other, upper, lower}. The point (50,50) misses upper, which starts at 100, so
    // lower takes the press and moves to the front while the other two keep their order.
    EXPECT_EQ(names(*root()), (Names{"lower", "other", "upper"}));
    EXPECT_TRUE(lower.isActive());
    EXPECT_FALSE(upper.isActive());
}

TEST_F(WindowTreeTest, DragOutReleaseElsewhereAndDrop) {
    Log log;
    ProbeWindow button(&log, "button", 0, 0, 100, 100), target(&log, "target", 200, 0, 100, 100);
    root()->addWindow(&button);
    root()->addWindow(&target);
    pointerTo(50, 50);
    tick();
    press(50, 50);
    tick();
    log.clear();

    // Held without motion: a drag message every tick.
    tick();
    EXPECT_EQ(log, (Log{"button:drag(50,50,1)"}));
    log.clear();
    // Dragged out: the pressed window keeps getting drags; the one under the
    // pointer gets an enter (no move) with the button held.
    pointerTo(250, 50);
    tick();
    EXPECT_EQ(log, (Log{"button:drag(250,50,1)", "target:enter(250,50,1)", "button:exit(250,50,1)"}));
    log.clear();
    release(250, 50);
    tick();
    // The window under the pointer gets its drop before the pressed one learns of the release
    // outside. The move that follows has no enter with it, since target was already entered during
    // the drag.
    EXPECT_EQ(log, (Log{"target:drop(250,50,1)", "button:releaseOut(250,50,1)", "target:move(250,50)"}));
    EXPECT_FALSE(button.isMouseDownIn());
    EXPECT_FALSE(root()->isMouseDownIn());
}

// "name:what(x,y)", with ",1" while the button is held.
std::string heard(const char* name, const char* what, int x, int y, bool held = false) {
    return std::string(name) + ":" + what + "(" + std::to_string(x) + "," + std::to_string(y) + (held ? ",1" : "") +
           ")";
}

TEST_F(WindowTreeTest, ReleaseInsideThePressedWindow) {
    // The outer window at the origin and elsewhere: the screen points it hears
    // move with it, while its children hear the same points of its own space.
    struct Offset {
        int x, y;
    };
    // The last offset differs in x and y, so a conversion that mixed up the two axes would show.
    for (const Offset o : {Offset{0, 0}, Offset{100, 100}, Offset{250, 40}}) {
        SCOPED_TRACE(testing::Message() << "outer at " << o.x << ", " << o.y);
        Log log;
        // In outer's space inner covers 10 to 109, overlap 50 to 249 and dot 15 to 34. The point
        // (20,20) is thus over inner and dot only, and (60,60) over inner and overlap but no
        // longer over dot.
        ProbeWindow outer(&log, "outer", o.x, o.y, 300, 300), inner(&log, "inner", 10, 10, 100, 100),
            overlap(&log, "overlap", 50, 50, 200, 200), dot(&log, "dot", 5, 5, 20, 20);
        root()->addWindow(&outer);
        outer.addWindow(&inner);
        outer.addWindow(&overlap);
        inner.addWindow(&dot);
        pointerTo(o.x + 20, o.y + 20);
        tick();
        press(o.x + 20, o.y + 20);
        tick();
        log.clear();
        // Released over both inner windows: the top one (overlap) was not
        // pressed and gets the drop; the pressed one learns it was released
        // outside, and so does its pressed child.
        pointerTo(o.x + 60, o.y + 60);
        release(o.x + 60, o.y + 60);
        tick();
        // Outer was pressed and still contains the pointer, so it hears a plain release and no
        // enter or exit. Dot hears 60 - 10 = 50, the point in inner's space, though it lies
        // outside dot itself.
        EXPECT_EQ(log, (Log{heard("outer", "release", o.x + 60, o.y + 60, true), "overlap:drop(60,60,1)",
                            "inner:releaseOut(60,60,1)", "dot:releaseOut(50,50,1)",
                            heard("outer", "move", o.x + 60, o.y + 60), "overlap:move(60,60)", "overlap:enter(60,60)",
                            "inner:exit(60,60)", "dot:exit(50,50)"}));

        // Pressed and released inside the same window.
        pointerTo(o.x + 20, o.y + 20);
        tick();
        log.clear();
        press(o.x + 20, o.y + 20);
        tick();
        // Still active from the first press: no activation messages.
        EXPECT_EQ(log, (Log{heard("outer", "press", o.x + 20, o.y + 20, true), "inner:press(20,20,1)",
                            "dot:press(10,10,1)", heard("outer", "drag", o.x + 20, o.y + 20, true), "inner:drag(20,20,1)",
                            "dot:drag(10,10,1)"}));
        log.clear();
        release(o.x + 20, o.y + 20);
        tick();
        EXPECT_EQ(log, (Log{heard("outer", "release", o.x + 20, o.y + 20, true), "inner:release(20,20,1)",
                            "dot:release(10,10,1)", heard("outer", "move", o.x + 20, o.y + 20), "inner:move(20,20)",
                            "dot:move(10,10)"}));
        // These windows end with the loop body while the root stays, so the tree is detached
        // before the next offset builds its own.
        root()->removeWindow(&outer);
    }
}

TEST_F(WindowTreeTest, DragAndDropPointsAreConvertedAtEveryLevel) {
    // Below a window away from the origin, each window hears the point in
    // its parent's space: outer the screen's, button and target outer's,
    // knob the button's and slot the target's.
    struct Offset {
        int x, y;
    };
    for (const Offset o : {Offset{100, 100}, Offset{250, 40}}) {
        SCOPED_TRACE(testing::Message() << "outer at " << o.x << ", " << o.y);
        Log log;
        ProbeWindow outer(&log, "outer", o.x, o.y, 400, 200), button(&log, "button", 10, 20, 100, 100),
            knob(&log, "knob", 20, 20, 60, 60), target(&log, "target", 200, 20, 100, 100),
            slot(&log, "slot", 10, 10, 80, 80);
        root()->addWindow(&outer);
        outer.addWindow(&button);
        outer.addWindow(&target);
        button.addWindow(&knob);
        target.addWindow(&slot);
        // In outer's space this is (60,70). Less the button's corner (10,20) it is (50,50), inside
        // knob, which covers 20 to 79 of the button.
        const int sx = o.x + 60, sy = o.y + 70;  // over the knob
        pointerTo(sx, sy);
        tick();
        EXPECT_EQ(log, (Log{heard("outer", "move", sx, sy), "button:move(60,70)", "knob:move(50,50)",
                            "knob:enter(50,50)", "button:enter(60,70)", heard("outer", "enter", sx, sy)}));
        log.clear();
        press(sx, sy);
        tick();
        EXPECT_EQ(log, (Log{heard("outer", "press", sx, sy, true), "button:press(60,70,1)", "knob:press(50,50,1)",
                            "knob:activate", "button:activate", "outer:activate", heard("outer", "drag", sx, sy, true),
                            "button:drag(60,70,1)", "knob:drag(50,50,1)"}));
        log.clear();

        // Dragged out over the target: the pressed windows keep their drags,
        // the target is entered but not its slot (enters are not passed down).
        const int dx = o.x + 250, dy = o.y + 70;
        pointerTo(dx, dy);
        tick();
        // Knob still hears the point through its pressed parent: 250 - 10 = 240 and 70 - 20 = 50.
        // Its exit comes before target is entered, the button's after.
        EXPECT_EQ(log, (Log{heard("outer", "drag", dx, dy, true), "button:drag(250,70,1)", "knob:drag(240,50,1)",
                            "knob:exit(240,50,1)", "target:enter(250,70,1)", "button:exit(250,70,1)"}));
        log.clear();
        release(dx, dy);
        tick();
        // Unlike the enter during the drag, the drop is passed down, so slot hears it at 250 - 200
        // - 10 + 10 = 50 in target's space. With the button up, the ordinary move reaches slot as
        // well and brings the enter it had not had.
        EXPECT_EQ(log, (Log{heard("outer", "release", dx, dy, true), "target:drop(250,70,1)", "slot:drop(50,50,1)",
                            "button:releaseOut(250,70,1)", "knob:releaseOut(240,50,1)", heard("outer", "move", dx, dy),
                            "target:move(250,70)", "slot:move(50,50)", "slot:enter(50,50)"}));
        EXPECT_FALSE(knob.isMouseDownIn());
        EXPECT_FALSE(button.isMouseDownIn());
        EXPECT_FALSE(outer.isMouseDownIn());
        root()->removeWindow(&outer);
    }
}

TEST_F(WindowTreeTest, ReleaseOutsideTheScreenAndLeavingIt) {
    Log log;
    ProbeWindow w(&log, "w", 0, 0, 800, 600);
    root()->addWindow(&w);
    pointerTo(10, 10);
    tick();
    press(10, 10);
    tick();
    log.clear();
    pointerTo(900, 10);
    tick();
    // The screen is 800 wide, so x = 900 is outside the root as well as the window. The pressed
    // window keeps its drags even there.
    EXPECT_EQ(log, (Log{"w:drag(900,10,1)", "w:exit(900,10,1)"})) << "the root's exit reaches the window";
    log.clear();
    release(900, 10);
    tick();
    EXPECT_EQ(log, (Log{"w:releaseOut(900,10,1)"}));
    log.clear();
    pointerTo(10, 10);
    tick();
    EXPECT_EQ(log, (Log{"w:move(10,10)", "w:enter(10,10)"}));

    // A press outside the screen sends nothing.
    pointerTo(-5, 10);
    tick();
    // Drops the exit that leaving for (-5,10) has just caused, so that the press and release are
    // judged alone.
    log.clear();
    press(-5, 10);
    tick();
    release(-5, 10);
    tick();
    EXPECT_EQ(log, (Log{}));
}

TEST_F(WindowTreeTest, WindowsInATransitionAreNotHit) {
    Log log;
    ProbeWindow lower(&log, "lower", 0, 0, 200, 200), upper(&log, "upper", 0, 0, 200, 200),
        child(&log, "child", 0, 0, 50, 50);
    root()->addWindow(&lower);
    root()->addWindow(&upper);
    upper.addWindow(&child);
    Transition* t = new Transition();
    // Set so that the transition is still running when the press comes two ticks later. The window
    // takes ownership of it in the next statement.
    t->setTotalTime(10);
    upper.setTransition(std::unique_ptr<Transition>(t));
    pointerTo(10, 10);
    tick();
    log.clear();
    press(10, 10);
    tick();
    EXPECT_EQ(log, (Log{"lower:press(10,10,1)", "lower:activate", "lower:drag(10,10,1)"}))
        << "the press falls through to the window below";
}

TEST_F(WindowTreeTest, FullScreenAlwaysActiveWindowTakesEveryPress) {
    Log log;
    ProbeWindow catcher(&log, "catcher", 0, 0, 10, 10), below(&log, "below", 0, 0, 800, 600);
    catcher.setFullScreenContains(true);
    catcher.setAlwaysActive(true);
    root()->addWindow(&below);
    root()->addWindow(&catcher);
    // Hidden and only 10 by 10 pixels, so neither its visibility nor its rectangle can explain why
    // it takes the point (400,300).
    catcher.setVisible(false);
    below.setActive(true);
    log.clear();
    pointerTo(400, 300);
    tick();
    EXPECT_EQ(log, (Log{"catcher:move(400,300)", "catcher:enter(400,300)"})) << "hidden, it still takes the pointer";
    log.clear();
    press(400, 300);
    tick();
    // There is no "catcher:activate", because an always-active window is active already. The press
    // still deactivates the window below.
    EXPECT_EQ(log, (Log{"catcher:press(400,300,1)", "below:deactivate", "catcher:drag(400,300,1)"}));
}

// ---------------------------------------------------------------- keys and activation

TEST_F(WindowTreeTest, KeysReachWindowsActiveAtTheLastUpdate) {
    Log log;
    ProbeWindow a(&log, "A", 0, 0, 100, 100), b(&log, "B", 200, 0, 100, 100), bChild(&log, "BC", 0, 0, 10, 10);
    root()->addWindow(&a);
    root()->addWindow(&b);
    b.addWindow(&bChild);
    a.setActive(true);
    bChild.setActive(true);
    // This tick records who is active; the keys that follow are routed by that record: A yes, B
    // no.
    tick();
    log.clear();
    ZEvent k = keyDown(7);
    manager()->messageCallback(k);
    EXPECT_EQ(log, (Log{"A:key7"})) << "B was not active, so its active child hears nothing";

    // A press on B is handled just before the update of its tick: B hears the
    // keys that arrive after that tick, not those before it.
    pointerTo(250, 50);
    press(250, 50);
    // The press is only queued so far, so A is still the recorded active window when the next key
    // arrives.
    log.clear();
    manager()->messageCallback(k);
    EXPECT_EQ(log, (Log{"A:key7"}));
    tick();
    log.clear();
    manager()->messageCallback(k);
    EXPECT_EQ(log, (Log{"B:key7"})) << "the press on B deactivated A";
    // The press is at (50,50) in B's space and the child covers only 0 to 9, so B becomes active
    // and the child loses its activation.
    EXPECT_FALSE(bChild.wasActiveAtLastUpdate()) << "and B's child, which the point missed";

    // Invisible windows and windows in a transition hear nothing.
    log.clear();
    Transition* t = new Transition();
    t->setTotalTime(10);
    b.setTransition(std::unique_ptr<Transition>(t));
    // No tick has run since the transition was set, so this is checked when the key arrives, and
    // visibility below likewise. Only activation goes by the last update.
    manager()->messageCallback(k);
    EXPECT_EQ(log, (Log{}));
    b.setTransition(nullptr);
    b.setVisible(false);
    log.clear();
    manager()->messageCallback(k);
    EXPECT_EQ(log, (Log{}));
}

TEST_F(WindowTreeTest, KeyRoutingUsesTheStateRecordedAtTheUpdate) {
    Log log;
    ProbeWindow a(&log, "A"), b(&log, "B"), bChild(&log, "BC");
    root()->addWindow(&a);
    root()->addWindow(&b);
    b.addWindow(&bChild);
    a.setActive(true);
    bChild.setActive(true);
    tick();
    // Changed between updates: the routing still follows the last update.
    b.setActive(true);
    a.setActive(false);
    log.clear();
    ZEvent k = keyDown(9);
    manager()->messageCallback(k);
    // B is active and A is not at this point, but the last update saw it the other way round, so A
    // alone hears the key.
    EXPECT_EQ(log, (Log{"A:key9"}));
    tick();
    log.clear();
    manager()->messageCallback(k);
    // The parent hears the key before its child. BC was active all along; it was B's recorded
    // state that kept the key from it before.
    EXPECT_EQ(log, (Log{"B:key9", "BC:key9"})) << "passed down through the active window";
}

TEST_F(WindowTreeTest, ActivationRules) {
    Log log;
    ProbeWindow w(&log, "W"), c1(&log, "C1"), c2(&log, "C2"), always(&log, "AA");
    w.addWindow(&c1);
    w.addWindow(&c2);
    w.addWindow(&always);
    always.setAlwaysActive(true);
    // Turning the flag on activates the window at once, without a call to setActive.
    EXPECT_EQ(log, (Log{"AA:activate"}));
    c1.setActive(true);
    c2.setActive(true);
    w.setActive(true);
    log.clear();

    w.setActive(true);
    EXPECT_EQ(log, (Log{})) << "no hook when nothing changes";
    // Deactivation reaches every child from the bottom to the top; an
    // always-active child keeps its state and hears no deactivation.
    w.setActive(false);
    EXPECT_EQ(log, (Log{"W:deactivate", "C1:deactivate", "C2:deactivate"}));
    EXPECT_FALSE(c1.isActive());
    EXPECT_TRUE(always.isActive());

    // An always-active window passes the deactivation on to its children.
    ProbeWindow kid(&log, "kid");
    always.addWindow(&kid);
    kid.setActive(true);
    log.clear();
    always.setActive(false);
    // The always-active window ignores the request for itself and logs nothing, but its child is
    // not protected by the parent's flag.
    EXPECT_EQ(log, (Log{"kid:deactivate"}));
    EXPECT_TRUE(always.isActive());
    log.clear();
    always.setAlwaysActive(false);
    // Clearing the flag also deactivates the window at once, so no separate setActive(false) is
    // needed.
    EXPECT_EQ(log, (Log{"AA:deactivate"}));
    EXPECT_FALSE(always.isActive());
    EXPECT_FALSE(always.isAlwaysActive());

    // False only now that the flag of the third child is cleared; while that one was always active
    // it would have counted.
    EXPECT_FALSE(w.someChildIsActive());
    c2.setActive(true);
    EXPECT_TRUE(w.someChildIsActive());
}

TEST_F(WindowTreeTest, PressKeepsAnAlwaysActiveSiblingActive) {
    Log log;
    ProbeWindow screen(&log, "screen", 0, 0, 800, 600), pressed(&log, "pressed", 0, 0, 100, 100);
    screen.setAlwaysActive(true);
    root()->addWindow(&screen);
    root()->addWindow(&pressed);
    pointerTo(50, 50);
    tick();
    log.clear();
    press(50, 50);
    tick();
    EXPECT_TRUE(screen.isActive());
    EXPECT_TRUE(pressed.isActive());
    ZEvent k = keyDown(3);
    log.clear();
    manager()->messageCallback(k);
    // Both windows are active, and the key goes to the upper one first, the opposite of the update
    // order, which starts at the bottom.
    EXPECT_EQ(log, (Log{"pressed:key3", "screen:key3"}));
}

TEST_F(WindowTreeTest, VisibilityHooks) {
    Log log;
    ProbeWindow w(&log, "W");
    w.setVisible(true);
    EXPECT_EQ(log, (Log{}));
    w.setVisible(false);
    w.setVisible(false);
    w.setVisible(true);
    // Four calls give two entries: the window starts visible, and a call that repeats the current
    // state runs no hook.
    EXPECT_EQ(log, (Log{"W:invisible", "W:visible"}));
}

// ---------------------------------------------------------------- the manager's tick

TEST_F(WindowTreeTest, AtMostFourUpdatesBetweenFrames) {
    Log log;
    ProbeWindow w(&log, "w");
    w.logUpdates = true;
    root()->addWindow(&w);
    for (int i = 0; i < 5; ++i) {
        // The clock moves on before every update, so the missing fifth entry comes from the limit
        // and not from time standing still.
        platform.platform()->AdvanceVirtualClock(16);
        manager()->update();
    }
    EXPECT_EQ(log.size(), 4u);
    manager()->draw();
    manager()->update();
    // The draw starts the count afresh, so the next update goes through.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(WindowTreeTest, PredictedUpdatesAfterADraw) {
    tick();
    EXPECT_EQ(manager()->getPredictedUpdates(), 2) << "a frame that took no time still spans two updates";
    manager()->update();
    // Each update after the draw takes one off the prediction until it stops at one.
    EXPECT_EQ(manager()->getPredictedUpdates(), 1);
    manager()->update();
    EXPECT_EQ(manager()->getPredictedUpdates(), 1) << "never below one";
}

TEST_F(WindowTreeTest, BlendModeAndBackgroundFill) {
    TRenderer* r = TRenderer::GetInstance();
    manager()->setGlobalBlendMode(1);
    EXPECT_EQ(r->GetBlendMode(), TRenderer::kBlendAdditive);
    // Changed behind the manager's back. The manager compares with the mode it remembers, not with
    // the renderer's, so asking for 1 again leaves the renderer as it is.
    r->SetBlendMode(TRenderer::kBlendNormal);
    manager()->setGlobalBlendMode(1);
    EXPECT_EQ(r->GetBlendMode(), TRenderer::kBlendNormal) << "the mode already set makes no renderer call";
    manager()->setGlobalBlendMode(7);
    manager()->setGlobalBlendMode(0);
    EXPECT_EQ(r->GetBlendMode(), TRenderer::kBlendNormal);
    r->SetBlendMode(TRenderer::kBlendAdditive);
    // The manager remembers 0 here, so asking for 0 directly would leave the renderer additive.
    // Going through 1 makes both calls real changes.
    manager()->setGlobalBlendMode(1);
    manager()->setGlobalBlendMode(0);
    EXPECT_EQ(r->GetBlendMode(), TRenderer::kBlendNormal);

    EXPECT_EQ(Manager::getDefaultBackR(), 0.0);
    EXPECT_EQ(Manager::getDefaultBackG(), 0.0);
    EXPECT_EQ(Manager::getDefaultBackB(), 0.0);

    // A fill asked for after an update draws in the next frame; every update clears it.
    tick();
    manager()->setFillBack(1.0, 0.5, 0.0);
    r->StartRecording();
    // Called without a tick, because the update in it would clear the fill before it could be
    // drawn.
    manager()->draw();
    auto records = r->StopRecording();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].vertices[0].pos, TVec2(0, 0));
    EXPECT_EQ(records[0].vertices[4].pos, TVec2(800, 600));
    // The half is cut, not rounded: 0.5 * 255 = 127.5 becomes 127. The fill is opaque.
    EXPECT_EQ(records[0].vertices[0].color, TColor32(255, 127, 0, 255));
    manager()->setFillBack();
    // The tick's update clears the fill before its draw, so nothing at all is recorded.
    EXPECT_TRUE(tickRecorded().empty());
}

}  // namespace
