# Shared compile settings and the one-library-per-folder helper.

add_library(orbsmash_options INTERFACE)
target_compile_options(orbsmash_options INTERFACE -Wall -Wextra -Wpedantic)
# Calls into the shared libraries (Box2D, SDL, the C and C++ runtimes) go through their address table, not a
# stub each: the stubs of a frame's calls would otherwise take cache lines of their own.
target_compile_options(orbsmash_options INTERFACE -fno-plt)
if(ORBSMASH_WERROR)
  target_compile_options(orbsmash_options INTERFACE -Werror)
endif()
if(ORBSMASH_SANITIZE)
  # float-cast-overflow is not part of "undefined": it catches a NaN or an out-of-range float made an integer.
  target_compile_options(orbsmash_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                    -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(orbsmash_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

if(ORBSMASH_TSAN)
  target_compile_options(orbsmash_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(orbsmash_options INTERFACE -fsanitize=thread)
endif()

# orbsmash_library(<name> DEPS <targets...>)
# Builds every .cpp of the calling folder into one static library named orb_<name>.
# Headers are included from the src/ root: #include "platform/core/Scene.h".
function(orbsmash_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(orb_${name} STATIC ${sources} ${headers})
    target_include_directories(orb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orb_${name} PUBLIC orbsmash_options ${ARG_DEPS})
  else()
    add_library(orb_${name} INTERFACE ${headers})
    target_include_directories(orb_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orb_${name} INTERFACE orbsmash_options ${ARG_DEPS})
  endif()
endfunction()

# The content folder (ball types, settings, fonts, sounds); ORBSMASH_ASSETS in the environment overrides it.
set(ORBSMASH_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets" CACHE PATH "Folder of the game's content")
target_compile_definitions(orbsmash_options INTERFACE ORBSMASH_ASSETS_DIR="${ORBSMASH_ASSETS_DIR}")
