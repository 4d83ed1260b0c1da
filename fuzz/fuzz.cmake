# Fuzz targets: fuzz/<name>_fuzzer.cpp each define LLVMFuzzerTestOneInput, with seed inputs in
# fuzz/corpus/<name>/. Built with clang and -DPAIRU_FUZZ=ON they are libFuzzer programs
# (scripts/fuzz.sh runs them); in every other build they are replayers of their corpus, and
# ctest replays it (FuzzCorpus.<name>), so the sanitizer build checks every seed too.
option(PAIRU_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)

set(PAIRU_FUZZ_LIBS ${PAIRU_LAYERS} pairu::sdl SQLite::SQLite3 nlohmann_json::nlohmann_json
  Threads::Threads)

if(PAIRU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PAIRU_FUZZ needs clang++ (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in all of the game's code, not only in the targets.
  foreach(layer IN LISTS PAIRU_LAYERS)
    target_compile_options(${layer} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endif()

file(GLOB PAIRU_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzzer.cpp)
add_custom_target(fuzzers)
foreach(source IN LISTS PAIRU_FUZZ_SOURCES)
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "_fuzzer$" "" name ${stem})
  set(target fuzz-${name})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${PAIRU_FUZZ_LIBS})
  add_dependencies(fuzzers ${target})
  if(PAIRU_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME FuzzCorpus.${name} COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
endforeach()
