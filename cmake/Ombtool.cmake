# Game files built from source at build time:
#
#   ombrice_game(NAME
#                SOURCE game.s STRINGS game.txt [DICTIONARY game.dict]
#                VERSION n [CHECKPOINT label|address] [UNDO_SIZE label|number]
#                [INCLUDE game.inc] OUTPUT game.omb [DEPENDS files...])
#
# Writes the include with `ombtool symbols` (named INCLUDE, default NAME.inc)
# into the current binary directory, where the assembler runs and so finds
# `.include "game.inc"` (and `.include "services.i"` in the build's include
# folder); assembles SOURCE with ombrice_assemble(); lists the
# program's symbols so CHECKPOINT and UNDO_SIZE can name labels; and packs
# OUTPUT with `ombtool pack`. The target NAME is part of `all`. DEPENDS names
# the further files SOURCE includes, so that changing one reassembles it.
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

find_program(M68K_NM m68k-linux-gnu-nm)
set(OMBRICE_OMBTOOL_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
# The service numbers and the `service` macro, which every game's code
# includes (`.include "services.i"`): written by `ombtool symbols --services`
# (tools/CMakeLists.txt), so that the service table is their one definition.
set(OMBRICE_ASSEMBLER_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
set(OMBRICE_SERVICES_INCLUDE ${OMBRICE_ASSEMBLER_INCLUDE_DIR}/services.i)

function(ombrice_game name)
  cmake_parse_arguments(PARSE_ARGV 1 game "" "SOURCE;STRINGS;DICTIONARY;VERSION;CHECKPOINT;UNDO_SIZE;INCLUDE;OUTPUT" "DEPENDS")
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
                        "(the package binutils-m68k-linux-gnu, see scripts/install-deps)")
  endif()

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
    COMMAND ombtool symbols --strings ${strings} ${dictionary_args} -o ${include}
    DEPENDS ombtool ${strings} ${dictionary}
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
    COMMAND ombtool pack ${binary} --strings ${strings} ${dictionary_args} ${pack_args} -o ${output}
    DEPENDS ombtool ${binary} ${symbols} ${strings} ${dictionary}
    COMMENT "Packing ${game_OUTPUT}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${output})
  if(TARGET ombrice_services_include)
    add_dependencies(${name} ombrice_services_include)
  endif()
endfunction()
