/*
 * Keeps problems in the order they were reported and prints them to stderr, one line each.
 */
#include "ToolLog.h"

#include <cstdio>

namespace picturetool {

void ToolLog::problem(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

void ToolLog::print() const {
    for (const std::string& p : problems) std::fprintf(stderr, "picturetool: %s\n", p.c_str());
}

}  // namespace picturetool
