| wendle.s -- Midnight at Wendle Cross: memory layout, the turn and the end.
| Assembled once per edition: wendle3.s and wendle4.s set EDITION and
| include the dictionary's and the pictures' symbols, then this file.
        .include "macros.i"

        .text
        .globl  _start
_start: bra.w   main

| Version 4 asks for a picture by the address of its name, passed in one
| byte, so the names come first.
        PICTURE_NAMES
        .even

| ------------------------------------------------------------ state
| Everything a turn can change. Undo and restart put back the memory from
| address 0 to state_end; a saved game holds it from state to state_end.
state:
save_mark:      .long   SAVE_MARK
here:           .byte   R_WORKSHOP
door:           .byte   DOOR_LOCKED
bram:           .byte   BRAM_ASLEEP
works:          .byte   0               | WORKS_ bits
cord_tied:      .byte   1
countdown:      .byte   0               | turns to midnight while the clock runs
strained:       .byte   0               | midnight came with the hammer still tied
won:            .byte   0
score:          .word   0
turns:          .word   0
progress:       .word   0               | one bit per U_ step scored
last_object:    .word   0               | what "it" means
serial:         .word   0               | turns begun; an undo or a restore sets it back

| The property records, object 0 unused.
        .even
objects:
        .space  RECORD_SIZE
        object  O_NOTE, R_WORKSHOP, 0, note, x_note
        object  O_LANTERN, R_WORKSHOP, 0, lantern, x_lantern
        object  O_MATCHES, R_WORKSHOP, 0, matches, x_matches
        object  O_CAN, R_WORKSHOP, 0, can, x_can
        object  O_BREAD, R_WORKSHOP, 0, bread, x_bread
        object  O_IRON_KEY, 0, 0, iron_key, x_iron_key
        object  O_HOOK, R_CANAL, 0, hook, x_hook
        object  O_BOB, R_SQUARE, 0, bob, x_bob, REL_OUT_OF_REACH, O_FOUNTAIN
        object  O_WINDER, R_LANDING, 0, winder, x_winder, REL_HIDDEN, O_NEST
        object  O_FOUNTAIN, R_SQUARE, FIXED, fountain, x_fountain_bob
        object  O_DOOR, R_FOOT, FIXED, door, x_door_locked
        object  O_JACKDAW, R_LANDING, FIXED+ALIVE, jackdaw, x_jackdaw
        object  O_NEST, R_LANDING, FIXED, nest, x_nest
        object  O_WORKS, R_CLOCK, FIXED, works, x_works_dry
        object  O_PENDULUM, R_CLOCK, FIXED, pendulum, x_pendulum_bare
        object  O_BELL, R_LOFT, FIXED, bell, x_bell
        object  O_CORD, R_LOFT, FIXED, cord, x_cord
        object  O_BRAM, R_COTTAGE, FIXED+ALIVE, bram, x_bram_asleep
        object  O_PUNT, R_CANAL, FIXED, punt, x_punt
        object  O_BARREL, R_BOATHOUSE, FIXED, barrel, x_barrel
        .if     (. - objects) - RECORD_SIZE * (OBJECT_COUNT + 1)
        .error  "OBJECT_COUNT does not match the property records"
        .endif
        .even
state_end:
        .equ    STATE_SIZE, state_end - state

| ------------------------------------------------------------ work areas
| Kept out of the state: a restore lands in restore_area first, so that a
| file that is not one of ours changes nothing.
restore_area:   .space  STATE_SIZE
        .even
        .equ    INPUT_MAX, 256
input:          .space  INPUT_MAX + 4   | the typed line, ending in two zeros
save_name:      .space  INPUT_MAX + 4
        .even
matches:        .space  4 * 48 + 4      | match records of one word
match_end:      .long   0
typed_adjectives:
        .space  2 * 9                   | adjective words before a noun, ending with 0
adjective_count: .word  0
list_count:     .word   0
list_items:     .space  2 * (OBJECT_COUNT + 1)
candidates:     .space  2 * (OBJECT_COUNT + 1)

| The command, as parsed.
cmd_verb:       .long   0               | its row of the verb table
cmd_direction:  .word   NONE
cmd_object:     .word   0
cmd_preposition: .word  NONE
cmd_second:     .word   0
cmd_word:       .long   0               | where the last noun was typed
verb_end:       .long   0               | where the verb's words end in input
seen_serial:    .word   0               | serial as the last turn left it
after_hints:    .byte   0               | the hint menu has just ended

        .even
stack:  .space  1024
stack_top:

| ------------------------------------------------------------ start
main:   lea     stack_top,a7
        move.w  serial,seen_serial
        bsr     set_pointers
        move.b  #PIC_TITLE,d0
        bsr     show_picture
        print   title
        print   intro
        bsr     look_around

| The start of a turn. The interpreter takes its undo snapshot here, so
| an undo comes back to this point with the state of the turn before.
turn:   lea     stack_top,a7
        .if     EDITION < 4
        bsr     status_line
        .endif
        bsr     prompt_line
        bsr     read_command
        bsr     parse_command
        bne     turn                    | the parser has said what was wrong
        bsr     perform
        movea.l cmd_verb,a0
        btst    #0,VERB_FLAGS+1(a0)     | V_META: no time passes
        bne     turn
        bsr     end_turn
        tst.b   won
        beq     turn
        bra     finale

