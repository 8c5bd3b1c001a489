# Thumbnails: drawing them, writing them without overwriting, the long side
# a gallery's thumbnails share, and many at once.
foreach(suite render png pngchunks scale files list batch)
  folvane_add_test(thumbnail_${suite}_test SOURCES thumbnail_${suite}_test.cpp thumbnail_pictures.h thumbnail_pngfiles.h
    LIBRARIES folvane_thumbnail folvane_files folvane_messages)
endforeach()

# WebP through libwebp's scaled decoding, beside Qt's reader and the size reader.
folvane_add_test(thumbnail_webp_test SOURCES thumbnail_webp_test.cpp thumbnail_pictures.h
  LIBRARIES folvane_thumbnail folvane_imagesize folvane_files folvane_messages)

# The cut-short check of BMP headers, under the sanitizers.
folvane_add_sanitized_test(thumbnail_cutshort_test SOURCES thumbnail_cutshort_test.cpp
  ${PROJECT_SOURCE_DIR}/thumbnail/filecutshort.cpp)

# The reader of progressive JPEGs' DC scans against libjpeg, which makes the
# test's photos and reads them too.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
folvane_add_test(thumbnail_progressivedc_test SOURCES thumbnail_progressivedc_test.cpp progressivejpeg.h
  thumbnail_pictures.h LIBRARIES folvane_thumbnail folvane_files folvane_messages PkgConfig::TEST_LIBJPEG)

# JPEGs of many scans and JPEGs cut short, made by libjpeg: the scans counted
# before decoding, a stop that ends a long decode (of a large PNG too, its rows
# compressed by zlib), damage whichever reader draws.
find_package(ZLIB REQUIRED)
folvane_add_test(thumbnail_manyscans_test SOURCES thumbnail_manyscans_test.cpp progressivejpeg.h
  thumbnail_pictures.h thumbnail_pngfiles.h
  LIBRARIES folvane_thumbnail folvane_files folvane_messages PkgConfig::TEST_LIBJPEG ZLIB::ZLIB)
