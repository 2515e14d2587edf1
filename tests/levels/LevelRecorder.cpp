// Records a win of one level as an events file the game replays: the game
// starts here as the program starts it (the same start, data set, folders
// and event loop, headless on the virtual clock), a new profile's main menu
// is reached by skipping the logo pages, the all-levels switch is typed
// when the level is not the first or is a bonus level, one player and timed
// are chosen (timed bonus levels for a bonus level), the level's button on
// the map is clicked and the pages of a comic before it turned; then the
// automatic player wins it. A level named NAME-deadly is the deadly variant
// of NAME, a bonus level with a button of its own on the bonus levels' map.
// Every event this program sends goes through the platform's queue, as the
// events file's lines go, and is written down with the update tick before
// which it arrives, so `nomlix --headless --virtual-clock --silent --events
// FILE --ticks N` over a fresh user folder plays the same game to the same
// victory window, drawing the same random numbers.
//
//   level_recorder LEVEL[-deadly] OUT.events [--data DIR]
//
// The file's head says, on lines the replay reads: "# level: LEVEL" (as
// asked for, "-deadly" and all) and "# won: TICK" (the update tick after
// which the victory window stands shown); "# path: TICK:SCREEN ..." (the screens on the way, each at an
// update tick after which it stands settled: menu, modes, map, comic, tip,
// play, credits, victory; the replay checks its frames); and "# shots:
// TICK:SUFFIX ..." (frames screenshots/make keeps: the middle of play, the
// first page of the level's opening comic and of the end comic, the middle
// of the credits, and after the last level's credits the victory window
// with the whole count, which a press in its box has run to its end).
#include "AutoPlayer.h"

#include "app/Startup.h"
#include "front/CreditsWindow.h"
#include "front/LevelButton.h"
#include "front/LevelSelect.h"
#include "front/MainMenu.h"
#include "front/ModeSelectWindow.h"
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "play/ComicWindow.h"
#include "play/GameWindow.h"
#include "play/TipWindow.h"
#include "play/VictoryWindow.h"
#include "screenbase/Screens.h"
#include "state/LevelDefinition.h"
#include "state/LevelDefinitions.h"
#include "state/LevelDefinitionsTable.h"
#include "text/TextEngine.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string gLevel;    // as asked for: the level's name, "-deadly" after it for that variant
std::string gName;     // the level's name alone
bool gDeadly = false;  // the deadly variant
std::string gOut;
int gStatus = 1;

// Ticks from a win to its victory window at most: after the last level its
// end comic and the credits come between (about 2,200 ticks; the deadly
// game's end comic leads straight to the victory window).
constexpr int kCreditsTicks = 6000;

