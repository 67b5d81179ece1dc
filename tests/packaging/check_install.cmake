# Installs the build tree into DEST with DESTDIR and checks that exactly the files of LIST are
# there (the program only when WITH_PROGRAM is true), then validates the installed desktop entry.
# cmake -DBUILD_DIR=... -DDEST=... -DLIST=... -DWITH_PROGRAM=0|1 -P check_install.cmake
file(REMOVE_RECURSE "${DEST}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${DEST}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
    --prefix /usr
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(STRINGS "${LIST}" expected)
if(NOT WITH_PROGRAM)
  list(REMOVE_ITEM expected usr/bin/kestal-notepad)
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${DEST}" "${DEST}/*")
list(SORT installed)
list(SORT expected)
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  message(FATAL_ERROR "install tree differs from ${LIST}\n missing: ${missing}\n not listed: ${extra}")
endif()

execute_process(COMMAND desktop-file-validate
    "${DEST}/usr/share/applications/org.kestal.notepad.desktop"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "installed desktop entry: ${out}")
endif()
file(STRINGS "${DEST}/usr/share/applications/org.kestal.notepad.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=kestal-notepad %F")
  message(FATAL_ERROR "unexpected ${exec}")
endif()
if(WITH_PROGRAM)
  execute_process(COMMAND test -x "${DEST}/usr/bin/kestal-notepad" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "usr/bin/kestal-notepad is not executable")
  endif()
endif()
message(STATUS "${DEST}: ${installed}")
