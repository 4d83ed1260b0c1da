# One static library per layer, each compiled against a view of the source tree that holds
# only what the layer may include.
#
# A layer's view (build/layers/<layer>/) links in the folders it may use; its include path
# is that view, never the source root. An include of any other game folder, of a backend the
# layer may not use or of an SDL header falls through to build/layers/forbidden/ (forbidden_sdl/ for SDL), whose stub
# of that header stops the compile with a message that names the rule. So a forbidden
# include fails the build at once, in the file that has it.

set(PAIRU_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set(PAIRU_FORBIDDEN_DIR ${PAIRU_LAYER_ROOT}/forbidden)
set(PAIRU_FORBIDDEN_SDL_DIR ${PAIRU_LAYER_ROOT}/forbidden_sdl)

# Writes `text` to `path` unless it already holds it (so a re-configure touches nothing).
function(_pairu_write_once path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

# The stubs: one per header of the game folders and of the two backends, and one per SDL
# header (<SDL2/SDL.h> is on the compiler's default path, so only a stub found first stops it).
function(pairu_forbidden_stubs)
  set(folders board game audio rewards screens tools platform/sdl platform/headless)
  foreach(folder IN LISTS folders)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      _pairu_write_once(${PAIRU_FORBIDDEN_DIR}/${header}
        "#error \"${header} is outside this layer's reach: a layer includes only the layers below it (the layer graph is at the top of CMakeLists.txt)\"\n")
    endforeach()
  endforeach()
  foreach(dir IN LISTS SDL2_INCLUDE_DIRS)
    if(EXISTS ${dir}/SDL.h)
      file(GLOB sdl_headers RELATIVE ${dir} ${dir}/*.h)
      foreach(header IN LISTS sdl_headers)
        _pairu_write_once(${PAIRU_FORBIDDEN_SDL_DIR}/SDL2/${header}
          "#error \"Only platform/sdl/ includes SDL headers: the rest of the game goes through the engine layer\"\n")
      endforeach()
    endif()
  endforeach()
endfunction()

# Makes build/layers/<layer>/ with the folders in USES: a game folder as a whole, "platform"
# as its own headers only (the backends are separate entries: platform/sdl, platform/headless).
function(_pairu_make_view layer)
  set(view ${PAIRU_LAYER_ROOT}/${layer})
  file(MAKE_DIRECTORY ${view}/platform)
  foreach(folder IN LISTS ARGN)
    if(folder STREQUAL "platform")
      file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform/*.h)
      foreach(header IN LISTS headers)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${view}/${header} SYMBOLIC)
      endforeach()
    else()
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Gives `target` the include view of a layer that may use the folders in USES.
function(pairu_layer_includes target layer)
  _pairu_make_view(${layer} ${ARGN})
  target_include_directories(${target} PRIVATE ${PAIRU_LAYER_ROOT}/${layer} ${PAIRU_FORBIDDEN_DIR})
  if(NOT "platform/sdl" IN_LIST ARGN)
    target_include_directories(${target} PRIVATE ${PAIRU_FORBIDDEN_SDL_DIR})
  endif()
endfunction()

# pairu_layer(NAME SOURCES <globs> USES <folders> LAYERS <layer libraries> LIBS <other libraries>)
# Defines the static library pairu_<NAME> from the sources (globbed, so a new file needs no
# edit here), compiled against the view of USES (the layer's own folder included) and
# linked PRIVATE to LAYERS and LIBS.
function(pairu_layer)
  cmake_parse_arguments(L "" "NAME" "SOURCES;USES;LAYERS;LIBS" ${ARGN})
  set(sources)
  foreach(pattern IN LISTS L_SOURCES)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  add_library(pairu_${L_NAME} STATIC ${sources})
  pairu_layer_includes(pairu_${L_NAME} ${L_NAME} ${L_USES})
  list(TRANSFORM L_LAYERS PREPEND pairu_)
  target_link_libraries(pairu_${L_NAME} PRIVATE ${L_LAYERS} ${L_LIBS})
endfunction()
