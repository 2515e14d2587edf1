/*
 * Translates a platform event into the framework's own in a single constructor. The type comes
 * from a table built at compile time, or from the wheel value when the table has none, and the key
 * index comes from the input object.
 */
#include "zgui/core/ZEvent.h"

#include "platform/TEvent.h"
#include "zgui/core/Input.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ZGUI {

namespace {

// Framework type by platform event code.
constexpr std::array<int, 23> kTypeByCode = [] {
    std::array<int, 23> table{};
    // Codes not listed below must give -1, not the 0 that the braces leave, since the wheel test
    // in the constructor looks for -1.
    table.fill(-1);
    table[2] = 0;
    table[TEvent::kMouseMove] = eventMouseMove;
    table[TEvent::kMouseUp] = eventLeftMouseUp;
    table[TEvent::kMouseDown] = eventLeftMouseDown;
    table[TEvent::kChar] = eventChar;
    table[TEvent::kKeyDown] = eventKeyDown;
    table[TEvent::kKeyUp] = eventKeyUp;
    return table;
}();

int wheelType(int value) {
    switch (value) {
    case TEvent::kWheelUp: return eventScrollUp;
    case TEvent::kWheelDown: return eventScrollDown;
    case TEvent::kWheelLeft: return eventScrollLeft;
    case TEvent::kWheelRight: return eventScrollRight;
    default: return -1;
    }
}

}  // namespace

ZEvent::ZEvent(const TEvent& event) {
    // A code outside 0..22 is not looked up and leaves type at its initial -1.
    if (event.mType >= 0 && event.mType < int(kTypeByCode.size())) type = kTypeByCode[std::size_t(event.mType)];
    if (type == -1 && event.mType == TEvent::kOtherButton) type = wheelType(event.mValue);
    x = event.mX;
    y = event.mY;
    code = event.mValue;
    shift = (event.mModifiers & TEvent::kShiftBit) != 0;
    control = (event.mModifiers & TEvent::kControlBit) != 0;
    option = (event.mModifiers & TEvent::kOptionBit) != 0;
    // With control held the platform gives the codes 1..26 for the letters;
    // 64 more is the letter's own code. Added without overflow.
    const int lookup = control ? static_cast<int>(static_cast<uint32_t>(code) + 64u) : code;
    // code itself keeps the platform's value: control with 3 looks up 67, the letter C, while code
    // stays 3.
    keyIndex = Input::instance()->keyFromSDK(lookup);
}

}  // namespace ZGUI
