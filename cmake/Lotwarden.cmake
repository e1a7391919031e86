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

# Unity builds: each target's sources compile in batches of
# LW_UNITY_BATCH_SIZE files, one compiler run per batch, so the heavy headers
# (Qt, protobuf, GoogleTest) are parsed once per batch instead of once per
# file. Names at file scope (anonymous namespaces, statics, macros) must
# therefore be unique within a target.
# Batches of 32 rather than 8: each batch loads the precompiled header and
# compiles the inline code it uses again (a third less CPU for the larger
# targets).
option(LW_UNITY_BUILD "Compile each target's sources in batches" ON)
set(LW_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${LW_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${LW_UNITY_BATCH_SIZE})
# Targets with two sources that still define one file-scope name (a
# "redefinition" error once they share a batch) keep batches of 8 until the
# names are made unique.
set(LW_UNITY_SMALL_BATCH_TARGETS
  Linkmoor)
function(_lw_unity_small_batches)
  foreach(_t IN LISTS LW_UNITY_SMALL_BATCH_TARGETS)
    if(TARGET ${_t})
      set_property(TARGET ${_t} PROPERTY UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _lw_unity_small_batches)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Qt 6 readiness: deprecated Qt 5 API is a build error.
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x050F00 QT_NO_FOREACH)

if(LW_SANITIZE)
  # vptr checks report false positives across Qt's plug-in boundaries.
  set(LW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer)
  add_compile_options(${LW_SANITIZER_FLAGS})
  add_link_options(${LW_SANITIZER_FLAGS})
endif()

# The harness (test programs, benchmarks, the test site) compiles without the
# sanitizers' instrumentation, which cost a third of its compile time, and
# still links their run-times: every product library it loads stays checked,
# and AddressSanitizer still sees every allocation and free. Called at the top
# of a harness folder's CMakeLists.txt; its sub-folders inherit it.
macro(lw_harness_code)
  if(LW_SANITIZE)
    add_compile_options(-fno-sanitize=address,undefined)
  endif()
  set(LW_HARNESS ON)
endmacro()

# Autogen runs moc and uic in threads of its own, while Ninja already runs
# as many jobs as there are cores: the extra threads only competed with the
# compiles (a quarter more CPU for the same moc work).
set(CMAKE_AUTOGEN_PARALLEL 1)

# Coverage counters go only into the libraries a fuzz target names (see
# _lw_fuzz_coverage_closure); counters everywhere made every compile, link
# and test slower.
if(LW_SANITIZE AND LW_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(LW_FUZZ_COVERAGE ON)
else()
  set(LW_FUZZ_COVERAGE OFF)
endif()

# The central server protocol's generated headers: seconds of parsing in
# every batch that includes them, and a fifth of the test programs do. Those
# programs (and the benchmarks that include them) get them in their
# precompiled header (lw_test_protocol_pch); the other programs do not depend
# on the protocol's generation.
set(LW_PROTOCOL_HEADERS vuzi_message.pb.h vuzi_interface.pb.h)

# LW_PCH: targets share precompiled headers instead of parsing Qt,
# GoogleTest and the standard library once per batch. A precompiled header
# only serves compiles with the same language and code options, hence one
# owner per kind: the test executables (lw_test_pch, -fPIE; with the
# protocol's headers, lw_test_protocol_pch), the Qt libraries
# (lw_qt_pch, -fPIC), the harness's Qt libraries (lw_qt_harness_pch, without
# the sanitizers' instrumentation) and the Qt libraries with libFuzzer's
# coverage counters (lw_qt_cov_pch). A library without QT keeps its own includes.
option(LW_PCH "Share precompiled headers among the targets" ON)
set(_lw_pch_std <algorithm> <atomic> <chrono> <condition_variable> <cstdint> <cstring> <functional> <map>
                <memory> <mutex> <optional> <set> <string> <thread> <unordered_map> <utility> <vector>)
function(_lw_pch_owner owner)
  set(_src ${CMAKE_BINARY_DIR}/lw_pch/${owner}.cpp)
  if(NOT EXISTS ${_src})
    file(WRITE ${_src} "// Owner of a shared precompiled header.\n")
  endif()
  add_library(${owner} OBJECT ${_src})
  set_target_properties(${owner} PROPERTIES UNITY_BUILD OFF)
  target_precompile_headers(${owner} PRIVATE ${ARGN} ${_lw_pch_std})
endfunction()
# Sets up the owner <owner> on first use and has <target> reuse its header.
function(_lw_use_pch target owner)
  if(NOT TARGET ${owner})
    if(owner MATCHES "^lw_test(_protocol)?_pch$")
      set(_headers <gtest/gtest.h> <QtCore> <QtGui> <QtWidgets>)
      if(owner STREQUAL "lw_test_protocol_pch")
        list(TRANSFORM LW_PROTOCOL_HEADERS PREPEND "<" OUTPUT_VARIABLE _protocol)
        list(TRANSFORM _protocol APPEND ">")
        list(APPEND _headers ${_protocol})
      endif()
      _lw_pch_owner(${owner} ${_headers})
      target_link_libraries(${owner} PRIVATE GTest::gtest Qt5::Widgets)
      if(owner STREQUAL "lw_test_protocol_pch")
        target_link_libraries(${owner} PRIVATE lw_protocol)
      endif()
      # Executables compile position-independent (-fPIE); so must their header.
      set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${owner} PRIVATE -fPIE)
    else()
      _lw_pch_owner(${owner} <QtCore> <QtGui> <QtWidgets>)
      target_link_libraries(${owner} PRIVATE Qt5::Widgets)
      if(owner STREQUAL "lw_qt_cov_pch")
        target_compile_options(${owner} PRIVATE -fsanitize=fuzzer-no-link)
      endif()
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
# Has the executable <target> reuse the test programs' header; with the
# protocol's headers when <protocol> is set.
function(_lw_use_test_pch target protocol)
  if(protocol)
    _lw_use_pch(${target} lw_test_protocol_pch)
  else()
    _lw_use_pch(${target} lw_test_pch)
  endif()
