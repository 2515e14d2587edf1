set(NOMLIX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
if(NOMLIX_SANITIZE)
  add_compile_options(${NOMLIX_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  # The sanitized build links a test program per folder, each again after
  # every change to the game: lld with clang, else gold (part of binutils),
  # links them in a fraction of the CPU time of the default linker. (gold
  # also warns at every link of clang's AddressSanitizer runtime.)
  include(CheckLinkerFlag)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    check_linker_flag(CXX -fuse-ld=lld NOMLIX_HAVE_LLD)
  endif()
  check_linker_flag(CXX -fuse-ld=gold NOMLIX_HAVE_GOLD)
  if(NOMLIX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  elseif(NOMLIX_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
# The fuzz targets' build: everything instrumented for libFuzzer's coverage
# and sanitized; the fuzz targets link libFuzzer itself (tests/fuzz). The
# test build is one (with the sanitizers and the tests), the optimised
# build-fuzz/ of long runs another.
if(NOMLIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NOMLIX_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${NOMLIX_SANITIZE_FLAGS} -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()

function(nomlix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  # GCC 12 reports std::string concatenation and vector copies at -O2 as
  # overlapping or overflowing memcpy (false positives of that compiler,
  # fixed in 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  # In a unity batch GCC takes the batched files for headers, and warns of
  # every class that uses a type of its file's anonymous namespace (each
  # test fixture's tests, the sound manager's private part), though no other
  # translation unit can see either.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOMLIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
