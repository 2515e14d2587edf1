/*
 * Turns game state into request texts and reply texts back into plain structs, without waiting for
 * a transfer itself. The request builders end in requestBody or uploadBody, which escape text
 * values as they write; post joins a body with the page address and the shared time-outs. The XML
 * readers go through parse and fill their output only when it reports Read, so a refused reply
 * leaves the caller's data alone. buildUpload and applyLimits then work on what the readers
 * delivered: the first only compares, the second changes best times in place.
 */
#include "online/HighScoreProtocol.h"

#include "platform/TDebug.h"
#include "platform/TPlatform.h"
#include "state/HighScoreLimits.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "platform/TStrings.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <climits>

namespace {

// Read at each post, so setTimeouts takes effect with the next request.
long connectTimeoutMs = ZGUI::HttpPost::kConnectTimeoutMs;
long transferTimeoutMs = ZGUI::HttpPost::kTransferTimeoutMs;

bool contains(const str& text, const char* part) { return text.find(part) != str::npos; }

// The text after the first n characters holds digits only (none reads as
// 0) and fits an int.
bool readDigitsAfter(const str& reply, size_t n, int& value) {
    // With n = 10, "profileid:42" leaves "42" and gives 42, while a bare "profileid:" leaves
    // nothing and gives 0.
    const str rest = reply.size() > n ? reply.substr(n) : str();
    if (rest.empty()) {
        value = 0;
        return true;
    }
    // readWholeNumber takes a leading minus, which digits-only text must not have, so it is
    // refused here first.
    if (rest[0] == '-') return false;
    return HighScoreProtocol::readWholeNumber(rest, value);
}

str attribute(const ZGUI::XmlElement& element, const char* name) {
    str value;
    element.queryStringAttribute(name, value);
    return value;
}

// The XML of a reply that must carry marker: its root, or why there is none.
HighScoreProtocol::XmlResult parse(const str& reply, const char* marker, ZGUI::XmlDocument& doc,
                                   ZGUI::XmlElement& root) {
    // The plain text search comes first, so a reply without the marker never reaches the XML
    // parser. The marker includes its brackets, so the same tag written with attributes does not
    // match.
    if (!contains(reply, marker)) return HighScoreProtocol::XmlResult::NoMarker;
    doc.loadString(reply);
    root = doc.getRoot();
    return root.isValid() ? HighScoreProtocol::XmlResult::Read : HighScoreProtocol::XmlResult::NoRoot;
}

// A number of a limit: 0 when it is missing or empty, else a whole number
// that fits an int; false for anything else.
bool limitNumber(const ZGUI::XmlElement& child, const char* name, int& value) {
    const str text = attribute(child, name);
    // Set before the test, so an absent attribute succeeds with 0. With "12x" or "99999999999"
    // readWholeNumber fails and value stays 0.
    value = 0;
    return text.empty() || HighScoreProtocol::readWholeNumber(text, value);
}

HighScoreProtocol::ServerScore serverScore(const ZGUI::XmlElement& child) {
    HighScoreProtocol::ServerScore s;
    s.levelName = attribute(child, "levelname");
    s.levelType = attribute(child, "leveltype");
    // A failed read leaves score at its initial 0, so hasScore is what tells a real 0 from no
    // score.
    s.hasScore = HighScoreProtocol::readWholeNumber(attribute(child, "score"), s.score);
    return s;
}

void writeRow(str& out, const HighScoreProtocol::UploadRow& row) {
    out += "<levelscore levelname=\"" + HighScoreProtocol::escape(row.levelName) + "\" leveltype=\"" +
           HighScoreProtocol::escape(row.levelType) + "\"";
    if (row.hasGameVersion) out += " gameversion=\"" + ZGUI::intToString(row.gameVersion) + "\"";
    out += " score=\"" + ZGUI::intToString(row.score) + "\" />";
}

}  // namespace

str HighScoreProtocol::pageUrl(const str& page) {
    return TPlatform::GetInstance()->GetConfig(kServerSetting) + "/" + page;
}

bool HighScoreProtocol::serverSet() {
    // Trimming makes a setting of nothing but blanks count as no server.
    return !TStrings::trim(TPlatform::GetInstance()->GetConfig(kServerSetting)).empty();
}

str HighScoreProtocol::connectionErrorText(int code) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    if (!serverSet()) return strings->getString("noscoreserver");
    str text = strings->getString("connectionerror");
    // Codes from 0 up are shown and the default -1 leaves the text bare: code 23 appends "
    // (Code:23)".
    if (code >= 0) text += " (Code:" + ZGUI::intToString(code) + ")";
    return text;
}

