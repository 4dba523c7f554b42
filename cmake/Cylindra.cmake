# Helpers shared by the project's CMake files.

# cylindra_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# Builds a GoogleTest program and registers its tests with CTest. Tests run offscreen
# and carry the label "unit" unless other labels are given.
function(cylindra_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

include(GoogleTest)

# Hardening, as a distribution builds its packages: position-independent executables,
# a stack protector, control-flow protection where the compiler has it for the target,
# read-only relocations bound at start-up, and fortified C library calls. Fortification
# needs optimisation and would hide errors from AddressSanitizer, so it is left out of
# unoptimised and sanitizer builds.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fcf-protection CYLINDRA_HAVE_CF_PROTECTION)
if(CYLINDRA_HAVE_CF_PROTECTION)
  add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT CYLINDRA_SANITIZE)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
