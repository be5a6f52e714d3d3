| attic.s -- The Attic, a game of one room: open the shutter, take the key,
| unlock the trapdoor. A version-4 game with a picture and hints, and the
| worked example of docs/authoring.md.
        .include "attic.inc"            | made by "ombtool symbols"

| ------------------------------------------------------------ services
        .include "services.i"           | the service numbers and the service macro

| The interpreter runs its hint menu for this code, as it knows this game
| by the marker string "cstart" at the end of the program.
        .equ    HINT_CODE, 310

| say NAME: prints the string STR_NAME (a move clears C: from its start).
        .macro  say name
        move.w  #STR_\name,d0
        service PRINT_TEXT
        .endm

        .text
        .globl  _start
_start: bra.w   main

| Version 4 names a picture by the address of its name, passed in one
| byte: the names come first in memory.
pic_attic:      .asciz  "attic"
        .even

| ------------------------------------------------------------ state
| Everything a turn changes. Undo and restart put back memory from
| address 0 to state_end; a saved game holds it from state to state_end.
state:
shutter:        .byte   0               | 1: open
key:            .byte   0               | 0: unseen, 1: on the sill, 2: carried
state_end:
        .equ    STATE_SIZE, state_end - state

| The parser's work space, which no turn needs to keep.
        .even
input:          .space  260             | the typed line, ending with two zeros
typed_adjectives: .word 0               | none: every noun matches
matches:        .space  4 * 16          | the look-up's 4-byte match records
verb:           .word   0               | the entry of the verb, or -1
noun:           .word   0               | the entry of the noun, or -1
| The stack: A7 starts at 0xFFFE, which a version-4 game's memory (as large
| as its code) does not reach, so the game brings its own.
stack:          .space  256
stack_top:

| ------------------------------------------------------------ the game
main:   lea     stack_top,a7
        say     title
        bsr     show_room
        bsr     describe

| Each turn starts here: the interpreter takes the undo snapshot whenever
| the program reaches this label (ombtool pack --checkpoint turn), and an
| undo comes back here with the registers of that moment.
turn:   lea     stack_top,a7            | every verb ends with "bra turn"
        say     prompt
