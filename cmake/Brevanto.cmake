# Shared build settings and the helpers every folder uses.

add_library(brevanto_options INTERFACE)
target_compile_options(brevanto_options INTERFACE -Wall -Wextra -Wshadow -Woverloaded-virtual -Wmissing-declarations)
if(BREVANTO_WERROR)
  target_compile_options(brevanto_options INTERFACE -Werror)
endif()

if(BREVANTO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(BREVANTO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT BREVANTO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "BREVANTO_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(NOT BREVANTO_SANITIZE STREQUAL "")
  # Sanitizer builds link every test executable with the whole system and full debug information
  # (about 500 MB each uncompressed): compressed debug sections keep both builds to a third of the
  # disk; reports and gdb read them as before.
  add_compile_options(-gz=zlib)
  add_link_options(-gz=zlib -Wl,--compress-debug-sections=zlib)
endif()

if(BREVANTO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Fuzz targets need clang (CXX=clang++)")
  endif()
  # Stop at the first report: a run that recovers from one would end "clean" over a fault.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# cpp-httplib, one target for every user (the local back-end, test servers, benchmarks): Debian's
# package is a compiled library whose headers must see the feature defines it was built with
# (TLS, compression change its class layouts), and pkg-config supplies them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
add_library(Brevanto::httplib ALIAS PkgConfig::HTTPLIB)

set(BREVANTO_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Packaged resources")

# brevanto_add_folders(glob...): add every matching folder that has a CMakeLists.txt.
function(brevanto_add_folders)
  foreach(pattern IN LISTS ARGN)
    file(GLOB candidates LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${pattern}")
    list(SORT candidates)
    foreach(dir IN LISTS candidates)
      if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
        add_subdirectory("${dir}")
      endif()
    endforeach()
  endforeach()
endfunction()

# brevanto_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Headers are included as "<folder>/<File>.h" from src/ (e.g. "platform/engine/GameObject.h").
function(brevanto_library name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE brevanto_options ${L_PRIVATE_LIBS})
endfunction()

# brevanto_test(name SOURCES ... [LIBS ...] [LABELS ...])
# One executable per folder (plus one labelled "concurrency" for the ThreadSanitizer run).
function(brevanto_test name)
  if(NOT BREVANTO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE brevanto_options ${T_LIBS} test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE BREVANTO_ASSETS_DIR="${BREVANTO_ASSETS_DIR}"
                             BREVANTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS "${T_LABELS}" DISCOVERY_TIMEOUT 120
                       DISCOVERY_MODE PRE_TEST)
endfunction()
