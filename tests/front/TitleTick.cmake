# Runs the game once, headless on the virtual clock, until its title page has
# shown, and writes to OUT the update tick after which the page is first seen:
# the tick after the one of the game's debug line "first title frame" (the
# page starts a tick before it first shows). The front end's program runs
# read it rather than each finding it again.
#   cmake -DGAME=<nomlix> -DOUT=<file> -P TitleTick.cmake
get_filename_component(dir "${OUT}" DIRECTORY)
set(run "${dir}/title-tick-run")
file(REMOVE "${OUT}")
# A short run is enough for today's loading; a longer one for a data set
# whose loading has grown.
foreach(ticks 150 1500)
  file(REMOVE_RECURSE "${run}")
  execute_process(
    COMMAND "${GAME}" --headless --virtual-clock --silent --ticks ${ticks}
      --user-dir "${run}/user" --common-dir "${run}/common" --desktop-dir "${run}/desktop"
    RESULT_VARIABLE status
    ERROR_VARIABLE err
    OUTPUT_QUIET)
  file(REMOVE_RECURSE "${run}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}:\n${err}")
  endif()
  if(err MATCHES "first title frame after update tick ([0-9]+)")
    math(EXPR tick "${CMAKE_MATCH_1} + 1")
    file(WRITE "${OUT}" "${tick}\n")
    message(STATUS "the title page first shows after update tick ${tick}")
    return()
  endif()
endforeach()
message(FATAL_ERROR "the title page never showed in ${ticks} ticks:\n${err}")
