# Checks the project includes of one folder against the folders it may use.
#   cmake -DROOT=<source dir> -DFOLDER=<folder> -DALLOWED=<folder,folder,...> [-DSTAMP=<file>]
#         -P check_includes.cmake
# Every `#include "x/..."` whose first part names a folder of the project (engine, platform,
# shell, rooms, frontend, ads, app, tools) must lie in FOLDER or in one of ALLOWED. Each include
# that does not is printed as file:line, and the check fails; STAMP is written when all is well.
cmake_minimum_required(VERSION 3.25)

set(project_folders engine platform shell rooms frontend ads app tools)
string(REPLACE "," ";" allowed "${FOLDER},${ALLOWED}")
list(REMOVE_DUPLICATES allowed)

file(GLOB_RECURSE files "${ROOT}/${FOLDER}/*.cpp" "${ROOT}/${FOLDER}/*.h")
set(wrong "")
foreach(file IN LISTS files)
  file(READ "${file}" text)
  # One entry per line: what would escape or join list entries is replaced first.
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]*)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(NOT CMAKE_MATCH_2 IN_LIST project_folders)
      continue()
    endif()
    set(ok FALSE)
    foreach(folder IN LISTS allowed)
      string(FIND "${included}" "${folder}/" at)
      if(at EQUAL 0)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      file(RELATIVE_PATH shown "${ROOT}" "${file}")
      string(APPEND wrong "  ${shown}:${number}: includes \"${included}\"\n")
    endif()
  endforeach()
endforeach()

if(wrong)
  string(REPLACE ";" ", " may "${allowed}")
  message(FATAL_ERROR "${FOLDER}/ may include only ${may}; these run the wrong way:\n${wrong}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
