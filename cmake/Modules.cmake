# Installed layout, Debian's for a game: the game and its tools in games/, the game data in
# share/yorunagi/assets. The programs look for the data relative to their own folder, so an
# installed copy runs from any prefix.
include(GNUInstallDirs)
set(YORUNAGI_GAMES_INSTALL_DIR games CACHE STRING "Folder of the game and its tools under the prefix")
set(YORUNAGI_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/yorunagi/assets)
file(RELATIVE_PATH YORUNAGI_INSTALLED_ASSETS /prefix/${YORUNAGI_GAMES_INSTALL_DIR} /prefix/${YORUNAGI_ASSETS_INSTALL_DIR})

# Warnings are errors on our own code only; library headers come in as system headers.
function(yorunagi_warnings target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 reports false overlaps inside std::string at -O2 and above (its bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # With sanitizers on, GCC's flow analysis sees uninitialised state inside std::regex and
  # std::function that is not there; the plain builds keep the warning.
  if(YORUNAGI_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# A subsystem library: every .cpp under src/<name>/. A folder without sources yet
# becomes an interface library so the dependency chain stays intact. DEPS is the one
# declaration of what the folder may include; HEADLESS forbids rendering and SDL too.
# scripts/check_includes.py reads both from these calls (the LibraryGraph test).
function(yorunagi_library name)
  cmake_parse_arguments(ARG "HEADLESS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  if(sources)
    add_library(yn_${name} STATIC ${sources})
    target_include_directories(yn_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(yn_${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(yn_${name} PUBLIC YORUNAGI_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
                                                     YORUNAGI_INSTALLED_ASSETS="${YORUNAGI_INSTALLED_ASSETS}")
    yorunagi_warnings(yn_${name})
  else()
    add_library(yn_${name} INTERFACE)
    target_include_directories(yn_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(yn_${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(yn_${name} INTERFACE YORUNAGI_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
                                                        YORUNAGI_INSTALLED_ASSETS="${YORUNAGI_INSTALLED_ASSETS}")
  endif()
endfunction()
