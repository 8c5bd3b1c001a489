# list --update on a 100,000-photo list with new photos, against a plain list.
folvane_add_bench(list_update_bench SOURCES list_update_bench.cpp
  LIBRARIES folvane_photolist folvane_config folvane_files folvane_text)
target_compile_definitions(list_update_bench PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(list_update_bench folvane)
