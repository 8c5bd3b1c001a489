# The run core through a fake host, its facts worded as the front ends show them.
folvane_add_test(runs_core_test SOURCES runs_core_test.cpp generate_fakephotos.h LIBRARIES folvane_runs folvane_messages)
# The thumbnails run and the pages run's thumbnails step through a fake host.
folvane_add_test(runs_thumbnails_test SOURCES runs_thumbnails_test.cpp LIBRARIES folvane_runs folvane_messages)
# folvane init's choosing from a site's folders, and the files it writes.
folvane_add_test(runs_siteinit_test SOURCES runs_siteinit_test.cpp generate_fakephotos.h LIBRARIES folvane_runs folvane_messages)
