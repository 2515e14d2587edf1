#pragma once
// Lengths as the size readout shows them: a number of at most three
// significant digits and the name of the largest of 18 units, from
// picometres to exaparsecs, that the length reaches. Unit names are texts of
// the string table: each unit's stem followed by "_abr" (the abbreviation)
// or "_full" (the full name). Lengths are in metres. A singleton made on
// first use; the table is built in and never changes.
#include "platform/str.h"

class UnitConverter {
public:
    static UnitConverter* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    UnitConverter(const UnitConverter&) = delete;
    UnitConverter& operator=(const UnitConverter&) = delete;

    // The text in the largest unit that 0.9995 of it is at most the length
    // (so 999.5 m reads "1 km"); "0" below 0.9995 picometres, for zero, a
    // negative length or not a number. Abbreviated: the short unit text
    // right after the number; else a blank and the full unit text.
    str metersToDisplay(double meters, bool abbreviated);
    // The length in the given unit ("%.3g" of meters / unitMeters, in the C
    // way whatever the user's locale), then the unit's text as above.
    str metersUnitDisplay(double meters, double unitMeters, str unitName, bool abbreviated);

private:
    UnitConverter() = default;
    ~UnitConverter() = default;

    static UnitConverter* pinstance;
};
