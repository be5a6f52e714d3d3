| macros.i -- services, printing and the table macros of Midnight at Wendle
| Cross. EDITION (3 or 4) is set by the edition's own source before this.

| ------------------------------------------------------------ services
        .include "services.i"           | the service numbers and the service macro

| Hint requests name a command code of the game's variant, which the
| interpreter knows by the marker string "cstart" in memory (see wendle.s).
        .equ    HINT_CODE, 310

| ------------------------------------------------------------ line F
| F000 calls print_string; F001 onwards call through the jump table at
| the end of wendle.s, one word each.
        .equ    LF_NUMBER, 1            | print_number
        .equ    LF_AWARD, 2             | award

        .macro  fcall k
        .word   0xF000+\k
        .endm

| print NAME: the string STR_NAME, from its start.
        .macro  print name
        move.w  #STR_\name,d0
        .word   0xF000
        .endm

| ------------------------------------------------------------ rooms
        .equ    R_WORKSHOP, 1
        .equ    R_LANE, 2
        .equ    R_SQUARE, 3
        .equ    R_FOOT, 4
        .equ    R_HALL, 5
        .equ    R_LANDING, 6
        .equ    R_CLOCK, 7
        .equ    R_LOFT, 8
        .equ    R_CANAL, 9
        .equ    R_COTTAGE, 10
        .equ    R_BOATHOUSE, 11

        .equ    ROOM_NAME, 0            | string
        .equ    ROOM_DESCRIPTION, 2     | string
        .equ    ROOM_FLAGS, 4
        .equ    ROOM_PICTURE, 5
        .equ    ROOM_EXITS, 6           | north, south, east, west, up, down, in, out
        .equ    ROOM_SIZE, 14

        .equ    DARK, 1                 | room flag: needs a light
        .equ    OUTDOORS, 2             | room flag: the night can be heard

        .equ    THROUGH_DOOR, 0x80      | exit flag: only while the tower door is open

        .macro  room number, name, flags, picture, north=0, south=0, east=0, west=0, up=0, down=0, inward=0, outward=0
        .if     (. - rooms) - ROOM_SIZE * \number
        .error  "rooms must be listed in the order of their numbers"
        .endif
        .word   STR_r_\name, STR_d_\name
        .byte   \flags, \picture
        .byte   \north, \south, \east, \west, \up, \down, \inward, \outward
        .endm

| ------------------------------------------------------------ objects
| Object n is entry n - 1 of the dictionary's section 6, and owns the
| property record at objects + 14n.
        .equ    O_NOTE, NOUNS_NOTE + 1
        .equ    O_LANTERN, NOUNS_LANTERN + 1
        .equ    O_MATCHES, NOUNS_MATCHES + 1
        .equ    O_CAN, NOUNS_CAN + 1
        .equ    O_BREAD, NOUNS_BREAD + 1
        .equ    O_IRON_KEY, NOUNS_KEY_IRON + 1
        .equ    O_HOOK, NOUNS_HOOK + 1
        .equ    O_BOB, NOUNS_BOB + 1
        .equ    O_WINDER, NOUNS_KEY_BRASS + 1
        .equ    O_FOUNTAIN, NOUNS_FOUNTAIN + 1
        .equ    O_DOOR, NOUNS_DOOR + 1
        .equ    O_JACKDAW, NOUNS_JACKDAW + 1
        .equ    O_NEST, NOUNS_NEST + 1
        .equ    O_WORKS, NOUNS_MECHANISM + 1
        .equ    O_PENDULUM, NOUNS_PENDULUM + 1
        .equ    O_BELL, NOUNS_BELL + 1
        .equ    O_CORD, NOUNS_CORD + 1
        .equ    O_BRAM, NOUNS_BRAM + 1
        .equ    O_PUNT, NOUNS_PUNT + 1
        .equ    O_BARREL, NOUNS_BARREL + 1
        .equ    OBJECT_COUNT, 20

