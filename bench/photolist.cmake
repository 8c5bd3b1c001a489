# Photo list: parsing, directory reading and the slideshow run at gallery sizes.
folvane_add_bench(photolist_parse_bench SOURCES photolist_parse_bench.cpp photolist_benchgallery.h
  LIBRARIES folvane_photolist)
folvane_add_bench(photolist_readdirectory_bench SOURCES photolist_readdirectory_bench.cpp
  photolist_benchwindow.h LIBRARIES folvane_window Qt6::Test)
folvane_add_bench(photolist_slideshow_bench SOURCES photolist_slideshow_bench.cpp photolist_benchwindow.h
  LIBRARIES folvane_window Qt6::Test)
# The window runs answer their messages as the window tests do.
target_include_directories(photolist_readdirectory_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_include_directories(photolist_slideshow_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
