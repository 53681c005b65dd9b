# The libraries the programs and tests build on, found as the system's packages and used by
# their imported targets only: CLI11::CLI11, nlohmann_json::nlohmann_json, OpenSSL::Crypto
# (natively; Windows has its own SHA-256), simdjson::simdjson (natively), Threads::Threads,
# GTest::gtest and GTest::gtest_main.

find_package(CLI11 2 CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)

# Both are header-only, but their packages point into the build machine's include folder, whose
# C library headers would come before the cross compiler's own. The cross tree gets a copy of
# just the library's folder, and the target points there instead.
function(zarvetto_headers_apart target folder)
  get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(include IN LISTS includes)
    if(EXISTS ${include}/${folder})
      set(apart ${CMAKE_BINARY_DIR}/headers-apart/${folder})
      file(COPY ${include}/${folder} DESTINATION ${apart})
      set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${apart})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${target}: no ${folder}/ in ${includes}")
endfunction()

if(CMAKE_CROSSCOMPILING)
  zarvetto_headers_apart(CLI11::CLI11 CLI)
  zarvetto_headers_apart(nlohmann_json::nlohmann_json nlohmann)
else()
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
  find_package(Threads REQUIRED)
  # The manifest's entries are read by its On-Demand parser, much faster than by nlohmann-json;
  # the Windows build reads them with nlohmann-json alone.
  find_package(simdjson 3 CONFIG REQUIRED)
endif()

if(BUILD_TESTING)
  if(CMAKE_CROSSCOMPILING)
    # No GoogleTest is packaged for the cross compiler: it is built in the tree from the
    # source package, which also names its targets GTest::gtest and GTest::gtest_main.
    find_path(ZARVETTO_GOOGLETEST_SOURCE googletest/include/gtest/gtest.h
      PATHS /usr/src/googletest NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
      DOC "GoogleTest's source (Debian's googletest package), built for the cross tree")
    if(NOT ZARVETTO_GOOGLETEST_SOURCE)
      message(FATAL_ERROR "GoogleTest's source not found: set ZARVETTO_GOOGLETEST_SOURCE")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ZARVETTO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest CONFIG REQUIRED)
  endif()
endif()
