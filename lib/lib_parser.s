| lib_parser.s -- from a tokenised line to actions: the line's own words
| (AGAIN, OOPS, the answer to a question), the commands between full stops
| and THEN, each matched against its verb's grammar lines, the nouns
| resolved against what is in scope, and the action performed.

        .equ    MAX_LIST, 16            | things one noun phrase may name
        .equ    MAX_FORCED, 4           | answers to "Which do you mean" kept for one command
        .equ    P_NONE, 0
        .equ    P_INCOMPLETE, 1         | "What do you want to take?"
        .equ    P_WHICH, 2              | "Which do you mean, ...?"

| lib_run_line: the line in lib_tokens, whole.
lib_run_line:
        movem.l d0-d7/a0-a6,-(sp)
        tst.b   lib_token_overflow
        beq     lrn_words
        say     lib_too_many_words
        bra     lrn_done
lrn_words:
        tst.w   lib_token_count
        bne     lrn_again
        say     lib_pardon
        bra     lrn_done
lrn_again:
        moveq   #0,d0
        move.w  #SPECIAL_AGAIN,d1
        bsr     lib_special
        bne     lrn_oops
        tst.b   lib_have_last
        bne     lrn_repeat
        say     lib_no_again
        bra     lrn_done
lrn_repeat:
        lea     lib_work,a1
        lea     lib_last_cmd,a0
        bsr     lib_copy_string
        move.b  #32,(a1)+
        moveq   #1,d0
        move.w  lib_token_count,d1
        bsr     lib_copy_words
        clr.b   (a1)
        lea     lib_last_forced,a0      | the answers it was given, again
        lea     lib_forced_count,a1
        moveq   #4*MAX_FORCED+2-1,d0
lrn_forced:
        move.b  (a0)+,(a1)+
        dbra    d0,lrn_forced
        lea     lib_work,a0
        bsr     lib_set_line
        clr.w   lib_pending
        bra     lrn_commands
lrn_oops:
        moveq   #0,d0
        move.w  #SPECIAL_OOPS,d1
        bsr     lib_special
        bne     lrn_pending
        tst.b   lib_oops_valid
        beq     lrn_no_oops
        cmp.w   #1,lib_token_count
        bne     lrn_correct
lrn_no_oops:
        say     lib_no_oops
        bra     lrn_done
lrn_correct:
        lea     lib_work,a1             | the line before the word, the correction, the rest
        lea     lib_oops_line,a0
        move.w  lib_oops_at,d0
        bra     lrn_before_test
lrn_before:
        move.b  (a0)+,(a1)+
lrn_before_test:
        dbra    d0,lrn_before
        moveq   #1,d0
        move.w  lib_token_count,d1
        bsr     lib_copy_words
        lea     lib_oops_line,a0
        adda.w  lib_oops_after,a0
        bsr     lib_copy_string
        clr.b   lib_oops_valid
        lea     lib_work,a0
        bsr     lib_set_line
        clr.w   lib_pending
        clr.w   lib_forced_count
        bra     lrn_commands
lrn_pending:
        move.w  lib_pending,d2
        beq     lrn_new
        clr.w   lib_pending
        moveq   #0,d0                   | a verb or a direction starts a new command
        bsr     lib_token
        moveq   #0,d0
        bsr     lib_has
        beq     lrn_new
        moveq   #1,d0
        bsr     lib_has
        beq     lrn_new
        cmp.w   #P_INCOMPLETE,d2
        bne     lrn_which
        lea     lib_work,a1
        lea     lib_pending_text,a0
        bsr     lib_copy_string
        move.b  #32,(a1)+
        moveq   #0,d0
        move.w  lib_token_count,d1
        bsr     lib_copy_words
        clr.b   (a1)
        lea     lib_work,a0
        bsr     lib_set_line
        bra     lrn_commands
lrn_which:
        bsr     lib_filter_answer       | D0.w = candidates left
        tst.w   d0
        beq     lrn_new
        cmp.w   #1,d0
        beq     lrn_chosen
        move.w  #P_WHICH,lib_pending
        bsr     lib_ask_which
        bra     lrn_done
