// nomlix_scoreserver: the tests' score server as a command. It prints its
// base URL (http://127.0.0.1:PORT) on the first line, then one line per
// request as it arrives ("page<TAB>body"), and serves until its standard
// input closes.
//
//   nomlix_scoreserver [--profile NAME ID] [--level LEVEL TYPE]
//                      [--score LEVEL TYPE ID MS] [--limit LEVEL TYPE BEFORE MS]
//                      [--gold LEVEL TYPE]
// Each option may be given again; they fill the server's state.
#include "support/ScoreServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    ScoreServer server;
    if (!server.listening()) {
        std::fprintf(stderr, "nomlix_scoreserver: could not listen on 127.0.0.1\n");
        return 1;
    }
    auto need = [&](int i, int n) {
        if (i + n >= argc) {
            std::fprintf(stderr, "nomlix_scoreserver: %s needs %d values\n", argv[i], n);
            std::exit(2);
        }
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--profile") {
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
            std::fprintf(stderr, "nomlix_scoreserver: unknown option %s\n", option.c_str());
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
