| library.i -- what a game on the library includes first, after its
| ombtool include: the service numbers, the library's constants and the
| macros that lay out objects, rooms, exits and grammar. The game sets
| GAME_VERSION (3 or 4) before it. See docs/library.md.

        .include "services.i"

        .ifndef CARRY_LIMIT
        .equ    CARRY_LIMIT, 8          | things the player can hold at once
        .endif
        .ifndef MAX_SCORE
        .equ    MAX_SCORE, 0
        .endif
        .ifndef HINT_CODE
        .equ    HINT_CODE, 310          | the hint code of the marker "cstart" the library ends with
        .endif
        .ifndef DARK_BLOCKS
        .equ    DARK_BLOCKS, 0          | 1: in the dark the player goes only where there is light
        .endif
        .ifndef SAVE_MARK
        .equ    SAVE_MARK, 0x4F4C4231   | "OLB1": the first bytes of a saved game; a game may set its own
        .endif

| ------------------------------------------------------------ objects
| One 32-byte record per object, rooms and doors included, numbered from 1
| in the order they are declared. All of it lies in the saved state, so a
| game may change any field as it plays.
        .equ    OBJ_PARENT, 0           | byte: the object it is in or on; 0 nowhere, PLAYER carried
        .equ    OBJ_STATUS, 1           | byte: the bits below that change in play
        .equ    OBJ_ATTR, 2             | word: what kind of thing it is
        .equ    OBJ_NAME, 4             | string: "brass lamp"
        .equ    OBJ_DESC, 6             | string: examined, or a room's description
        .equ    OBJ_NOUN, 8             | word: its entry in section 6, NO_NOUN for none
        .equ    OBJ_KEY, 10             | byte: the object that locks and unlocks it
        .equ    OBJ_CAPACITY, 11        | byte: things it can hold (containers, supporters)
        .equ    OBJ_BEFORE, 12          | long: hook run before an action on it (or in it, a room), 0 none
        .equ    OBJ_AFTER, 16           | long: hook run after an action succeeded
        .equ    OBJ_EXITS, 20           | long: a room's exit table; a door: its two rooms, a byte each
        .equ    OBJ_INITIAL, 24         | string shown in the room until it is first taken, NO_TEXT none
        .equ    OBJ_USER, 26            | four bytes the game may use as it likes
        .equ    OBJ_SIDE1, 30           | a door: the rooms on its two sides
        .equ    OBJ_SIDE2, 31
        .equ    OBJ_SIZE, 32
        .equ    OBJ_SHIFT, 5

        .equ    PLAYER, 255             | the parent of what the player carries
        .equ    NO_NOUN, 0xFFFF
        .equ    NO_TEXT, 0xFFFF

| OBJ_STATUS bits
        .equ    OPEN, 0
        .equ    LOCKED, 1
        .equ    LIT, 2                  | gives light
        .equ    VISITED, 3              | rooms: described once
        .equ    MOVED, 4                | things: taken at least once

| OBJ_ATTR bits, given to the object macros as a sum of the masks
        .equ    ROOM, 0x0001
        .equ    CONTAINER, 0x0002
        .equ    SUPPORTER, 0x0004
        .equ    OPENABLE, 0x0008
        .equ    LOCKABLE, 0x0010
        .equ    SCENERY, 0x0020         | not listed, not taken
        .equ    FIXED, 0x0040           | listed, not taken
        .equ    DARK, 0x0080            | rooms: lit only by a light
        .equ    TRANSPARENT, 0x0100     | containers: seen into when closed
        .equ    DOOR, 0x0200
        .equ    PLURAL, 0x0400          | "some", "them"
        .equ    MALE, 0x0800            | "him"
        .equ    FEMALE, 0x1000          | "her"
        .equ    PROPER, 0x2000          | a name without an article
        .equ    AN, 0x4000              | "an"

| status bits as masks, for the macros
        .equ    S_OPEN, 1
        .equ    S_LOCKED, 2
        .equ    S_LIT, 4

        .set    OBJECT_COUNT, 0

| object NAME: one thing. O_NAME becomes its number. Keywords:
| noun (entry of section 6), name, desc (strings), parent (O_ number,
| PLAYER, or 0), attr, status, key, capacity, before, after, exits,
| initial, user, side1, side2.
        .macro  object id, noun=NO_NOUN, name=NO_TEXT, desc=NO_TEXT, parent=0, attr=0, status=0, key=0, capacity=0, before=0, after=0, exits=0, initial=NO_TEXT, user=0, side1=0, side2=0
        .set    OBJECT_COUNT, OBJECT_COUNT + 1
        .equ    O_\id, OBJECT_COUNT
        .if     (. - lib_objects) - OBJ_SIZE * (OBJECT_COUNT - 1)
        .error  "objects must follow each other after LIBRARY_OBJECTS"
        .endif
        .byte   \parent, \status
        .word   \attr, \name, \desc, \noun
        .byte   \key, \capacity
        .long   \before, \after, \exits
        .word   \initial
        .long   \user
        .byte   \side1, \side2
        .endm

| room NAME: an object that is a room (shorthand).
        .macro  room id, name, desc, exits=0, attr=0, before=0, after=0, user=0
        object  \id, name=\name, desc=\desc, attr=ROOM+\attr, exits=\exits, before=\before, after=\after, user=\user
        .endm

