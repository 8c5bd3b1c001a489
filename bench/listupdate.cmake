# list --update on a 100,000-photo list with new photos, against a plain list.
folvane_add_bench(list_update_bench SOURCES list_update_bench.cpp
  LIBRARIES folvane_photolist folvane_config folvane_files folvane_text PkgConfig::EXIV2)
target_include_directories(list_update_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(list_update_bench PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(list_update_bench folvane)
# build on an unchanged 10,000-photo gallery, against pages alone.
folvane_add_bench(build_bench SOURCES build_bench.cpp LIBRARIES folvane_config folvane_files folvane_text Qt6::Gui)
target_include_directories(build_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(build_bench PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(build_bench folvane)
