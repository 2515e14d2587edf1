#pragma once
// The kit's byte string of UTF-8 text. std::string keeps the behaviour the game
// relies on: find() gives npos (-1 as an int) when absent, substr(pos, -1) takes
// the rest.
#include <string>

using str = std::string;
