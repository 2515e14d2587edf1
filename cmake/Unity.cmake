# Unity batches: with -DCMAKE_UNITY_BUILD=ON (the test build's and the
# sweep's, scripts/setup and scripts/test) the sources of a library or a test
# program are compiled eight to a translation unit, so the headers they
# share (the standard library's, GoogleTest's, the game's own) are read once
# per batch instead of once per file: most of a sanitized test file's
# compile. Files of one batch share one scope: names a file keeps to itself
# (an anonymous namespace, a static) must differ from those of the other
# files of its target. The game's screens and entity rows name their
# constants and helpers alike file by file (kLeaveSeconds, text(), the rows'
# tables), so those libraries keep a translation unit per file, as do the
# few files below.
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()
set_target_properties(nomlix_screens nomlix_defs PROPERTIES UNITY_BUILD OFF)
set_source_files_properties(platform/TTexture.cpp TARGET_DIRECTORY nomlix_platform
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(text/TPfMiniVecDraw.cpp text/TTextGraphic.cpp TARGET_DIRECTORY nomlix_text
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(zgui/ui/Slider.cpp TARGET_DIRECTORY nomlix_zgui_ui
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(world/ControllerAvoid.cpp world/ControllerEvade.cpp world/ElementWall.cpp
  world/ContVarPathFollow.cpp TARGET_DIRECTORY nomlix_world
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
