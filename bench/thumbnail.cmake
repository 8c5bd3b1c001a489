# Thumbnails of six sets of photos (JPEG kinds, PNG, WebP) by Folvane, by the
# program's thumbnails command and by vipsthumbnail, ImageMagick and
# GraphicsMagick, against djpeg's 1/8-scale decoding as the floor.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
folvane_add_bench(thumbnail_bench
  SOURCES thumbnail_bench.cpp thumbnailbench_figures.cpp thumbnailbench_photos.cpp thumbnailbench_processes.cpp
    thumbnailbench_quality.cpp thumbnailbench_scene.cpp thumbnailbench_tools.cpp
  LIBRARIES folvane_thumbnail folvane_photolist folvane_config folvane_files folvane_text PkgConfig::BENCH_LIBJPEG)
target_compile_definitions(thumbnail_bench PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(thumbnail_bench folvane)
# Starts each peer for the bench and reports its peak resident memory.
add_executable(thumbnail_bench_peak thumbnailbench_peak.cpp)
target_compile_definitions(thumbnail_bench PRIVATE THUMBNAIL_BENCH_PEAK="$<TARGET_FILE:thumbnail_bench_peak>")
add_dependencies(thumbnail_bench thumbnail_bench_peak)
# The final scale alone, in milliseconds a picture on one thread.
folvane_add_bench(thumbnail_scale_bench SOURCES thumbnail_scale_bench.cpp LIBRARIES folvane_thumbnail)
# A progressive JPEG of 100,000 scans refused by their count, against the same
# photo's own scans drawn.
folvane_add_bench(thumbnail_scans_bench SOURCES thumbnail_scans_bench.cpp LIBRARIES folvane_thumbnail)
