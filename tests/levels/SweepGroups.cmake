# Run by ctest each time it reads the tests of build-levels/ (the directory's
# TEST_INCLUDE_FILES): the catalogue's play-throughs (Catalogue/LevelWonTest,
# Catalogue/GooReadsTest) as one ctest test per chapter and suite, each a
# process playing that chapter's games one after another, instead of a
# process per game: a game's start in a fresh process was a third of the
# sweep's time. Every game starts over as in a process of its own (each test
# makes the game afresh over a data root of its own), and each still leaves
# its record and fails by its own name in the output. The chapter is read
# from the parameter's printed value in the program's list ("lab2 (lab),
# ..."). The tests are named levels-CHAPTER-won and levels-CHAPTER-goo and
# carry the labels "levels" and "chapter"; the same games one a process
# carry the label "level-variant" (what `./scripts/test --levels ARGUMENTS`
# runs, so that `-R NAME` finds a game by its name).
#
# Given: SWEEP_PROGRAM, SWEEP_DIR (the working folder), SWEEP_ENVIRONMENT.
if(NOT EXISTS "${SWEEP_PROGRAM}")
  return()
endif()
execute_process(COMMAND "${SWEEP_PROGRAM}" --gtest_list_tests "--gtest_filter=Catalogue/*"
  WORKING_DIRECTORY "${SWEEP_DIR}" OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  add_test(levels-groups-unlisted "${SWEEP_PROGRAM}" --gtest_list_tests)
  set_tests_properties(levels-groups-unlisted PROPERTIES LABELS levels WILL_FAIL ON)
  return()
endif()
string(REPLACE ";" "," listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
set(suite "")
set(groups "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+) +# GetParam\\(\\) = [^ ]+ \\(([a-z]+)\\)")
    set(test "${CMAKE_MATCH_1}")
    set(chapter "${CMAKE_MATCH_2}")
    if(suite STREQUAL "Catalogue/LevelWonTest")
      set(kind won)
    elseif(suite STREQUAL "Catalogue/GooReadsTest")
      set(kind goo)
    else()
      continue()
    endif()
    set(group "levels-${chapter}-${kind}")
    list(FIND groups "${group}" known)
    if(known EQUAL -1)
      list(APPEND groups "${group}")
      set(filter_${group} "")
      set(count_${group} 0)
    endif()
    string(APPEND filter_${group} "${suite}.${test}:")
    math(EXPR count_${group} "${count_${group}} + 1")
  endif()
endforeach()
foreach(group IN LISTS groups)
  add_test(${group} "${SWEEP_PROGRAM}" "--gtest_filter=${filter_${group}}")
  # A chapter's games take minutes, its goos' readings tens of seconds, the
  # other tests of the sweep (COST 5000) seconds: ctest starts the longest
  # first.
  if(group MATCHES "-won$")
    math(EXPR cost "20000 + ${count_${group}}")
  else()
    math(EXPR cost "10000 + ${count_${group}}")
  endif()
  set_tests_properties(${group} PROPERTIES LABELS "levels;chapter" COST ${cost} TIMEOUT 3600
    WORKING_DIRECTORY "${SWEEP_DIR}" ENVIRONMENT "${SWEEP_ENVIRONMENT}")
endforeach()
