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
  foreach(check restrict array-bounds stringop-overread stringop-overflow)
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

