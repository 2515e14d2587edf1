// The score server's replies, read by every reader the online screens and
// the start sequence use; the upload built from a profile-scores reply with
// no profile active is written whatever the reply held.
#include "online/HighScoreProtocol.h"
#include "state/LevelProgress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using P = HighScoreProtocol;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    int number = 0;
    P::readProfileCheck(reply);
    P::readCreateProfile(reply, number);
    P::readChangeProfile(reply);
    P::readUploadDone(reply);
    P::readLevelRank(reply, number);
    P::Limits limits;
    P::readLimits(reply, limits);
    std::vector<P::TableRow> rows;
    P::readLevelScores(reply, rows);
    P::ProfileScores scores;
    if (P::readProfileScores(reply, scores) == P::XmlResult::Read) {
        const std::string body = P::uploadBody(P::buildUpload(scores, 1, *LevelProgress::instance()));
        // Nothing the server sent can end the upload early.
        if (body.rfind("</profile></updatescores>") != body.size() - 25) __builtin_trap();
    }
    return 0;
}
