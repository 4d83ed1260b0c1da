# SDL2 and its image, font and mixer libraries as one target, pairu::sdl. Targets that a
# parent project already made (SDL's Android project adds SDL and its libraries as
# subdirectories) are used as they are; else SDL's own CMake configuration; else pkg-config.
# Sources include SDL headers without the SDL2/ folder (<SDL.h>), as every one of these ways
# puts them on the include path.
add_library(pairu_sdl_libraries INTERFACE)
add_library(pairu::sdl ALIAS pairu_sdl_libraries)

set(_pairu_sdl_parts SDL2 SDL2_image SDL2_ttf SDL2_mixer)
set(_pairu_sdl_targets SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
set(_pairu_sdl_pkgs sdl2 SDL2_image SDL2_ttf SDL2_mixer)
foreach(_part _target _pkg IN ZIP_LISTS _pairu_sdl_parts _pairu_sdl_targets _pairu_sdl_pkgs)
  if(NOT TARGET ${_target})
    find_package(${_part} CONFIG QUIET)
  endif()
  if(TARGET ${_target})
    target_link_libraries(pairu_sdl_libraries INTERFACE ${_target})
    message(STATUS "pairu: ${_part} from its CMake configuration")
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(${_part} REQUIRED IMPORTED_TARGET ${_pkg})
    target_link_libraries(pairu_sdl_libraries INTERFACE PkgConfig::${_part})
    message(STATUS "pairu: ${_part} from pkg-config")
  endif()
endforeach()
