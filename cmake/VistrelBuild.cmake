# Build settings shared by every target: language level, warnings, sanitizers,
# ccache, lld, and the helper that turns a source folder into a library target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()
# Line tables are enough for sanitizer reports and keep objects and links small.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

# ccache with paths taken relative to the source root, so that a fresh clone in
# another folder builds from the cache of any earlier one. The settings travel
# with the launcher, whoever starts the build.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher ${CMAKE_COMMAND} -E env
    "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
    "CCACHE_NOHASHDIR=1"
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  # Keeps absolute paths of the clone out of objects and precompiled headers.
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.")
endif()

# Programs load our shared libraries at run time: a library rebuilt from its own
# sources does not relink them (a changed header recompiles their objects,
# which does).
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

set(VISTREL_WARNINGS -Wall -Wextra)
set(VISTREL_SANITIZER_FLAGS "")
if(VISTREL_FUZZ)
  # Coverage-guided fuzzing needs clang's libFuzzer; every library is built with
  # its coverage hooks and the sanitizers, the fuzz targets link the fuzzer main.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VISTREL_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  set(VISTREL_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(VISTREL_SANITIZE)
  # The sanitizer build is for checking: -O1 keeps the instrumented code fast
  # enough to run every test and compiles in about half the time of -O2.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  # vptr checks give false reports on types whose type info lives in Qt's
  # uninstrumented libraries, so they stay off.
  set(VISTREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer)
  add_compile_options(${VISTREL_SANITIZER_FLAGS})
  add_link_options(${VISTREL_SANITIZER_FLAGS})
endif()

# Precompiled Qt headers for our libraries; one that compiles as a single batch
# gains nothing from them.
set(VISTREL_PCH_HEADERS <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)

# Libraries compile their sources in batches: the Qt and standard templates
# every source instantiates are then compiled once a batch, not once a file,
# which under the sanitizers is most of a build. Sources that clash when
# batched are set apart with SKIP_UNITY_BUILD_INCLUSION.
option(VISTREL_UNITY "Compile the libraries' sources in batches" ON)
set(VISTREL_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a library")

# Tests, fuzz harnesses and their support code spend their time in the
# libraries: optimising them only lengthens the build (a third at -O1 over -O0
# under the sanitizers), so they are not. The sanitizers stay on.
set(VISTREL_TEST_OPTIMIZE -O0)
set(VISTREL_TEST_PCH_HEADERS <QtTest/QtTest> ${VISTREL_PCH_HEADERS})

# vistrel_test_options(<target> [PCH | PCH_FROM <target>])
# Compile options of a test program. Programs of one group share one
# precompiled header: the first makes it (PCH) and the rest name it (PCH_FROM),
# so they must have the same definitions and options as the first.
function(vistrel_test_options target)
  cmake_parse_arguments(ARG "PCH" "PCH_FROM" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${VISTREL_WARNINGS} ${VISTREL_TEST_OPTIMIZE})
  # A test includes its own moc output, so the shared moc unit is empty: loading
  # the precompiled header there would be its whole cost.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(ARG_PCH)
    target_precompile_headers(${target} PRIVATE ${VISTREL_TEST_PCH_HEADERS})
  elseif(ARG_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
  endif()
endfunction()

# vistrel_library(NAME <name> DIRS <folders...> [EXCLUDE <regex>] [LINKS <targets...>] [PCH])
# Creates a shared library from every .cpp/.h in the folders; nothing is made
# while the folders hold no source yet. Headers are found through the folders.
function(vistrel_library)
  cmake_parse_arguments(ARG "PCH" "NAME;EXCLUDE" "DIRS;LINKS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${dir}/*.cpp" "${dir}/*.c" "${dir}/*.h" "${dir}/*.qrc")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(has_code FALSE)
  foreach(s ${sources})
    if(s MATCHES "\\.(cpp|c)$")
      set(has_code TRUE)
    endif()
  endforeach()
  if(NOT has_code)
    return()
  endif()
  set(include_dirs "")
  foreach(dir ${ARG_DIRS})
    if(IS_DIRECTORY "${dir}")
      list(APPEND include_dirs "${dir}")
    endif()
  endforeach()
  add_library(${ARG_NAME} SHARED ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${include_dirs})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINKS})
  target_compile_options(${ARG_NAME} PRIVATE ${VISTREL_WARNINGS})
  if(ARG_PCH)
    target_precompile_headers(${ARG_NAME} PRIVATE ${VISTREL_PCH_HEADERS})
  endif()
  if(VISTREL_UNITY)
    set_target_properties(${ARG_NAME} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VISTREL_UNITY_BATCH_SIZE})
  endif()
endfunction()
