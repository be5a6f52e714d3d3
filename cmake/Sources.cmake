# The sources of the core and of the shell's portable logic, for every build
# that compiles them: the native build, the browser player (web/) and the fuzz
# targets (fuzz/). Folders are globbed, so a new file joins every build; the
# few shell files that not every build takes are named here, once.
get_filename_component(OMBRICE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Sources of one folder, picked up as files are added.
function(ombrice_sources out_var dir)
  file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# The processor.
ombrice_sources(OMBRICE_VM_SOURCES ${OMBRICE_SOURCE_ROOT}/vm)

# The game services on the processor; the pictures and the hints on the game,
# which reaches them only through the hooks they set (game/companion_hooks.h).
ombrice_sources(OMBRICE_GAME_SOURCES ${OMBRICE_SOURCE_ROOT}/game)
ombrice_sources(OMBRICE_PICTURE_SOURCES ${OMBRICE_SOURCE_ROOT}/pictures)
ombrice_sources(OMBRICE_HINT_SOURCES ${OMBRICE_SOURCE_ROOT}/hints)
# The three together: the core every player links.
set(OMBRICE_CORE_SOURCES ${OMBRICE_GAME_SOURCES} ${OMBRICE_PICTURE_SOURCES} ${OMBRICE_HINT_SOURCES})

# The author's diagnostics: disassembly with names, symbols, the players'
# tracer and debugger.
ombrice_sources(OMBRICE_DEBUG_SOURCES ${OMBRICE_SOURCE_ROOT}/debug)

# Shell files that some builds replace or leave out; a name that matches no
# file stops the configuration, so that no list keeps a file that has gone.
function(ombrice_shell_files out_var)
  set(files)
  foreach(name ${ARGN})
    set(file ${OMBRICE_SOURCE_ROOT}/shell/${name}.cpp)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "cmake/Sources.cmake names shell/${name}.cpp, which is not there")
    endif()
    list(APPEND files ${file})
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()
# The hand-over between the game thread and the UI, which blocks a thread (the
# page suspends the game instead; the fuzz targets run the keys in its place).
ombrice_shell_files(OMBRICE_SHELL_SYNC_SOURCES sync)
# The game thread and the game's life cycle on it (the fuzz targets call the
# shell without one).
ombrice_shell_files(OMBRICE_SHELL_THREAD_SOURCES game_thread lifecycle)
# The console front-ends' host operations (console_host_*) and their pictures.
ombrice_shell_files(OMBRICE_CONSOLE_HOST_SOURCES console_host)
ombrice_shell_files(OMBRICE_PICTURE_DECODE_SOURCES picture_decode)
# The core's host (host_*) over the console host.
ombrice_shell_files(OMBRICE_SHELL_HOST_SOURCES host_calls)
# The game thread's calls into the core (the page has its own, which yield and
# autosave; tests link a scripted game instead).
ombrice_shell_files(OMBRICE_SHELL_CORE_SOURCES core_calls)

# The portable logic every build takes: the rest of shell/.
ombrice_sources(OMBRICE_SHELL_SOURCES ${OMBRICE_SOURCE_ROOT}/shell)
list(REMOVE_ITEM OMBRICE_SHELL_SOURCES ${OMBRICE_SHELL_SYNC_SOURCES} ${OMBRICE_SHELL_THREAD_SOURCES}
     ${OMBRICE_CONSOLE_HOST_SOURCES} ${OMBRICE_PICTURE_DECODE_SOURCES} ${OMBRICE_SHELL_HOST_SOURCES}
     ${OMBRICE_SHELL_CORE_SOURCES})
