# Compiler settings shared by every target of the project.

# Our own code builds without warnings; third-party headers are included as SYSTEM.
function(ombrice_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

if(OMBRICE_SANITIZE)
  add_compile_options(-fsanitize=${OMBRICE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${OMBRICE_SANITIZE})
endif()

