# cmake -DNM=<nm> -DFILES=<program;...> -P CheckJpegBlockCache.cmake
# Fails unless each program that calls libjpeg exports the library's system layer of
# platform/jpeg_memory.h, so that the library's calls reach the block cache and not its own.
set(checked 0)
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${NM} -D ${file} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${file}")
  endif()
  if(NOT symbols MATCHES " U jpeg_")
    continue()  # no libjpeg in this program
  endif()
  foreach(name jpeg_get_large jpeg_free_large)
    if(NOT symbols MATCHES " T ${name}\n")
      message(FATAL_ERROR "${file} does not define ${name}: libjpeg would use its own blocks")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "none of the programs calls libjpeg: ${FILES}")
endif()
message(STATUS "${checked} programs take libjpeg's blocks from the cache")