std::unique_ptr<ZGUI::HttpPost> HighScoreProtocol::post(const str& page, const str& body) {
    return post(page, body, transferTimeoutMs);
}

std::unique_ptr<ZGUI::HttpPost> HighScoreProtocol::post(const str& page, const str& body, long transferMs) {
    // The connect time-out is the shared one even when the caller picks its own transfer time.
    return std::make_unique<ZGUI::HttpPost>(pageUrl(page), body, connectTimeoutMs, transferMs,
                                            ZGUI::HttpPost::Reach::SecureOrLocal);
}

void HighScoreProtocol::setTimeouts(long connectMs, long transferMs) {
    connectTimeoutMs = connectMs;
    transferTimeoutMs = transferMs;
}

void HighScoreProtocol::resetTimeouts() {
    setTimeouts(ZGUI::HttpPost::kConnectTimeoutMs, ZGUI::HttpPost::kTransferTimeoutMs);
}

str HighScoreProtocol::escape(const str& s) {
    str out;
    out.reserve(s.size());
    // One pass over the input, so the ampersands it writes are not escaped again: "a<b&c" becomes
    // "a&lt;b&amp;c".
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

str HighScoreProtocol::requestBody(const Elements& elements) {
    str body = "<request>";
    // Only values are escaped; element names go out as given, so they must be plain XML names.
    for (const auto& [name, value] : elements) body += "<" + name + ">" + escape(value) + "</" + name + ">";
    return body + "</request>";
}

str HighScoreProtocol::validProfileBody(const str& name, int id) {
    return requestBody({{"profilename", name}, {"profileid", ZGUI::intToString(id)}});
}

str HighScoreProtocol::validProfileBody(const str& name) { return requestBody({{"profilename", name}}); }

str HighScoreProtocol::createProfileBody(const str& name) { return requestBody({{"profilename", name}}); }

str HighScoreProtocol::changeProfileBody(const str& id, const str& newName) {
    return requestBody({{"profileid", id}, {"newprofilename", newName}});
}

str HighScoreProtocol::limitsBody(const str& name, int id) {
    return requestBody({{"profilename", name}, {"profileid", ZGUI::intToString(id)}});
}

str HighScoreProtocol::profileScoresBody(const str& id) { return requestBody({{"profileid", id}}); }

str HighScoreProtocol::levelRankBody(const str& id, const str& levelName, const str& levelType) {
    return requestBody({{"profileid", id}, {"levelname", levelName}, {"leveltype", levelType}});
}

str HighScoreProtocol::levelScoresBody(int startRank, int endRank, const str& levelName, const str& levelType) {
    return requestBody({{"startrank", ZGUI::intToString(startRank)},
                        {"endrank", ZGUI::intToString(endRank)},
                        {"levelname", levelName},
                        {"leveltype", levelType}});
}

str HighScoreProtocol::uploadBody(const Upload& upload) {
    str body = "<updatescores><profile profileid=\"" + escape(upload.profileId) + "\">";
    // Bare rows come before both sections. buildUpload fills none; the test upload has nothing
    // else.
    for (const UploadRow& row : upload.bare) writeRow(body, row);
    if (upload.hasUpdate) {
        body += "<update>";
        for (const UploadRow& row : upload.update) writeRow(body, row);
        body += "</update>";
    }
    if (upload.hasInsert) {
        body += "<insert>";
        for (const UploadRow& row : upload.insert) writeRow(body, row);
        body += "</insert>";
    }
    return body + "</profile></updatescores>";
}

str HighScoreProtocol::testUploadBody(const str& id) {
    Upload upload;
    upload.profileId = id;
    upload.bare = {{.levelName = "ant_explode1", .levelType = "one", .hasGameVersion = false, .score = 100},
                   {.levelName = "ant_explode1", .levelType = "two", .hasGameVersion = false, .score = 200}};
    return uploadBody(upload);
}

HighScoreProtocol::ProfileCheck HighScoreProtocol::readProfileCheck(const str& reply) {
    // The comparison is exact, so a trailing line break or a capital letter already makes the
    // answer Unknown.
    if (reply == "valid") return ProfileCheck::Valid;
    if (reply == "invalid") return ProfileCheck::Invalid;
    return ProfileCheck::Unknown;
}

HighScoreProtocol::CreateResult HighScoreProtocol::readCreateProfile(const str& reply, int& id) {
    static constexpr size_t kPrefix = 10;  // "profileid:"
    // id is set only with Created; the other results leave the caller's value as it was.
    if (contains(reply, "profileid:"))
        return readDigitsAfter(reply, kPrefix, id) ? CreateResult::Created : CreateResult::Unknown;
    if (reply == "alreadyexists") return CreateResult::AlreadyExists;
    return CreateResult::Unknown;
}

HighScoreProtocol::ChangeResult HighScoreProtocol::readChangeProfile(const str& reply) {
    if (reply == "success") return ChangeResult::Changed;
    if (reply == "alreadyexists") return ChangeResult::AlreadyExists;
    return ChangeResult::Unknown;
}

bool HighScoreProtocol::readUploadDone(const str& reply) { return reply == "success"; }

HighScoreProtocol::RankResult HighScoreProtocol::readLevelRank(const str& reply, int& rank) {
    static constexpr size_t kPrefix = 5;  // "rank:"
    // Unlike in the create reply, a prefix with a bad number gets its own result, so the caller
    // can tell it from a reply of no known form.
    if (contains(reply, "rank:"))
        return readDigitsAfter(reply, kPrefix, rank) ? RankResult::Ranked : RankResult::BadNumber;
    if (contains(reply, "norank")) return RankResult::NoRank;
    return RankResult::Unknown;
}

HighScoreProtocol::XmlResult HighScoreProtocol::readLimits(const str& reply, Limits& out) {
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement root;
    const XmlResult result = parse(reply, "<highscorelimits>", doc, root);
    if (result != XmlResult::Read) return result;
    out = {};
    int refused = 0;
    // iterateChildren keeps its place in root, so the same call both starts and advances the loop,
    // which ends at the first invalid element.
    for (ZGUI::XmlElement child = root.iterateChildren(); child.isValid(); child = root.iterateChildren()) {
        const str name = child.getName();
        if (name == "highscorelimit") {
            Limit limit;
            limit.levelName = attribute(child, "levelname");
            limit.levelType = attribute(child, "leveltype");
            // A number beyond an int is refused like a bad id: clamped, it
            // would replace a real best time.
            if (!limitNumber(child, "beforeversion", limit.beforeVersion) ||
                !limitNumber(child, "limitbesttime", limit.limitTimeMs)) {
                // Only this limit is dropped; the rest of the reply still counts. Both numbers
                // must read, so a beforeversion of "2.1" drops it even when the time is good.
                ++refused;
                continue;
            }
            out.limits.push_back(limit);
        } else if (name == "settogoldtime") {
            out.setToGold.push_back({attribute(child, "levelname"), attribute(child, "leveltype")});
        }
    }
    if (refused > 0)
        WriteDbg("time limits from the score server: %d left out, their numbers are not whole numbers that fit an int",
                 refused);
    return XmlResult::Read;
}

HighScoreProtocol::XmlResult HighScoreProtocol::readProfileScores(const str& reply, ProfileScores& out) {
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement root;
    const XmlResult result = parse(reply, "<highscores>", doc, root);
    if (result != XmlResult::Read) return result;
    out = {};
    // An empty section still sets its flag, and buildUpload copies that flag, so the matching
    // upload section appears even with no rows.
    if (ZGUI::XmlElement has = root.iterateChildren("hashighscores"); has.isValid()) {
        out.hasHighScores = true;
        for (ZGUI::XmlElement child = has.iterateChildren(); child.isValid(); child = has.iterateChildren())
            out.has.push_back(serverScore(child));
    }
    // The first search moved root's iteration on; without the reset, a "nohighscores" standing
    // before "hashighscores" could be missed.
    root.resetIterateChildren();
    if (ZGUI::XmlElement none = root.iterateChildren("nohighscores"); none.isValid()) {
        out.hasNoHighScores = true;
        for (ZGUI::XmlElement child = none.iterateChildren(); child.isValid(); child = none.iterateChildren())
            out.none.push_back(serverScore(child));
    }
    return XmlResult::Read;
}

HighScoreProtocol::XmlResult HighScoreProtocol::readLevelScores(const str& reply, std::vector<TableRow>& out) {
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement root;
    const XmlResult result = parse(reply, "<highscores>", doc, root);
    if (result != XmlResult::Read) return result;
    out.clear();
    // Every child becomes a row whatever its element name. One without a readable score stays in
    // with hasScore false, so later rows keep their position.
    for (ZGUI::XmlElement child = root.iterateChildren(); child.isValid(); child = root.iterateChildren()) {
        TableRow row;
        row.name = attribute(child, "name");
        row.hasScore = readWholeNumber(attribute(child, "score"), row.score);
        out.push_back(row);
    }
    return XmlResult::Read;
}

void HighScoreProtocol::uploadTypeToInGame(const str& type, int& numPlayers, bool& deadly) {
    // Both tests search inside the text: "twodeadly" gives two players and deadly, and a text with
    // neither word gives one player and not deadly.
    numPlayers = contains(type, "two") ? 2 : 1;
    deadly = contains(type, "deadly");
}

HighScoreProtocol::Upload HighScoreProtocol::buildUpload(const ProfileScores& scores, int profileId,
                                                         const LevelProgress& progress) {
    // Both sections follow the server's lists, so a level the server did not name is not uploaded,
    // however good its result.
    Upload upload;
    upload.profileId = ZGUI::intToString(profileId);
    // The profile's completed timed result of the server's level.
    // A result without a time (its time dropped, or raised to the "no time"
    // marker or beyond) has no score to send.
    auto completedItem = [&](const ServerScore& s) -> const LevelProgressItem* {
        int players = 1;
        bool deadly = false;
        uploadTypeToInGame(s.levelType, players, deadly);
        const LevelProgressItem* item = progress.getLevelProgressItem(1, s.levelName, players, deadly);
        return item && item->completed && item->bestTimeMs < LevelProgressItem::noTimeMs ? item : nullptr;
    };
    auto row = [](const ServerScore& s, const LevelProgressItem& item) {
        return UploadRow{.levelName = s.levelName, .levelType = s.levelType, .gameVersion = item.gameVersion,
                         .score = item.bestTimeMs};
    };
    upload.hasUpdate = scores.hasHighScores;
    for (const ServerScore& s : scores.has) {
        // Without a score of the server's there is nothing to beat.
        if (!s.hasScore) continue;
        // A lower time is better and a tie is not sent: against a server score of 60000, 59999
        // goes out and 60000 does not.
        if (const LevelProgressItem* item = completedItem(s); item && item->bestTimeMs < s.score)
            upload.update.push_back(row(s, *item));
    }
    upload.hasInsert = scores.hasNoHighScores;
    // No comparison is needed here, since the server holds no score for these levels; a completed
    // result with a time is enough.
    for (const ServerScore& s : scores.none)
        if (const LevelProgressItem* item = completedItem(s)) upload.insert.push_back(row(s, *item));
    return upload;
}

void HighScoreProtocol::applyLimits(const Limits& reply, HighScoreLimits& limits, const LevelProgress& progress,
                                    const LevelDefinitions& catalogue) {
    // The order is fixed: clear, fill, mark as fetched, then run. Running the limiter before the
    // last addLimit would judge results by an incomplete list.
    limits.resetLimits();
    for (const Limit& limit : reply.limits) {
        int players = 1;
        bool deadly = false;
        LevelProgress::HSTypeToInGame(limit.levelType, players, deadly);
        limits.addLimit(limit.levelName, players, deadly, limit.beforeVersion, limit.limitTimeMs);
    }
    limits.doneFetching();
    limits.runLimiter(progress);

    // Comes after the limiter, so a gold time set here is the last word on that result.
    for (const GoldEntry& entry : reply.setToGold) {
        int players = 1;
        bool deadly = false;
        LevelProgress::HSTypeToInGame(entry.levelType, players, deadly);
        LevelProgressItem* item = progress.getLevelProgressItem(1, entry.levelName, players, deadly);
        // A level the catalogue lacks has no gold time: the result stays.
        if (!item || !catalogue.getLevelDefinition(entry.levelName, players, deadly)) continue;
        int gold = 0, silver = 0, bronze = 0;
        catalogue.getMedalTimes(entry.levelName, players, deadly, gold, silver, bronze);
        // progress is const but hands out a changeable item, so this writes into the live
        // progress. The gold time replaces the stored one whether that was better or worse.
        item->bestTimeMs = gold;
    }
}

bool HighScoreProtocol::readWholeNumber(const str& text, int& value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Refuses both the empty text and a lone minus.
    if (i >= text.size()) return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // One more than INT_MAX passes because -2147483648 needs it. Stopping here also keeps n
        // small enough that the next multiplication by ten cannot overflow a long long, however
        // many digits follow.
        if (n > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) n = -n;
    // Catches 2147483648 without a minus, which the looser bound in the loop let through.
    if (n < INT_MIN || n > INT_MAX) return false;
    // Written only on success; limitNumber and serverScore rely on their starting 0 surviving a
    // failure.
    value = static_cast<int>(n);
    return true;
}
