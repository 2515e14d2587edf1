/*
 * Writes lines to standard error; WriteDbg passes its arguments on to WriteDbgV, which checks the
 * configuration at each call, while WriteErr skips that check.
 */
#include "platform/TDebug.h"

#include "platform/TPlatform.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool verbose() {
    const str v = TPlatform::GetInstance()->GetConfig(TPlatform::kVerboseDebug, "0");
    // Text that starts with no number gives 0, so "yes" keeps the output off.
    return std::atoi(v.c_str()) != 0;
}
}  // namespace

void WriteDbgV(const char* format, va_list args) {
    if (!verbose()) return;
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

void WriteDbg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteDbgV(format, args);
    va_end(args);
}

void WriteErr(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("nomlix: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}
