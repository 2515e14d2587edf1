#pragma once
// One line of a sound recipe: a keyword, plain words and key=value settings,
// e.g. `tone f=440 to=220 len=0.2 vib=5,0.3`. '#' starts a comment. Number
// lookups note every problem in the line's error list instead of throwing.
#include <map>
#include <string>
#include <vector>

class RecipeLine {
public:
    // Splits a text into its non-empty lines; false with a message when a
    // setting is malformed.
    static bool readAll(const std::string& text, const std::string& fileName, std::vector<RecipeLine>& lines,
                        std::string& error);

    const std::string& keyword() const { return mKeyword; }
    const std::vector<std::string>& words() const { return mWords; }
    std::string word(size_t index, const std::string& fallback = "") const;
    // A plain word read as a number; the fallback (and a problem) when it is
    // missing or not a number.
    double wordNumber(size_t index, double fallback) const;
    bool has(const std::string& key) const { return mSettings.count(key) != 0; }
    std::string text(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback) const;
    // A comma-separated list of numbers; empty when the key is absent.
    std::vector<double> numbers(const std::string& key) const;
    // "file:line: " for messages.
    std::string where() const;

    // Problems met by the lookups so far (bad numbers), and the keys never
    // looked up, so a misspelt setting is reported rather than ignored.
    std::vector<std::string> problems() const;

private:
    std::string mFile;
    int mLine = 0;
    std::string mKeyword;
    std::vector<std::string> mWords;
    std::map<std::string, std::string> mSettings;
    mutable std::map<std::string, bool> mUsed;
    mutable std::vector<std::string> mProblems;
};
