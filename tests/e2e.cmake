# One user's session with the real program: the folvane executable on its own
# Xvfb display under the xcb platform, driven by X input events (xdotool), its
# output read back through the clipboard (xclip). Skipped only where Xvfb,
# xdotool or xclip is not installed.
add_test(NAME e2e_user_session
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/user_session_test.py
          $<TARGET_FILE:folvane>)
# The program must use the X display the test starts, not the offscreen
# platform that the other window tests use.
set_tests_properties(e2e_user_session PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