lrn_chosen:
        move.w  lib_forced_count,d0
        cmp.w   #MAX_FORCED,d0
        bcc     lrn_rerun
        lsl.w   #2,d0
        lea     lib_forced,a0
        move.w  lib_pending_index,0(a0,d0.w)
        move.w  lib_candidates,2(a0,d0.w)
        addq.w  #1,lib_forced_count
lrn_rerun:
        lea     lib_pending_text,a0
        lea     lib_work,a1
        bsr     lib_copy_string
        lea     lib_work,a0
        bsr     lib_set_line
        bra     lrn_commands
lrn_new:
        clr.w   lib_pending
        clr.w   lib_forced_count
| The commands, one after another; a command that fails drops the rest.
lrn_commands:
        clr.b   lib_line_copied
        moveq   #0,d6
        moveq   #0,d5                   | commands found
lrn_next:
        cmp.w   lib_token_count,d6
        bcc     lrn_end
        move.w  d6,d7
lrn_find_end:
        cmp.w   lib_token_count,d7
        bcc     lrn_found
        move.w  d7,d0
        bsr     lib_token
        cmpi.w  #K_SEP,TOK_KIND(a0)
        beq     lrn_found
        addq.w  #1,d7
        bra     lrn_find_end
lrn_found:
        cmp.w   d6,d7
        beq     lrn_skip
        move.w  d6,lib_cmd_start
        move.w  d7,lib_cmd_end
        moveq   #1,d5
        bsr     lib_command
        tst.l   d0
        bne     lrn_done
        tst.b   lib_ended
        bne     lrn_done
lrn_skip:
        move.w  d7,d6
        addq.w  #1,d6
        bra     lrn_next
lrn_end:
        tst.w   d5
        bne     lrn_done
        say     lib_pardon              | full stops and nothing else
lrn_done:
        movem.l (sp)+,d0-d7/a0-a6
        rts

| lib_command: the command of tokens lib_cmd_start up to lib_cmd_end.
| D0.l = 0 when it was performed, else 1 (its answer has been given).
lib_command:
        movem.l d1-d7/a0-a6,-(sp)
        move.w  lib_cmd_start,d0
lc_unknown:
        cmp.w   lib_cmd_end,d0
        bcc     lc_known
        bsr     lib_token
        cmpi.w  #K_UNKNOWN,TOK_KIND(a0)
        beq     lc_unknown_word
        cmpi.w  #K_STRANGE,TOK_KIND(a0)
        beq     lc_unknown_word
        addq.w  #1,d0
        bra     lc_unknown
lc_unknown_word:
        bsr     lib_remember_oops
        move.w  d0,d1
        move.w  #STR_lib_unknown_word,d0
        bsr     lib_say_typed
        bra     lc_fail
lc_known:
        move.w  lib_cmd_start,d0
        move.w  d0,lib_verb_token
        bsr     lib_token
        moveq   #0,d0
        bsr     lib_has
        beq     lc_verb
        moveq   #1,d0
        bsr     lib_has
        bne     lc_not_verb
        move.w  lib_cmd_end,d0          | a direction alone: GO
        sub.w   lib_cmd_start,d0
        cmp.w   #1,d0
        bne     lc_not_understood
        move.w  d1,lib_direction
        clr.w   lib_noun_count
        clr.w   lib_second
        move.w  #A_GO,d0
        bsr     lib_remember_command
        bsr     lib_execute
        bra     lc_ok
lc_not_verb:
        move.w  lib_cmd_start,d0
        move.w  #SPECIAL_AGAIN,d1
        bsr     lib_special
        bne     lc_no_verb
        say     lib_again_alone
        bra     lc_fail
lc_no_verb:
        say     lib_no_verb
        bra     lc_fail
lc_verb:
        move.w  d1,lib_verb
        clr.l   lib_incomplete
        lea     game_grammar,a2
        bsr     lib_try_table
        beq     lc_matched
        lea     lib_grammar,a2
        bsr     lib_try_table
        beq     lc_matched
        move.l  lib_incomplete,d0
        beq     lc_not_understood
        movea.l d0,a1
        bsr     lib_ask_incomplete
        bra     lc_fail
