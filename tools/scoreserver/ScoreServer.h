#pragma once
// A score server on 127.0.0.1 (a free port, or one given), speaking the
// game's eight pages, its tables kept in memory. It runs on a thread of its
// own, inside a test program or as the program nomlix_scoreserver.
//
// Stateful by default: it keeps profiles (name, id), one table per level and
// level type (profile id -> best time in ms), the levels it lists, the time
// limits and the set-to-gold entries, and answers as a real server would.
// A page may instead get a canned reply (body and HTTP status), optionally
// held until the test releases it, or a fault: a hang (no answer until the
// client gives up), a refusal (the connection closed unanswered), a reply
// over 1 MiB, or the page's own reply spoilt (its marker in text that is not
// XML, a trailing line break, a leading blank, the good body under status
// 500). Every request is recorded with its raw body.
#include "tools/scoreserver/TinyHttpServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class ScoreServer {
public:
    enum class Fault { None, Hang, Refuse, Oversize, MarkerInText, TrailingLineBreak, LeadingBlank, Status500 };

    // A request as the server read it, with the page it asked for.
    struct Received : TinyHttpServer::Request {
        std::string page;  // "validprofilename.htm"
    };

    explicit ScoreServer(int port = 0);
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    bool listening() const { return server.listening(); }
    // "http://127.0.0.1:PORT", the base the game's setting names.
    std::string baseUrl() const;
    int port() const { return server.port(); }

    // --- Stateful mode ---
    void addProfile(const std::string& name, int id);
    // The profile's id; -1 when no profile has that name.
    int profileId(const std::string& name);
    std::string profileName(int id);
    // A level the server lists (its table may be empty).
    void addLevel(const std::string& level, const std::string& type);
    void setScore(const std::string& level, const std::string& type, int id, int ms);
    std::optional<int> score(const std::string& level, const std::string& type, int id);
    void addLimit(const std::string& level, const std::string& type, int beforeVersion, int limitMs);
    void addSetToGold(const std::string& level, const std::string& type);

    // --- Canned replies and faults, per page ---
    void setReply(const std::string& page, const std::string& body, int status = 200, bool held = false);
    void setFault(const std::string& page, Fault fault);
    // Back to the stateful answer.
    void clear(const std::string& page);
    // Lets the oldest held reply go (also one held later).
    void release() { server.release(); }

    // --- What arrived ---
    size_t requestCount();
    std::vector<Received> received();
    // Called on the server's thread for each request as it arrives.
    void setObserver(std::function<void(const Received&)> observer);
    // Waits until a client closed a connection that the server held open.
    bool waitForClientClosed() { return server.waitForClientClosed(); }
    int connections() { return server.connections(); }

    // The text of a page's stateful answer to a body.
    std::string answer(const std::string& page, const std::string& body);

private:
    struct Canned {
        std::string body;
        int status = 200;
        bool held = false;
        Fault fault = Fault::None;
    };
    using Level = std::pair<std::string, std::string>;  // name, type

    void handle(TinyHttpServer::Connection& connection);

    std::mutex mutex;
    std::map<std::string, int> profiles;  // name -> id
    int nextId = 1;
    std::vector<Level> levels;
    std::map<Level, std::map<int, int>> tables;
    std::vector<std::tuple<std::string, std::string, int, int>> limits;
    std::vector<Level> setToGold;
    std::map<std::string, Canned> canned;
    std::vector<Received> requests;
    std::function<void(const Received&)> observer;
    int holds = 0;
    int holdsClosed = 0;
    // Last: its thread must stop before the members above go.
    TinyHttpServer server;
};
