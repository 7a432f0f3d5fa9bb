# Include-direction check, run by CTest (layering.includes):
#   cmake -DSOURCE_DIR=<root> -DLAYERS=system,qtrelated,base,zelapp,ui,devtools,main
#         -DBASE_MODULES=common,settings,... -DZELAPP_MODULES=texts,accounting,...
#         -DZELAPP_TYPES=cambi,doppiaba,... -DUI_MODULES=widgets,dialogs,...
#         -DUI_TYPES=cambi,doppiaba,... -DUSES=<file> -P CheckIncludes.cmake
# Every file of a layer (and, inside base/, zelapp/ and ui/, of a module)
# may include only files of its own folder or of folders declared before it;
# a module of base/, zelapp/ or ui/ only those of its layer that it declares.
# Inside zelapp/ and ui/ the application types (zelapp/<type>/,
# ui/zelapp/<type>/) stand above every module, and a type never includes
# another type; the files at the root of zelapp/ and ui/ (the registration
# of the types) stand above the types. Every form of include is read: a path
# from the source root ("base/x.h", <base/x.h>), a path relative to the
# including file ("x.h", "../x.h", "./x.h") when that file exists. A
# header's forward declarations ("class X;") are held to the same rule as
# its includes, through the headers that define those types. Fails listing
# every include and forward declaration that points upward or sideways.
cmake_minimum_required(VERSION 3.24)
# USES: a file that sets USES_<layer>/<module> to the modules of its own
# layer ("base/document", "zelapp/accounting", "ui/dialogs") that each
# module of base/, zelapp/ and ui/ declares it uses (zel_module_uses); a
# module includes no other module of its layer.
include("${USES}")
# The forward declarations of a type above their header that are still
# waiting for an interface of their own module ("<header>:<type>"); none
# today. A new one fails the check; one mended and left here fails it too,
# so the list only shrinks.
set(FORWARD_DEBTS)
set(_debts_seen "")
foreach(_v LAYERS BASE_MODULES ZELAPP_MODULES ZELAPP_TYPES UI_MODULES UI_TYPES)
  string(REPLACE "," ";" ${_v} "${${_v}}")
endforeach()

# zel_rank(<path relative to the source root> <out> <out type folder>
#          <out module>):
# "<layer>*100 + <module>" as one number; a path outside the declared
# folders gets no rank and is not checked, a folder of base/, zelapp/ or ui/
# that is not declared gets "unknown". Inside zelapp/ and ui/ the modules
# are 1 to n in their order, every type 80 (its folder in <out type>), the
# root 90. A module of base/, zelapp/ or ui/ is named in <out module>
# ("base/data", "ui/cards").
function(zel_rank path out out_type out_module)
  set(rank "")
  set(${out_type} "" PARENT_SCOPE)
  set(${out_module} "" PARENT_SCOPE)
  string(REGEX MATCH "^([^/]+)/" _m "${path}")
  set(top "${CMAKE_MATCH_1}")
  list(FIND LAYERS "${top}" _layer)
  if(_layer GREATER_EQUAL 0)
    set(_module 0)
    if(top STREQUAL "base")
      string(REGEX MATCH "^base/([^/]+)/" _m2 "${path}")
      if(_m2)
        list(FIND BASE_MODULES "${CMAKE_MATCH_1}" _module)
        if(_module LESS 0)
          set(${out} "unknown" PARENT_SCOPE)
          return()
        endif()
        set(${out_module} "base/${CMAKE_MATCH_1}" PARENT_SCOPE)
      endif()
    elseif(top STREQUAL "zelapp" OR top STREQUAL "ui")
      string(TOUPPER "${top}" _upper)
      set(_module 90)
      string(REGEX MATCH "^${top}/([^/]+)/" _m2 "${path}")
      if(_m2)
        set(_folder "${CMAKE_MATCH_1}")
        set(_typepath "${top}/${_folder}/")
        if(top STREQUAL "ui" AND _folder STREQUAL "zelapp")
          # The windows of the types: ui/zelapp/<type>/.
          string(REGEX MATCH "^ui/zelapp/([^/]+)/" _m3 "${path}")
          set(_folder "")
          if(_m3)
            set(_folder "${CMAKE_MATCH_1}")
            set(_typepath "ui/zelapp/${_folder}/")
          endif()
          set(_module -1)
        else()
          list(FIND ${_upper}_MODULES "${_folder}" _module)
        endif()
        list(FIND ${_upper}_TYPES "${_folder}" _type)
        if(_module GREATER_EQUAL 0)
          math(EXPR _module "${_module} + 1")
          set(${out_module} "${top}/${_folder}" PARENT_SCOPE)
        elseif(_type GREATER_EQUAL 0)
          set(_module 80)
          set(${out_type} "${_typepath}" PARENT_SCOPE)
        else()
          set(${out} "unknown" PARENT_SCOPE)
          return()
        endif()
      endif()
    endif()
    math(EXPR rank "${_layer} * 100 + ${_module}")
  endif()
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

