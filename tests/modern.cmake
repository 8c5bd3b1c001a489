# The modern template set that folvane init --modern writes, filled on the
# demo gallery and opened in headless Chromium over HTTP on the loopback
# address. Skipped only where Chromium is not installed.
add_test(NAME browser_modern_set
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/browser/modern_set_test.py $<TARGET_FILE:folvane>)
set_tests_properties(browser_modern_set PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
folvane_needs_demo_gallery(browser_modern_set)
