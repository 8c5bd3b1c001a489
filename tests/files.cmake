# files/: writing a file whole in each way of placing it, reading one, listing a
# folder, and the words of the file system's faults.
folvane_add_test(files_write_test SOURCES files_write_test.cpp filesizelimit.h
  LIBRARIES folvane_files folvane_text folvane_messages)
folvane_add_test(files_read_test SOURCES files_read_test.cpp LIBRARIES folvane_files folvane_text folvane_messages)
folvane_add_test(files_listing_test SOURCES files_listing_test.cpp LIBRARIES folvane_files)
folvane_add_test(files_faulttext_test SOURCES files_faulttext_test.cpp LIBRARIES folvane_messages Threads::Threads)
# The command line's outputs into files, which go through files/.
folvane_add_test(cli_output_test SOURCES cli_output_test.cpp LIBRARIES folvane_cli)
