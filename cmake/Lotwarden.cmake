# Build conventions shared by every target of the tree.

find_program(LW_CCACHE ccache)
if(LW_CCACHE)
  # Precompiled headers and ccache only mix with these sloppiness settings.
  set(_launcher env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" ${LW_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Keeps precompiled headers reproducible, so ccache can hit on them.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Xclang> $<$<COMPILE_LANGUAGE:CXX>:-fno-pch-timestamp>)
endif()

# lld links the many test executables several times faster than GNU ld.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_program(LW_LLD ld.lld)
  if(LW_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Qt 6 readiness: deprecated Qt 5 API is a build error.
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x050F00 QT_NO_FOREACH)

if(LW_SANITIZE)
  # vptr checks report false positives across Qt's plug-in boundaries.
  set(LW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer)
  add_compile_options(${LW_SANITIZER_FLAGS})
  add_link_options(${LW_SANITIZER_FLAGS})
endif()

# Coverage counters go only into the libraries a fuzz target links (see
# lw_fuzz); counters everywhere made every compile and link slower.
if(LW_SANITIZE AND LW_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(LW_FUZZ_COVERAGE ON)
else()
  set(LW_FUZZ_COVERAGE OFF)
endif()

# lw_library(<name> <SHARED|STATIC> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#            [INCLUDE <dir>] [PCH <headers...>])
# The library's public include root defaults to its own folder's include/.
function(lw_library name kind)
  cmake_parse_arguments(A "QT" "INCLUDE" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH;DEFINES" ${ARGN})
  add_library(${name} ${kind} ${A_SOURCES})
  if(NOT A_INCLUDE)
    set(A_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${name} PUBLIC ${A_INCLUDE})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  if(A_DEFINES)
    target_compile_definitions(${name} PRIVATE ${A_DEFINES})
  endif()
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
  if(kind STREQUAL "SHARED")
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  endif()
endfunction()

# lw_test(<name> SOURCES ... LIBS ... [QT] [LABELS ...])
# Every test runs with the offscreen Qt platform and its own timeout.
set(LW_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)
function(lw_test name)
  cmake_parse_arguments(A "QT" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} lw_testsupport GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LW_TEST_BIN_DIR}
                                           BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # The environment goes in through an `env` launcher: gtest_discover_tests
  # (CMake 3.25, PRE_TEST) keeps only the first entry of an ENVIRONMENT list,
  # and the launcher also covers the discovery run itself.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;TZ=UTC;${LW_SANITIZER_ENV}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "unit;${A_LABELS}")
endfunction()

# lw_fuzz(<name> SOURCES ... LIBS ... [CORPUS <dir>] [DICT <file>])
# DICT names a libFuzzer dictionary of the format's keywords.
# Each fuzz target also runs as a bounded CTest case: 30 s on CI (CI=true),
# shorter on a developer's machine unless LW_FUZZ_SECONDS says otherwise.
# Trees configured before the default depended on CI hold the old fixed 30 in
# their cache; drop that so they get the new default too.
get_property(_lw_help CACHE LW_FUZZ_SECONDS PROPERTY HELPSTRING)
if(_lw_help STREQUAL "Seconds each fuzz target runs under CTest" AND LW_FUZZ_SECONDS STREQUAL "30")
  unset(LW_FUZZ_SECONDS CACHE)
endif()
set(LW_FUZZ_SECONDS "" CACHE STRING "Seconds each fuzz target runs under CTest (empty: 30 on CI, else 5)")
if(LW_FUZZ_SECONDS)
  set(_lw_fuzz_seconds ${LW_FUZZ_SECONDS})
elseif("$ENV{CI}" STREQUAL "true")
  set(_lw_fuzz_seconds 30)
else()
  set(_lw_fuzz_seconds 5)
endif()
function(lw_fuzz name)
  cmake_parse_arguments(A "" "CORPUS;DICT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-bin
                                           BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  # The first corpus folder receives new inputs; the seed corpus stays read-only.
  set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
  set(_dict)
  if(A_DICT)
    set(_dict -dict=${A_DICT})
  endif()
  file(MAKE_DIRECTORY ${work}/corpus)
  add_test(NAME fuzz.${name}
           COMMAND $<TARGET_FILE:${name}> -max_total_time=${_lw_fuzz_seconds} -rss_limit_mb=4096
                   ${_dict} ${work}/corpus ${A_CORPUS}
           WORKING_DIRECTORY ${work})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300
                       ENVIRONMENT "${LW_SANITIZER_ENV}")
  set_property(GLOBAL APPEND PROPERTY LW_FUZZ_TARGETS ${name})
endfunction()

# Gives coverage counters to every library in <target>'s link closure,
# INTERFACE libraries followed, so libFuzzer sees the branches of the code
# the target drives. Imported (system) libraries stay as they are.
function(_lw_fuzz_coverage_closure target)
  set(_todo ${target})
  set(_seen)
  while(_todo)
    list(POP_FRONT _todo _t)
    if(NOT TARGET ${_t} OR _t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_alias ${_t} ALIASED_TARGET)
    if(_alias)
      list(APPEND _todo ${_alias})
      continue()
    endif()
    get_target_property(_imported ${_t} IMPORTED)
    if(_imported)
      continue()
    endif()
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_deps ${_t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(_deps ${_t} LINK_LIBRARIES)
      if(_type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
        set_property(TARGET ${_t} APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
      endif()
    endif()
    if(NOT _deps)
      continue()
    endif()
    foreach(_d IN LISTS _deps)
      # $<LINK_ONLY:x> is still linked; other generator expressions and the
      # ::@ markers of links made from another folder are not targets.
      if(_d MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(_d ${CMAKE_MATCH_1})
      endif()
      if(_d MATCHES "^::@" OR _d MATCHES "^\\$<")
        continue()
      endif()
      list(APPEND _todo ${_d})
    endforeach()
  endwhile()
endfunction()

# Runs once every folder is added, so fuzz targets and libraries from any
# folder, whenever they were added, are covered without doing anything more.
function(_lw_fuzz_coverage_all)
  get_property(_fuzz GLOBAL PROPERTY LW_FUZZ_TARGETS)
  foreach(_f IN LISTS _fuzz)
    _lw_fuzz_coverage_closure(${_f})
  endforeach()
endfunction()
if(LW_FUZZ_COVERAGE)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _lw_fuzz_coverage_all)
endif()

# lw_bench(<name> SOURCES ... LIBS ...)
function(lw_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin
                                           BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
endfunction()

set(LW_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:check_initialization_order=1:suppressions=${CMAKE_SOURCE_DIR}/tests/asan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# lw_protobuf_sources(<out-var> <gen-dir> <proto-dir> <name>...)
# Runs protoc on <proto-dir>/<name>.proto with <proto-dir> as the only import
# root (so descriptor names are the bare file names) into <gen-dir>, and sets
# <out-var> to the generated sources. Each file's .cc waits for the headers of
# the files before it, which it may import. Generated code is not ours to warn about.
function(lw_protobuf_sources out gen_dir proto_dir)
  file(MAKE_DIRECTORY ${gen_dir})
  set(_sources)
  set(_headers)
  foreach(_name IN LISTS ARGN)
    set(_h ${gen_dir}/${_name}.pb.h)
    set(_cc ${gen_dir}/${_name}.pb.cc)
    add_custom_command(
      OUTPUT ${_h} ${_cc}
      COMMAND protobuf::protoc -I ${proto_dir} --cpp_out=${gen_dir} ${proto_dir}/${_name}.proto
      DEPENDS ${proto_dir}/${_name}.proto protobuf::protoc
      COMMENT "protoc ${_name}.proto"
      VERBATIM)
    set_source_files_properties(${_cc} PROPERTIES COMPILE_OPTIONS -w)
    if(_headers)
      set_property(SOURCE ${_cc} APPEND PROPERTY OBJECT_DEPENDS ${_headers})
    endif()
    list(APPEND _headers ${_h})
    list(APPEND _sources ${_h} ${_cc})
  endforeach()
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# ---- Load-time cost of the programs (the console's start-up) -------------
# Every dependency a target links but never references is still loaded and
# searched at every start: only referenced libraries stay dependencies, and
# the linker optimises the dynamic tables it writes. Symbol visibility stays
# default on purpose: singletons and template statics defined in headers
# must be one per process across the shared libraries and the plug-ins.
add_link_options(LINKER:-O1 LINKER:--as-needed)
# ---- end of the load-time block -------------------------------------------
