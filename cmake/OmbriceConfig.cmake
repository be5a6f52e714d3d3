# find_package(Ombrice): the installed ombtool as Ombrice::ombtool, and
# ombrice_game() and ombrice_assemble() for building games with it, and
# ombrice_library_game() for games on the installed game library.
include(${CMAKE_CURRENT_LIST_DIR}/OmbriceTargets.cmake)
set(OMBRICE_OMBTOOL Ombrice::ombtool)
# services.i, which every game's code includes, installed beside the package.
get_filename_component(OMBRICE_ASSEMBLER_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../../ombrice/include ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/Ombtool.cmake)
# The game library, installed under share/ombrice/lib.
include(${CMAKE_CURRENT_LIST_DIR}/../../ombrice/lib/Library.cmake)
