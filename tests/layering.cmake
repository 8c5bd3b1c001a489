# The layers are kept by the build: a probe that includes what its library may
# see compiles, and probes that reach for the window or a widget from the core
# or the command line fail to compile. The probes are built only by these tests.
function(folvane_layering_probe name source library expect_failure)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/layering/${source})
  target_link_libraries(${name} PRIVATE ${library})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
  set_tests_properties(${name} PROPERTIES WILL_FAIL ${expect_failure} RESOURCE_LOCK layering_probes TIMEOUT 300)
endfunction()

folvane_layering_probe(layering_core_sees_its_links includes_own_folders.cpp folvane_generate FALSE)
folvane_layering_probe(layering_core_cannot_include_the_window includes_window.cpp folvane_runs TRUE)
folvane_layering_probe(layering_core_cannot_include_widgets includes_widget.cpp folvane_runs TRUE)
folvane_layering_probe(layering_cli_cannot_include_the_window includes_window.cpp folvane_cli TRUE)
folvane_layering_probe(layering_cli_cannot_include_widgets includes_widget.cpp folvane_cli TRUE)
folvane_layering_probe(layering_window_cannot_include_the_command_line includes_command_line.cpp folvane_window TRUE)
folvane_layering_probe(layering_metadata_sees_its_links includes_metadata_links.cpp folvane_metadata FALSE)
folvane_layering_probe(layering_metadata_cannot_include_qt includes_qt_core.cpp folvane_metadata TRUE)
