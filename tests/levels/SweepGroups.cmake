# Run by ctest each time it reads the tests of build-levels/ (the directory's
# TEST_INCLUDE_FILES): the catalogue's play-throughs (Catalogue/LevelWonTest,
# Catalogue/GooReadsTest) as one ctest test per chapter and suite, each a
# process playing that chapter's games one after another, instead of a
# process per game: a game's start in a fresh process was a third of the
# sweep's time. Every game starts over as in a process of its own (each test
# makes the game afresh over a data root of its own), and each still leaves
# its record and fails by its own name in the output. The chapter is read
# from the parameter's printed value in the program's list ("lab2 (lab),
# ..."). The tests are named levels-CHAPTER-won-KofN and levels-CHAPTER-goo and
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
      set(tests_${group} "")
    endif()
    list(APPEND tests_${group} "${suite}.${test}")
  endif()
endforeach()
# A chapter's games are dealt out in turn to processes of at most eight
# (levels-dino-won-1of5 ...), so that a machine of many processors still
# plays a long chapter on several of them; a chapter's goo readings take
# one process.
foreach(group IN LISTS groups)
  list(LENGTH tests_${group} count)
  if(group MATCHES "-won$")
    math(EXPR parts "(${count} + 7) / 8")
  else()
    set(parts 1)
  endif()
  foreach(part RANGE 1 ${parts})
    set(filter "")
    set(index 0)
    foreach(test IN LISTS tests_${group})
      math(EXPR turn "${index} % ${parts} + 1")
      if(turn EQUAL part)
        string(APPEND filter "${test}:")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    if(parts EQUAL 1)
      set(name "${group}")
    else()
      set(name "${group}-${part}of${parts}")
    endif()
    add_test(${name} "${SWEEP_PROGRAM}" "--gtest_filter=${filter}")
    # A process of games takes a minute or more, a chapter's goo readings
    # tens of seconds, the other tests of the sweep (COST 5000) seconds:
    # ctest starts the longest first.
    if(group MATCHES "-won$")
      set(cost 20000)
    else()
      set(cost 10000)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "levels;chapter" COST ${cost} TIMEOUT 3600
      WORKING_DIRECTORY "${SWEEP_DIR}" ENVIRONMENT "${SWEEP_ENVIRONMENT}")
  endforeach()
endforeach()
