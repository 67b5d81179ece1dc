# kestal_add_gtest(NAME SOURCES src... LIBS lib... [QT] [LABELS l...] [FILTER gtest-filter])
# One GoogleTest binary; each of its tests becomes a CTest test and runs with a state folder
# ($XDG_STATE_HOME) of its own. QT runs it on the offscreen platform. FILTER leaves out the tests
# that only run under a wrapper of their own.
find_package(GTest REQUIRED)
include(GoogleTest)

set(KESTAL_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(kestal_add_gtest name)
  cmake_parse_arguments(T "QT" "FILTER" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kestal_test_main)
  set(env ${KESTAL_SANITIZER_ENV} "KESTAL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(T_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The environment goes through the test launcher: a list-valued ENVIRONMENT in PROPERTIES loses
  # all but its first entry on its way through the discovery script.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${env})
  if(NOT T_FILTER)
    set(T_FILTER "*")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${T_FILTER}"
    PROPERTIES LABELS "${T_LABELS}")
endfunction()
