# Adds each listed folder that has a CMakeLists.txt; folders fill in as the project grows.
function(korvelle_add_optional_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per test folder. GL tests are ordinary tests too: the test
# script runs all of CTest under a virtual display.
function(korvelle_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${KORVELLE_ROOT} ${KORVELLE_ROOT}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# An engine subsystem folder: an object library named prismatek_<folder>.
function(prismatek_add_part part)
  add_library(prismatek_${part} OBJECT ${ARGN})
  target_include_directories(prismatek_${part} PUBLIC ${KORVELLE_ROOT})
  target_link_libraries(prismatek_${part} PUBLIC platform)
endfunction()
