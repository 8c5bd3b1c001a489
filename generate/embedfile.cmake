# Writes the bytes of the file INPUT into the header OUTPUT, as the array NAME:
#   cmake -DINPUT=page.html -DOUTPUT=pagehtml.h -DNAME=pageHtml -P embedfile.cmake
# The bytes are written as numbers, so that any byte of the file, a quote or a
# backslash among them, reaches the program as it is.
foreach(argument INPUT OUTPUT NAME)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "embedfile.cmake needs -D${argument}=...")
  endif()
endforeach()

file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(source ${INPUT} NAME)
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Made by the build from ${source}: edit that file, not this one.
#pragma once

inline constexpr unsigned char ${NAME}[] = {
    ${bytes}
};
" @ONLY)
