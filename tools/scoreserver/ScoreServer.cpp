/*
 * Answers score pages over HTTP from tables in memory, and lets the owner replace or spoil a
 * page's reply. Requests arrive in handle(), which records them, tells the observer, then picks a
 * canned reply, a fault or the text from answer() and sends it with a status. answer() needs only
 * a page name and a body, so it also works without a connection. The server's thread and its
 * callers share the tables under one mutex. That mutex is not recursive, so code holding it must
 * not call another method that locks it.
 */
#include "tools/scoreserver/ScoreServer.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace {

// Works character by character, so the & of an entity it has just written is not escaped again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string statusText(int status) {
    switch (status) {
        case 200: return "200 OK";
        case 404: return "404 Not Found";
        case 500: return "500 Internal Server Error";
        default: return std::to_string(status) + " Status";
    }
}

// Content-Length counts the body's bytes, so it must be taken after any change to the body.
std::string httpReply(const std::string& body, int status) {
    return "HTTP/1.1 " + statusText(status) + "\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The page of a request line "POST /page HTTP/1.1".
std::string pageOf(const std::string& requestLine) {
    const size_t slash = requestLine.find('/');
    if (slash == std::string::npos) return "";
    // For "POST /page HTTP/1.1" the slash is at 5 and the next space at 10, so 10 - 5 - 1 = 4
    // characters are taken: "page". Without a space the rest of the line is the page.
    const size_t end = requestLine.find(' ', slash);
    return requestLine.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
}

// The texts of a "<request>" body's elements.
std::map<std::string, std::string> requestValues(const std::string& body) {
    std::map<std::string, std::string> values;
    pugi::xml_document doc;
    // A body that does not parse gives an empty map, the same as a request without elements. When
    // an element is repeated, the last one counts.
    if (!doc.load_buffer(body.data(), body.size())) return values;
    for (pugi::xml_node child : doc.child("request").children()) values[child.name()] = child.text().get();
    return values;
}

bool toInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    // The whole text must be the number: for "12x" stoi uses 2 of 3 characters, so the result is
    // false.
    return used == text.size();
}

}  // namespace

// The handler uses the other members, and server is declared last, so they are all built before it
// can be called.
ScoreServer::ScoreServer(int port) : server([this](TinyHttpServer::Connection& c) { handle(c); }, port) {}

std::string ScoreServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

void ScoreServer::addProfile(const std::string& name, int id) {
    std::lock_guard<std::mutex> lock(mutex);
    profiles[name] = id;
    // Keeps created ids clear of added ones: after adding id 7, the next created profile gets 8.
    nextId = std::max(nextId, id + 1);
}

int ScoreServer::profileId(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = profiles.find(name);
    return it == profiles.end() ? -1 : it->second;
}

// The map is keyed by name, so this searches by id; an unknown id gives an empty name.
std::string ScoreServer::profileName(int id) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [name, pid] : profiles)
        if (pid == id) return name;
    return "";
}

void ScoreServer::addLevel(const std::string& level, const std::string& type) {
    std::lock_guard<std::mutex> lock(mutex);
    // A level added twice is listed once.
    if (std::find(levels.begin(), levels.end(), Level{level, type}) == levels.end()) levels.push_back({level, type});
}

void ScoreServer::setScore(const std::string& level, const std::string& type, int id, int ms) {
    std::lock_guard<std::mutex> lock(mutex);
    // Creates the level's table when needed, and the new time replaces the old one even if it is
    // slower.
    tables[{level, type}][id] = ms;
}

std::optional<int> ScoreServer::score(const std::string& level, const std::string& type, int id) {
    std::lock_guard<std::mutex> lock(mutex);
    // Uses find rather than [], which would create an empty table and so make the level appear in
    // getprofilescores.htm.
    const auto table = tables.find({level, type});
    if (table == tables.end()) return std::nullopt;
    const auto it = table->second.find(id);
    if (it == table->second.end()) return std::nullopt;
    return it->second;
}

void ScoreServer::addLimit(const std::string& level, const std::string& type, int beforeVersion, int limitMs) {
    std::lock_guard<std::mutex> lock(mutex);
    limits.emplace_back(level, type, beforeVersion, limitMs);
}

void ScoreServer::addSetToGold(const std::string& level, const std::string& type) {
    std::lock_guard<std::mutex> lock(mutex);
    setToGold.push_back({level, type});
}

