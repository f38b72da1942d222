# orvane_add_test_program(NAME SOURCES … LIBRARIES …)
# One GoogleTest program per source folder. Every test runs with the project's fontconfig file,
# headless Qt and a private runtime directory, as the tool does where there is no display.
include(GoogleTest)

set(ORVANE_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${ORVANE_TEST_RUNTIME_DIR})
file(CHMOD ${ORVANE_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(ORVANE_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/resources/fonts.conf"
  "XDG_RUNTIME_DIR=${ORVANE_TEST_RUNTIME_DIR}"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(orvane_add_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ORVANE_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # The test program runs through `cmake -E env`: a list given as the ENVIRONMENT property
  # would be split on its semicolons by test discovery and lose all but its first entry.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${ORVANE_TEST_ENVIRONMENT}")
  # PRE_TEST: tests are listed when ctest runs, not at build time, so a build never runs them.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}.")
endfunction()