| The property record. Bytes 5, 6 and 8 are the ones service 249 reads:
| an object is out of sight when bit 0 of byte 5 is set, or when it lies
| inside something (byte 6 = relation, word 8 = the container) in a way
| that hides it.
        .equ    P_LOCATION, 0           | room, CARRIED, or 0: nowhere
        .equ    P_FLAGS, 1
        .equ    P_NAME, 2               | string: the short name, after "the"
        .equ    P_GONE, 5               | bit 0: out of the story
        .equ    P_RELATION, 6
        .equ    P_CONTAINER, 8
        .equ    P_DESCRIPTION, 10       | string
        .equ    P_ARTICLE_NAME, 12      | string: "a brass lantern"
        .equ    RECORD_SIZE, 14

        .equ    CARRIED, 100

        .equ    FIXED, 1                | flag: cannot be taken
        .equ    FIXED_BIT, 0
        .equ    ALIVE, 2                | flag: a person or an animal
        .equ    LIT, 4                  | flag: the lantern burns; the can is full
        .equ    LIT_BIT, 2

        .equ    REL_ON, 0x01            | on something, in plain view and reach
        .equ    REL_HIDDEN, 0x04        | deep inside something, unseen
        .equ    REL_OUT_OF_REACH, 0x10  | inside something, seen but not reached

        .macro  object number, location, flags, name, description, relation=0, container=0
        .if     (. - objects) - RECORD_SIZE * \number
        .error  "objects must be listed in the order of their numbers"
        .endif
        .byte   \location, \flags
        .word   STR_n_\name
        .byte   0, 0
        .byte   \relation, 0
        .word   \container
        .word   STR_\description
        .word   STR_a_\name
        .endm

| ------------------------------------------------------------ verbs
| verb WORD, handler, flags: one row of the verb table.
        .equ    V_META, 1               | takes no time in the story
        .equ    V_BARE, 2               | reads no nouns
        .equ    V_NEEDS_NOUN, 4         | asks "What do you want to ...?" without one
        .equ    V_ONE_NOUN, 8           | reads only the first noun
        .equ    V_SCENERY_OK, 16        | the handler copes with scenery words
        .equ    V_ALL_OK, 32            | the handler copes with ALL
        .equ    V_PREFER_LOOSE, 64      | of two things of one name, the one not held
        .equ    V_PREFER_HELD, 128      | of two things of one name, the one held
        .equ    VERB_ENTRY, 0           | its entry in section 0
        .equ    VERB_FLAGS, 2
        .equ    VERB_HANDLER, 4
        .equ    VERB_SIZE, 8

        .macro  verb word, handler, flags=0
        .word   VERBS_\word, \flags
        .long   \handler
        .endm

| What the parser makes of a command.
        .equ    NONE, 0xFFFF            | no verb, direction or preposition
        .equ    SCENERY, 0x4000         | object: SCENERY + an entry of section 7
        .equ    EVERYTHING, 0x8000      | object: "all"

| ------------------------------------------------------------ progress
| Each step of the story scores five points once.
        .equ    U_LANTERN, 0
        .equ    U_IRON_KEY, 1
        .equ    U_DOOR, 2
        .equ    U_BOB, 3
        .equ    U_WINDER, 4
        .equ    U_OIL, 5
        .equ    U_HUNG, 6
        .equ    U_CORD, 7
        .equ    U_WIND, 8
        .equ    U_MIDNIGHT, 9

        .equ    DOOR_LOCKED, 0
        .equ    DOOR_SHUT, 1
        .equ    DOOR_OPEN, 2

        .equ    BRAM_ASLEEP, 0
        .equ    BRAM_AWAKE, 1
        .equ    BRAM_GAVE_KEY, 2

        .equ    WORKS_OILED, 0          | bits of works
        .equ    WORKS_BOB, 1
        .equ    WORKS_RUNNING, 2

        .equ    TICKS_TO_MIDNIGHT, 3    | turns from winding to the stroke of twelve
        .equ    SAVE_MARK, 0x57433031   | "WC01": the first bytes of every saved game