endfunction()

# With LW_SHARED_LIBS (the dev preset) the STATIC libraries are built shared
# as well: the ~100 test executables then link against one copy of each
# library instead of each carrying all of it (about 140 MB apiece), and link
# much faster. Every library is then one shared object, so the console, the
# tests and the plug-ins see one instance of every singleton. The release
# build keeps them static. A library whose copies must stay apart (one built
# into the program, another into a plug-in) says KEEP_STATIC.
option(LW_SHARED_LIBS "Build the STATIC libraries shared (the test build)" OFF)
# The KEEP_STATIC libraries. A shared library that links one keeps its
# symbols to itself (--exclude-libs): exported, the console build's copy would
# stand in for the plug-in build's own copy inside the plug-in.
set(LW_KEEP_STATIC_LIBS CorvelPlayWindow CorvelPlayWindowPlugin Platescope_core)
list(TRANSFORM LW_KEEP_STATIC_LIBS PREPEND lib OUTPUT_VARIABLE _lw_keep_static_archives)
list(TRANSFORM _lw_keep_static_archives APPEND .a)
list(JOIN _lw_keep_static_archives ":" LW_KEEP_STATIC_ARCHIVES)

# lw_library(<name> <SHARED|STATIC> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#            [INCLUDE <dir>] [PCH <headers...>] [QT] [KEEP_STATIC])
# The library's public include root defaults to its own folder's include/.
function(lw_library name kind)
  cmake_parse_arguments(A "QT;KEEP_STATIC" "INCLUDE" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH;DEFINES" ${ARGN})
  if(kind STREQUAL "STATIC" AND LW_SHARED_LIBS AND NOT A_KEEP_STATIC)
    set(kind SHARED)
  endif()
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
  elseif(A_QT AND LW_PCH AND LW_HARNESS)
    _lw_use_pch(${name} lw_qt_harness_pch)
  elseif(A_QT AND LW_PCH)
    _lw_use_pch(${name} lw_qt_pch)
  endif()
  if(kind STREQUAL "SHARED")
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,${LW_KEEP_STATIC_ARCHIVES}")
  endif()
  if(A_KEEP_STATIC)
    if(NOT name IN_LIST LW_KEEP_STATIC_LIBS)
      message(FATAL_ERROR "lw_library(${name} KEEP_STATIC): add it to LW_KEEP_STATIC_LIBS")
    endif()
    set_target_properties(${name} PROPERTIES LW_KEEP_STATIC ON)
  endif()
endfunction()

# lw_test(<name> SOURCES ... LIBS ... [QT] [LABELS ...] [TIMEOUT <s>]
#         [ISOLATED [<suite>...]] [SUITES_PER_PROCESS <n>])
# Every test runs with the offscreen Qt platform and its own timeout.
# Tests run a few suites per process rather than one process per test: a
# process start (loading, sanitizer and Qt start-up, the leak check at exit)
# costs more than most tests. The CTest name is the suites' names joined by
# "+"; a failing test is named in the output by GoogleTest
# ("[  FAILED  ] Suite.Test"). Suites are
# the TEST, TEST_F, TYPED_TEST and TEST_P names found in the sources at
# configure time; the last process also runs whatever the sources did not
# show (a suite added since, or one a macro spells), so no test is left out.
# The tests of a process therefore share it: each leaves no connection,
# window or singleton state behind. LW_TEST_SUITES_PER_PROCESS=1 gives each
# suite its own process; SUITES_PER_PROCESS does so for one program whose
# suites start process-wide services that do not start twice. Suites whose
# tests need a fresh process (a first use of a singleton, a whole
# application start) are named after
# ISOLATED (ISOLATED alone: every suite); each of their tests runs in a
# process of its own, named "Suite.Test".
# LW_TEST_PROCESS_PER_TEST=ON runs every test so (to find a test that
# depends on what another left behind, or to compare the cost).
# A skipped test (GTEST_SKIP) shows as skipped in the suite's output.
# TIMEOUT (seconds, default 300) bounds each process.
option(LW_TEST_PROCESS_PER_TEST "Run every test in a process of its own" OFF)
# A process start costs about half a CPU-second under the sanitizers (more
# with the large test programs); most suites take less than that.
set(LW_TEST_SUITES_PER_PROCESS 6 CACHE STRING "Test suites that share one process")
set(LW_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)
# In lw_test: the suites gathered so far become one process.
macro(_lw_test_close_group)
  if(_group_names)
    list(JOIN _group_names "+" _joined)
    list(JOIN _group_runs ":" _joined_runs)
    list(APPEND _names ${_joined})
    list(APPEND _runs "${_joined_runs}")
    set(_group_names)
    set(_group_runs)
  endif()
endmacro()
function(lw_test name)
  cmake_parse_arguments(A "QT" "TIMEOUT;SUITES_PER_PROCESS" "SOURCES;LIBS;LABELS;ISOLATED" ${ARGN})
  if(NOT A_SUITES_PER_PROCESS)
    set(A_SUITES_PER_PROCESS ${LW_TEST_SUITES_PER_PROCESS})
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} lw_testsupport GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LW_TEST_BIN_DIR}
                                           BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  # What the sources ask of the build: moc only for a program that declares
  # Qt meta-objects (autogen and its compile cost every program otherwise),
  # the protocol's precompiled header for one that includes the protocol.
  _lw_test_source_needs(_needs_moc _needs_protocol ${A_SOURCES})
  if(A_QT AND _needs_moc)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  # With shared libraries an inline singleton (a function-static in a header
  # template) is defined both in the test and in the libraries: the test
  # exports its symbols so that every use binds to one copy. Not a test that
  # links a KEEP_STATIC library: its copy must stay apart from a plug-in's.
  set(_exports ${LW_SHARED_LIBS})
  foreach(_lib IN LISTS A_LIBS)
    if(TARGET ${_lib})
      get_target_property(_keep ${_lib} LW_KEEP_STATIC)
      if(_keep)
        set(_exports OFF)
      endif()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ${_exports})
  if(LW_PCH)
    _lw_use_test_pch(${name} ${_needs_protocol})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(_isolate_all ${LW_TEST_PROCESS_PER_TEST})
  if("ISOLATED" IN_LIST A_KEYWORDS_MISSING_VALUES)
    set(_isolate_all ON)
  endif()

  # The processes: a CTest name and the filter of what it runs. Suites share
  # a process LW_TEST_SUITES_PER_PROCESS at a time, named by their suites
  # joined with "+" (so ctest -R <suite> still finds each).
  _lw_gtest_suites(_suites _filters ${A_SOURCES})
  set(_names)
  set(_runs)
  set(_group_names)
  set(_group_runs)
  foreach(_suite _filter IN ZIP_LISTS _suites _filters)
    if((_isolate_all OR _suite IN_LIST A_ISOLATED) AND _lw_tests_${_suite})
      foreach(_test IN LISTS _lw_tests_${_suite})
        list(APPEND _names ${_suite}.${_test})
        list(APPEND _runs ${_suite}.${_test})
      endforeach()
    else()
      list(APPEND _group_names ${_suite})
      list(APPEND _group_runs "${_filter}")
      list(LENGTH _group_names _grouped)
      if(_grouped GREATER_EQUAL A_SUITES_PER_PROCESS)
        _lw_test_close_group()
      endif()
    endif()
  endforeach()
  _lw_test_close_group()
  foreach(_isolated IN LISTS A_ISOLATED)
    if(NOT _isolated IN_LIST _suites)
      message(FATAL_ERROR "lw_test(${name}): no suite ${_isolated} in the sources")
    endif()
  endforeach()
  if(NOT _names)
    set(_names ${name})
    set(_runs "*")
  endif()

  list(LENGTH _names _count)
  math(EXPR _last "${_count} - 1")
  foreach(_i RANGE ${_last})
    list(GET _names ${_i} _test)
    if(_i EQUAL _last)
      # Everything the other processes do not run.
      set(_others ${_runs})
      list(REMOVE_AT _others ${_last})
      if(_others)
        list(JOIN _others ":" _others)
        set(_filter "*-${_others}")
      else()
        set(_filter "*")
      endif()
    else()
      list(GET _runs ${_i} _filter)
    endif()
    # Suite names are unique per binary only; a folder's second binary with
    # the same suite gets its binary's name in front.
    if(TEST ${_test})
      set(_test ${name}.${_test})
    endif()
    add_test(NAME ${_test} COMMAND $<TARGET_FILE:${name}> --gtest_filter=${_filter})
    set_tests_properties(${_test} PROPERTIES
      TIMEOUT ${A_TIMEOUT}
      LABELS "unit;${A_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;${LW_SANITIZER_ENV}")
  endforeach()
