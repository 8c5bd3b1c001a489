# Photo list: the blocks directory reading writes, the parser, the list file
# and the slideshow lines.
folvane_add_test(photolist_block_test SOURCES photolist_block_test.cpp LIBRARIES folvane_photolist)
folvane_add_test(photolist_parse_test SOURCES photolist_parse_test.cpp LIBRARIES folvane_photolist folvane_messages)
folvane_add_test(slideshow_line_test SOURCES slideshow_line_test.cpp LIBRARIES folvane_generate)
folvane_add_test(photolist_listfile_test SOURCES photolist_listfile_test.cpp LIBRARIES folvane_photolist)
folvane_add_test(photolist_listmerge_test SOURCES photolist_listmerge_test.cpp LIBRARIES folvane_photolist)
# What a new photo's block takes from the photo's own texts and date taken,
# from photos whose metadata exiv2 writes in the test.
folvane_add_test(photolist_metadatatext_test SOURCES photolist_metadatatext_test.cpp metadata_fixtures.h
  LIBRARIES folvane_runs PkgConfig::EXIV2)
