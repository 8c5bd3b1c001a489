folvane_add_test(imagesize_headers_test SOURCES imagesize_headers_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_jpegwalk_test SOURCES imagesize_jpegwalk_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_chain_test SOURCES imagesize_chain_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_exif_test SOURCES imagesize_exif_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_fixtures_test SOURCES imagesize_fixtures_test.cpp LIBRARIES folvane_imagesize)
folvane_add_test(imagesize_files_test SOURCES imagesize_files_test.cpp LIBRARIES folvane_imagesize)

# The fuzzer's seed corpus, run by the ordinary compiler: the reader's sources
# are built into the test itself under AddressSanitizer and
# UndefinedBehaviorSanitizer, so that any bad read or undefined step fails it.
file(GLOB imagesize_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/imagesize/*.cpp)
folvane_add_test(imagesize_corpus_test SOURCES imagesize_corpus_test.cpp ${imagesize_sources})
target_include_directories(imagesize_corpus_test PRIVATE ${PROJECT_SOURCE_DIR})
set(imagesize_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_compile_options(imagesize_corpus_test PRIVATE ${imagesize_sanitizers})
target_link_options(imagesize_corpus_test PRIVATE ${imagesize_sanitizers})
# Leak checking needs ptrace, which some containers forbid; leaks are no
# concern of a reader that allocates nothing.
set_tests_properties(imagesize_corpus_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
