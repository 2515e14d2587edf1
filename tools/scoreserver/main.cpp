// nomlix_scoreserver: a score server for the game's online high scores on
// this machine, its tables kept in memory while it runs (tools/scoreserver/
// README.md). It prints its base URL (http://127.0.0.1:PORT), the value of
// the game's "scoreserver" setting, on the first line, then one line per
// request as it arrives ("page<TAB>body"), and serves until its standard
// input closes (Ctrl-D in a terminal) or it is stopped (Ctrl-C).
//
//   nomlix_scoreserver [--port PORT] [--profile NAME ID] [--level LEVEL TYPE]
//                      [--score LEVEL TYPE ID MS] [--limit LEVEL TYPE BEFORE MS]
//                      [--gold LEVEL TYPE]
// Without --port it takes a free port. It lists a table for every level and
// level type of the game's catalogue, as a server for the game would, so the
// game uploads a player's best times; each other option may be given again,
// and fills the tables before the first request. The tests start it the
// same way.
#include "state/LevelDefinitionsTable.h"
#include "tools/scoreserver/ScoreServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

const char* const kUsage =
    "usage: nomlix_scoreserver [--port PORT] [--profile NAME ID] [--level LEVEL TYPE]\n"
    "                          [--score LEVEL TYPE ID MS] [--limit LEVEL TYPE BEFORE MS] [--gold LEVEL TYPE]\n"
    "Serves the game's score server pages on http://127.0.0.1:PORT (a free port without --port),\n"
    "its tables in memory, until standard input closes or it is stopped. The first line printed\n"
    "is the address to set as \"scoreserver\" in the game's settings.cfg.\n";

// The port of "--port": 1 to 65535, else 0.
int portOf(const char* text) {
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && port >= 1 && port <= 65535 ? int(port) : 0;
}

// Every level and level type the game's catalogue holds ("one", "two",
// "one_deadly", "two_deadly"), as the game names its tables.
void listTheCatalogue(ScoreServer& server) {
    std::set<std::pair<std::string, std::string>> listed;
    const auto add = [&](const auto& rows, const std::string& players) {
        for (const LevelTable::Row& row : rows) {
            const std::string type = players + (row.deadly ? "_deadly" : "");
            if (listed.insert({row.name, type}).second) server.addLevel(row.name, type);
        }
    };
    add(LevelTable::mainSingleRows, "one");
    add(LevelTable::bonusSingleRows, "one");
    add(LevelTable::mainTwoRows, "two");
    add(LevelTable::bonusTwoRows, "two");
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--port") == 0) {
            port = i + 1 < argc ? portOf(argv[i + 1]) : 0;
            if (port == 0) {
                std::fprintf(stderr, "nomlix_scoreserver: --port needs a port from 1 to 65535\n");
                return 2;
            }
        }
    }
    ScoreServer server(port);
    if (!server.listening()) {
        if (port != 0)
            std::fprintf(stderr, "nomlix_scoreserver: could not listen on 127.0.0.1:%d (is it in use?)\n", port);
        else
            std::fprintf(stderr, "nomlix_scoreserver: could not listen on 127.0.0.1\n");
        return 1;
    }
    listTheCatalogue(server);
    auto need = [&](int i, int n) {
        if (i + n >= argc) {
            std::fprintf(stderr, "nomlix_scoreserver: %s needs %d values\n", argv[i], n);
            std::exit(2);
        }
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--port") {
            ++i;
        } else if (option == "--profile") {
            need(i, 2);
            server.addProfile(argv[i + 1], std::atoi(argv[i + 2]));
            i += 2;
        } else if (option == "--level") {
            need(i, 2);
            server.addLevel(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (option == "--score") {
            need(i, 4);
            server.setScore(argv[i + 1], argv[i + 2], std::atoi(argv[i + 3]), std::atoi(argv[i + 4]));
            i += 4;
        } else if (option == "--limit") {
            need(i, 4);
            server.addLimit(argv[i + 1], argv[i + 2], std::atoi(argv[i + 3]), std::atoi(argv[i + 4]));
            i += 4;
        } else if (option == "--gold") {
            need(i, 2);
            server.addSetToGold(argv[i + 1], argv[i + 2]);
            i += 2;
        } else {
            std::fprintf(stderr, "nomlix_scoreserver: unknown option %s\n%s", option.c_str(), kUsage);
            return 2;
        }
    }
    std::mutex out;
    server.setObserver([&](const ScoreServer::Received& r) {
        std::string body = r.body;
        for (char& c : body)
            if (c == '\n' || c == '\r') c = ' ';
        std::lock_guard<std::mutex> lock(out);
        std::printf("%s\t%s\n", r.page.c_str(), body.c_str());
        std::fflush(stdout);
    });
    {
        std::lock_guard<std::mutex> lock(out);
        std::printf("%s\n", server.baseUrl().c_str());
        std::fflush(stdout);
    }
    char buffer[256];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
