folvane_add_test(app_window_test SOURCES app_window_test.cpp LIBRARIES folvane_window)
folvane_add_test(app_configuration_test SOURCES app_configuration_test.cpp LIBRARIES folvane_window)
folvane_add_test(app_multilinebox_test SOURCES app_multilinebox_test.cpp LIBRARIES folvane_window)

# The four actions through the real window: what the window adds to the runs
# (the boxes read at the click, the File List and output boxes, the Current
# Photo box, message boxes, the thumbnails question, closing mid-run).
folvane_add_test(app_readdirectory_test SOURCES app_readdirectory_test.cpp LIBRARIES folvane_window)
folvane_add_test(app_slideshow_test SOURCES app_slideshow_test.cpp LIBRARIES folvane_window)
folvane_add_test(app_photopages
  SOURCES app_photopages_test.cpp app_photopages_fixture.h generate_fakephotos.h generate_pagecompare.h
  LIBRARIES folvane_window)
folvane_add_test(app_photopages_duringrun
  SOURCES app_photopages_duringrun_test.cpp app_photopages_fixture.h generate_fakephotos.h
  LIBRARIES folvane_window)
folvane_add_test(app_thumbnails_test SOURCES app_thumbnails_test.cpp app_photopages_fixture.h LIBRARIES folvane_window)

# The demo site made, its three buttons pressed and the code pasted in; the site
# is left in the build folder for the browser to visit.
folvane_add_test(app_demo_test SOURCES app_demo_test.cpp LIBRARIES folvane_window)
set(demo_site ${CMAKE_CURRENT_BINARY_DIR}/demo-site)
set_tests_properties(app_demo_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/state/app_demo_test;FOLVANE_DEMO_SITE=${demo_site}"
  FIXTURES_SETUP demo_site)
folvane_needs_demo_gallery(app_demo_test)
add_test(NAME browser_demo_site
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/browser/demo_site_test.py ${demo_site})
set_tests_properties(browser_demo_site PROPERTIES
  FIXTURES_REQUIRED demo_site SKIP_RETURN_CODE 77 TIMEOUT 180)
folvane_add_test(app_dialogstartfolder_test SOURCES app_dialogstartfolder_test.cpp LIBRARIES folvane_window)
folvane_add_test(app_filelistmenu_test SOURCES app_filelistmenu_test.cpp metadata_fixtures.h
  LIBRARIES folvane_window PkgConfig::EXIV2)