| The prompt, after a blank line. In version 4 the interpreter's own text
| (after an undo, or the hint menu) has already ended its line, so one
| newline is enough there. An undo is known by serial going back.
prompt_line:
        .if     EDITION == 4
        move.w  serial,d0
        cmp.w   seen_serial,d0
        bne     tp_tight
        tst.b   after_hints
        bne     tp_tight
        .endif
        print   prompt
        bra     tp_count
tp_tight:
        clr.b   after_hints
        moveq   #10,d1
        service PRINT_CHAR
        moveq   #62,d1                  | ">"
        service PRINT_CHAR
tp_count:
        addq.w  #1,serial
        move.w  serial,seen_serial
        rts

| The system pointers: the property records, the line-F targets.
set_pointers:
        lea     objects,a0
        lea     print_string,a3         | F000 (below the direct limit)
        lea     line_f_entries_end,a5
        suba.w  #0x0FFE,a5              | entry k lies at A5 + 0xFFE - 2k
        moveq   #0,d7                   | direct limit 1: only F000
        suba.l  a6,a6                   | no aliases: every object has its record
        move.w  #0x3FFF,d6
        service SET_POINTERS
        rts

| ------------------------------------------------------------ the turn's end
end_turn:
        addq.w  #1,turns
        bsr     clock_strikes
        tst.b   won
        bne     et_done                 | nothing may come between the stroke and the end
        bsr     night_sounds
et_done:
        rts

| While the clock runs it counts down to midnight, which strikes once the
| hammer is free.
clock_strikes:
        btst    #WORKS_RUNNING,works
        beq     cs_done
        tst.b   countdown
        beq     cs_midnight
        subq.b  #1,countdown
        bne     cs_done
cs_midnight:
        tst.b   cord_tied
        bne     cs_tied
        move.b  #1,won
        rts
cs_tied:
        tst.b   strained
        bne     cs_done
        move.b  #1,strained
        cmp.b   #R_LOFT,here
        beq     cs_strain_here
        print   hammer_strains
        rts
cs_strain_here:
        print   hammer_strains_here
cs_done:
        rts

| Now and then the town makes itself heard.
night_sounds:
        moveq   #0,d0
        move.b  here,d0
        bsr     room_record
        btst    #1,ROOM_FLAGS(a0)       | OUTDOORS
        beq     ns_indoors
        moveq   #4,d1
        service RANDOM_BELOW
        tst.w   d1
        bne     ns_done                 | three turns in four are quiet
        moveq   #5,d1
        service RANDOM_BELOW
        move.w  #STR_night_0,d0
        add.w   d1,d0
        bra     print_string
ns_indoors:
        cmp.b   #R_COTTAGE,here
        bne     ns_landing
        cmp.b   #BRAM_ASLEEP,bram
        bne     ns_done
        moveq   #3,d1
        service RANDOM_BELOW
        tst.w   d1
        bne     ns_done
        print   bram_dream
        rts
ns_landing:
        cmp.b   #R_LANDING,here
        bne     ns_done
        move.w  #O_JACKDAW,d0
        bsr     is_present
        bne     ns_done
        service RANDOM_BYTE             | one turn in four, one of two moods
        move.b  d0,d1
        andi.b  #3,d1
        bne     ns_done
        btst    #7,d0
        beq     ns_shuffle
        print   jackdaw_eye
        rts
ns_shuffle:
        print   jackdaw_shuffle
ns_done:
        rts

| ------------------------------------------------------------ the end
finale:
        move.b  #PIC_FINALE,d0
        bsr     show_picture
        print   finale
        moveq   #U_MIDNIGHT,d0
        fcall   LF_AWARD
        bsr     show_score
fin_ask:
        print   play_again
        print   prompt
        bsr     read_line
        bsr     normalise
        lea     input,a4
        tst.b   (a4)
        beq     fin_ask
        bsr     match_word
        moveq   #0,d0                   | verbs
        bsr     find_section
        bne     fin_ask
        cmp.w   #VERBS_RESTART,d1
        beq     do_restart
        cmp.w   #VERBS_QUIT,d1
        beq     do_quit
        cmp.w   #VERBS_RESTORE,d1
        bne     fin_ask
        bsr     act_restore
        tst.b   won
        bne     fin_ask                 | still at the end: nothing restored
        bra     turn

| ------------------------------------------------------------ the rest
        .include "output.s"
        .include "parser.s"
        .include "world.s"
        .include "actions.s"

| ------------------------------------------------------------ line F
| The jump table: entry k is at line_f_entries_end - 2k and holds the
| target's offset from the entry itself. Keep it in step with the LF_
| numbers of macros.i.
        .even
line_f_entries:
        .word   award - .               | F002
        .word   print_number - .        | F001
line_f_entries_end:

| Service 223 knows the game by this string.
        .asciz  "cstart"
        .even

        DICT_ADJECTIVE_LISTS
