# Page generation: the photo page, its name, the index block, and the checks
# a pages run makes before it writes.
folvane_add_test(generate_photopage
  SOURCES generate_photopage_test.cpp generate_pagecompare.h
  LIBRARIES folvane_generate folvane_messages)
folvane_add_test(generate_usertemplate
  SOURCES generate_usertemplate_test.cpp
  LIBRARIES folvane_generate folvane_messages)
folvane_add_test(generate_thumbnailcode
  SOURCES generate_thumbnailcode_test.cpp
  LIBRARIES folvane_generate)
folvane_add_test(generate_pagesrunchecks
  SOURCES generate_pagesrunchecks_test.cpp
  LIBRARIES folvane_generate folvane_messages)

# A generated page in a real browser: headless Chromium driven through
# Selenium, both from Debian packages (chromium, chromium-driver,
# python3-selenium). Skipped only where Chromium is not installed.
add_executable(folvane_pagemaker browser/pagemaker.cpp)
target_link_libraries(folvane_pagemaker PRIVATE folvane_generate folvane_imagesize Qt6::Gui)
add_test(NAME browser_page_scaling
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/browser/page_scaling_test.py
          $<TARGET_FILE:folvane_pagemaker>)
set_tests_properties(browser_page_scaling PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
folvane_add_test(generate_pagemarkers_test SOURCES generate_pagemarkers_test.cpp LIBRARIES folvane_generate folvane_messages)