void ScoreServer::setReply(const std::string& page, const std::string& body, int status, bool held) {
    std::lock_guard<std::mutex> lock(mutex);
    // A page has one entry, so this replaces an earlier fault, just as setFault() replaces an
    // earlier reply. The key is the page without its leading slash, as pageOf() returns it.
    canned[page] = {body, status, held, Fault::None};
}

void ScoreServer::setFault(const std::string& page, Fault fault) {
    std::lock_guard<std::mutex> lock(mutex);
    canned[page] = {"", 200, false, fault};
}

void ScoreServer::clear(const std::string& page) {
    std::lock_guard<std::mutex> lock(mutex);
    canned.erase(page);
}

size_t ScoreServer::requestCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return requests.size();
}

std::vector<ScoreServer::Received> ScoreServer::received() {
    std::lock_guard<std::mutex> lock(mutex);
    // Returns a copy, so the caller can read it while further requests arrive.
    return requests;
}

void ScoreServer::setObserver(std::function<void(const Received&)> f) {
    std::lock_guard<std::mutex> lock(mutex);
    observer = std::move(f);
}

std::string ScoreServer::answer(const std::string& page, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::map<std::string, std::string> values = requestValues(body);
    // A missing element reads as empty text, which toInt() refuses.
    auto value = [&](const char* name) {
        const auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
    if (page == "validprofilename.htm") {
        const auto it = profiles.find(value("profilename"));
        if (it == profiles.end()) return "invalid";
        int id = 0;
        // The id is checked only when the request has one; otherwise a known name is enough.
        if (values.count("profileid") && (!toInt(value("profileid"), id) || id != it->second)) return "invalid";
        return "valid";
    }
    if (page == "createprofilename.htm") {
        const std::string name = value("profilename");
        if (profiles.count(name)) return "alreadyexists";
        profiles[name] = nextId;
        return "profileid:" + std::to_string(nextId++);
    }
    if (page == "changeprofilename.htm") {
        int id = 0;
        const std::string name = value("newprofilename");
        if (!toInt(value("profileid"), id)) return "failure";
        // The owner is found by id because the old name is not in the request. The new name is
        // checked before the old entry is erased, so a refused change leaves the profile as it
        // was.
        auto owner = std::find_if(profiles.begin(), profiles.end(), [&](const auto& p) { return p.second == id; });
        if (owner == profiles.end()) return "failure";
        if (profiles.count(name)) return "alreadyexists";
        profiles.erase(owner);
        profiles[name] = id;
        return "success";
    }
    if (page == "gethighscorelimits.htm") {
        std::string reply = "<highscorelimits>";
        for (const auto& [level, type, before, ms] : limits)
            reply += "<highscorelimit levelname=\"" + escape(level) + "\" leveltype=\"" + escape(type) +
                     "\" beforeversion=\"" + std::to_string(before) + "\" limitbesttime=\"" + std::to_string(ms) +
                     "\"/>";
        for (const auto& [level, type] : setToGold)
            reply += "<settogoldtime levelname=\"" + escape(level) + "\" leveltype=\"" + escape(type) + "\"/>";
        return reply + "</highscorelimits>";
    }
    if (page == "getprofilescores.htm") {
        int id = 0;
        toInt(value("profileid"), id);
        // Listed levels come first, then those that only have a table, so a score set without
        // addLevel() is still reported.
        std::vector<Level> all = levels;
        for (const auto& [level, table] : tables)
            if (std::find(all.begin(), all.end(), level) == all.end()) all.push_back(level);
        std::string has, none;
        for (const Level& level : all) {
            const auto table = tables.find(level);
            const std::string names =
                "levelname=\"" + escape(level.first) + "\" leveltype=\"" + escape(level.second) + "\"";
            if (table != tables.end() && table->second.count(id))
                has += "<levelscore " + names + " score=\"" + std::to_string(table->second.at(id)) + "\"/>";
            else
                none += "<levelscore " + names + "/>";
        }
        return "<highscores><hashighscores>" + has + "</hashighscores><nohighscores>" + none +
               "</nohighscores></highscores>";
    }
    if (page == "setprofilescores.htm") {
        // This page has its own root, "updatescores", and keeps its data in attributes, so the
        // values read above do not serve here.
        pugi::xml_document doc;
        if (!doc.load_buffer(body.data(), body.size())) return "failure";
        const pugi::xml_node profile = doc.child("updatescores").child("profile");
        int id = 0;
        if (!profile || !toInt(profile.attribute("profileid").value(), id)) return "failure";
        for (pugi::xpath_node row : profile.select_nodes(".//levelscore")) {
            const pugi::xml_node r = row.node();
            int ms = 0;
            // A score that is not a whole number ends the request with "failure"; rows before it
            // are already stored.
            if (!toInt(r.attribute("score").value(), ms)) return "failure";
            tables[{r.attribute("levelname").value(), r.attribute("leveltype").value()}][id] = ms;
        }
        return "success";
    }
    // A table in rank order: the best time first, equal times by id.
    auto ranked = [&](const Level& level) {
        std::vector<std::pair<int, int>> rows;  // ms, id
        if (const auto t = tables.find(level); t != tables.end())
            for (const auto& [id, ms] : t->second) rows.push_back({ms, id});
        // Pairs sort by time, then id: ids 5 and 3 at 9000 ms and id 2 at 8000 ms rank as 2, 3, 5.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    if (page == "getlevelrank.htm") {
        int id = 0;
        toInt(value("profileid"), id);
        const auto rows = ranked({value("levelname"), value("leveltype")});
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].second == id) return "rank:" + std::to_string(i + 1);
        return "norank";
    }
    if (page == "getlevelscores.htm") {
        // With these defaults a request without an endrank gets an empty list.
        int start = 1, end = 0;
        toInt(value("startrank"), start);
        toInt(value("endrank"), end);
        const auto rows = ranked({value("levelname"), value("leveltype")});
        std::string reply = "<highscores>";
        // Ranks count from 1 and are cut to the table: ranks 2 to 10 of three rows give rows[1]
        // and rows[2].
        for (int rank = std::max(start, 1); rank <= end && rank <= int(rows.size()); ++rank) {
            const auto& [ms, id] = rows[size_t(rank - 1)];
            std::string name;
            for (const auto& [n, pid] : profiles)
                if (pid == id) name = n;
            reply += "<score name=\"" + escape(name) + "\" score=\"" + std::to_string(ms) + "\"/>";
        }
        return reply + "</highscores>";
    }
    return "";
}

