#pragma once
// The 6 x 6 table that turns the reaction codes of two touching entities into
// one contact effect. So far the singleton alone; the world issues fill the table.
class CombineEffects {
public:
    static CombineEffects* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    CombineEffects(const CombineEffects&) = delete;
    CombineEffects& operator=(const CombineEffects&) = delete;

private:
    CombineEffects() = default;
    ~CombineEffects() = default;

    static CombineEffects* sInstance;
};
