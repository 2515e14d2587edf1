# The libraries that keep a translation unit per file (cmake/Unity.cmake: the
# screens, the entity rows, the level and picture tools) read the standard
# library's headers in every one of them: most of a file's compile there.
# They read them from a header precompiled once per library instead (about
# 45 % of their compile in the sanitized build). Only the standard library's
# headers go in it: the game's own would make every file of the library
# depend on them, and measured slower. The unity batches of the other
# targets and of the test programs gain nothing from it (their compile is
# the sanitizers' code generation).
set(NOMLIX_STD_PCH
  <algorithm> <array> <cmath> <deque> <functional> <limits> <list> <map> <memory> <optional> <ostream>
  <string> <string_view> <unordered_map> <utility> <vector>)
foreach(target IN ITEMS nomlix_screens nomlix_defs nomlix_leveltool_lib nomlix_picturetool_lib)
  target_precompile_headers(${target} PRIVATE ${NOMLIX_STD_PCH})
  # ccache serves a compile that reads a precompiled header only when
  # clang leaves the header's time out of it (and with the sloppiness
  # scripts/setup gives it).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endforeach()
