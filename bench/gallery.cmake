# A whole gallery through one window: the three runs' time per photo, the peak
# memory, and the window's paints during each run.
folvane_add_bench(window_gallery_bench SOURCES gallery_bench.cpp photolist_benchwindow.h imagesize_benchfiles.h
  LIBRARIES folvane_window Qt6::Test)
# The window's messages are answered as the window tests answer them.
target_include_directories(window_gallery_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
