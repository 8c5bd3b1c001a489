# The fuzz targets' checks over a table of awkward inputs, run by the ordinary
# compiler under the sanitizers.
file(GLOB fuzz_seeds_core_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/files/*.cpp ${PROJECT_SOURCE_DIR}/text/*.cpp ${PROJECT_SOURCE_DIR}/photolist/*.cpp ${PROJECT_SOURCE_DIR}/config/*.cpp)
folvane_add_sanitized_test(fuzz_seeds_test SOURCES fuzz_seeds_test.cpp ${fuzz_seeds_core_sources}
  ${PROJECT_SOURCE_DIR}/photolist/fuzz/photolistfuzzcheck.cpp
  ${PROJECT_SOURCE_DIR}/config/fuzz/configurationfuzzcheck.cpp)