endfunction()

# Sets <moc> when the sources (or the header beside each) declare a Qt
# meta-object or include moc's output, and <protocol> when they include one
# of LW_PROTOCOL_HEADERS.
function(_lw_test_source_needs moc protocol)
  set(_moc OFF)
  set(_protocol OFF)
  list(JOIN LW_PROTOCOL_HEADERS "|" _headers)
  string(REPLACE "." "\\." _headers "${_headers}")
  foreach(_src IN LISTS ARGN)
    get_filename_component(_path ${_src} ABSOLUTE)
    set(_files ${_path})
    if(_path MATCHES "^(.*)\\.(cpp|cc|cxx)$" AND EXISTS ${CMAKE_MATCH_1}.h)
      list(APPEND _files ${CMAKE_MATCH_1}.h)
    endif()
    foreach(_file IN LISTS _files)
      if(NOT EXISTS ${_file} OR IS_DIRECTORY ${_file})
        continue()
      endif()
      file(STRINGS ${_file} _lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${_headers}|[^\">]*\\.moc|moc_[^\">]*\\.cpp)[\">]")
      foreach(_line IN LISTS _lines)
        if(_line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${_headers})[\">]")
          set(_protocol ON)
        else()
          set(_moc ON)
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${moc} ${_moc} PARENT_SCOPE)
  set(${protocol} ${_protocol} PARENT_SCOPE)
