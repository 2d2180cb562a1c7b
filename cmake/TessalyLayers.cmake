# SPDX-License-Identifier: Apache-2.0
# Each top-level source folder is one layer and one static library. A layer sees only
# its own headers and those of the layers it names: its include root is a folder of
# its own in the build tree that links to the layer's sources, so an include of a
# higher layer finds no header and does not build.
#
#   tessaly_layer(NAME SOURCES file... [DEPENDS layer...])
#
# The allowed edges are also written to ${PROJECT_BINARY_DIR}/layers.txt, one
# "layer: dependencies" line each, for the test that compares them with the includes.

set(TESSALY_LAYER_ROOT ${PROJECT_BINARY_DIR}/layer-includes)
file(WRITE ${PROJECT_BINARY_DIR}/layers.txt "")

function(tessaly_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SOURCES;DEPENDS")
  set(root ${TESSALY_LAYER_ROOT}/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)

  add_library(tessaly_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(tessaly_${name} PUBLIC ${root})
  foreach(dependency IN LISTS LAYER_DEPENDS)
    target_link_libraries(tessaly_${name} PUBLIC tessaly_${dependency})
  endforeach()
  list(JOIN LAYER_DEPENDS " " dependencies)
  file(APPEND ${PROJECT_BINARY_DIR}/layers.txt "${name}: ${dependencies}\n")
endfunction()
