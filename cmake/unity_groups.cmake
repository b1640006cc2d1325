# Which unit each library file compiles in (see CMakeLists.txt).

# Sets `out` to ON when `file` reaches a header of the object model
# (src/platform/object/, apart from world_service.h and record.h, which plain
# parts include for services and records without the object model) through
# the project's quoted includes, followed through the headers they name. Results are kept for the rest of the run.
function(swatter_reaches_objects file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY swatter_reach_${key} SET)
  if(known)
    get_property(found GLOBAL PROPERTY swatter_reach_${key})
    set(${out} ${found} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY swatter_reach_${key} OFF)  # a circle of includes ends here
  set(found OFF)
  if(file MATCHES "/src/platform/object/" AND NOT file MATCHES "/(world_service|record)\\.h$")
    set(found ON)
  else()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(dir "${file}" DIRECTORY)
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
      if(EXISTS "${dir}/${name}")
        set(header "${dir}/${name}")
      elseif(EXISTS "${CMAKE_SOURCE_DIR}/src/${name}")
        set(header "${CMAKE_SOURCE_DIR}/src/${name}")
      else()
        continue()
      endif()
      get_filename_component(header "${header}" ABSOLUTE)
      swatter_reaches_objects("${header}" below)
      if(below)
        set(found ON)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY swatter_reach_${key} ${found})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Puts `sources` in unity groups named `prefix`_0, `prefix`_1, ...: as many
# as it takes for at most eight files each, the files cut into even parts.
function(swatter_unity_parts prefix)
  set(sources ${ARGN})
  list(LENGTH sources count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR parts "(${count} + 7) / 8")
  set(i 0)
  foreach(source ${sources})
    math(EXPR part "${i} * ${parts} / ${count}")
    math(EXPR i "${i} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${prefix}_${part})
  endforeach()
endfunction()

# Puts each of `sources` in unity group `objects_group` when it reaches the
# object model, else in `plain_group`, so object-model changes leave the plain
# group's unit alone.
function(swatter_split_by_objects objects_group plain_group)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    swatter_reaches_objects(${path} objects)
    if(objects)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${objects_group})
    else()
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${plain_group})
    endif()
  endforeach()
endfunction()