class Recorder {
public:
    // Runs the game from its start to the victory window; false, saying
    // why, when it got nowhere near.
    bool record() {
        Screens* screens = Screens::instance();
        // Releases past the logo pages, one every 4 ticks, where the main
        // menu has no button.
        for (int i = 0; i < 2000 && !screens->mainMenu->isVisible(); ++i) {
            if (i % 4 == 3) send({TEvent::kMouseUp, 0, 100, 150, 0});
            if (!step()) return fail("the program ended before its main menu");
        }
        if (!screens->mainMenu->isVisible()) return fail("the main menu never showed");
        if (!settle()) return false;
        mark("menu");
        const LevelDefinition* definition = LevelDefinitions::instance()->getLevelDefinition(gName, 1, gDeadly);
        if (!definition) return fail("no such level for one player in the catalogue");
        bonus = definition->bonus;
        // The bonus levels' map stays shut to a new profile without it.
        if (definition->bonus || gName != LevelTable::mainSingleRows[0].name) {
            for (char c : std::string("pardix")) {
                send({TEvent::kChar, int32_t(c), 0, 0, 0});
                if (!step()) return false;
            }
        }
        if (!click(screens->mainMenu->getSinglePlayerButton()) || !settle()) return false;
        mark("modes");
        ModeSelectWindow* modes = screens->modeSelect;
        if (!click(definition->bonus ? modes->getTimedBonusButton() : modes->getTimedButton()) || !settle())
            return false;
        mark("map");
        ZGUI::GraphicButton* button = nullptr;
        for (const auto& level : screens->levelSelect->getLevels())
            if (level->name == gName && level->players == 1 && level->deadly == gDeadly &&
                level->bonus == definition->bonus)
                button = level->getButton();
        if (!button) return fail("the map has no button of \"" + gLevel + "\"");
        if (!button->isEnabled()) return fail("the map's button of \"" + gLevel + "\" is shut");
        if (!click(button)) return false;
        // A chapter's first level shows its comic first: its pages turned
        // by the next button, each once the screen has settled.
        GameWindow* game = screens->gameWindow;
        ComicWindow* comic = screens->comicWindow;
        for (int i = 0; i < 600 && !(game->isVisible() && game->getLevel() && !comic->isVisible()); ++i)
            if (!(comic->isVisible() ? turnPage(comicShot) : step())) return false;
        if (!game->isVisible() || !game->getLevel() || comic->isVisible())
            return fail("the level did not start from its button");
        if (!settle()) return false;
        const uint64_t started = ticks();
        if (!game->isTipVisible()) mark("play");

        // A tip is marked where it stands still before its continue is
        // clicked, play where it stands settled again after.
        bool afterTip = false;
        AutoPlayer player(
            *game, [this](const TEvent& e) { send(e); },
            [this, game, &afterTip] {
                step();
                if (afterTip && !game->isTipVisible() && settled()) {
                    mark("play");
                    afterTip = false;
                }
            },
            [this, game, &afterTip] {
                TipWindow* tip = game->getTipWindow();
                if (!afterTip && !inTransition(tip)) {
                    mark("tip");
                    afterTip = true;
                }
                click(tip->getContinueButton());
            });
        player.setHints(AutoPlayer::hintsFor(gName));
        const AutoPlayer::Result result = player.play(game->getTimeLimit());
        std::fprintf(stderr, "%s: %s (limit %.0f s)\n", gLevel.c_str(), result.describe().c_str(),
                     game->getTimeLimit());
        if (!result.won) return fail("the automatic player did not win: " + result.describe());
        const uint64_t wonAt = ticks();
        // The last level's end comic, its pages turned as the first level's
        // were, and the credits run to their end lie between the win and the
        // victory window.
        ZGUI::Window* victory = screens->victoryWindow;
        ZGUI::Window* credits = screens->creditsWindow;
        uint64_t creditsFrom = 0, creditsTo = 0;
        for (int i = 0; i < kCreditsTicks && !victory->isVisible(); ++i) {
            if (!(comic->isVisible() ? turnPage(endComicShot) : step())) return false;
            if (credits && credits->isVisible()) {
                if (!creditsFrom) creditsFrom = ticks();
                creditsTo = ticks();
            }
        }
        if (!victory->isVisible()) return fail("no victory window after the win");
        // The credits are marked halfway through, their lines in view.
        if (creditsFrom) {
            creditsShot = (creditsFrom + creditsTo) / 2;
            path.emplace_back(creditsShot, "credits");
        }
        if (!settle()) return false;
        // The count's first kinds in, as a person sees it.
        for (int i = 0; i < 30; ++i)
            if (!step()) return false;
        shown = ticks();
        mark("victory");
        playShot = (started + wonAt) / 2;
        // After the last level's credits, the victory window with the whole
        // journey counted: a press in its box counts the rest at once. Past
        // the "won" tick, so the replay never plays it.
        if (creditsFrom) {
            VictoryWindow* window = screens->victoryWindow;
            if (!click(window->getEatenBox())) return false;
            for (int i = 0; i < 600 && !window->isCountDone(); ++i)
                if (!step()) return false;
            if (!window->isCountDone()) return fail("the victory window's count does not end");
            for (int i = 0; i < 20; ++i)
                if (!step()) return false;
            countedShot = ticks();
        }
        return true;
    }

