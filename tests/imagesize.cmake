folvane_add_test(imagesize_headers_test SOURCES imagesize_headers_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_jpegwalk_test SOURCES imagesize_jpegwalk_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_chain_test SOURCES imagesize_chain_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_exif_test SOURCES imagesize_exif_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_fixtures_test SOURCES imagesize_fixtures_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_files_test SOURCES imagesize_files_test.cpp LIBRARIES folvane_imagesize)

# The fuzzer's seed corpus, run by the ordinary compiler under the sanitizers.
file(GLOB imagesize_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/imagesize/*.cpp)
folvane_add_sanitized_test(imagesize_corpus_test SOURCES imagesize_corpus_test.cpp ${imagesize_sources})
