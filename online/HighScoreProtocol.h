#pragma once
// What the game says to the score server and what it takes from it: the one
// place that builds every address and request body and reads every reply.
//
// Requests are POSTs to the base URL of the platform setting "scoreserver"
// + "/" + a page. They go only to https addresses or to this machine over
// http (never through a proxy): the online profile id is the only
// credential, and the replies rewrite best times. A request to any other
// address fails at once, as a transfer failure, with nothing sent.
//
// Bodies are short XML texts: "<request>" with one element per value, or the
// score upload. Every value is XML-escaped (&, <, >, " and '); letters,
// digits and blanks go out as they are. Replies are plain words, prefixed
// numbers or XML texts; a reply no rule accepts is an error.
#include "platform/str.h"
#include "zgui/core/HttpPost.h"

#include <memory>
#include <utility>
#include <vector>

class HighScoreLimits;
class LevelDefinitions;
class LevelProgress;

namespace ZGUI {
class XmlElement;
}

class HighScoreProtocol {
public:
    // The pages of the score server.
    static constexpr const char* kValidProfileName = "validprofilename.htm";
    static constexpr const char* kCreateProfileName = "createprofilename.htm";
    static constexpr const char* kChangeProfileName = "changeprofilename.htm";
    static constexpr const char* kGetLimits = "gethighscorelimits.htm";
    static constexpr const char* kGetProfileScores = "getprofilescores.htm";
    static constexpr const char* kSetProfileScores = "setprofilescores.htm";
    static constexpr const char* kGetLevelRank = "getlevelrank.htm";
    static constexpr const char* kGetLevelScores = "getlevelscores.htm";

    // The platform configuration key of the server's base URL.
    static constexpr const char* kServerSetting = "scoreserver";

    // The page's address: the base URL + "/" + page.
    static str pageUrl(const str& page);
    // Whether the setting names a server at all (the shipped settings name
    // none).
    static bool serverSet();
    // What the online screens say when a request failed: that no server is
    // set when none is; else "connectionerror", followed by " (Code:N)"
    // when a code is given.
    static str connectionErrorText(int code = -1);
    // Posts body to the page, under the address rule. The time-outs are
    // those set below unless given.
    static std::unique_ptr<ZGUI::HttpPost> post(const str& page, const str& body);
    static std::unique_ptr<ZGUI::HttpPost> post(const str& page, const str& body, long transferTimeoutMs);
    // The time-outs of the online screens' requests, in milliseconds (the
    // transfer's by default; tests shorten them). Reset restores them.
    static void setTimeouts(long connectMs, long transferMs);
    static void resetTimeouts();

    // --- Bodies ---------------------------------------------------------

    // s with &, <, >, " and ' as entity references.
    static str escape(const str& s);
    // "<request>", then "<name>value</name>" for each pair in order, then
    // "</request>".
    using Elements = std::vector<std::pair<str, str>>;
    static str requestBody(const Elements& elements);

    static str validProfileBody(const str& name, int id);  // the start window's check
    static str validProfileBody(const str& name);          // a script's check
    static str createProfileBody(const str& name);
    static str changeProfileBody(const str& id, const str& newName);
    static str limitsBody(const str& name, int id);
    static str profileScoresBody(const str& id);
    static str levelRankBody(const str& id, const str& levelName, const str& levelType);
    static str levelScoresBody(int startRank, int endRank, const str& levelName, const str& levelType);

    // One row of the score upload.
    struct UploadRow {
        str levelName;  // as the server sent it
        str levelType;  // as the server sent it
        bool hasGameVersion = true;
        int gameVersion = 0;
        int score = 0;  // milliseconds
    };
    // The upload: "<updatescores><profile profileid="id">", the update part
    // when given (even without rows), the insert part when given,
    // "</profile></updatescores>". Rows without their section are written
    // straight into the profile element.
    struct Upload {
        str profileId;
        bool hasUpdate = false;
        std::vector<UploadRow> update{};
        bool hasInsert = false;
        std::vector<UploadRow> insert{};
        std::vector<UploadRow> bare{};
    };
    static str uploadBody(const Upload& upload);
    // The fixed upload of the "submitScores" script function.
    static str testUploadBody(const str& id);

    // --- Replies --------------------------------------------------------

    // "valid" and "invalid", compared whole.
    enum class ProfileCheck { Valid, Invalid, Unknown };
    static ProfileCheck readProfileCheck(const str& reply);

    // "profileid:" + digits: the new id; "alreadyexists"; else unknown.
    enum class CreateResult { Created, AlreadyExists, Unknown };
    static CreateResult readCreateProfile(const str& reply, int& id);

    // "success"; "alreadyexists"; else unknown.
    enum class ChangeResult { Changed, AlreadyExists, Unknown };
    static ChangeResult readChangeProfile(const str& reply);

    // "success", compared whole.
    static bool readUploadDone(const str& reply);

    // "rank:" + digits: the rank; "norank": none; "rank:" with anything but
    // digits after it: BadNumber; neither: Unknown.
    enum class RankResult { Ranked, NoRank, BadNumber, Unknown };
    static RankResult readLevelRank(const str& reply, int& rank);

    // How an XML reply was read.
    enum class XmlResult { Read, NoMarker, NoRoot };

    // The limits reply: its "highscorelimit" and "settogoldtime" children.
    // A limit whose numbers are not whole numbers that fit an int is left
    // out (a missing or empty one reads as 0).
    struct Limit {
        str levelName, levelType;
        int beforeVersion = 0;
        int limitTimeMs = 0;
    };
    struct GoldEntry {
        str levelName, levelType;
    };
    struct Limits {
        std::vector<Limit> limits;
        std::vector<GoldEntry> setToGold;
    };
    static XmlResult readLimits(const str& reply, Limits& out);

    // The profile-scores reply: the children of the first "hashighscores"
    // and of the first "nohighscores" child of its root.
    struct ServerScore {
        str levelName, levelType;
        bool hasScore = false;  // a whole number in "score"
        int score = 0;
    };
    struct ProfileScores {
        bool hasHighScores = false;
        std::vector<ServerScore> has;
        bool hasNoHighScores = false;
        std::vector<ServerScore> none;
    };
    static XmlResult readProfileScores(const str& reply, ProfileScores& out);

    // The level-scores reply: one row per child of the root, in order.
    struct TableRow {
        str name;
        bool hasScore = false;
        int score = 0;
    };
    static XmlResult readLevelScores(const str& reply, std::vector<TableRow>& out);

    // --- What the replies do ---------------------------------------------

    // Players and deadly flag of a type text as the upload reads it: two
    // players when it holds "two", deadly when it holds "deadly".
    static void uploadTypeToInGame(const str& type, int& numPlayers, bool& deadly);
    // The upload for a profile's timed results (its progress handed in): an
    // update row for each level the server holds a worse time of, an insert
    // row for each completed level it holds none of. A result without a time (the "no
    // time" marker or more) is never sent.
    static Upload buildUpload(const ProfileScores& scores, int profileId, const LevelProgress& progress);
    // Replaces the limits with the reply's, marks them fetched, applies them
    // to the progress, then sets the progress's named results to their
    // level's gold time in the catalogue (in memory; nothing is saved). The
    // caller hands in what it changes: the game's own for the online start.
    static void applyLimits(const Limits& reply, HighScoreLimits& limits, const LevelProgress& progress,
                            const LevelDefinitions& catalogue);

    // A whole decimal number (an optional "-", then digits) that fits an
    // int; false for anything else, the empty text included.
    static bool readWholeNumber(const str& text, int& value);
};
