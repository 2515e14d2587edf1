/*
 * Encodes one recorded item as a tag followed by its payload. Mouse moves and clock readings
 * depend on the one before, whose value is kept in the SaveReplay passed in. Items must therefore
 * be written in recorded order, starting from the zeros that SaveReplay::writeBinary() sets.
 */
#include "zgui/core/ReplayEvent.h"

#include "zgui/core/BinaryFile.h"
#include "zgui/core/SaveReplay.h"

namespace ZGUI {

namespace {

// Item tags of the replay file.
enum Tag : unsigned char { tagEvent = 0, tagMouseDelta = 1, tagUpdate = 2, tagTime = 3, tagTimeDelta = 4, tagSeed = 5 };

bool fitsSignedByte(int d) { return d >= -127 && d <= 126; }

}  // namespace

void ReplayEvent::writeBinary(BinaryFile& file, SaveReplay& recorder) const {
    switch (kind) {
        case kindEvent: {
            if (event.mType == TEvent::kMouseMove) {
                const int dx = event.mX - recorder.getLastMouseX();
                const int dy = event.mY - recorder.getLastMouseY();
                // The base moves on before the size test, so a move written in full also serves
                // the next difference. Going from (100, 50) to (103, 48) writes 3 and -2, while a
                // jump of 200 falls through to the full event.
                recorder.setLastMouse(event.mX, event.mY);
                if (fitsSignedByte(dx) && fitsSignedByte(dy)) {
                    file.writeUnsignedChar(tagMouseDelta);
                    file.writeChar(static_cast<char>(dx));
                    file.writeChar(static_cast<char>(dy));
                    return;
                }
            }
            file.writeUnsignedChar(tagEvent);
            file.writeInt(event.mValue);
            file.writeInt(event.mModifiers);
            file.writeInt(event.mType);
            file.writeInt(event.mX);
            file.writeInt(event.mY);
            return;
        }
        case kindUpdate:
            file.writeUnsignedChar(tagUpdate);
            return;
        case kindTimer: {
            // The difference is unsigned, so a reading slightly below the last one wraps to a huge
            // value and is written in full. A reading of 1000 after 984 is written as just 16.
            const uint32_t d = value - recorder.getLastTime();
            if (d <= 254) {
                file.writeUnsignedChar(tagTimeDelta);
                file.writeUnsignedChar(static_cast<unsigned char>(d));
            } else {
                file.writeUnsignedChar(tagTime);
                file.writeUnsignedLong(value);
            }
            recorder.setLastTime(value);
            return;
        }
        case kindSeed:
            file.writeUnsignedChar(tagSeed);
            file.writeUnsignedLong(value);
            return;
    }
}

}  // namespace ZGUI