set(_bad "")
set(_checked 0)
# The types each header defines ("class X {", "struct X : Y", the brace on
# the same line or the next), by name: "<rank>|<module>|<type folder>" per
# definition, for the check of the forward declarations below.
set(_defined_names "")
foreach(_layer ${LAYERS})
  file(GLOB_RECURSE _headers "${SOURCE_DIR}/${_layer}/*.h")
  foreach(_file ${_headers})
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
    zel_rank("${_rel}" _own _own_type _own_module)
    if(_own STREQUAL "" OR _own STREQUAL "unknown")
      continue()
    endif()
    file(STRINGS "${_file}" _defs REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*(final[ \t]*)?(:[^;]*|{[^;]*|{.*}[ \t]*;[ \t]*)?$")
    foreach(_d ${_defs})
      string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Za-z_][A-Za-z_0-9]*).*" "\\2" _name "${_d}")
      list(APPEND _defined_names ${_name})
      list(APPEND _def_${_name} "${_own}|${_own_module}|${_own_type}")
    endforeach()
  endforeach()
endforeach()
set(_fwd_checked 0)

foreach(_layer ${LAYERS})
  file(GLOB_RECURSE _files "${SOURCE_DIR}/${_layer}/*.h" "${SOURCE_DIR}/${_layer}/*.cpp")
  foreach(_file ${_files})
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
    get_filename_component(_dir "${_file}" DIRECTORY)
    zel_rank("${_rel}" _own _own_type _own_module)
    if(_own STREQUAL "unknown")
      string(APPEND _bad "\n  ${_rel}: its folder is not in the declared order of the base/, zelapp/ or ui/ modules, nor a type")
      continue()
    endif()
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(_inc ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" _target "${_inc}")
      # A path relative to the including file, when it names a file there.
      if(EXISTS "${_dir}/${_target}" AND NOT IS_DIRECTORY "${_dir}/${_target}")
        get_filename_component(_abs "${_dir}/${_target}" ABSOLUTE)
        file(RELATIVE_PATH _target "${SOURCE_DIR}" "${_abs}")
      endif()
      zel_rank("${_target}" _their _their_type _their_module)
      if(_their STREQUAL "" OR _their STREQUAL "unknown")
        continue()
      endif()
      math(EXPR _checked "${_checked} + 1")
      string(REGEX REPLACE "/.*" "" _own_layer "${_own_module}")
      string(REGEX REPLACE "/.*" "" _their_layer "${_their_module}")
      if(_their GREATER _own)
        string(APPEND _bad "\n  ${_rel} includes \"${_target}\"")
      elseif(_own_module AND _their_module AND NOT _own_module STREQUAL _their_module
             AND _own_layer STREQUAL _their_layer
             AND NOT _their_module IN_LIST USES_${_own_module})
        # Two modules of one layer, base/, zelapp/ or ui/: only those the
        # including one declares.
        string(APPEND _bad "\n  ${_rel} includes \"${_target}\" of ${_their_module}/, which ${_own_module}/ does not declare it uses")
      elseif(_own_type AND _their_type AND NOT _own_type STREQUAL _their_type AND _own EQUAL _their)
        # Two application types of one layer: only a type's own folder.
        string(APPEND _bad "\n  ${_rel} includes \"${_target}\" of another application type")
      endif()
    endforeach()
    # A forward declaration names a type as surely as an include does: a
    # header may declare only types defined in a folder it may include (at
    # least one definition there; a type of that name defined only above,
    # or only in a module it does not declare, is an upward reference).
    if(_rel MATCHES "\\.h$")
      file(STRINGS "${_file}" _fwds REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*;")
      string(REGEX REPLACE "/.*" "" _own_layer "${_own_module}")
      foreach(_f ${_fwds})
        string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Za-z_][A-Za-z_0-9]*).*" "\\2" _name "${_f}")
        if(NOT DEFINED _def_${_name})
          continue()
        endif()
        math(EXPR _fwd_checked "${_fwd_checked} + 1")
        set(_reachable FALSE)
        foreach(_def ${_def_${_name}})
          string(REPLACE "|" ";" _def "${_def}")
          list(GET _def 0 _their)
          list(GET _def 1 _their_module)
          list(GET _def 2 _their_type)
          string(REGEX REPLACE "/.*" "" _their_layer "${_their_module}")
          if(_their GREATER _own)
          elseif(_own_module AND _their_module AND NOT _own_module STREQUAL _their_module
                 AND _own_layer STREQUAL _their_layer
                 AND NOT _their_module IN_LIST USES_${_own_module})
          elseif(_own_type AND _their_type AND NOT _own_type STREQUAL _their_type AND _own EQUAL _their)
          else()
            set(_reachable TRUE)
            break()
          endif()
        endforeach()
        if(_reachable)
        elseif("${_rel}:${_name}" IN_LIST FORWARD_DEBTS)
          list(APPEND _debts_seen "${_rel}:${_name}")
        else()
          string(APPEND _bad "\n  ${_rel} declares \"${_name}\", a type of a folder it may not include")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

foreach(_debt ${FORWARD_DEBTS})
  if(NOT _debt IN_LIST _debts_seen)
    string(APPEND _bad "\n  ${_debt} is mended: take it off FORWARD_DEBTS (cmake/CheckIncludes.cmake)")
  endif()
endforeach()

if(_bad)
  message(FATAL_ERROR "Includes and forward declarations that point to a folder above their own:${_bad}")
endif()
message(STATUS "${_checked} includes and ${_fwd_checked} forward declarations checked, none points upward")
