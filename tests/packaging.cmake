# Folvane installed as a desktop program, and its Debian package.
folvane_add_test(packaging_icon_test SOURCES packaging/icon_test.cpp LIBRARIES folvane_icondrawing)

# The install into a prefix of its own, made anew, which the checks after it read.
set(packaging_check ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check)
set(packaging_prefix ${CMAKE_CURRENT_BINARY_DIR}/packaging-prefix)
add_test(NAME packaging_install
  COMMAND ${packaging_check} install ${packaging_prefix} ${CMAKE_BINARY_DIR})
set_tests_properties(packaging_install PROPERTIES FIXTURES_SETUP packaging_prefix)
foreach(check IN ITEMS desktop-entry metainfo man-page version)
  add_test(NAME packaging_${check} COMMAND ${packaging_check} ${check} ${packaging_prefix})
  set_tests_properties(packaging_${check} PROPERTIES FIXTURES_REQUIRED packaging_prefix)
endforeach()

# scripts/package in a build folder of its own, then the package it made.
add_test(NAME packaging_deb
  COMMAND ${packaging_check} deb ${CMAKE_CURRENT_BINARY_DIR}/packaging-deb)
set_tests_properties(packaging_deb PROPERTIES TIMEOUT 1800)
