# Script mode: writes the bytes of INPUT to OUTPUT as C++ source,
#   static const unsigned char SYMBOL[] = {...};
#   static const std::size_t SYMBOL_size = <byte count>;
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  set(bytes "0")
else()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # One line per 16 bytes keeps the generated file readable in an editor.
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
endif()
file(WRITE "${OUTPUT}"
  "// Generated from ${INPUT}; do not edit.\n"
  "static const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
  "static const std::size_t ${SYMBOL}_size = ${size};\n")
