/*
 * Splits recipe text into lines of keyword, words and settings, then answers typed lookups on
 * them. The lookups are const yet record which keys were asked for and which values were bad.
 * `problems` compares that record with the settings present, so it belongs after the last lookup
 * on a line.
 */
#include "RecipeLine.h"

#include <charconv>
#include <sstream>

namespace {

bool parseNumber(const std::string& s, double& out) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    const auto result = std::from_chars(begin, end, out);
    // The whole text must be consumed, so `0.2s` is refused rather than read as 0.2.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Stops at the first malformed setting; lines read before it stay in `lines`.
bool RecipeLine::readAll(const std::string& text, const std::string& fileName, std::vector<RecipeLine>& lines,
                         std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so that messages give the real line number.
        ++number;
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        RecipeLine line;
        line.mFile = fileName;
        line.mLine = number;
        std::string word;
        while (words >> word) {
            if (line.mKeyword.empty()) {
                line.mKeyword = word;
                continue;
            }
            // Splits at the first `=`, so `a=b=c` has the key `a` and the value `b=c`.
            const size_t eq = word.find('=');
            if (eq == std::string::npos) {
                line.mWords.push_back(word);
            } else if (eq == 0 || eq + 1 == word.size()) {
                error = line.where() + "malformed setting '" + word + "'";
                return false;
            } else {
                // A key repeated on one line keeps its last value.
                line.mSettings[word.substr(0, eq)] = word.substr(eq + 1);
            }
        }
        if (!line.mKeyword.empty()) lines.push_back(std::move(line));
    }
    return true;
}

std::string RecipeLine::word(size_t index, const std::string& fallback) const {
    return index < mWords.size() ? mWords[index] : fallback;
}

double RecipeLine::wordNumber(size_t index, double fallback) const {
    double value = 0;
    if (index < mWords.size() && parseNumber(mWords[index], value)) return value;
    mProblems.push_back(where() + mKeyword + " needs a number");
    return fallback;
}

std::string RecipeLine::text(const std::string& key, const std::string& fallback) const {
    const auto found = mSettings.find(key);
    if (found == mSettings.end()) return fallback;
    mUsed[key] = true;
    return found->second;
}

double RecipeLine::number(const std::string& key, double fallback) const {
    const auto found = mSettings.find(key);
    if (found == mSettings.end()) return fallback;
    // Marked before parsing, so a bad value is reported once as a bad number and not again as an
    // unknown setting.
    mUsed[key] = true;
    double value = 0;
    if (!parseNumber(found->second, value)) {
        mProblems.push_back(where() + key + "=" + found->second + " is not a number");
        return fallback;
    }
    return value;
}

std::vector<double> RecipeLine::numbers(const std::string& key) const {
    std::vector<double> out;
    const auto found = mSettings.find(key);
    if (found == mSettings.end()) return out;
    mUsed[key] = true;
    std::string item;
    std::istringstream list(found->second);
    while (std::getline(list, item, ',')) {
        double value = 0;
        if (!parseNumber(item, value)) {
            mProblems.push_back(where() + key + "=" + found->second + " is not a list of numbers");
            // One bad item discards the whole list, so `5,x` comes back empty, as an absent key
            // does.
            return {};
        }
        out.push_back(value);
    }
    return out;
}

std::string RecipeLine::where() const { return mFile + ":" + std::to_string(mLine) + ": "; }

std::vector<std::string> RecipeLine::problems() const {
    // Copies the list without clearing it, so a second call repeats the same messages.
    std::vector<std::string> out = mProblems;
    for (const auto& [key, value] : mSettings)
        if (!mUsed.count(key)) out.push_back(where() + "unknown setting '" + key + "' for " + mKeyword);
    return out;
}