lc_not_understood:
        say     lib_not_understood
        bra     lc_fail
lc_matched:
        move.l  a1,lib_line_used
        bsr     lib_resolve_slots
        tst.l   d0
        bne     lc_fail
        movea.l lib_line_used,a1
        move.w  2(a1),d0                | the action
        bsr     lib_remember_command
        bsr     lib_execute
lc_ok:
        moveq   #0,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts
lc_fail:
        moveq   #1,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts

| lib_remember_command: keeps this command's words and answers for AGAIN.
lib_remember_command:
        movem.l d0-d1/a0-a1,-(sp)
        move.w  lib_cmd_start,d0
        move.w  #SPECIAL_AGAIN,d1       | never AGAIN itself
        bsr     lib_special
        beq     lrc_done
        move.w  lib_cmd_end,d1
        lea     lib_last_cmd,a1
        bsr     lib_copy_words
        clr.b   (a1)
        st      lib_have_last
        lea     lib_forced_count,a0
        lea     lib_last_forced,a1
        moveq   #4*MAX_FORCED+2-1,d0
lrc_forced:
        move.b  (a0)+,(a1)+
        dbra    d0,lrc_forced
lrc_done:
        movem.l (sp)+,d0-d1/a0-a1
        rts

| lib_remember_oops: token D0.w is unknown; OOPS may replace it.
lib_remember_oops:
        movem.l d0/a0-a2,-(sp)
        bsr     lib_token
        movea.l TOK_START(a0),a2
        lea     lib_line,a0
        lea     lib_oops_line,a1
        bsr     lib_copy_string
        move.l  a2,d0
        sub.l   #lib_line,d0
        move.w  d0,lib_oops_at
lro_end:
        tst.b   (a2)
        beq     lro_found
        cmpi.b  #32,(a2)
        beq     lro_found
        addq.l  #1,a2
        bra     lro_end
lro_found:
        move.l  a2,d0
        sub.l   #lib_line,d0
        move.w  d0,lib_oops_after
        st      lib_oops_valid
        movem.l (sp)+,d0/a0-a2
        rts

| lib_try_table: the grammar lines at A2 for lib_verb. Z set and A1 = the
| line that fits; lib_incomplete = the first line that wanted more words.
lib_try_table:
        movem.l d0-d1/a2,-(sp)
ltt_next:
        move.w  (a2),d0
        cmp.w   #0xFFFF,d0
        beq     ltt_none
        cmp.w   lib_verb,d0
        bne     ltt_skip
        movea.l a2,a1
        bsr     lib_match_line
        tst.w   d0
        beq     ltt_fits
        cmp.w   #2,d0
        bne     ltt_skip
        tst.l   lib_incomplete
        bne     ltt_skip
        move.l  a2,lib_incomplete
ltt_skip:
        addq.l  #8,a2
        bra     ltt_next
ltt_fits:
        movea.l a2,a1
        movem.l (sp)+,d0-d1/a2
        ori.b   #4,ccr
        rts
ltt_none:
        movem.l (sp)+,d0-d1/a2
        andi.b  #0xFB,ccr
        rts

