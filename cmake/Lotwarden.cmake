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

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Qt 6 readiness: deprecated Qt 5 API is a build error.
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x050F00 QT_NO_FOREACH)

if(LW_SANITIZE)
  # vptr checks report false positives across Qt's plug-in boundaries.
  set(LW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer)
  add_compile_options(${LW_SANITIZER_FLAGS})
  add_link_options(${LW_SANITIZER_FLAGS})
  if(LW_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Coverage counters in all our code, so fuzz targets see the branches of
    # the libraries they drive and not only their own file.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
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
    PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "unit;${A_LABELS}")
endfunction()

# lw_fuzz(<name> SOURCES ... LIBS ... [CORPUS <dir>] [DICT <file>])
# Each fuzz target also runs as a bounded CTest case; DICT names a libFuzzer
# dictionary of the format's keywords.
set(LW_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs under CTest")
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
           COMMAND $<TARGET_FILE:${name}> -max_total_time=${LW_FUZZ_SECONDS} -rss_limit_mb=4096
                   ${_dict} ${work}/corpus ${A_CORPUS}
           WORKING_DIRECTORY ${work})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300
                       ENVIRONMENT "${LW_SANITIZER_ENV}")
endfunction()

# lw_bench(<name> SOURCES ... LIBS ...)
function(lw_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin
                                           BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
endfunction()

set(LW_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:check_initialization_order=1"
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
