# Files compiled into a program: their bytes become arrays, and named resources are
# registered with the platform before main runs.

set(KORVELLE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

# Generates <output> holding the bytes of <input> as the array <symbol>.
function(korvelle_embed_file input output symbol)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol} -P ${KORVELLE_EMBED_SCRIPT}
    DEPENDS ${input} ${KORVELLE_EMBED_SCRIPT}
    COMMENT "Embedding ${input}"
    VERBATIM)
endfunction()

# korvelle_embed_resources(<target> <name> <file> [<name> <file>...]): compiles each file
# into <target> and registers it under <name> before main runs (platform/resources.h).
# One call per target names all of its resources.
function(korvelle_embed_resources target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(args ${ARGN})
  set(index 0)
  set(sources "")
  set(code "#include <cstddef>\n#include \"platform/resources.h\"\n\nnamespace {\n")
  while(args)
    list(POP_FRONT args name file)
    get_filename_component(file ${file} ABSOLUTE)
    korvelle_embed_file(${file} ${dir}/resource_${index}.inc resource_${index})
    list(APPEND sources ${dir}/resource_${index}.inc)
    string(APPEND code "#include \"resource_${index}.inc\"\n"
      "const platform::ResourceRegistration registration_${index}(\"${name}\", resource_${index}, resource_${index}_size);\n")
    math(EXPR index "${index} + 1")
  endwhile()
  string(APPEND code "}  // namespace\n")
  file(CONFIGURE OUTPUT ${dir}/resources.cpp CONTENT "${code}")
  target_sources(${target} PRIVATE ${dir}/resources.cpp ${sources})
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
