# Run by CTest before the transcripts: SAVES made empty, then POSTCARD
# copied into it as "postcard", and as "letter" written out six times over:
# a file longer than a saved game, which only the game can tell from one.
file(REMOVE_RECURSE ${SAVES})
file(MAKE_DIRECTORY ${SAVES})
configure_file(${POSTCARD} ${SAVES}/postcard COPYONLY)
file(READ ${POSTCARD} text)
string(REPEAT "${text}" 6 letter)
file(WRITE ${SAVES}/letter "${letter}")
