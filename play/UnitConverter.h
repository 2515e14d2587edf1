#pragma once
// The length units of the size readout: the singleton, holding no units.
class UnitConverter {
public:
    static UnitConverter* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    UnitConverter(const UnitConverter&) = delete;
    UnitConverter& operator=(const UnitConverter&) = delete;

private:
    UnitConverter() = default;
    ~UnitConverter() = default;

    static UnitConverter* sInstance;
};
