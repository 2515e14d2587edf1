#pragma once
// The MVC4 font built into the program (generated at build time by the font
// converter in tools/): the last fallback when no font file can be read.
#include <cstddef>
#include <cstdint>

extern const uint8_t kBuiltinMvecFont[];
extern const size_t kBuiltinMvecFontSize;