endfunction()

# Sets <suites> to the test suites defined in the sources, <filters> to the
# GoogleTest filter that runs each, and _lw_tests_<suite> (in the caller) to
# the tests of each TEST or TEST_F suite.
function(_lw_gtest_suites suites filters)
  set(_names)
  set(_patterns)
  set(_macro "^[ \t]*(TEST|TEST_F|TYPED_TEST|TEST_P|TYPED_TEST_P)[ \t]*\\([ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*,[ \t]*([A-Za-z_][A-Za-z0-9_]*)?")
  foreach(_src IN LISTS ARGN)
    get_filename_component(_path ${_src} ABSOLUTE)
    if(NOT _path MATCHES "\\.(cpp|cc|cxx)$" OR NOT EXISTS ${_path})
      continue()
    endif()
    file(STRINGS ${_path} _lines REGEX "${_macro}")
    foreach(_line IN LISTS _lines)
      if(NOT _line MATCHES "${_macro}")
        continue()
      endif()
      set(_kind ${CMAKE_MATCH_1})
      set(_suite ${CMAKE_MATCH_2})
      set(_test ${CMAKE_MATCH_3})
      if(_suite MATCHES "^DISABLED_")
        continue()
      endif()
      if(_test AND NOT _test MATCHES "^DISABLED_" AND _kind MATCHES "^TEST(_F)?$")
        list(APPEND _tests_${_suite} ${_test})
      endif()
      if(_suite IN_LIST _names)
        continue()
      endif()
      if(_kind STREQUAL "TYPED_TEST")
        set(_pattern "${_suite}/*")
      elseif(_kind STREQUAL "TEST_P")
        set(_pattern "*/${_suite}.*")
      elseif(_kind STREQUAL "TYPED_TEST_P")
        set(_pattern "*/${_suite}/*")
      else()
        set(_pattern "${_suite}.*")
      endif()
      list(APPEND _names ${_suite})
      list(APPEND _patterns "${_pattern}")
    endforeach()
  endforeach()
  foreach(_suite IN LISTS _names)
    set(_lw_tests_${_suite} ${_tests_${_suite}} PARENT_SCOPE)
  endforeach()
  set(${suites} ${_names} PARENT_SCOPE)
  set(${filters} ${_patterns} PARENT_SCOPE)
