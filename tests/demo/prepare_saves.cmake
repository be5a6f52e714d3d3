# Run by CTest before the transcripts: SAVES made empty, then POSTCARD
# copied into it as "postcard".
file(REMOVE_RECURSE ${SAVES})
file(MAKE_DIRECTORY ${SAVES})
configure_file(${POSTCARD} ${SAVES}/postcard COPYONLY)
