# libFuzzer targets, one per tests/fuzz/Fuzz*.cpp (built by the fuzz preset, with clang). The game's
# libraries carry the coverage instrumentation of the preset's flags; each target adds libFuzzer's
# main. scripts/fuzz.sh runs them on the seed corpora beside the sources.
function(spinward_fuzz_targets)
  file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/Fuzz*.cpp)
  foreach(src ${fuzz_srcs})
    get_filename_component(fname ${src} NAME_WE)
    string(REGEX REPLACE "^Fuzz" "" fname ${fname})
    string(TOLOWER ${fname} fname)
    add_executable(fuzz_${fname} ${src})
    target_link_libraries(fuzz_${fname} PRIVATE spinward_game spinward_warnings)
    target_link_options(fuzz_${fname} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(fuzz_${fname} PRIVATE SPINWARD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
