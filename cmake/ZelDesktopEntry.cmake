# Run by cmake --install (cmake/ZelInstall.cmake): writes the desktop entry
# with the full path the installed program will have, so that the desktop
# starts it whether or not the prefix's bin/ is on the PATH. The path is the
# one under the prefix of this install (cmake --install --prefix included);
# the file goes below DESTDIR when a package is staged there.
#
# In: ZEL_DESKTOP_TEMPLATE (the entry with @ZEL_DESKTOP_EXEC@ for the
# program), ZEL_DESKTOP_BINDIR and ZEL_DESKTOP_DATADIR (relative to the
# prefix, or absolute).
if(IS_ABSOLUTE "${ZEL_DESKTOP_BINDIR}")
  set(_zel_program "${ZEL_DESKTOP_BINDIR}/zelmar")
else()
  set(_zel_program "${CMAKE_INSTALL_PREFIX}/${ZEL_DESKTOP_BINDIR}/zelmar")
endif()
if(IS_ABSOLUTE "${ZEL_DESKTOP_DATADIR}")
  set(_zel_entry "$ENV{DESTDIR}${ZEL_DESKTOP_DATADIR}/applications/zelmar.desktop")
else()
  set(_zel_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZEL_DESKTOP_DATADIR}/applications/zelmar.desktop")
endif()
if(_zel_program MATCHES "[\n\r]")
  message(FATAL_ERROR "The install prefix holds a line break, which a desktop entry cannot name: ${_zel_program}")
endif()

# The Exec key's own quoting: a program path with a space or another
# reserved character goes in double quotes, in which '"', '`', '$' and '\'
# are escaped with a backslash; '%' is written twice in any case. The
# value is then a string of the entry, whose backslashes are doubled again.
set(_zel_exec "${_zel_program}")
set(_zel_reserved " \t\"'\\><~|&;$*?#()`")
set(_zel_quote FALSE)
string(LENGTH "${_zel_reserved}" _zel_count)
math(EXPR _zel_last "${_zel_count} - 1")
foreach(_zel_i RANGE ${_zel_last})
  string(SUBSTRING "${_zel_reserved}" ${_zel_i} 1 _zel_char)
  string(FIND "${_zel_exec}" "${_zel_char}" _zel_at)
  if(_zel_at GREATER -1)
    set(_zel_quote TRUE)
  endif()
endforeach()
string(REPLACE "%" "%%" _zel_exec "${_zel_exec}")
if(_zel_quote)
  string(REPLACE "\\" "\\\\" _zel_exec "${_zel_exec}")
  string(REPLACE "\"" "\\\"" _zel_exec "${_zel_exec}")
  string(REPLACE "`" "\\`" _zel_exec "${_zel_exec}")
  string(REPLACE "$" "\\$" _zel_exec "${_zel_exec}")
  set(_zel_exec "\"${_zel_exec}\"")
  string(REPLACE "\\" "\\\\" _zel_exec "${_zel_exec}")
endif()

set(ZEL_DESKTOP_EXEC "${_zel_exec}")
message(STATUS "Installing: ${_zel_entry} (Exec ${_zel_program})")
configure_file("${ZEL_DESKTOP_TEMPLATE}" "${_zel_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_zel_entry}")
