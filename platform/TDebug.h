#pragma once
// The kit's debug output: printf-style lines on standard error, written while
// the configuration key "verbosedebug" is set to a non-zero value (and always
// for lines marked as errors).
#include <cstdarg>

void WriteDbg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteDbgV(const char* format, va_list args);
// Errors the user should see even with debug output off (a missing display...).
void WriteErr(const char* format, ...) __attribute__((format(printf, 1, 2)));
