# zel_add_pch(<Qt libraries>)
# The precompiled Qt headers (cmake/zel_pch.h) of the program's code, built
# once by the target zel_pch and taken by every library, the programs and
# the benches (zel_use_pch). One header instead of one per layer: each costs
# a compile of Qt's core headers, and more libraries only share it. It is
# compiled with the definitions of the Qt libraries given, which every user
# must have too: gcc takes a precompiled header in a compile that defines
# more macros than it was made with, never fewer (-Winvalid-pch says so, and
# the compile then parses the headers itself). Call it after every
# project-wide compile option is set (the fuzz build's sanitizers), since
# the users' options must match its own.
function(zel_add_pch)
  add_library(zel_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/zel_pch.cpp)
  set_target_properties(zel_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(zel_pch PRIVATE ${ARGN})
  target_precompile_headers(zel_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/zel_pch.h)
endfunction()

# zel_use_pch(<target>): compiles <target> with the shared precompiled header.
function(zel_use_pch target)
  target_precompile_headers(${target} REUSE_FROM zel_pch)
endfunction()

# moc of the program's own headers and sources, through cmake/moc_local.sh.in:
# run first with the include folders of this source and build tree only,
# again with all of them when the output may depend on Qt's classes. The
# output is the same as moc's alone; a library's moc step took a fifth of a
# second to two seconds per header, most of it reading Qt's headers.
get_target_property(ZEL_MOC Qt5::moc IMPORTED_LOCATION)
set(ZEL_MOC_LOCAL ${CMAKE_BINARY_DIR}/moc_local.sh)
configure_file(${CMAKE_SOURCE_DIR}/cmake/moc_local.sh.in ${ZEL_MOC_LOCAL} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# zel_add_library(<target> [DIR <folder>] [LIBS ...] [EXCLUDE <regex>...])
# One static library per top folder (per module folder inside base/ and
# zelapp/): every
# .cpp/.h below the calling folder, or below DIR, belongs to it. New files are picked up at the next build (CONFIGURE_DEPENDS),
# so adding a class never needs a CMake edit.
function(zel_add_library target)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;EXCLUDE" ${ARGN})
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIR)
    set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${_dir}/*.cpp ${_dir}/*.h ${_dir}/*.ui ${_dir}/*.qrc)
  foreach(_ex ${ARG_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "${_ex}")
  endforeach()
  set(_has_cpp FALSE)
  foreach(_f ${_src})
    if(_f MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  # A layer without code yet (an INTERFACE target) is replaced by what it
  # links: depending on it would tie this library to the group of static
  # layers through a target outside the group, which CMake sees as a cycle.
  set(_libs)
  foreach(_lib ${ARG_LIBS})
    set(_flat ${_lib})
    if(TARGET ${_lib})
      get_target_property(_type ${_lib} TYPE)
      if(_type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(_flat ${_lib} INTERFACE_LINK_LIBRARIES)
        if(NOT _flat)
          set(_flat)
        endif()
      endif()
    endif()
    list(APPEND _libs ${_flat})
  endforeach()
  if(_has_cpp)
    add_library(${target} STATIC ${_src})
    # Compiled in batches of eight files: the Qt headers are parsed once per
    # batch instead of once per file, which halves the compile time of the
    # libraries. Names in anonymous namespaces must therefore be unique
    # within a library.
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ${ZEL_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${_libs})
    zel_use_pch(${target})
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZEL_MOC_LOCAL})
    # The moc output of the library's headers is compiled in the library's
    # last batch, not as a file of its own: that file included every header
    # with a Q_OBJECT, which the batches had parsed already, and cost a
    # quarter as much as all batches together. The names moc writes are
    # made of the class's, so they never clash with those of a batch.
    if(ZEL_UNITY_BUILD)
      set(_mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
      set_source_files_properties(${_mocs} PROPERTIES HEADER_FILE_ONLY ON)
      set(_wrapper ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs_unity.cpp)
      file(CONFIGURE OUTPUT ${_wrapper} CONTENT "// Generated: the moc output of ${target}, in a batch of its sources.\n#include \"${_mocs}\"\n")
      target_sources(${target} PRIVATE ${_wrapper})
    endif()
  else()
    # A layer without code yet still exists as a target, so that the link
    # line never changes shape when it gets its first class.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${_libs})
  endif()
endfunction()

# zel_module_uses(<layer> <module> [<module>...])
# What a module of base/, zelapp/ or ui/ includes and links of its own
# layer: the modules named, each declared before it in the layer's order
# (ZEL_<LAYER>_MODULES). Its library links only these (and the layers
# below), and layering.includes holds its includes to them, so that two
# independent features never start to lean on each other unnoticed; its
# README's "May use" and "Used by" lines say the same (layering.readme).
# Every module of the order declares its list, an empty one included.
function(zel_module_uses layer module)
  string(TOUPPER ${layer} _up)
  set(_order ${ZEL_${_up}_MODULES})
  list(FIND _order ${module} _at)
  if(_at LESS 0)
    message(FATAL_ERROR "${layer}/${module}/ is not in the order of the modules of ${layer}/")
  endif()
  foreach(_u ${ARGN})
    list(FIND _order ${_u} _their)
    if(_their LESS 0 OR _their GREATER_EQUAL _at)
      message(FATAL_ERROR "${layer}/${module}/ declares that it uses ${layer}/${_u}/, "
        "which is not a module before it in the order of ${layer}/")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY ZEL_${_up}_USES_${module} "${ARGN}")
endfunction()

# zel_module_used(<layer> <module> <out>): the list <module> declared.
function(zel_module_used layer module out)
  string(TOUPPER ${layer} _up)
  get_property(_set GLOBAL PROPERTY ZEL_${_up}_USES_${module} SET)
  if(NOT _set)
    message(FATAL_ERROR "${layer}/${module}/ declares no list of the modules it uses (zel_module_uses)")
  endif()
  get_property(_uses GLOBAL PROPERTY ZEL_${_up}_USES_${module})
  set(${out} ${_uses} PARENT_SCOPE)
endfunction()