| lib_match_line: does grammar line A1 fit the words after the verb, by
| the kinds of word alone? D0.w = 0 it fits, 1 it does not, 2 the words
| ran out (lib_missing = the line's token that found none). Fills the
| noun phrases' slots, lib_parsed_number and lib_direction.
lib_match_line:
        movem.l d1-d7/a0-a3,-(sp)
        move.w  lib_cmd_start,d6
        addq.w  #1,d6
        move.w  lib_cmd_end,d7
        clr.w   lib_slot_count
        moveq   #0,d5
        lea     4(a1),a3
lml_next:
        cmp.w   #4,d5
        bcc     lml_end
        moveq   #0,d4
        move.b  0(a3,d5.w),d4
        beq     lml_end
        cmp.w   d7,d6
        bcc     lml_incomplete
        move.w  d6,d0
        bsr     lib_token
        cmp.b   #T_TOPIC,d4
        bne     lml_not_topic
        move.w  d7,d6                   | the rest of the command, whatever it says
        bra     lml_step
lml_not_topic:
        cmp.b   #T_PREP,d4
        bcs     lml_not_prep
        move.w  d4,d1
        sub.w   #T_PREP,d1
        moveq   #2,d0
        bsr     lib_has_entry
        bne     lml_no
        addq.w  #1,d6
        bra     lml_step
lml_not_prep:
        cmp.b   #T_NUMBER,d4
        bne     lml_not_number
        cmpi.w  #K_NUMBER,TOK_KIND(a0)
        bne     lml_no
        move.w  TOK_VALUE(a0),lib_parsed_number
        addq.w  #1,d6
        bra     lml_step
lml_not_number:
        cmp.b   #T_DIRECTION,d4
        bne     lml_noun
        moveq   #1,d0
        bsr     lib_has
        bne     lml_no
        move.w  d1,lib_direction
        addq.w  #1,d6
        bra     lml_step
lml_noun:
        move.w  d6,d3
lml_phrase:
        cmp.w   d7,d6
        bcc     lml_phrase_end
        move.w  d6,d0
        bsr     lib_token
        bsr     lib_phrase_word
        bne     lml_phrase_end
        cmp.w   #3,d5                   | the preposition the line wants next ends the phrase
        bcc     lml_take
        moveq   #0,d1
        move.b  1(a3,d5.w),d1
        cmp.b   #T_PREP,d1
        bcs     lml_take
        sub.w   #T_PREP,d1
        moveq   #2,d0
        bsr     lib_has_entry
        beq     lml_phrase_end
lml_take:
        addq.w  #1,d6
        bra     lml_phrase
lml_phrase_end:
        cmp.w   d3,d6
        bne     lml_slot
        cmp.w   d7,d6
        bcc     lml_incomplete
        bra     lml_no
lml_slot:
        move.w  lib_slot_count,d0
        cmp.w   #2,d0
        bcc     lml_no
        add.w   d0,d0
        lea     lib_slot_start,a0
        move.w  d3,0(a0,d0.w)
        lea     lib_slot_end,a0
        move.w  d6,0(a0,d0.w)
        lea     lib_slot_type,a0
        move.w  d4,0(a0,d0.w)
        addq.w  #1,lib_slot_count
lml_step:
        addq.w  #1,d5
        bra     lml_next
lml_end:
        cmp.w   d7,d6
        bne     lml_no
        moveq   #0,d0
        bra     lml_done
lml_incomplete:
        move.w  d5,lib_missing
        moveq   #2,d0
        bra     lml_done
lml_no:
        moveq   #1,d0
lml_done:
        movem.l (sp)+,d1-d7/a0-a3
        rts

| lib_phrase_word: Z set when token A0 can be part of a noun phrase.
lib_phrase_word:
        movem.l d0-d1,-(sp)
        cmpi.w  #K_COMMA,TOK_KIND(a0)
        beq     lpw_yes
        moveq   #3,d0
        bsr     lib_has
        beq     lpw_yes
        moveq   #5,d0
        bsr     lib_has
        beq     lpw_yes
        moveq   #6,d0
        bsr     lib_has
        beq     lpw_yes
        moveq   #4,d0
        bsr     lib_has
        bne     lpw_no
        cmp.w   #SPECIAL_THEN,d1
        bcs     lpw_yes
lpw_no:
        movem.l (sp)+,d0-d1
        andi.b  #0xFB,ccr
        rts
lpw_yes:
        movem.l (sp)+,d0-d1
        ori.b   #4,ccr
        rts

| lib_ask_incomplete: grammar line A1 wanted more words: "What do you
| want to unlock the door with?". The next line completes the command.
lib_ask_incomplete:
        movem.l d0-d7/a0-a6,-(sp)
        move.l  a1,lib_line_asked
        bsr     lib_match_line
        move.w  lib_missing,d0          | a direction is never asked for
        cmpi.b  #T_DIRECTION,4(a1,d0.w)
        bne     lai_ask
        say     lib_which_way
        movem.l (sp)+,d0-d7/a0-a6
        rts
lai_ask:          | the slots up to the missing token
        move.w  lib_cmd_start,d0
        move.w  lib_cmd_end,d1
        lea     lib_pending_text,a1
        bsr     lib_copy_words
        clr.b   (a1)
        move.l  a1,lib_pending_end
        say     lib_what_verb
        bsr     lib_print_verb
        tst.w   lib_slot_count
        beq     lai_preps
        moveq   #32,d1
        bsr     lib_char
        move.w  lib_slot_start,d3       | the thing named so far, by name when it is clear
        move.w  lib_slot_end,d4
        move.w  lib_slot_type,d5
        st      lib_quiet
        bsr     lib_resolve_phrase
        clr.b   lib_quiet
        tst.l   d0
        bne     lai_typed
        cmp.w   #1,lib_list_count
        bne     lai_typed
        move.w  lib_list,d0
        bsr     lib_the_name
        bra     lai_preps
lai_typed:
        move.w  lib_slot_start,d0
        move.w  lib_slot_end,d1
        bsr     lib_print_words
lai_preps:
        movea.l lib_line_asked,a1
        lea     4(a1),a3
        move.w  lib_missing,d5
        move.w  d5,d4
lai_back:         | the prepositions typed before the missing token, said again
        tst.w   d4
        beq     lai_typed_prep
        cmpi.b  #T_PREP,-1(a3,d4.w)
        bcs     lai_typed_prep
        subq.w  #1,d4
        bra     lai_back
lai_typed_prep:
        cmp.w   d5,d4
        bcc     lai_prep
        moveq   #0,d1
        move.b  0(a3,d4.w),d1
        sub.w   #T_PREP,d1
        moveq   #2,d0
        bsr     lib_dict_word
        moveq   #32,d1
        bsr     lib_char
        moveq   #0,d1
        move.b  lib_d3,d1
        service PRINT_WORD
        addq.w  #1,d4
        bra     lai_typed_prep
lai_prep:         | the prepositions the line wants next
        cmp.w   #4,d5
        bcc     lai_end
        moveq   #0,d1
        move.b  0(a3,d5.w),d1
        cmp.b   #T_PREP,d1
        bcs     lai_end
        sub.w   #T_PREP,d1
        moveq   #2,d0
        bsr     lib_dict_word           | A1 = its place in the dictionary
        move.l  a1,-(sp)
        moveq   #32,d1
        bsr     lib_char
        moveq   #0,d1
        move.b  lib_d3,d1
        service PRINT_WORD
        movea.l lib_pending_end,a0
        move.b  #32,(a0)+
        move.l  (sp)+,a1
        service COPY_WORD
        andi.b  #0x7F,-1(a0)
        clr.b   (a0)
        move.l  a0,lib_pending_end
        movea.l lib_line_asked,a1
        addq.w  #1,d5
        bra     lai_prep
lai_end:
        say     lib_question_end
        move.w  #P_INCOMPLETE,lib_pending
        movem.l (sp)+,d0-d7/a0-a6
        rts

| lib_dict_word: A1 = the dictionary position of entry D1.w of section D0.w.
lib_dict_word:
        movem.l d0-d4,-(sp)
        move.w  d0,d2
        move.w  d1,d3
        suba.l  a1,a1
        moveq   #0,d0                   | the section
        moveq   #0,d4                   | the entry
ldw_next:
        cmp.w   d2,d0
        bne     ldw_skip
        cmp.w   d3,d4
        beq     ldw_found
ldw_skip:
        service FETCH_DICTIONARY_BYTE
        cmp.b   #0x81,d1
        beq     ldw_found               | not there: the end
        cmp.b   #0x82,d1
        bne     ldw_entry
        addq.w  #1,d0
        moveq   #0,d4
        addq.l  #1,a1
        bra     ldw_next
ldw_entry:
        service FETCH_DICTIONARY_BYTE
        addq.l  #1,a1
        tst.b   d1
        bpl     ldw_entry
        addq.w  #1,d4
        bra     ldw_next
ldw_found:
        movem.l (sp)+,d0-d4
        rts
