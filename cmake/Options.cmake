# Compiler settings shared by every target of the project.

# Our own code builds without warnings; third-party headers are included as SYSTEM.
# Warnings stop our builds and CI (scripts/ turn this on) but never a user's or
# a packager's build, whose compiler may warn where ours does not.
option(OMBRICE_WERROR "Treat compiler warnings as errors" OFF)

# GCC 12 at -O3 reports overlapping, out-of-bounds and over-long copies inside
# libstdc++'s own string and vector code (operator+ on a string literal,
# vector::insert) that cannot happen. Only for Release, the -O3 build: the -O2
# builds that the suite and CI run keep these checks on our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  foreach(check restrict array-bounds stringop-overread)
    list(APPEND ombrice_false_positives $<$<CONFIG:Release>:-Wno-${check}>)
  endforeach()
endif()

function(ombrice_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra ${ombrice_false_positives}
                         $<$<BOOL:${OMBRICE_WERROR}>:-Werror>)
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
find_program(M68K_AS m68k-linux-gnu-as)
find_program(M68K_LD m68k-linux-gnu-ld)
function(ombrice_assemble target_var source output)
  get_filename_component(stem ${output} NAME_WE)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${stem}.o)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${M68K_AS} -m68000 --register-prefix-optional -I${CMAKE_CURRENT_SOURCE_DIR} ${source} -o ${object}
    COMMAND ${M68K_LD} -Ttext=0 --oformat=binary ${object} -o ${output}
    DEPENDS ${source} ${ARGN}
    COMMENT "Assembling ${source}")
  set(${target_var} ${output} PARENT_SCOPE)
endfunction()
