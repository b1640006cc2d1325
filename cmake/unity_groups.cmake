# Which unit each file compiles in (see CMakeLists.txt), from what it includes.

# Sets `out` to what `file` reaches through the project's quoted includes,
# followed through the headers they name: OBJECTS for a header of the object
# model (src/platform/object/, apart from world_service.h and record.h, which
# plain parts include for services and records without the object model),
# JSON for <nlohmann/json.hpp>. Results are kept for the rest of the run.
function(swatter_reaches file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY swatter_reach_${key} SET)
  if(known)
    get_property(found GLOBAL PROPERTY swatter_reach_${key})
    set(${out} "${found}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY swatter_reach_${key} "")  # a circle of includes ends here
  set(found "")
  if(file MATCHES "/src/platform/object/" AND NOT file MATCHES "/(world_service|record)\\.h$")
    list(APPEND found OBJECTS)
  endif()
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(dir "${file}" DIRECTORY)
  foreach(line ${lines})
    if(line MATCHES "<nlohmann/json\\.hpp>")
      list(APPEND found JSON)
      continue()
    endif()
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(EXISTS "${dir}/${name}")
      get_filename_component(header "${dir}/${name}" ABSOLUTE)
    elseif(EXISTS "${CMAKE_SOURCE_DIR}/src/${name}")
      set(header "${CMAKE_SOURCE_DIR}/src/${name}")
    else()
      continue()
    endif()
    swatter_reaches("${header}" below)
    list(APPEND found ${below})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set_property(GLOBAL PROPERTY swatter_reach_${key} "${found}")
  set(${out} "${found}" PARENT_SCOPE)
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

# The library: files that reach the object model compile in units of the
# engine (src/platform/) or of the game (the other folders), the rest in
# `lib_plain` units, which object-model changes leave alone; each cut into
# parts of at most eight files, in path order so that a folder's files share
# a unit. Files that reach the JSON library go to the unit `json`, or to
# `json_plain` when they reach no object-model header either, so that its
# templates are made once for each.
function(swatter_library_units)
  set(engine "")
  set(game "")
  set(plain "")
  set(sources ${ARGN})
  list(SORT sources)
  foreach(source ${sources})
    get_filename_component(source ${source} ABSOLUTE)
    swatter_reaches(${source} reach)
    if("JSON" IN_LIST reach)
      if("OBJECTS" IN_LIST reach)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP json)
      else()
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP json_plain)
      endif()
    elseif(NOT "OBJECTS" IN_LIST reach)
      list(APPEND plain ${source})
    elseif(source MATCHES "/src/platform/")
      list(APPEND engine ${source})
    else()
      list(APPEND game ${source})
    endif()
  endforeach()
  swatter_unity_parts(lib_engine ${engine})
  swatter_unity_parts(lib_game ${game})
  swatter_unity_parts(lib_plain ${plain})
endfunction()

# Puts each of `sources` in unity group `objects_group` when it reaches the
# object model, else in `plain_group`, so object-model changes leave the plain
# group's unit alone.
function(swatter_split_by_objects objects_group plain_group)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    swatter_reaches(${path} reach)
    if("OBJECTS" IN_LIST reach)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${objects_group})
    else()
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${plain_group})
    endif()
  endforeach()
endfunction()
