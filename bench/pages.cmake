# The photo pages run through the window against the bare I/O it needs.
folvane_add_bench(pages_bench SOURCES pages_bench.cpp LIBRARIES folvane_window)
target_include_directories(pages_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(pages_bench PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(pages_bench folvane)