void ScoreServer::handle(TinyHttpServer::Connection& connection) {
    const TinyHttpServer::Request& request = connection.request();
    Received got{request, pageOf(request.requestLine)};
    Canned reply;
    bool isCanned = false;
    std::function<void(const Received&)> tell;
    {
        // The observer is copied here and called after the lock is released, so it may call the
        // server's own methods without a deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(got);
        tell = observer;
        if (const auto it = canned.find(got.page); it != canned.end()) {
            reply = it->second;
            isCanned = true;
        }
    }
    if (tell) tell(got);

    // Must name the same pages as answer(): one missing here would be sent as "no such page" with
    // status 404, unless it has a canned reply.
    static const std::vector<std::string> kPages = {
        "validprofilename.htm", "createprofilename.htm", "changeprofilename.htm", "gethighscorelimits.htm",
        "getprofilescores.htm", "setprofilescores.htm",  "getlevelrank.htm",      "getlevelscores.htm"};
    const bool known = std::find(kPages.begin(), kPages.end(), got.page) != kPages.end();
    switch (reply.fault) {
        case Fault::Hang: connection.waitForClientClose(); return;
        case Fault::Refuse: return;
        // 1048576 + 1 bytes, just one over 1 MiB.
        case Fault::Oversize: connection.send(httpReply(std::string((size_t(1) << 20) + 1, 'x'), 200)); return;
        default: break;
    }
    // The faults still possible here spoil the page's stateful answer, so the tables are read or
    // changed as usual and only the reply differs.
    std::string body = isCanned && reply.fault == Fault::None ? reply.body : answer(got.page, got.body);
    int status = isCanned && reply.fault == Fault::None ? reply.status : (known ? 200 : 404);
    if (!known && !isCanned) body = "no such page";
    switch (reply.fault) {
        case Fault::MarkerInText: body = "Server error near <highscores> and <highscorelimits>: & <"; break;
        case Fault::TrailingLineBreak: body += "\n"; break;
        case Fault::LeadingBlank: body = " " + body; break;
        case Fault::Status500: status = 500; break;
        default: break;
    }
    if (reply.held) {
        int target;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Counts the holds so far less those whose client closed first: the third hold after
            // one such close waits for release 2.
            target = ++holds - holdsClosed;
        }
        // Waits without the mutex, so other threads can still use the server. False means the
        // client has gone, so nothing is sent and the hold is taken out of later counts.
        if (!connection.waitForReleaseOrClose(target)) {
            std::lock_guard<std::mutex> lock(mutex);
            ++holdsClosed;
            return;
        }
    }
    connection.send(httpReply(body, status));
}
