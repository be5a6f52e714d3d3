# Game files built from source at build time, in this project and, with the
# installed package (find_package(Ombrice)), in an author's own folder:
#
#   ombrice_game(NAME
#                SOURCE game.s STRINGS game.txt [DICTIONARY game.dict]
#                VERSION n [CHECKPOINT label|address] [UNDO_SIZE label|number]
#                [INCLUDE game.inc] OUTPUT game.omb [DEPENDS files...]
#                [PICTURES list-or-png...] [HINTS outline.txt])
#
# Writes the include with `ombtool symbols` (named INCLUDE, default NAME.inc)
# into the current binary directory, where the assembler runs and so finds
# `.include "game.inc"` (and `.include "services.i"` in the build's include
# folder); assembles SOURCE with ombrice_assemble(); lists the
# program's symbols so CHECKPOINT and UNDO_SIZE can name labels; and packs
# OUTPUT with `ombtool pack`. The target NAME is part of `all`. DEPENDS names
# the further files SOURCE includes, so that changing one reassembles it.
# PICTURES go through `ombtool pack-pictures` (format 2 for version 4, else 1)
# into the .gfx beside OUTPUT; the PNG files in a picture list's folder count
# as its sources. HINTS is compiled into the .hnt beside OUTPUT.
# Relative paths: sources from the current source directory, OUTPUT in the
# current binary directory.

if(CMAKE_SCRIPT_MODE_FILE)
  # Run as a script by ombrice_game: the symbol listing, as `ombtool pack --symbols` reads it.
  execute_process(COMMAND ${NM} ${ELF} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "listing the symbols of ${ELF} failed")
  endif()
  return()
endif()