read:   lea     input,a1
        service LINE_INPUT              | A1: the last character stored
        cmpi.b  #10,(a1)
        bne.s   long_line
        cmpa.l  #input,a1
        beq.s   read                    | empty (or a refused #undo, which prompted again)
        clr.b   (a1)+                   | the newline becomes the end of the text
        clr.b   (a1)
        bra.s   parse
long_line:
        clr.b   1(a1)
        clr.b   2(a1)

| Each word goes to the dictionary look-up. The first verb and the last
| noun count; words the dictionary lacks ("the") are passed over.
parse:  move.w  #-1,verb
        move.w  #-1,noun
        lea     input,a4
next_word:
        cmpi.b  #32,(a4)
        bne.s   word_start
        addq.l  #1,a4
        bra.s   next_word
word_start:
        tst.b   (a4)
        beq.s   obey
        bsr     look_up                 | A2 = past the match records
        lea     matches,a0
        cmpa.l  a2,a0
        bcc.s   skip_word               | no match
        move.w  2(a0),d1                | the entry, in section 1(a0)
        tst.b   1(a0)
        bne.s   not_verb
        tst.w   verb
        bpl.s   skip_word
        move.w  d1,verb
        bra.s   skip_word
not_verb:
        cmpi.b  #6,1(a0)
        bne.s   skip_word
        move.w  d1,noun
skip_word:
        move.b  (a4),d0
        beq.s   obey
        cmp.b   #32,d0
        beq.s   next_word
        addq.l  #1,a4
        bra.s   skip_word

obey:   move.w  verb,d0
        bmi     no_verb
        cmp.w   #VERBS_LOOK,d0
        beq     do_look
        cmp.w   #VERBS_OPEN,d0
        beq     do_open
        cmp.w   #VERBS_TAKE,d0
        beq     do_take
        cmp.w   #VERBS_UNLOCK,d0
        beq     do_unlock
        cmp.w   #VERBS_INVENTORY,d0
        beq     do_inventory
        cmp.w   #VERBS_HINT,d0
        beq     do_hint
        cmp.w   #VERBS_HELP,d0
        beq     do_help
        cmp.w   #VERBS_SAVE,d0
        beq     do_save
        cmp.w   #VERBS_RESTORE,d0
        beq     do_restore
        cmp.w   #VERBS_QUIT,d0
        beq     do_quit
no_verb:
        say     no_verb
        bra     turn

| ------------------------------------------------------------ the verbs
do_look:
        bsr     describe
        bra     turn

do_open:
        move.w  noun,d0
        cmp.w   #NOUNS_TRAPDOOR,d0
        beq     do_unlock
        cmp.w   #NOUNS_SHUTTER,d0
        bne     what
        tst.b   shutter
        bne.s   already_open
        move.b  #1,shutter
        move.b  #1,key
        say     shutter_opens
        bra     turn
already_open:
        say     shutter_open
        bra     turn

do_take:
        move.w  noun,d0
        bmi     what
        cmp.w   #NOUNS_KEY,d0
        bne.s   cannot_take
        cmpi.b  #1,key
        bcs     no_see                  | still in the dark
        bne.s   have_it
        move.b  #2,key
        say     taken
        bra     turn
have_it:
        say     have_key
        bra     turn
cannot_take:
        say     no_take
        bra     turn

do_unlock:
        cmpi.b  #2,key
        beq     won
        say     locked
        bra     turn

do_inventory:
        cmpi.b  #2,key
        beq.s   carrying
        say     empty
        bra     turn
carrying:
        say     carrying
        bra     turn

do_hint:
        moveq   #2,d0                   | a command request
        move.w  #HINT_CODE,d5
        service COMMAND_REQUEST
        bra     turn

do_help:
        say     help
        bra     turn

| Version 4 passes no name: the player asks for one.
do_save:
        lea     state,a1
        move.w  #STATE_SIZE,d1
        service SAVE_GAME
        tst.b   d7
        bne.s   save_failed
        say     saved
        bra     turn
save_failed:
        say     save_failed
        bra     turn

do_restore:
        lea     state,a1
        move.w  #STATE_SIZE,d1
        service RESTORE_GAME
        tst.b   d7
        bne.s   restore_failed
        say     restored
        bsr     describe
        bra     turn
restore_failed:
        say     restore_failed
        bra     turn

do_quit:
        say     goodbye
        service QUIT

what:   say     what
        bra     turn
no_see: say     no_see
        bra     turn

won:    say     win
stop:   bra.s   stop                    | a branch to itself ends the game

| ------------------------------------------------------------ helpers
show_room:
        move.b  #pic_attic-_start,d0
        moveq   #1,d1
        service SHOW_PICTURE
        rts

describe:
        say     room
        tst.b   shutter
        bne.s   lit
        say     dark_sill
        rts
lit:    say     light_sill
        cmpi.b  #1,key
        bne.s   described
        say     key_on_sill
described:
        rts

| Looks up the word at A4 (it ends at a space or a zero); the match
| records run from matches to A2.
look_up:
        movem.l a4,-(a7)
        moveq   #0,d6                   | sections count from 0
        suba.l  a3,a3                   | the dictionary from its start
        movea.l #DICT_SYNONYMS,a5       | the synonym table
        lea     dict_adjective_lists,a0
        lea     typed_adjectives,a1
        lea     matches,a2
        movea.l a4,a6                   | the typed word
        service MATCH_WORDS
        movem.l (a7)+,a4
        rts

| ------------------------------------------------------------ constant data
| The adjective lists of section 6, where the look-up reads them (A0).
        DICT_ADJECTIVE_LISTS
| The interpreter knows the game by this string (see HINT_CODE).
        .asciz  "cstart"
        .even
