# Thumbnails of camera-like JPEGs on every core, against ImageMagick's convert.
folvane_add_bench(thumbnail_bench SOURCES thumbnail_bench.cpp LIBRARIES folvane_thumbnail)
