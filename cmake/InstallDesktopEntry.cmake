# Writes the desktop entry at install time, where the prefix is known: the entry names the
# program by its installed path, since a prefix such as ~/.local is not on the PATH of every
# desktop session. Set before it runs: KORVEX_DESKTOP_TEMPLATE, and KORVEX_BINDIR and
# KORVEX_DATADIR relative to the prefix.
set(_program "${CMAKE_INSTALL_PREFIX}/${KORVEX_BINDIR}/korvex")

# The Exec key's quoting: inside double quotes \ " ` $ take a backslash, the key's string
# escapes then double every backslash, and a field code's % is written %%.
string(REPLACE "\\" "\\\\" _quoted "${_program}")
string(REGEX REPLACE "([\"`$])" "\\\\\\1" _quoted "${_quoted}")
string(REPLACE "\\" "\\\\" _quoted "${_quoted}")
string(REPLACE "%" "%%" _quoted "${_quoted}")
set(KORVEX_EXEC "\"${_quoted}\"")

set(_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KORVEX_DATADIR}/applications/korvex.desktop")
message(STATUS "Installing: ${_entry}")
configure_file("${KORVEX_DESKTOP_TEMPLATE}" "${_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_entry}")