endfunction()

# lw_fuzz(<name> SOURCES ... LIBS ... [CORPUS <dir>] [DICT <file>])
# DICT names a libFuzzer dictionary of the format's keywords.
# Each fuzz target also runs as a bounded CTest case. Every target runs, and
# the whole pass has a bounded budget that does not grow with the number of
# targets: LW_FUZZ_BUDGET CPU-seconds (120, on CI too: the test command must
# fit in 15 minutes on 2 cores) shared evenly, each target getting at least
# LW_FUZZ_MIN_SECONDS (3) and at most 30. LW_FUZZ_SECONDS, when set, is every
# target's time instead. Longer runs: configure with a larger LW_FUZZ_BUDGET.
# Trees configured before the default depended on CI hold the old fixed 30 in
# their cache; drop that so they get the new default too.
get_property(_lw_help CACHE LW_FUZZ_SECONDS PROPERTY HELPSTRING)
if(_lw_help STREQUAL "Seconds each fuzz target runs under CTest" AND LW_FUZZ_SECONDS STREQUAL "30")
  unset(LW_FUZZ_SECONDS CACHE)
endif()
set(LW_FUZZ_SECONDS "" CACHE STRING "Seconds each fuzz target runs under CTest (empty: LW_FUZZ_BUDGET shared out)")
set(_lw_fuzz_budget 120)
set(LW_FUZZ_BUDGET "" CACHE STRING "CPU-seconds of the whole fuzz pass under CTest (empty: 120)")
if(LW_FUZZ_BUDGET)
  set(_lw_fuzz_budget ${LW_FUZZ_BUDGET})
endif()
set(LW_FUZZ_MIN_SECONDS 3 CACHE STRING "Least seconds each fuzz target runs under CTest")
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
           COMMAND $<TARGET_FILE:${name}> -max_total_time=$<TARGET_PROPERTY:${name},LW_FUZZ_SECONDS>
                   -rss_limit_mb=4096
                   ${_dict} ${work}/corpus ${A_CORPUS}
           WORKING_DIRECTORY ${work})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300
                       ENVIRONMENT "${LW_SANITIZER_ENV}")
  set_property(GLOBAL APPEND PROPERTY LW_FUZZ_TARGETS ${name})
endfunction()

