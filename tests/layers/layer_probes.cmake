# Shows that the build refuses a forbidden include: each probe is one source compiled as a
# file of a layer would be, and its test passes only when the compile stops with the layer
# rule's message (the control, which keeps to its layer, passes when it compiles). The probes are outside the normal build (EXCLUDE_FROM_ALL).
function(pairu_layer_probe name layer expected)
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/${name}.cpp)
  # The same view that the layer's own library is given in CMakeLists.txt.
  get_target_property(dirs pairu_${layer} INCLUDE_DIRECTORIES)
  target_include_directories(layer_probe_${name} PRIVATE ${dirs})
  add_test(NAME Layers.${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
  set_tests_properties(Layers.${name} PROPERTIES RESOURCE_LOCK layer_probes)
  if(expected)
    set_tests_properties(Layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endfunction()

pairu_layer_probe(board_includes_a_screen board "screens/menu_manager.h is outside this layer's reach")
pairu_layer_probe(board_includes_sdl board "Only platform/sdl/ includes SDL headers")
pairu_layer_probe(game_includes_the_sound game "audio/sound_manager.h is outside this layer's reach")
pairu_layer_probe(engine_includes_the_board engine "board/handle_gameplay.h is outside this layer's reach")
pairu_layer_probe(screens_include_a_backend screens "platform/headless/headless_host.h is outside this layer's reach")
# And the control: a probe that keeps to its layer compiles.
pairu_layer_probe(board_includes_what_it_may board "")
