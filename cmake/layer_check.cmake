# SPDX-License-Identifier: MIT
# The layer check: every #include "<folder>/..." in src/<x>/ must name x itself or a folder that x
# uses, as src/CMakeLists.txt declares it (the build writes the table to layers.txt, one line per
# folder: "<folder>: <folders it may include>").
#
#   cmake -DSOURCE_DIR=<src> -DTABLE=<build>/layers.txt -P cmake/layer_check.cmake
#
# Fails with one line per include that climbs a layer or reaches a subsystem not declared as used.
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -DTABLE=<layers.txt> -P layer_check.cmake")
endif()

get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
file(STRINGS ${TABLE} rows)
set(folders "")
foreach(row ${rows})
  if(row MATCHES "^([a-z_0-9]+):(.*)$")
    set(folder ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" allowed)
    separate_arguments(allowed)
    set(ALLOWED_${folder} ${allowed})
    list(APPEND folders ${folder})
  endif()
endforeach()

set(faults "")
file(GLOB entries LIST_DIRECTORIES true ${SOURCE_DIR}/*)
foreach(entry ${entries})
  if(NOT IS_DIRECTORY ${entry})
    continue()
  endif()
  get_filename_component(folder ${entry} NAME)
  if(NOT folder IN_LIST folders)
    list(APPEND faults "src/${folder} is not in the table of src/CMakeLists.txt")
    continue()
  endif()
  file(GLOB_RECURSE files ${entry}/*.h ${entry}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/([^\"]*)\".*" "\\1" target "${line}")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(IS_DIRECTORY ${SOURCE_DIR}/${target} AND NOT target IN_LIST ALLOWED_${folder})
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        list(JOIN ALLOWED_${folder} " " may)
        list(APPEND faults "src/${where} includes \"${header}\": src/${folder} may include only ${may}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "layer check failed:\n${text}")
endif()
list(LENGTH folders count)
message(STATUS "layer check: ${count} folders, every include within its layers")
