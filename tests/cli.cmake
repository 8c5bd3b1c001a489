# The options and --set, parsed in the suite's own process.
folvane_add_test(cli_options_test SOURCES cli_options_test.cpp LIBRARIES folvane_cli folvane_config)
# The command line as a process, with no display.
folvane_add_test(cli_commands_test SOURCES cli_commands_test.cpp generate_fakephotos.h LIBRARIES folvane_config Qt6::Gui)
target_compile_definitions(cli_commands_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_commands_test folvane)
set_tests_properties(cli_commands_test PROPERTIES ENVIRONMENT "")
# The demo gallery through the window and through the commands, byte for byte.
folvane_add_test(cli_demo_test SOURCES cli_demo_test.cpp LIBRARIES folvane_window)
target_compile_definitions(cli_demo_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_demo_test folvane)
folvane_needs_demo_gallery(cli_demo_test)
# folvane init as a process, and a site from a folder of photos through the commands.
folvane_add_test(cli_init_test SOURCES cli_init_test.cpp generate_fakephotos.h decodablejpeg.h LIBRARIES Qt6::Gui)
target_compile_definitions(cli_init_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_init_test folvane)
# The starter pages that init writes, parsed as HTML.
add_test(NAME starter_pages
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/starter/pages_test.py $<TARGET_FILE:folvane>
          ${PROJECT_SOURCE_DIR}/starter)
# From a folder of photos to a site with folvane init and the commands, then
# the site in headless Chromium. Skipped only where Chromium is not installed.
add_test(NAME browser_init_site
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/browser/init_site_test.py $<TARGET_FILE:folvane>)
set_tests_properties(browser_init_site PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
# Photos named like "javascript:…" in a site from folvane init, built-in and
# modern pages in headless Chromium: every link a file, no script run.
add_test(NAME browser_scheme_names
  COMMAND ${FOLVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/browser/scheme_names_test.py $<TARGET_FILE:folvane>)
set_tests_properties(browser_scheme_names PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
# folvane check as a process, on a small gallery seeded with each problem.
folvane_add_test(cli_check_test SOURCES cli_check_test.cpp generate_fakephotos.h decodablejpeg.h metadata_fixtures.h
  LIBRARIES Qt6::Gui PkgConfig::EXIV2)
target_compile_definitions(cli_check_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_check_test folvane)
# folvane list --update as a process: new photos join the list, no caption is lost.
folvane_add_test(cli_listupdate_test SOURCES cli_listupdate_test.cpp generate_fakephotos.h metadata_fixtures.h
  LIBRARIES folvane_config Qt6::Gui PkgConfig::EXIV2)
target_compile_definitions(cli_listupdate_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_listupdate_test folvane)
# Under --strict no page before a failure; --into leaves an unchanged page untouched.
folvane_add_test(cli_keptpages_test SOURCES cli_keptpages_test.cpp generate_fakephotos.h LIBRARIES folvane_config Qt6::Gui)
target_compile_definitions(cli_keptpages_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_keptpages_test folvane)
# folvane build as a process: a gallery kept over time, in one command.
folvane_add_test(cli_build_test SOURCES cli_build_test.cpp generate_fakephotos.h decodablejpeg.h LIBRARIES folvane_config Qt6::Gui)
target_compile_definitions(cli_build_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_build_test folvane)
# --hidpi as a process: the @2x copies made at twice the long side, files there kept, the pages unchanged.
folvane_add_test(cli_hidpi_test SOURCES cli_hidpi_test.cpp generate_fakephotos.h decodablejpeg.h LIBRARIES folvane_config Qt6::Gui)
target_compile_definitions(cli_hidpi_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_hidpi_test folvane)
# The site's own page and index templates through the commands.
folvane_add_test(cli_templates_test SOURCES cli_templates_test.cpp generate_fakephotos.h LIBRARIES folvane_config Qt6::Gui)
target_compile_definitions(cli_templates_test PRIVATE FOLVANE_PROGRAM="$<TARGET_FILE:folvane>")
add_dependencies(cli_templates_test folvane)
