# The game library: games written on lib/ are built with
#
#   ombrice_library_game(NAME
#                        SOURCE game.s STRINGS game.txt DICTIONARY game.dict
#                        VERSION n [INCLUDE game.inc] OUTPUT game.omb [DEPENDS files...]
#                        [PICTURES list-or-png...] [HINTS outline.txt])
#
# which merges the library's strings and dictionary with the game's (see
# merge below), lets the assembler find the library's sources, and calls
# ombrice_game() with the checkpoint and undo state the library lays out.
#
# Run as a script, it merges:
#   cmake -DKIND=strings|dictionary -DLIBRARY=lib.txt -DGAME=game.txt -DOUT=merged.txt -P Library.cmake
# Strings: the library's in order, each replaced by the game's string of the
# same name, then the game's own. Dictionary: section by section, the
# library's entries first (so the library's entry numbers never move), then
# the game's; a section's name is the library's when both give one.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
  # Texts may hold ";", which CMake takes for a list separator.
  function(read_lines file out)
    file(READ ${file} text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()

  # Strings: blocks named by "NAME:" in column 1; comment lines go with the
  # block that follows them.
  function(string_blocks file prefix)
    read_lines(${file} lines)
    set(names)
    set(pending "")
    set(current "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*):")
        set(current ${CMAKE_MATCH_1})
        list(APPEND names ${current})
        set(${prefix}_${current} "${pending}${line}\n")
        set(pending "")
      elseif(current STREQUAL "" OR line MATCHES "^[ \t]*#" OR line STREQUAL "")
        string(APPEND pending "${line}\n")
      else()
        string(APPEND ${prefix}_${current} "${line}\n")
      endif()
      set(${prefix}_${current} "${${prefix}_${current}}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_names ${names} PARENT_SCOPE)
  endfunction()

  # Dictionary: the lines of each section, and the header that opened it.
  function(dictionary_sections file prefix)
    read_lines(${file} lines)
    set(numbers)
    set(current "")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" stripped)
      if(stripped MATCHES "^\\[section[ \t]+([0-9]+)[ \t]*([A-Za-z0-9_]*)[ \t]*\\]")
        set(current ${CMAKE_MATCH_1})
        list(APPEND numbers ${current})
        set(${prefix}_name_${current} "${CMAKE_MATCH_2}" PARENT_SCOPE)
        set(${prefix}_lines_${current} "" PARENT_SCOPE)
        set(${prefix}_lines_${current} "")
      elseif(NOT current STREQUAL "")
        string(APPEND ${prefix}_lines_${current} "${line}\n")
        set(${prefix}_lines_${current} "${${prefix}_lines_${current}}" PARENT_SCOPE)
      endif()
    endforeach()
    set(${prefix}_numbers ${numbers} PARENT_SCOPE)
  endfunction()

  if(KIND STREQUAL "strings")
    string_blocks(${LIBRARY} lib)
    string_blocks(${GAME} game)
    set(out "# Made from ${LIBRARY} and ${GAME}; do not edit.\n")
    foreach(name IN LISTS lib_names)
      if(DEFINED game_${name})
        string(APPEND out "${game_${name}}")
      else()
        string(APPEND out "${lib_${name}}")
      endif()
    endforeach()
    foreach(name IN LISTS game_names)
      if(NOT name IN_LIST lib_names)
        string(APPEND out "${game_${name}}")
      endif()
    endforeach()
  elseif(KIND STREQUAL "dictionary")
    dictionary_sections(${LIBRARY} lib)
    dictionary_sections(${GAME} game)
    set(all ${lib_numbers} ${game_numbers})
    list(REMOVE_DUPLICATES all)
    list(SORT all COMPARE NATURAL)
    set(out "# Made from ${LIBRARY} and ${GAME}; do not edit.\n")
    foreach(n IN LISTS all)
      set(name "${lib_name_${n}}")
      if(name STREQUAL "")
        set(name "${game_name_${n}}")
      endif()
      string(APPEND out "[section ${n} ${name}]\n${lib_lines_${n}}${game_lines_${n}}")
    endforeach()
  else()
    message(FATAL_ERROR "KIND is strings or dictionary")
  endif()
  string(REPLACE "<semicolon>" ";" out "${out}")
  file(WRITE ${OUT}.new "${out}")
  # Written whole, then moved, so a failed run never leaves half a file.
  file(RENAME ${OUT}.new ${OUT})
  return()
endif()

set(OMBRICE_LIBRARY_DIR ${CMAKE_CURRENT_LIST_DIR})
set(OMBRICE_LIBRARY_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
file(GLOB OMBRICE_LIBRARY_SOURCES CONFIGURE_DEPENDS ${OMBRICE_LIBRARY_DIR}/*.s ${OMBRICE_LIBRARY_DIR}/*.i)

function(ombrice_library_game name)
  cmake_parse_arguments(PARSE_ARGV 1 game "" "SOURCE;STRINGS;DICTIONARY;VERSION;INCLUDE;OUTPUT;HINTS"
                        "DEPENDS;PICTURES")
  if(NOT DEFINED game_INCLUDE)
    set(game_INCLUDE ${name}.inc)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  # The merged files are named apart from the game's own, which an
  # in-source build would otherwise overwrite.
  set(merged)
  foreach(kind strings dictionary)
    if(kind STREQUAL "strings")
      set(mine ${game_STRINGS})
      set(theirs ${OMBRICE_LIBRARY_DIR}/library.txt)
      set(out ${dir}/${name}-all.txt)
    else()
      set(mine ${game_DICTIONARY})
      set(theirs ${OMBRICE_LIBRARY_DIR}/library.dict)
      set(out ${dir}/${name}-all.dict)
    endif()
    get_filename_component(mine ${mine} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DKIND=${kind} -DLIBRARY=${theirs} -DGAME=${mine} -DOUT=${out}
              -P ${OMBRICE_LIBRARY_SCRIPT}
      DEPENDS ${theirs} ${mine} ${OMBRICE_LIBRARY_SCRIPT}
      COMMENT "Merging the library's ${kind} into ${name}"
      VERBATIM)
    list(APPEND merged ${out})
  endforeach()
  set(extra)
  if(DEFINED game_PICTURES)
    list(APPEND extra PICTURES ${game_PICTURES})
  endif()
  if(DEFINED game_HINTS)
    list(APPEND extra HINTS ${game_HINTS})
  endif()
  set(OMBRICE_ASSEMBLER_INCLUDE_DIRS ${OMBRICE_LIBRARY_DIR})
  ombrice_game(${name}
    SOURCE ${game_SOURCE} STRINGS ${dir}/${name}-all.txt DICTIONARY ${dir}/${name}-all.dict
    VERSION ${game_VERSION} CHECKPOINT lib_turn UNDO_SIZE state_end
    INCLUDE ${game_INCLUDE} OUTPUT ${game_OUTPUT}
    DEPENDS ${game_DEPENDS} ${OMBRICE_LIBRARY_SOURCES} ${extra})
endfunction()
