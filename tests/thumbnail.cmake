# Thumbnails: drawing them, writing them without overwriting, the long side
# a gallery's thumbnails share, and many at once.
foreach(suite render files list batch)
  folvane_add_test(thumbnail_${suite}_test SOURCES thumbnail_${suite}_test.cpp thumbnail_pictures.h
    LIBRARIES folvane_thumbnail folvane_files folvane_messages)
endforeach()
folvane_add_test(app_thumbnails_test SOURCES app_thumbnails_test.cpp app_photopages_fixture.h LIBRARIES folvane_window)
