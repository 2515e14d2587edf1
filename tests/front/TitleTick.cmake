# Runs the game once, headless on the virtual clock, until its title page has
# shown, and writes to OUT the update tick after which the page is first seen:
# the tick after the one of the game's debug line "first title frame" (the
# page starts a tick before it first shows). The front end's program runs
# read it rather than each finding it again.
#   cmake -DGAME=<nomlix> -DOUT=<file> -P TitleTick.cmake
get_filename_component(dir "${OUT}" DIRECTORY)
set(run "${dir}/title-tick-run")
file(REMOVE_RECURSE "${run}")
file(REMOVE "${OUT}")
execute_process(
  COMMAND "${GAME}" --headless --virtual-clock --silent --ticks 600
    --user-dir "${run}/user" --common-dir "${run}/common" --desktop-dir "${run}/desktop"
  RESULT_VARIABLE status
  ERROR_VARIABLE err
  OUTPUT_QUIET)
file(REMOVE_RECURSE "${run}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game exited with ${status}:\n${err}")
endif()
if(NOT err MATCHES "first title frame after update tick ([0-9]+)")
  message(FATAL_ERROR "the title page never showed in 600 ticks:\n${err}")
endif()
math(EXPR tick "${CMAKE_MATCH_1} + 1")
file(WRITE "${OUT}" "${tick}\n")
message(STATUS "the title page first shows after update tick ${tick}")
