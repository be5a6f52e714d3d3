# Compiler settings shared by every target of the project.

# Our own code builds without warnings; third-party headers are included as SYSTEM.
function(ombrice_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

if(OMBRICE_SANITIZE)
  add_compile_options(-fsanitize=${OMBRICE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${OMBRICE_SANITIZE})
endif()

# Sources of one folder of the core or the shell, picked up as files are added.
function(ombrice_sources out_var dir)
  file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Assembles a 68000 test or demo program into a flat binary loaded at address 0.
# Further arguments are files the source includes, so that changing them reassembles it.
# OMBRICE_ASSEMBLER_INCLUDE_DIRS, when set, are searched for includes too.
find_program(M68K_AS m68k-linux-gnu-as)
find_program(M68K_LD m68k-linux-gnu-ld)
function(ombrice_assemble target_var source output)
  get_filename_component(stem ${output} NAME_WE)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${stem}.o)
  set(includes)
  foreach(dir ${OMBRICE_ASSEMBLER_INCLUDE_DIRS})
    list(APPEND includes -I${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${M68K_AS} -m68000 --register-prefix-optional -I${CMAKE_CURRENT_SOURCE_DIR} ${includes} ${source} -o ${object}
    COMMAND ${M68K_LD} -Ttext=0 --oformat=binary ${object} -o ${output}
    DEPENDS ${source} ${ARGN}
    COMMENT "Assembling ${source}")
  set(${target_var} ${output} PARENT_SCOPE)
endfunction()
