# Include-direction check, run by CTest (layering.includes):
#   cmake -DSOURCE_DIR=<root> -DLAYERS=system,qtrelated,base,zelapp,ui,devtools,main
#         -DBASE_MODULES=common,settings,... -DZELAPP_MODULES=texts,accounting,...
#         -DZELAPP_TYPES=cambi,doppiaba,... -DUI_MODULES=widgets,dialogs,...
#         -DUI_TYPES=cambi,doppiaba,... -DUSES=<file> -P CheckIncludes.cmake
# Every file of a layer (and, inside base/, zelapp/ and ui/, of a module)
# may include only files of its own folder or of folders declared before it;
# a module of zelapp/ or ui/ only those of its layer that it declares.
# Inside zelapp/ and ui/ the application types (zelapp/<type>/,
# ui/zelapp/<type>/) stand above every module, and a type never includes
# another type; the files at the root of zelapp/ and ui/ (the registration
# of the types) stand above the types. Every form of include is read: a path
# from the source root ("base/x.h", <base/x.h>), a path relative to the
# including file ("x.h", "../x.h", "./x.h") when that file exists. Fails
# listing every include that points upward or sideways.
cmake_minimum_required(VERSION 3.24)
# USES: a file that sets USES_<layer>/<module> to the modules of its own
# layer ("zelapp/accounting", "ui/dialogs") that each module of zelapp/ and
# ui/ declares it uses (zel_module_uses); a module includes no other module
# of its layer.
include("${USES}")
foreach(_v LAYERS BASE_MODULES ZELAPP_MODULES ZELAPP_TYPES UI_MODULES UI_TYPES)
  string(REPLACE "," ";" ${_v} "${${_v}}")
endforeach()

# zel_rank(<path relative to the source root> <out> <out type folder>
#          <out module>):
# "<layer>*100 + <module>" as one number; a path outside the declared
# folders gets no rank and is not checked, a folder of base/, zelapp/ or ui/
# that is not declared gets "unknown". Inside zelapp/ and ui/ the modules
# are 1 to n in their order, every type 80 (its folder in <out type>), the
# root 90. A module of zelapp/ or ui/ is named in <out module>
# ("ui/cards").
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
        # Two modules of one layer, zelapp/ or ui/: only those the including
        # one declares.
        string(APPEND _bad "\n  ${_rel} includes \"${_target}\" of ${_their_module}/, which ${_own_module}/ does not declare it uses")
      elseif(_own_type AND _their_type AND NOT _own_type STREQUAL _their_type AND _own EQUAL _their)
        # Two application types of one layer: only a type's own folder.
        string(APPEND _bad "\n  ${_rel} includes \"${_target}\" of another application type")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_bad)
  message(FATAL_ERROR "Includes that point to a folder above their own:${_bad}")
endif()
message(STATUS "${_checked} includes checked, none points upward")