find_program(M68K_AS m68k-linux-gnu-as)
find_program(M68K_LD m68k-linux-gnu-ld)
find_program(M68K_NM m68k-linux-gnu-nm)
set(OMBRICE_OMBTOOL_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
# The service numbers and the `service` macro, which every game's code
# includes (`.include "services.i"`): written by `ombtool symbols --services`
# (tools/CMakeLists.txt), so that the service table is their one definition.
# The installed package names the installed folder instead.
if(NOT DEFINED OMBRICE_ASSEMBLER_INCLUDE_DIR)
  set(OMBRICE_ASSEMBLER_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
endif()
set(OMBRICE_SERVICES_INCLUDE ${OMBRICE_ASSEMBLER_INCLUDE_DIR}/services.i)
# The ombtool target: this project's own, or the installed one.
if(NOT DEFINED OMBRICE_OMBTOOL)
  set(OMBRICE_OMBTOOL ombtool)
endif()

# Assembles a 68000 program into a flat binary loaded at address 0.
# Further arguments are files the source includes, so that changing them reassembles it.
function(ombrice_assemble target_var source output)
  get_filename_component(stem ${output} NAME_WE)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${stem}.o)
  # OMBRICE_ASSEMBLER_INCLUDE_DIRS, when set, are searched for includes too.
  set(includes)
  foreach(dir ${OMBRICE_ASSEMBLER_INCLUDE_DIRS})
    list(APPEND includes -I${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${M68K_AS} -m68000 --register-prefix-optional -I${CMAKE_CURRENT_SOURCE_DIR} ${includes}
            -I${OMBRICE_ASSEMBLER_INCLUDE_DIR} ${source} -o ${object}
    COMMAND ${M68K_LD} -Ttext=0 --oformat=binary ${object} -o ${output}
    DEPENDS ${source} ${ARGN}
    COMMENT "Assembling ${source}")
  set(${target_var} ${output} PARENT_SCOPE)
endfunction()

function(ombrice_game name)
  cmake_parse_arguments(PARSE_ARGV 1 game "" "SOURCE;STRINGS;DICTIONARY;VERSION;CHECKPOINT;UNDO_SIZE;INCLUDE;OUTPUT;HINTS"
                        "DEPENDS;PICTURES")
  foreach(required SOURCE STRINGS VERSION OUTPUT)
    if(NOT DEFINED game_${required})
      message(FATAL_ERROR "ombrice_game(${name}): ${required} is required")
    endif()
  endforeach()
  if(game_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ombrice_game(${name}): unknown arguments ${game_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT M68K_AS OR NOT M68K_LD OR NOT M68K_NM)
    message(FATAL_ERROR "ombrice_game(${name}) needs m68k-linux-gnu-as, -ld and -nm "
                        "(the Debian package binutils-m68k-linux-gnu)")
  endif()
  set(tool ${OMBRICE_OMBTOOL})

  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(source ${game_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(strings ${game_STRINGS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output ${game_OUTPUT} ABSOLUTE BASE_DIR ${dir})
  set(dictionary)
  set(dictionary_args)
  if(DEFINED game_DICTIONARY)
    get_filename_component(dictionary ${game_DICTIONARY} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(dictionary_args --dictionary ${dictionary})
  endif()
  if(NOT DEFINED game_INCLUDE)
    set(game_INCLUDE ${name}.inc)
  endif()
  set(include ${dir}/${game_INCLUDE})

  add_custom_command(
    OUTPUT ${include}
    COMMAND ${tool} symbols --strings ${strings} ${dictionary_args} -o ${include}
    DEPENDS ${tool} ${strings} ${dictionary}
    COMMENT "Writing ${game_INCLUDE}"
    VERBATIM)

  set(depends)
  foreach(file ${game_DEPENDS})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND depends ${file})
  endforeach()
  ombrice_assemble(binary ${source} ${dir}/${name}.bin ${depends})
  # The includes are made at build time, so the assembly waits for them.
  add_custom_command(OUTPUT ${binary} APPEND DEPENDS ${include} ${OMBRICE_SERVICES_INCLUDE})

  # ombrice_assemble leaves its object beside the binary; linked once more as
  # ELF it gives the addresses of the labels.
  set(symbols ${dir}/${name}.sym)
  add_custom_command(
    OUTPUT ${symbols}
    COMMAND ${M68K_LD} -Ttext=0 -e 0 ${dir}/${name}.o -o ${dir}/${name}.elf
    COMMAND ${CMAKE_COMMAND} -DNM=${M68K_NM} -DELF=${dir}/${name}.elf -DOUT=${symbols} -P ${OMBRICE_OMBTOOL_SCRIPT}
    DEPENDS ${binary}
    VERBATIM)

  set(pack_args --version ${game_VERSION} --symbols ${symbols})
  if(DEFINED game_CHECKPOINT)
    list(APPEND pack_args --checkpoint ${game_CHECKPOINT})
  endif()
  if(DEFINED game_UNDO_SIZE)
    list(APPEND pack_args --undo-size ${game_UNDO_SIZE})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${tool} pack ${binary} --strings ${strings} ${dictionary_args} ${pack_args} -o ${output}
    DEPENDS ${tool} ${binary} ${symbols} ${strings} ${dictionary}
    COMMENT "Packing ${game_OUTPUT}"
    VERBATIM)
  set(outputs ${output})

  # The players look for the pictures and hints beside the game, under its name.
  get_filename_component(output_dir ${output} DIRECTORY)
  get_filename_component(stem ${output} NAME_WE)
  if(game_PICTURES)
    set(format 1)
    if(game_VERSION EQUAL 4)
      set(format 2)
    endif()
    set(pictures)
    set(picture_sources)
    foreach(file ${game_PICTURES})
      get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND pictures ${file})
      list(APPEND picture_sources ${file})
      if(NOT file MATCHES "\\.png$")
        get_filename_component(list_dir ${file} DIRECTORY)
        file(GLOB pngs CONFIGURE_DEPENDS ${list_dir}/*.png)
        list(APPEND picture_sources ${pngs})
      endif()
    endforeach()
    add_custom_command(
      OUTPUT ${output_dir}/${stem}.gfx
      COMMAND ${tool} pack-pictures --format ${format} -o ${output_dir}/${stem}.gfx ${pictures}
      DEPENDS ${tool} ${picture_sources}
      COMMENT "Packing the pictures of ${game_OUTPUT}"
      VERBATIM)
    list(APPEND outputs ${output_dir}/${stem}.gfx)
  endif()
  if(DEFINED game_HINTS)
    get_filename_component(hints ${game_HINTS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(
      OUTPUT ${output_dir}/${stem}.hnt
      COMMAND ${tool} hints ${hints} -o ${output_dir}/${stem}.hnt
      DEPENDS ${tool} ${hints}
      COMMENT "Compiling the hints of ${game_OUTPUT}"
      VERBATIM)
    list(APPEND outputs ${output_dir}/${stem}.hnt)
  endif()
  add_custom_target(${name} ALL DEPENDS ${outputs})
  if(TARGET ombrice_services_include)
    add_dependencies(${name} ombrice_services_include)
  endif()
endfunction()
