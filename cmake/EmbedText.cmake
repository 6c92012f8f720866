# cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<name> -P EmbedText.cmake: writes a header
# holding the file's bytes as the array NAME and their count as NAMELength, so that a text
# the program carries is the installed file byte for byte.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hexLength)
math(EXPR length "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${bytes}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" body "${body}")
file(WRITE "${OUTPUT}.tmp" "#pragma once\n// Made by the build from ${INPUT}.\n#include <cstddef>\n\nconstexpr unsigned char ${NAME}[] = {\n${body}\n};\nconstexpr std::size_t ${NAME}Length = ${length};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
