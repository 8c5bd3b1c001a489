# What a photo's metadata gives away, in every container, read through exiv2.
folvane_add_test(metadata_privacy_test SOURCES metadata_privacy_test.cpp metadata_fixtures.h
  LIBRARIES folvane_metadata PkgConfig::EXIV2)
# The texts and date taken, the reasons for metadata that cannot be read, the
# caps on what is read and held, and reads on many threads.
folvane_add_test(metadata_read_test SOURCES metadata_read_test.cpp metadata_fixtures.h
  LIBRARIES folvane_metadata PkgConfig::EXIV2 Threads::Threads)
