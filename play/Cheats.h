#pragma once
// The developer switches. Nothing of them is saved: every run starts with all
// of them off.
class Cheats {
public:
    static Cheats* instance();
    static void deleteInstance();

    Cheats(const Cheats&) = delete;
    Cheats& operator=(const Cheats&) = delete;

    // Whether a finished level may be recorded in the progress; always true.
    bool allowLevelToCount() const { return true; }

private:
    Cheats() = default;
    ~Cheats() = default;

    static Cheats* sInstance;
};
