# Shared build settings for every module of the game.

# Refuse a compiler that destroys co_await temporaries twice: every routine that
# waits on a capturing predicate would corrupt memory.
try_run(BQ_COROUTINE_RUN BQ_COROUTINE_COMPILES ${CMAKE_BINARY_DIR}/coroutine-check
  ${CMAKE_SOURCE_DIR}/cmake/CoroutineCheck.cpp CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
  COMPILE_OUTPUT_VARIABLE BQ_COROUTINE_LOG)
if(NOT BQ_COROUTINE_COMPILES OR NOT BQ_COROUTINE_RUN EQUAL 0)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} destroys temporaries of a co_await "
    "expression twice, so the game's routines would corrupt memory. Configure with clang: "
    "CC=clang CXX=clang++ cmake -S . -B build")
endif()
add_library(bq_options INTERFACE)
target_compile_options(bq_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)
target_include_directories(bq_options INTERFACE ${CMAKE_SOURCE_DIR})
if(BQ_SANITIZE)
  # clang 14 cannot emit -fsanitize=function's check for the split parts of a
  # coroutine ("Cannot represent a difference across sections"): leave it out.
  target_compile_options(bq_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  target_link_options(bq_options INTERFACE -fsanitize=address,undefined)
endif()

if(BQ_TSAN)
  # ThreadSanitizer, for the programs that cross threads (the SDK's tests):
  # cmake -S . -B build-tsan -G Ninja -DBQ_TSAN=ON -DBQ_BENCH=OFF && cmake --build build-tsan --target test_zentrofa
  target_compile_options(bq_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(bq_options INTERFACE -fsanitize=thread)
endif()

if(BQ_FUZZ)
  target_compile_options(bq_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function)
  target_link_options(bq_options INTERFACE -fsanitize=address,undefined)
endif()

set(BQ_MODULES "" CACHE INTERNAL "")

# bq_module(NAME DIRS... [EXCLUDE ...] [DEPS ...] [PRIVATE_DEPS ...]): one
# static library built from every .cpp under the given folders, except those
# under EXCLUDE (folders that are modules of their own, or single files). DEPS
# are what the module's headers need (and what it may include, see
# tools/include_rules.txt); PRIVATE_DEPS only its sources (third-party
# libraries). Modules that have no sources yet are header-only.
function(bq_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs "")
  foreach(d IN LISTS M_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  foreach(x IN LISTS M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${x}(/|$)")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE bq_options ${M_DEPS} ${M_PRIVATE_DEPS})
  else()
    target_link_libraries(${name} PUBLIC bq_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  endif()
  set(BQ_MODULES ${BQ_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# bq_test(NAME DIR LIBS...): one GoogleTest program from every .cpp under tests/DIR.
function(bq_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/TestSupport.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE BQ_TEST_ASSET_DIR="${BQ_ASSET_DIR}"
    BQ_EXECUTABLE="$<TARGET_FILE:ballquest>")
  set(filter "")
  if(DEFINED BQ_TEST_FILTER_${name})
    set(filter TEST_FILTER ${BQ_TEST_FILTER_${name}})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ${filter})
endfunction()
