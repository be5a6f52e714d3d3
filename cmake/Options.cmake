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
