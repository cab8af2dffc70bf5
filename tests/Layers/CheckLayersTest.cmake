# The layer check run on made-up source trees: the layer Base below the layer UI/Top, whose
# link line and includes each case sets. Fails with the cases the check judged wrongly.
# Run as: cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<a folder of its own> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: name | UI/Top's links | what its header includes | what its source includes |
# the fault the check reports ("" when it passes the tree).
set(_cases
  "a header's layer linked PUBLIC|PUBLIC korvex_base|Base/Thing.h||"
  "a source's layer linked PRIVATE|PRIVATE korvex_base||Base/Thing.h|"
  "a link list over several lines|PUBLIC Qt6::Core\n  korvex_base|Base/Thing.h||"
  "a header includes a layer it does not link|PUBLIC Qt6::Core|Base/Thing.h||UI/Top includes Base but does not link korvex_base"
  "a source includes a layer it does not link|PRIVATE Qt6::Core||Base/Thing.h|UI/Top includes Base but does not link korvex_base"
  "a link named only in a comment|PUBLIC Qt6::Core # korvex_base\n|Base/Thing.h||UI/Top includes Base but does not link korvex_base"
  "a layer linked but never included|PRIVATE korvex_base|||UI/Top links korvex_base but includes nothing of Base"
  "a header's layer linked PRIVATE|PRIVATE korvex_base|Base/Thing.h||UI/Top includes Base from its headers: link korvex_base PUBLIC"
  "a source's layer linked PUBLIC|PUBLIC korvex_base||Base/Thing.h|UI/Top includes Base from its sources only: link korvex_base PRIVATE"
)

function(write_include file header)
  if(header)
    file(WRITE ${file} "#include \"${header}\"\n")
  else()
    file(WRITE ${file} "\n")
  endif()
endfunction()

set(_wrong "")
set(_number 0)
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _fields "${_case}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _links)
  list(GET _fields 2 _headerInclude)
  list(GET _fields 3 _sourceInclude)
  list(GET _fields 4 _expected)

  set(_src ${WORK_DIR}/case${_number}/src)
  file(REMOVE_RECURSE ${WORK_DIR}/case${_number})
  file(WRITE ${_src}/Base/CMakeLists.txt "target_link_libraries(korvex_base PUBLIC Qt6::Core)\n")
  file(WRITE ${_src}/Base/Thing.h "#pragma once\n")
  file(WRITE ${_src}/UI/Top/CMakeLists.txt "target_link_libraries(korvex_ui_top ${_links})\n")
  write_include(${_src}/UI/Top/Top.h "${_headerInclude}")
  write_include(${_src}/UI/Top/Top.cpp "${_sourceInclude}")

  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_src} "-DRANKS=Base;UI/Top" -P ${CHECK}
    RESULT_VARIABLE _result ERROR_VARIABLE _output OUTPUT_QUIET)
  if(_expected STREQUAL "")
    if(NOT _result EQUAL 0)
      string(APPEND _wrong "  ${_name}: the check failed a sound tree:\n${_output}\n")
    endif()
  else()
    string(FIND "${_output}" "${_expected}" _at)
    if(_result EQUAL 0)
      string(APPEND _wrong "  ${_name}: the check passed, expected \"${_expected}\"\n")
    elseif(_at EQUAL -1)
      string(APPEND _wrong "  ${_name}: expected \"${_expected}\" in:\n${_output}\n")
    endif()
  endif()
  math(EXPR _number "${_number} + 1")
endforeach()

if(_wrong)
  message(FATAL_ERROR "The layer check judged wrongly:\n${_wrong}")
endif()
