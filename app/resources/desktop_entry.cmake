# Run at install time: writes the desktop entry with Exec naming the installed Orv_db, so that
# `cmake --install --prefix` gets an entry for the folder it installs into.
# Takes ORV_DESKTOP_TEMPLATE, ORV_DESKTOP_OUTPUT, ORV_DESKTOP_DESTINATION and
# ORV_DESKTOP_PROGRAM_DIR (the programs' folder under the prefix).

cmake_path(APPEND CMAKE_INSTALL_PREFIX "${ORV_DESKTOP_PROGRAM_DIR}" "Orv_db" OUTPUT_VARIABLE program)
cmake_path(NORMAL_PATH program)
if(program MATCHES "[\n\r\t]")
  message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break or a tab: ${program}")
endif()

# An Exec argument holding a reserved character is quoted, with " ` $ and \ escaped inside the
# quotes; then the value as a whole doubles every backslash, and % is written %%.
set(exec "${program}")
if(exec MATCHES "[ \"'\\<>~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" ORV_DESKTOP_EXEC "${exec}")

configure_file("${ORV_DESKTOP_TEMPLATE}" "${ORV_DESKTOP_OUTPUT}" @ONLY)
if(NOT IS_ABSOLUTE "${ORV_DESKTOP_DESTINATION}")
  set(ORV_DESKTOP_DESTINATION "${CMAKE_INSTALL_PREFIX}/${ORV_DESKTOP_DESTINATION}")
endif()
file(INSTALL DESTINATION "${ORV_DESKTOP_DESTINATION}" TYPE FILE FILES "${ORV_DESKTOP_OUTPUT}")
