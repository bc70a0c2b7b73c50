include(GoogleTest)

# moon_library(<name> [PUBLIC <target>...] [PRIVATE <target>...])
# Makes the static library moon_<name> from every source in and below the current folder.
function(moon_library name)
    cmake_parse_arguments(PARSE_ARGV 1 link "" "" "PUBLIC;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
    add_library(moon_${name} STATIC ${sources})
    target_include_directories(moon_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(moon_${name} PUBLIC ${link_PUBLIC} PRIVATE ${link_PRIVATE})
endfunction()

# moon_tests(<folder> <target>...)
# Makes the executable <folder>_tests from tests/<folder>/ and registers each test in it.
function(moon_tests folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE moon_test_main ${ARGN})
    gtest_discover_tests(${folder}_tests TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES)
endfunction()
