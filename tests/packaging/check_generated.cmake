# Runs the drawing scripts into a scratch folder and checks that the committed pictures are
# exactly what they draw, so that a glyph edited by hand or a script changed without rerunning
# it is caught.  cmake -DPYTHON=... -DSOURCE_DIR=... -DSCRATCH=... -P check_generated.cmake
file(REMOVE_RECURSE "${SCRATCH}")
set(tools "${SOURCE_DIR}/resources/tools")
foreach(script "draw_glyphs.py;--out;${SCRATCH}/glyphs" "draw_pictures.py;--out;${SCRATCH}")
  list(POP_FRONT script name)
  execute_process(COMMAND "${PYTHON}" "${tools}/${name}" ${script} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} failed: ${result}")
  endif()
endforeach()
file(GLOB_RECURSE drawn LIST_DIRECTORIES false RELATIVE "${SCRATCH}" "${SCRATCH}/*")
list(LENGTH drawn count)
if(count LESS 25)
  message(FATAL_ERROR "only ${count} files drawn: ${drawn}")
endif()
set(stale)
foreach(file IN LISTS drawn)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${file}"
      "${SOURCE_DIR}/resources/${file}"
    RESULT_VARIABLE differs)
  if(differs)
    list(APPEND stale ${file})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "not what resources/tools draws (rerun the scripts): ${stale}")
endif()
