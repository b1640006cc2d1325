# Which unit each file compiles in (see CMakeLists.txt).

# One unit of the library: its name and its files, from the source root.
# cmake/library_units.cmake calls it once for each unit.
function(swatter_unit name)
  foreach(file ${ARGN})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} PROPERTIES UNITY_GROUP ${name})
    set_property(GLOBAL APPEND PROPERTY swatter_listed_files ${file})
  endforeach()
endfunction()

# Puts the library's `sources` in the units cmake/library_units.cmake lists.
# A source the listing misses compiles on its own and a listed file that is
# gone is passed over, each with a warning: the build goes on, and
# tools/library_units.py --place mends the listing.
function(swatter_library_units)
  set_property(GLOBAL PROPERTY swatter_listed_files "")
  include(${CMAKE_SOURCE_DIR}/cmake/library_units.cmake)
  foreach(source ${ARGN})
    get_source_file_property(unit ${source} UNITY_GROUP)
    if(NOT unit)
      file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
      message(WARNING "${name} is in no unit of cmake/library_units.cmake, so it compiles on its own; "
                      "tools/library_units.py --place puts it in one")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  get_property(listed GLOBAL PROPERTY swatter_listed_files)
  foreach(file ${listed})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${file})
      message(WARNING "cmake/library_units.cmake lists ${file}, which is gone; "
                      "tools/library_units.py --place drops it")
    endif()
  endforeach()
endfunction()

# swatter_two_units(GROUP PLAIN_GROUP SOURCES file... PLAIN name...): puts
# the sources in unity group GROUP, apart from those named after PLAIN (file
# names, as "report.cpp"), which go to PLAIN_GROUP: files that include no
# object-model header, so object-model changes leave their unit alone. A new
# file joins GROUP until it is named.
function(swatter_two_units group plain_group)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;PLAIN")
  set(unused ${arg_PLAIN})
  foreach(source ${arg_SOURCES})
    get_filename_component(name ${source} NAME)
    if(name IN_LIST arg_PLAIN)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${plain_group})
      list(REMOVE_ITEM unused ${name})
    else()
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endif()
  endforeach()
  foreach(name ${unused})
    message(WARNING "${name} is named for the unit ${plain_group} but is not one of its target's sources")
  endforeach()
endfunction()
