# tarvik_write_if_changed(<file> <content>): writes the file only when its content changes, so that
# what depends on a generated source is not built again for nothing.
function(tarvik_write_if_changed file content)
  set(before "")
  if(EXISTS "${file}")
    file(READ "${file}" before)
  endif()
  if(NOT before STREQUAL content)
    file(WRITE "${file}" "${content}")
  endif()
endfunction()
