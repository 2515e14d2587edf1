// A text with markup laid out in a box, measured, drawn into a texture and
// picked at a few points, in the built-in font. The first byte picks the
// layout flags and the box.
#include "FuzzPlatform.h"

#include "platform/TTexture.h"
#include "platform/TTypes.h"
#include "text/TTextGraphic.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<TTexture> target = TTexture::Create(160, 96, true);
    if (size == 0) return 0;
    const uint8_t knobs = data[0];
    const unsigned width = knobs & 0x80 ? 150 : 40;
    TTextGraphic* text = TTextGraphic::Create(asText(data + 1, size - 1), width, 90, knobs & 15, nullptr,
                                              12 + (knobs >> 5 & 3) * 6, TColor(1, 1, 1, 1));
    if (!text) return 0;
    TRect bounds;
    text->GetTextBounds(&bounds, 1.0f);
    text->GetMaxScroll(1.0f, 0);
    text->Draw(TRect(2, 2, int(width), 90), 1.0f, knobs >> 4 & 3, 1.0f, target);
    text->SetRotation(float(knobs), 10, 10);
    text->Draw(TRect(0, 0, int(width), 90), 0.5f, 0, 0.5f, target);
    for (const TPoint point : {TPoint(1, 1), TPoint(20, 12), TPoint(int(width) - 1, 40), TPoint(-5, 200)}) {
        text->Pick(point, 0);
        text->Rollover(&point, 1);
    }
    TTextGraphic::Destroy(text);
    target->Clear();
    return 0;
}
