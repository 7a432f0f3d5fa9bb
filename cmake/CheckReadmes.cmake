# Check of the modules' READMEs against their declared lists, run by CTest
# (layering.readme):
#   cmake -DSOURCE_DIR=<root> -DUSES=<file> -DBASE_MODULES=common,...
#         -DZELAPP_MODULES=texts,... -DUI_MODULES=widgets,...
#         -P CheckReadmes.cmake
# USES is the file of the include check (USES_<layer>/<module>, from
# zel_module_uses). The README of every module of base/, zelapp/ and ui/
# (<layer>/<module>/README.md) holds a "May use" line naming the modules of
# its layer it declares, and a "Used by" line naming those that declare it,
# each exactly as written below, so that what a reader learns there is what
# CMake links and the include check allows. Fails with the line expected
# for every README that says otherwise.
cmake_minimum_required(VERSION 3.24)
include("${USES}")
foreach(_v BASE_MODULES ZELAPP_MODULES UI_MODULES)
  string(REPLACE "," ";" ${_v} "${${_v}}")
endforeach()

# What each layer's modules may use below it, and who else may use every
# module.
set(_below_base "`system/`, `qtrelated/`")
set(_above_base "the layers above may use every module.")
set(_below_zelapp "`system/`, `qtrelated/`, `base/`")
set(_above_zelapp "the application types, the registration at the root of `zelapp/` and the layers above may use every module.")
set(_below_ui "`system/`, `qtrelated/`, `base/`, `zelapp/`")
set(_above_ui "the windows of the types (`ui/zelapp/<type>/`) and the main window may use every module.")

# zel_quoted(<out> <folder>...): "`a/`, `b/`".
function(zel_quoted out)
  set(_parts)
  foreach(_f ${ARGN})
    list(APPEND _parts "`${_f}/`")
  endforeach()
  list(JOIN _parts ", " _joined)
  set(${out} "${_joined}" PARENT_SCOPE)
endfunction()

set(_bad "")
set(_checked 0)
foreach(_layer base zelapp ui)
  string(TOUPPER ${_layer} _up)
  foreach(_m ${${_up}_MODULES})
    # The modules it declares, and those that declare it, in the order.
    set(_uses)
    foreach(_u ${USES_${_layer}/${_m}})
      string(REGEX REPLACE "^${_layer}/" "" _u "${_u}")
      list(APPEND _uses ${_u})
    endforeach()
    set(_users)
    foreach(_other ${${_up}_MODULES})
      if("${_layer}/${_m}" IN_LIST USES_${_layer}/${_other})
        list(APPEND _users ${_other})
      endif()
    endforeach()
    list(LENGTH _uses _n)
    zel_quoted(_names ${_uses})
    if(_n EQUAL 0)
      set(_may "May use: ${_below_${_layer}}, and no other module of `${_layer}/` (as declared in `${_layer}/CMakeLists.txt`).")
    elseif(_n EQUAL 1)
      set(_may "May use: ${_below_${_layer}}, and of `${_layer}/` the module ${_names} (as declared in `${_layer}/CMakeLists.txt`).")
    else()
      set(_may "May use: ${_below_${_layer}}, and of `${_layer}/` the modules ${_names} (as declared in `${_layer}/CMakeLists.txt`).")
    endif()
    zel_quoted(_names ${_users})
    if(_users)
      set(_used "Used by the modules ${_names}; ${_above_${_layer}}")
    else()
      set(_used "Used by no other module; ${_above_${_layer}}")
    endif()
    set(_readme "${SOURCE_DIR}/${_layer}/${_m}/README.md")
    if(NOT EXISTS "${_readme}")
      string(APPEND _bad "\n  ${_layer}/${_m}/README.md is missing; it says what the module holds and:\n    ${_may}\n    ${_used}")
      continue()
    endif()
    math(EXPR _checked "${_checked} + 1")
    # The lines as a list: a semicolon of the text is kept as @SEMI@.
    file(READ "${_readme}" _text)
    string(REPLACE ";" "@SEMI@" _text "${_text}")
    string(REPLACE "\n" ";" _lines "${_text}")
    foreach(_kind may used)
      if(_kind STREQUAL "may")
        set(_start "May use")
      else()
        set(_start "Used by")
      endif()
      set(_found "")
      foreach(_line IN LISTS _lines)
        string(FIND "${_line}" "${_start}" _at)
        if(_at EQUAL 0)
          set(_found "${_line}")
          break()
        endif()
      endforeach()
      string(REPLACE "@SEMI@" ";" _found "${_found}")
      if(NOT _found STREQUAL _${_kind})
        if(_found STREQUAL "")
          set(_found "(no line)")
        endif()
        string(APPEND _bad "\n  ${_layer}/${_m}/README.md says\n    ${_found}\n  instead of\n    ${_${_kind}}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_bad)
  message(FATAL_ERROR "Module READMEs that do not say what CMake declares:${_bad}")
endif()
message(STATUS "${_checked} module READMEs checked: each says what its module uses and what uses it, as declared")
