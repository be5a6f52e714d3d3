| library.s -- the library's code and working memory, included by a game
| after its own code (see docs/library.md). It brings the turn loop, the
| parser, the world model and the standard verbs.
|
| The game provides: GAME_VERSION, PLAYER_START (an O_ room), the objects
| between LIBRARY_OBJECTS and LIBRARY_STATE_END, game_grammar and
| game_actions (tables, perhaps empty), and may provide game_start (called
| once before the first look), game_each_turn (after every turn) and
| game_describe (each time the room is described, before any of it).

        .ifndef game_start
game_start:
        rts
        .endif
        .ifndef game_each_turn
game_each_turn:
        rts
        .endif
        .ifndef game_describe
game_describe:
        rts
        .endif

        .include "lib_output.s"
        .include "lib_input.s"
        .include "lib_parser.s"
        .include "lib_nouns.s"
        .include "lib_world.s"
        .include "lib_verbs.s"

lib_main:
        lea     lib_stack_top,a7
        move.w  #PLAYER_START,lib_location
        st      lib_verbose
        clr.b   lib_have_last
        clr.b   lib_oops_valid
        clr.b   lib_undo_valid
        clr.w   lib_pending
        say     game_banner
        jsr     game_start
        moveq   #0,d0
        bsr     lib_describe_room

| The start of a turn, where the interpreter takes its undo snapshot.
lib_turn:
        lea     lib_stack_top,a7
        .if     GAME_VERSION < 4
        bsr     lib_status_line
        .endif
        say     lib_prompt
        bsr     lib_read_line
        tst.l   d0
        beq     lt_read
        say     lib_too_long
        bra     lib_turn
lt_read:
        bsr     lib_tidy
        bsr     lib_tokenise
        bsr     lib_run_line
        tst.b   lib_ended
        beq     lib_turn

| The end: won or lost, the score, and what next.
lib_final:
        lea     lib_stack_top,a7
        move.w  #STR_lib_won,d0
        cmpi.b  #1,lib_ended
        beq     lf_said
        move.w  #STR_lib_lost,d0
lf_said:
        bsr     lib_print
        bsr     act_score
lf_ask:
        say     lib_final
        bsr     lib_read_line
        bsr     lib_tidy
        bsr     lib_tokenise
        tst.w   lib_token_count
        beq     lf_ask
        moveq   #0,d0
        bsr     lib_token
        moveq   #0,d0
        bsr     lib_has
        bne     lf_ask
        cmp.w   #VERBS_RESTART,d1
        bne     lf_restore
        service RESTART
lf_restore:
        cmp.w   #VERBS_RESTORE,d1
        bne     lf_quit
        bsr     lib_restore
        bne     lf_ask
        moveq   #1,d0
        bsr     lib_describe_room
        bra     lib_turn
lf_quit:
        cmp.w   #VERBS_QUIT,d1
        bne     lf_undo
        say     lib_goodbye
        service QUIT
lf_undo:
        cmp.w   #VERBS_UNDO,d1
        bne     lf_ask
        tst.b   lib_undo_valid
        beq     lf_ask
        bsr     act_undo
        bra     lib_turn

        .if     GAME_VERSION < 4
| The status line: the room, then the score and the turns, on a line of
| their own that the interpreter shows apart.
lib_status_line:
        movem.l d0-d1/a0,-(sp)
        move.b  #1,lib_d3
        bsr     lib_lit
        beq     lsl_lit
        say     lib_dark_name
        bra     lsl_numbers
lsl_lit:
        move.w  lib_location,d0
        bsr     lib_name
lsl_numbers:
        moveq   #9,d1                   | a tab parts the two halves
        bsr     lib_char
        say     lib_status_score        | the status line never pauses at "@"
        move.w  lib_score,d0
        bsr     lib_number
        say     lib_status_turns
        move.w  lib_turns,d0
        bsr     lib_number
        bsr     lib_newline
        clr.b   lib_d3
        movem.l (sp)+,d0-d1/a0
        rts
        .endif

        .ifndef lib_save_name           | a game may name its saves itself
lib_save_name:
        .asciz  "game.sav"
        .even
        .endif

| ------------------------------------------------------------ memory
| Working memory outside the saved state: what one line needs, and the
| copies kept for AGAIN, OOPS, UNDO and a question's answer.
lib_d3:                 .byte   0
lib_have_last:          .byte   0
lib_oops_valid:         .byte   0
lib_undo_valid:         .byte   0
lib_multi:              .byte   0
lib_quiet:              .byte   0
lib_list_all:           .byte   0
lib_item_all:           .byte   0
lib_item_words:         .byte   0
lib_line_copied:        .byte   0
lib_token_overflow:     .byte   0
        .even
lib_token_count:        .word   0
lib_cmd_start:          .word   0
lib_cmd_end:            .word   0
lib_verb:               .word   0
lib_verb_token:         .word   0
lib_action:             .word   0
lib_noun:               .word   0
lib_second:             .word   0
lib_direction:          .word   0
lib_parsed_number:      .word   0
lib_noun_count:         .word   0
lib_nouns:              .space  2*MAX_LIST
lib_named_count:        .word   0
lib_named:              .space  8
lib_list_count:         .word   0
lib_list:               .space  2*MAX_LIST
lib_candidate_count:    .word   0
lib_candidates:         .space  2*MAX_LIST
lib_slot_count:         .word   0
lib_slot_start:         .space  4
lib_slot_end:           .space  4
lib_slot_type:          .space  4
lib_missing:            .word   0
lib_incomplete:         .long   0
lib_line_used:          .long   0
lib_line_asked:         .long   0
lib_item_start:         .word   0
lib_item_noun:          .word   0
lib_item_pronoun:       .word   0
lib_item_pronoun_word:  .word   0
lib_adjective_count:    .word   0
lib_adjectives:         .space  16
lib_pending:            .word   0
lib_pending_index:      .word   0
lib_pending_end:        .long   0
lib_forced_count:       .word   0
lib_forced:             .space  4*MAX_FORCED
lib_last_forced:        .space  4*MAX_FORCED+2
lib_oops_at:            .word   0
lib_oops_after:         .word   0
lib_fills:              .space  16
lib_no_adjectives:      .word   0
lib_input:              .space  260
lib_drain:              .space  260
lib_line:               .space  600
lib_work:               .space  1300
lib_pending_text:       .space  600
lib_last_cmd:           .space  600
lib_oops_line:          .space  600
lib_tokens:             .space  TOK_SIZE*MAX_TOKENS
lib_matches:            .space  1024
lib_undo_copy:          .space  state_end-state
lib_restore_area:       .space  state_end-state
        .even
                        .space  2048
lib_stack_top:
        DICT_ADJECTIVE_LISTS
| The marker by which the interpreter knows which hint code the game uses.
        .asciz  "cstart"
        .even