# Gives coverage counters to the libraries <target> names itself (through
# aliases and INTERFACE libraries), where the code it parses lives. Not to
# their own dependencies: that closure is nearly the whole product, and
# counters with comparison tracing there made every compile and every test
# of the dev build slower. Imported (system) libraries stay as they are.
function(_lw_fuzz_coverage_closure target)
  get_target_property(_todo ${target} LINK_LIBRARIES)
  set(_seen)
  while(_todo)
    list(POP_FRONT _todo _t)
    # $<LINK_ONLY:x> is still linked; other generator expressions and the
    # ::@ markers of links made from another folder are not targets.
    if(_t MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
      set(_t ${CMAKE_MATCH_1})
    endif()
    if(_t MATCHES "^::@" OR _t MATCHES "^\\$<" OR NOT TARGET ${_t} OR _t IN_LIST _seen)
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
      if(_deps)
        list(APPEND _todo ${_deps})
      endif()
    elseif(_type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      set_property(TARGET ${_t} APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
      # A shared precompiled header must have been made with the counters too.
      get_target_property(_pch ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
      if(_pch STREQUAL "lw_qt_pch")
        _lw_use_pch(${_t} lw_qt_cov_pch)
      endif()
    endif()
  endwhile()
endfunction()

# Shares the fuzz budget out once every folder is added and the number of
# targets is known.
function(_lw_fuzz_share_time)
  get_property(_fuzz GLOBAL PROPERTY LW_FUZZ_TARGETS)
  list(LENGTH _fuzz _count)
  if(_count EQUAL 0)
    return()
  endif()
  if(LW_FUZZ_SECONDS)
    set(_seconds ${LW_FUZZ_SECONDS})
  else()
    math(EXPR _seconds "${_lw_fuzz_budget} / ${_count}")
    if(_seconds LESS LW_FUZZ_MIN_SECONDS)
      set(_seconds ${LW_FUZZ_MIN_SECONDS})
    elseif(_seconds GREATER 30)
      set(_seconds 30)
    endif()
  endif()
  foreach(_f IN LISTS _fuzz)
    set_property(TARGET ${_f} PROPERTY LW_FUZZ_SECONDS ${_seconds})
  endforeach()
  message(STATUS "Fuzz pass: ${_count} targets, ${_seconds} s each")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _lw_fuzz_share_time)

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
# <lwbench/Smoke.h> tells a benchmark it runs in the test command's short
# pass, where it takes small sizes.
function(lw_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/support/include)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin
                                           BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  # Harness executables compile as the tests do, so they share their header.
  # It brings Qt into every batch (its compile options and version tag), so a
  # benchmark without Qt of its own links Qt Core too.
  if(LW_PCH)
    target_link_libraries(${name} PRIVATE Qt5::Core)
    _lw_test_source_needs(_needs_moc _needs_protocol ${A_SOURCES})
    _lw_use_test_pch(${name} ${_needs_protocol})
  endif()
endfunction()

# intercept_tls_get_addr=0: the leak tracer misrecords a thread's TLS blocks
# once glibc has grown its TLS vector (libraries with TLS opened at run time,
# as FFmpeg is) and crashes at exit; those blocks are left unscanned. Set here
# because the tests' own default options live in a shared library, where the
# sanitizer runtime does not look for them.
# quarantine_size_mb=32: freed blocks still wait before reuse, but the default
# 256 MB made each test process touch that much fresh memory (page faults and
# zeroing were a quarter of the test pass's CPU, and several processes at
# once slowed each other down).
set(LW_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32:abort_on_error=0:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0:suppressions=${CMAKE_SOURCE_DIR}/tests/asan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# lw_protobuf_sources(<out-var> <gen-dir> <proto-dir> <name>...)
# Runs protoc on <proto-dir>/<name>.proto with <proto-dir> as the only import
# root (so descriptor names are the bare file names) into <gen-dir>, and sets
# <out-var> to the generated sources. Each file's .cc waits for the headers of
# the files before it, which it may import.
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
    # Generated code is not ours to warn about or to sanitize: unsanitized,
    # the protocol's large generated sources compile in half the CPU time
    # (libprotobuf itself is not sanitized either). A sanitized precompiled
    # header does not fit them.
    if(LW_SANITIZE)
      set_source_files_properties(${_cc} PROPERTIES COMPILE_OPTIONS "-w;-fno-sanitize=address,undefined"
                                                    SKIP_PRECOMPILE_HEADERS ON)
    else()
      set_source_files_properties(${_cc} PROPERTIES COMPILE_OPTIONS -w)
    endif()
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
