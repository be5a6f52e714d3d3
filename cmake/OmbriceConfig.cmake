# find_package(Ombrice): the installed ombtool as Ombrice::ombtool, and
# ombrice_game() and ombrice_assemble() for building games with it.
include(${CMAKE_CURRENT_LIST_DIR}/OmbriceTargets.cmake)
set(OMBRICE_OMBTOOL Ombrice::ombtool)
include(${CMAKE_CURRENT_LIST_DIR}/Ombtool.cmake)