| door NAME: between two rooms, whose exits name it. Shut unless status says.
        .macro  door id, noun, name, desc, side1, side2, attr=0, status=0, key=0, before=0, after=0, initial=NO_TEXT
        object  \id, noun=\noun, name=\name, desc=\desc, parent=\side1, attr=DOOR+OPENABLE+SCENERY+\attr, status=\status, key=\key, before=\before, after=\after, initial=\initial, side1=\side1, side2=\side2
        .endm

| exits: a room's table, one word a direction: 0 none, an O_ number (a room
| or a door), or BLOCKED + a string number (said when the player tries).
        .equ    BLOCKED, 0x8000
        .macro  exits n=0, s=0, e=0, w=0, ne=0, nw=0, se=0, sw=0, u=0, d=0, in=0, out=0
        .word   \n, \s, \e, \w, \ne, \nw, \se, \sw, \u, \d, \in, \out
        .endm

| ------------------------------------------------------------ grammar
| grammar VERB, ACTION, tokens...: one line of a verb's grammar. VERB is an
| entry of section 0; the tokens say what follows it in the command. The
| game's table (game_grammar) is tried before the library's, line by line.
        .equ    T_END, 0
        .equ    T_NOUN, 1               | one thing in sight
        .equ    T_HELD, 2               | one thing carried
        .equ    T_MULTI, 3              | several things in sight, "all" among them
        .equ    T_MULTIHELD, 4          | several things carried
        .equ    T_NUMBER, 5
        .equ    T_DIRECTION, 6
        .equ    T_TOPIC, 7              | the rest of the command, any words, unread: ASK ABOUT
        .equ    T_PREP, 0x40            | + an entry of section 2: that word

        .macro  grammar verb, action, t1=0, t2=0, t3=0, t4=0
        .word   \verb, \action
        .byte   \t1, \t2, \t3, \t4
        .endm
        .macro  grammar_end
        .word   0xFFFF
        .endm

| game_action NUMBER, ROUTINE, META: a game's own action, or its own routine
| for a library action. META 1: no time passes.
        .macro  game_action number, routine, meta=0
        .word   \number, \meta
        .long   \routine
        .endm

| ------------------------------------------------------------ actions
        .equ    A_LOOK, 1
        .equ    A_EXAMINE, 2
        .equ    A_TAKE, 3
        .equ    A_DROP, 4
        .equ    A_PUT_IN, 5
        .equ    A_PUT_ON, 6
        .equ    A_OPEN, 7
        .equ    A_CLOSE, 8
        .equ    A_LOCK, 9
        .equ    A_UNLOCK, 10
        .equ    A_INVENTORY, 11
        .equ    A_WAIT, 12
        .equ    A_SCORE, 13
        .equ    A_SAVE, 14
        .equ    A_RESTORE, 15
        .equ    A_RESTART, 16
        .equ    A_QUIT, 17
        .equ    A_VERBOSE, 18
        .equ    A_BRIEF, 19
        .equ    A_VERSION, 20
        .equ    A_HELP, 21
        .equ    A_HINTS, 22
        .equ    A_GO, 23
        .equ    A_UNDO, 24
        .equ    A_SEARCH, 25
        .equ    A_LIBRARY_LAST, 25
        .equ    A_GAME, 32              | the game's own actions start here

| directions: the entries of section 1, in this order
        .equ    D_NORTH, 0
        .equ    D_SOUTH, 1
        .equ    D_EAST, 2
        .equ    D_WEST, 3
        .equ    D_NORTHEAST, 4
        .equ    D_NORTHWEST, 5
        .equ    D_SOUTHEAST, 6
        .equ    D_SOUTHWEST, 7
        .equ    D_UP, 8
        .equ    D_DOWN, 9
        .equ    D_IN, 10
        .equ    D_OUT, 11

| say NAME: print string STR_NAME.
        .macro  say name
        move.w  #STR_\name,d0
        jsr     lib_print
        .endm

| Hooks return D0.l = 0 to let the action go on, anything else when they
| have dealt with it themselves.
        .equ    CONTINUE, 0
        .equ    HANDLED, 1

| ------------------------------------------------------------ layout
| A game's memory, in order: LIBRARY_START, perhaps the picture names
| (version 4 wants them in the first 256 bytes), LIBRARY_STATE, the game's
| own variables, LIBRARY_OBJECTS and the objects, LIBRARY_STATE_END; then
| the game's code and tables, and `.include "library.s"` last.
        .macro  LIBRARY_START
        .text
        .globl  _start
_start: bra.w   lib_main
        .endm

| What undo, saves and restarts put back starts here.
        .macro  LIBRARY_STATE
        .even
state:
lib_save_mark:  .long   SAVE_MARK       | a restored file without it is not one of ours
lib_location:   .word   0
lib_turns:      .word   0
lib_score:      .word   0
lib_it:         .word   0               | then them, him and her
lib_them:       .word   0
lib_him:        .word   0
lib_her:        .word   0
lib_verbose:    .byte   0
lib_ended:      .byte   0               | 1 won, 2 lost
        .endm

        .macro  LIBRARY_OBJECTS
        .even
lib_objects:
        .endm

        .macro  LIBRARY_STATE_END
        .if     OBJECT_COUNT > 254
        .error  "at most 254 objects: a parent is a byte, and 255 is the player"
        .endif
        .even
state_end:
        .endm
