#pragma once
// The list of levels with an online table: the singleton, holding no levels.
class HighScoreLevels {
public:
    static HighScoreLevels* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    HighScoreLevels(const HighScoreLevels&) = delete;
    HighScoreLevels& operator=(const HighScoreLevels&) = delete;

private:
    HighScoreLevels() = default;
    ~HighScoreLevels() = default;

    static HighScoreLevels* sInstance;
};
