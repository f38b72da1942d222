# CupsQueueFixture.cmake: the private print spooler the printing tests print to.
#
# Defines the CTest fixture OrvaneCupsQueue: a test that starts a scheduler of its own with the
# file-backed queue OrvaneTest (cups-scheduler.sh start), and one that stops it afterwards; and
# a test that a start without the queue's filters fails at once, naming them.
# orvane_tests_need_cups_queue(TARGET) gives the tests of a test program whose suite name
# starts with "CupsQueue" that fixture, CUPS_SERVER pointing at the scheduler's socket, and one
# lock, so that they never print at the same time. Other tests never see the scheduler.
# Every test folder that uses the fixture includes this file; the fixture's two tests are added
# once.

# A unix socket path holds at most 107 bytes: a deep build folder puts the scheduler under /tmp
# instead, in a folder named after the build folder.
set(ORVANE_TEST_CUPS_DIR "${CMAKE_BINARY_DIR}/test-cups")
string(LENGTH "${ORVANE_TEST_CUPS_DIR}" _orvane_cups_dir_length)
if(_orvane_cups_dir_length GREATER 90)
  string(MD5 _orvane_build_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_orvane_build_hash}" 0 12 _orvane_build_hash)
  set(ORVANE_TEST_CUPS_DIR "/tmp/orvane-cups-${_orvane_build_hash}")
endif()
set(ORVANE_TEST_CUPS_SOCKET "${ORVANE_TEST_CUPS_DIR}/cups.sock")
set(ORVANE_TEST_CUPS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/cups-scheduler.sh")

get_property(_orvane_cups_fixture_added GLOBAL PROPERTY ORVANE_CUPS_FIXTURE_ADDED)
if(NOT _orvane_cups_fixture_added)
  set_property(GLOBAL PROPERTY ORVANE_CUPS_FIXTURE_ADDED TRUE)
  add_test(NAME orvane_cups_scheduler_start
    COMMAND bash "${ORVANE_TEST_CUPS_SCRIPT}" start "${ORVANE_TEST_CUPS_DIR}")
  set_tests_properties(orvane_cups_scheduler_start PROPERTIES
    FIXTURES_SETUP OrvaneCupsQueue TIMEOUT 60)
  add_test(NAME orvane_cups_scheduler_stop
    COMMAND bash "${ORVANE_TEST_CUPS_SCRIPT}" stop "${ORVANE_TEST_CUPS_DIR}")
  set_tests_properties(orvane_cups_scheduler_stop PROPERTIES
    FIXTURES_CLEANUP OrvaneCupsQueue TIMEOUT 60)
  # The check looks in an empty filter folder; it fails before anything is started.
  set(_orvane_no_filters "${CMAKE_BINARY_DIR}/test-cups-no-filters")
  file(MAKE_DIRECTORY "${_orvane_no_filters}")
  add_test(NAME orvane_cups_scheduler_names_missing_filters
    COMMAND ${CMAKE_COMMAND} -E env "ORVANE_CUPS_FILTER_DIR=${_orvane_no_filters}"
      bash "${ORVANE_TEST_CUPS_SCRIPT}" start "${_orvane_no_filters}/never-started")
  set_tests_properties(orvane_cups_scheduler_names_missing_filters PROPERTIES
    PASS_REGULAR_EXPRESSION "needs the CUPS filter\\(s\\) gziptoany, missing from .*: install the package\\(s\\) cups-core-drivers"
    FAIL_REGULAR_EXPRESSION "serves OrvaneTest"
    TIMEOUT 60)
endif()

# The tests are only known once the program lists them (gtest_discover_tests, when ctest
# runs), so their properties are set by a script that CTest reads right after that list.
function(orvane_tests_need_cups_queue target)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_cups_queue.cmake")
  file(WRITE "${script}"
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  if(test MATCHES \"^${target}\\\\.CupsQueue\")\n"
    "    set_tests_properties(\"\${test}\" PROPERTIES\n"
    "      FIXTURES_REQUIRED OrvaneCupsQueue\n"
    "      RESOURCE_LOCK OrvaneCupsQueue\n"
    "      ENVIRONMENT \"CUPS_SERVER=${ORVANE_TEST_CUPS_SOCKET}\")\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