    bool write() const {
        std::ofstream out(gOut);
        out << "# A win of \"" << gName << "\"" << (gDeadly ? " deadly" : "")
            << " by the automatic player, one player, timed, from a new\n"
            << "# profile's main menu through the " << (bonus ? "bonus levels' " : "")
            << "map to its victory window; recorded by\n"
            << "# screenshots/record-wins (tests/levels/LevelRecorder.cpp) and replayed by the\n"
            << "# levels' test LevelReplay.* with --ticks of the \"won\" line, which checks that\n"
            << "# the frame at each tick of the \"path\" line shows the screen it names.\n"
            << "# TICK CODE VALUE X Y MODIFIERS; see the options in the top README.\n"
            << "# level: " << gLevel << "\n# won: " << shown << "\n# path:";
        for (const auto& [tick, screen] : path) out << ' ' << tick << ':' << screen;
        out << "\n# shots:";
        if (comicShot) out << ' ' << comicShot << ":comic";
        out << ' ' << playShot << ":play";
        if (endComicShot) out << ' ' << endComicShot << ":endcomic";
        if (creditsShot) out << ' ' << creditsShot << ":credits";
        if (countedShot) out << ' ' << countedShot << ":victory";
        out << '\n';
        for (const std::string& line : lines) out << line << '\n';
        out.close();
        return bool(out);
    }

private:
    // An event into the platform's queue, delivered before the next update
    // as an events file's line for that tick is.
    void send(const TEvent& e) {
        TPlatform::GetInstance()->PostEvent(e);
        lines.push_back(std::to_string(ticks() + 1) + " " + std::to_string(e.mType) + " " + std::to_string(e.mValue) +
                        " " + std::to_string(e.mX) + " " + std::to_string(e.mY) + " " + std::to_string(e.mModifiers));
    }
    static uint64_t ticks() { return TPlatform::GetInstance()->GetTickCount(); }
    // The program's event loop, as the manager runs it, until one more
    // update tick has run; false when the program ends.
    bool step() {
        if (ended) return false;
        TPlatform* platform = TPlatform::GetInstance();
        const uint64_t before = ticks();
        TEvent event;
        while (ticks() == before) {
            platform->GetEvent(&event);
            if (!ZGUI::Manager::instance()->handleEvent(event)) {
                ended = true;
                return false;
            }
            TWindowManager::GetInstance()->HandleEvent(event);
        }
        return true;
    }
    static bool inTransition(ZGUI::Window* w) {
        if (w->getTransition()) return true;
        for (ZGUI::Window* child : w->getChildren())
            if (inTransition(child)) return true;
        return false;
    }
    static bool settled() {
        ZGUI::Manager* manager = ZGUI::Manager::instance();
        return !manager->hasQueuedTransitions() && !inTransition(manager->getRoot());
    }
    // Steps until no screen change runs.
    bool settle() {
        for (int i = 0; i < 300; ++i) {
            if (!step()) return false;
            if (settled()) return true;
        }
        return fail("a screen change still runs after 300 ticks");
    }
    // The shown comic's page, once the screen has settled, marked and turned
    // by the next button; the first page's tick kept in *first.
    bool turnPage(uint64_t& first) {
        ComicWindow* comic = Screens::instance()->comicWindow;
        if (!settle()) return false;
        if (!comic->isVisible()) return true;
        mark("comic");
        if (!first) first = ticks();
        return click(comic->getNextButton());
    }
    // The screen that stands settled after the current tick, on the path.
    void mark(const char* screen) { path.emplace_back(ticks(), screen); }
    // The pointer to the middle of a widget, a press and a release, each in a tick.
    bool click(ZGUI::Window* w) {
        if (!w) return fail("no widget to click");
        const int x = (w->getLeft() + w->getRight()) / 2, y = (w->getTop() + w->getBottom()) / 2;
        send({TEvent::kMouseMove, 0, x, y, 0});
        if (!step()) return false;
        send({TEvent::kMouseDown, 0, x, y, 0});
        if (!step()) return false;
        send({TEvent::kMouseUp, 0, x, y, 0});
        return step();
    }
    static bool fail(const std::string& why) {
        std::fprintf(stderr, "level_recorder: %s: %s\n", gLevel.c_str(), why.c_str());
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::pair<uint64_t, std::string>> path;
    bool ended = false;
    bool bonus = false;  // the level's button is on the bonus levels' map
    uint64_t shown = 0, playShot = 0, comicShot = 0, endComicShot = 0, creditsShot = 0, countedShot = 0;
};

void recordMain(TPlatform*, const char*) {
    applyProgramSettings();
    ZGUI::Manager::setApplicationCallback(&ZGUICallback);
    ZGUIinit();
    Recorder recorder;
    const bool recorded = recorder.record();
    // The program's end, as a close of its window ends it.
    TPlatform::GetInstance()->Exit(0);
    TEvent event;
    for (;;) {
        TPlatform::GetInstance()->GetEvent(&event);
        if (!ZGUI::Manager::instance()->handleEvent(event)) break;
        TWindowManager::GetInstance()->HandleEvent(event);
    }
    ZGUIfini();
    if (recorded && recorder.write()) gStatus = 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LEVEL[-deadly] OUT.events [--data DIR]\n", argv[0]);
        return 2;
    }
    gLevel = argv[1];
    gName = gLevel;
    const std::string deadlySuffix = "-deadly";
    if (gName.size() > deadlySuffix.size() &&
        gName.compare(gName.size() - deadlySuffix.size(), deadlySuffix.size(), deadlySuffix) == 0) {
        gName.erase(gName.size() - deadlySuffix.size());
        gDeadly = true;
    }
    gOut = argv[2];
    // A first start: fresh folders of its own, as the replay has.
    char folder[] = "/tmp/level_recorder.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string base = folder;
    std::vector<std::string> args = {argv[0], "--headless", "--virtual-clock", "--silent",
                                     "--user-dir", base + "/user", "--common-dir", base + "/common",
                                     "--desktop-dir", base + "/desktop"};
    for (int i = 3; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<char*> list;
    for (std::string& a : args) list.push_back(a.data());

    PlatformInit();
    TextEngine::installPlatformHooks();
    TPlatform::SetRequiredAssets(startupAssets());
    const int code = PlatformExec(int(list.size()), list.data(), &recordMain, false);
    std::filesystem::remove_all(base);
    return code != 0 ? code : gStatus;
}
