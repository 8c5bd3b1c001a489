folvane_add_test(imagesize_headers_test SOURCES imagesize_headers_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_jpegwalk_test SOURCES imagesize_jpegwalk_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_chain_test SOURCES imagesize_chain_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_exif_test SOURCES imagesize_exif_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_fixtures_test SOURCES imagesize_fixtures_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_files_test SOURCES imagesize_files_test.cpp LIBRARIES folvane_imagesize)

# The fuzzer's seed corpus, run by the ordinary compiler under the sanitizers.
file(GLOB imagesize_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/imagesize/*.cpp)
folvane_add_sanitized_test(imagesize_corpus_test SOURCES imagesize_corpus_test.cpp ${imagesize_sources})

# The EXIF orientation where it shows: the program's pages and thumbnails for
# photos whose Orientation is written in many ways, beside the size at which
# headless Chromium shows each photo (what it needs: see browser_page_scaling).
add_test(NAME browser_orientation
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/browser/orientation_test.py $<TARGET_FILE:folvane>)
set_tests_properties(browser_orientation PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
