| lib_nouns.s -- noun phrases to objects: items between AND and commas,
| ALL and the things BUT takes out of it, pronouns, adjectives, what is in
| scope, and the question "Which do you mean" with the answers it takes.

| lib_resolve_slots: the noun phrases of the line that fits, to objects:
| the first to lib_nouns, the second to lib_second. D0.l = 0, or 1 when
| the reason it failed (or a question) has been printed.
lib_resolve_slots:
        movem.l d1-d7/a0-a6,-(sp)
        clr.w   lib_noun_count
        clr.w   lib_second
        clr.b   lib_multi
        clr.w   lib_named_count
        move.w  lib_slot_count,d2       | the slot: the last first, so that "take all
lrs_next:                               | from the box" knows the box when it reads "all"
        subq.w  #1,d2
        bmi     lrs_ok
        move.w  d2,d0
        add.w   d0,d0
        lea     lib_slot_start,a0
        move.w  0(a0,d0.w),d3
        lea     lib_slot_end,a0
        move.w  0(a0,d0.w),d4
        lea     lib_slot_type,a0
        move.w  0(a0,d0.w),d5
        bsr     lib_resolve_phrase
        tst.l   d0
        bne     lrs_fail
        move.w  lib_list_count,d0
        bne     lrs_some
        say     lib_nothing_to_do       | "all" named nothing
        bra     lrs_fail
lrs_some:
        cmp.w   #1,d0
        beq     lrs_one
        cmp.w   #T_MULTI,d5             | several things for a verb that takes one
        beq     lrs_one
        cmp.w   #T_MULTIHELD,d5
        beq     lrs_one
        say     lib_single_only
        bra     lrs_fail
lrs_one:
        tst.w   d2
        bne     lrs_second
        lea     lib_list,a0
        lea     lib_nouns,a1
        move.w  d0,lib_noun_count
        subq.w  #1,d0
lrs_copy:
        move.w  (a0)+,(a1)+
        dbra    d0,lrs_copy
        tst.b   lib_list_all
        sne     lib_multi
        cmp.w   #1,lib_noun_count
        beq     lrs_step
        st      lib_multi
        bra     lrs_step
lrs_second:
        move.w  lib_list,lib_second
lrs_step:
        bra     lrs_next
lrs_ok:
        lea     lib_named,a0
        move.w  lib_named_count,d1
        bra     lrs_named_test
lrs_named:
        move.w  (a0)+,d0
        bsr     lib_set_pronoun
lrs_named_test:
        dbra    d1,lrs_named
        moveq   #0,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts
lrs_fail:
        moveq   #1,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts

| lib_resolve_phrase: tokens D3.w up to D4.w, of grammar token D5.w, to
| lib_list. Items between AND and commas; ALL and what follows BUT or
| EXCEPT taken out of it. D0.l = 0, or 1 when it failed (said why,
| unless lib_quiet).
lib_resolve_phrase:
        movem.l d1-d7/a0-a6,-(sp)
        clr.w   lib_list_count
        clr.b   lib_list_all
        moveq   #0,d7                   | 0: items are added, 1: taken out
        move.w  d3,d6                   | the word
lrp_item:
        move.w  d6,lib_item_start
        clr.w   lib_adjective_count
        move.w  #-1,lib_item_noun
        clr.w   lib_item_pronoun
        clr.b   lib_item_all
        clr.b   lib_item_words
lrp_word:
        cmp.w   d4,d6
        bcc     lrp_item_end
        move.w  d6,d0
        bsr     lib_token
        cmpi.w  #K_COMMA,TOK_KIND(a0)
        beq     lrp_item_end
        moveq   #4,d0
        bsr     lib_has
        bne     lrp_not_special
        cmp.w   #SPECIAL_AND,d1
        beq     lrp_item_end
        cmp.w   #SPECIAL_BUT,d1
        beq     lrp_item_end
        cmp.w   #SPECIAL_EXCEPT,d1
        beq     lrp_item_end
        cmp.w   #SPECIAL_ALL,d1
        beq     lrp_all
        cmp.w   #SPECIAL_EVERYTHING,d1
        beq     lrp_all
        move.w  d1,lib_item_pronoun     | it, them, him, her: entries 0 to 3
        addq.w  #1,lib_item_pronoun
        move.w  d6,lib_item_pronoun_word
        bra     lrp_step
lrp_all:
        st      lib_item_all
        bra     lrp_step
lrp_not_special:
        moveq   #3,d0
        bsr     lib_has
        beq     lrp_step                | the, a, some
        st      lib_item_words
        bsr     lib_last_of_item        | the last word is the noun if it can be
        bne     lrp_adjective_first
        moveq   #6,d0
        bsr     lib_has
        beq     lrp_noun
lrp_adjective:
        moveq   #5,d0
        bsr     lib_has
        bne     lrp_noun
        move.w  lib_adjective_count,d0
        cmp.w   #8,d0
        bcc     lrp_step
        add.w   d0,d0
        lea     lib_adjectives,a1
        move.w  d1,0(a1,d0.w)
        addq.w  #1,lib_adjective_count
        bra     lrp_step
lrp_adjective_first:
        moveq   #5,d0
        bsr     lib_has
        beq     lrp_adjective
lrp_noun:
        move.w  d6,lib_item_noun
lrp_step:
        addq.w  #1,d6
        bra     lrp_word
lrp_item_end:
        bsr     lib_resolve_item
        tst.l   d0
        bne     lrp_fail
        cmp.w   d4,d6
        bcc     lrp_ok
        move.w  d6,d0                   | BUT or EXCEPT: what follows comes out
        move.w  #SPECIAL_BUT,d1
        bsr     lib_special
        beq     lrp_exclude
        move.w  #SPECIAL_EXCEPT,d1
        bsr     lib_special
        bne     lrp_separator
lrp_exclude:
        moveq   #1,d7
lrp_separator:
        addq.w  #1,d6
        bra     lrp_item
lrp_ok:
        moveq   #0,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts
lrp_fail:
        moveq   #1,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts

| lib_last_of_item: Z set when token D6.w is the last word of its item
| (the phrase ends at D4.w).
lib_last_of_item:
        movem.l d0-d1/a0,-(sp)
        move.w  d6,d0
        addq.w  #1,d0
        cmp.w   d4,d0
        bcc     lloi_yes
        bsr     lib_token
        cmpi.w  #K_COMMA,TOK_KIND(a0)
        beq     lloi_yes
        moveq   #4,d0
        bsr     lib_has
        bne     lloi_no
        cmp.w   #SPECIAL_AND,d1
        beq     lloi_yes
        cmp.w   #SPECIAL_BUT,d1
        beq     lloi_yes
        cmp.w   #SPECIAL_EXCEPT,d1
        beq     lloi_yes
lloi_no:
        movem.l (sp)+,d0-d1/a0
        andi.b  #0xFB,ccr
        rts
lloi_yes:
        movem.l (sp)+,d0-d1/a0
        ori.b   #4,ccr
        rts

| lib_resolve_item: the item just read (lib_item_*) into lib_list, added
| (D7 = 0) or taken out (D7 = 1). D5.w is the grammar token. D0.l = 0, or
| 1 when it failed.
lib_resolve_item:
        movem.l d1-d7/a0-a6,-(sp)
        tst.b   lib_item_all
        beq     lri_pronoun
        st      lib_list_all
        moveq   #1,d2
lri_all_next:
        cmp.w   #OBJECT_COUNT,d2
        bhi     lri_ok
        move.w  d2,d0
        bsr     lib_fits_all
        bne     lri_all_skip
        bsr     lib_list_add
lri_all_skip:
        addq.w  #1,d2
        bra     lri_all_next
lri_pronoun:
        move.w  lib_item_pronoun,d1
        beq     lri_words
        subq.w  #1,d1
        add.w   d1,d1
        lea     lib_it,a0
        move.w  0(a0,d1.w),d0
        beq     lri_no_pronoun
        bsr     lib_in_scope
        bne     lri_not_here
        bra     lri_one
lri_no_pronoun:
        tst.b   lib_quiet
        bne     lri_fail
        move.w  lib_item_pronoun_word,d1
        move.w  #STR_lib_no_pronoun,d0
        bsr     lib_say_typed
        bra     lri_fail
lri_words:
        tst.b   lib_item_words
        beq     lri_not_here
        clr.w   lib_candidate_count     | everything in scope that the words fit
        moveq   #1,d2
lri_scan:
        cmp.w   #OBJECT_COUNT,d2
        bhi     lri_scanned
        move.w  d2,d0
        bsr     lib_in_scope
        bne     lri_scan_next
        bsr     lib_item_fits
        bne     lri_scan_next
        move.w  lib_candidate_count,d1
        cmp.w   #MAX_LIST,d1
        bcc     lri_scan_next
        add.w   d1,d1
        lea     lib_candidates,a0
        move.w  d0,0(a0,d1.w)
        addq.w  #1,lib_candidate_count
lri_scan_next:
        addq.w  #1,d2
        bra     lri_scan
lri_scanned:
        move.w  lib_candidate_count,d1
        beq     lri_not_here
        cmp.w   #1,d1
        beq     lri_first
        bsr     lib_forced_choice       | an answer given before
        beq     lri_one
        tst.w   d7                      | "all but the keys": every one comes out
        bne     lri_remove_all
        bsr     lib_prefer
        cmp.w   #1,lib_candidate_count
        beq     lri_first
        tst.b   lib_quiet
        bne     lri_fail
        move.w  lib_item_start,d0
        sub.w   lib_cmd_start,d0
        move.w  d0,lib_pending_index
        move.w  lib_cmd_start,d0
        move.w  lib_cmd_end,d1
        lea     lib_pending_text,a1
        bsr     lib_copy_words
        clr.b   (a1)
        move.w  #P_WHICH,lib_pending
        bsr     lib_ask_which
        bra     lri_fail
lri_remove_all:
        lea     lib_candidates,a0
        move.w  lib_candidate_count,d1
        subq.w  #1,d1
lri_remove_next:
        move.w  (a0)+,d0
        bsr     lib_list_add
        dbra    d1,lri_remove_next
        bra     lri_ok
lri_first:
        move.w  lib_candidates,d0
lri_one:
        bsr     lib_list_add
        tst.w   d7
        bne     lri_ok
        move.w  lib_named_count,d1      | IT changes once the whole command is understood
        cmp.w   #4,d1
        bcc     lri_ok
        add.w   d1,d1
        lea     lib_named,a0
        move.w  d0,0(a0,d1.w)
        addq.w  #1,lib_named_count
lri_ok:
        moveq   #0,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts
lri_not_here:
        tst.b   lib_quiet
        bne     lri_fail
        say     lib_not_here
lri_fail:
        moveq   #1,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts

| lib_list_add: object D0.w into lib_list (D7 = 0), or out of it (D7 = 1).
lib_list_add:
        movem.l d1/a0-a1,-(sp)
        lea     lib_list,a0
        move.w  lib_list_count,d1
        bra     lla_test
lla_next:
        cmp.w   (a0)+,d0
        beq     lla_found
lla_test:
        dbra    d1,lla_next
        tst.w   d7                      | not there yet
        bne     lla_done
        cmp.w   #MAX_LIST,lib_list_count
        bcc     lla_done
        move.w  d0,(a0)
        addq.w  #1,lib_list_count
        bra     lla_done
lla_found:
        tst.w   d7
        beq     lla_done
        subq.l  #2,a0                   | take it out: the rest moves down
        subq.w  #1,lib_list_count
        bra     lla_shift_test
lla_shift:
        move.w  2(a0),(a0)+
lla_shift_test:
        dbra    d1,lla_shift
lla_done:
        movem.l (sp)+,d1/a0-a1
        rts

| lib_item_fits: Z set when object D0.w has the item's noun (if one was
| typed) and every adjective typed.
lib_item_fits:
        movem.l d0-d3/a0-a1,-(sp)
        bsr     lib_obj
        movea.l a0,a1
        move.w  lib_item_noun,d2
        bmi     lif_adjectives
        move.w  OBJ_NOUN(a1),d1
        cmp.w   #NO_NOUN,d1
        beq     lif_no
        move.w  d0,d3
        move.w  d2,d0
        bsr     lib_token
        moveq   #6,d0
        bsr     lib_has_entry
        bne     lif_no
        move.w  d3,d0
lif_adjectives:
        move.w  lib_adjective_count,d2
        lea     lib_adjectives,a0
        bra     lif_test
lif_next:
        move.w  (a0)+,d1
        bsr     lib_has_adjective
        bne     lif_no
lif_test:
        dbra    d2,lif_next
        movem.l (sp)+,d0-d3/a0-a1
        ori.b   #4,ccr
        rts
lif_no:
        movem.l (sp)+,d0-d3/a0-a1
        andi.b  #0xFB,ccr
        rts

| lib_has_adjective: Z set when object D0.w's noun lists adjective D1.w.
lib_has_adjective:
        movem.l d0-d2/a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_NOUN(a0),d2
        cmp.w   #NO_NOUN,d2
        beq     lha_no
        lea     dict_adjective_lists,a0
        bra     lha_skip_test
lha_skip:
        tst.b   (a0)+
        bne     lha_skip
lha_skip_test:
        dbra    d2,lha_skip
        addq.b  #3,d1                   | the lists hold each code plus 3
lha_next:
        move.b  (a0)+,d0
        beq     lha_no
        cmp.b   d1,d0
        bne     lha_next
        movem.l (sp)+,d0-d2/a0
        ori.b   #4,ccr
        rts
lha_no:
        movem.l (sp)+,d0-d2/a0
        andi.b  #0xFB,ccr
        rts

| lib_fits_all: Z set when object D0.w is among "all" for token D5.w:
| what is carried for HELD, what is in the second noun for TAKE ALL FROM,
| else what can be taken from the room.
lib_fits_all:
        movem.l d0-d1/a0,-(sp)
        bsr     lib_in_scope
        bne     lfa_no
        bsr     lib_obj
        moveq   #0,d1
        move.b  OBJ_PARENT(a0),d1
        tst.w   lib_second
        beq     lfa_kind
        movea.l lib_line_used,a0
        cmpi.w  #A_TAKE,2(a0)
        bne     lfa_kind
        cmp.w   lib_second,d1
        beq     lfa_yes
        bra     lfa_no
lfa_kind:
        cmp.w   #T_HELD,d5
        beq     lfa_held
        cmp.w   #T_MULTIHELD,d5
        beq     lfa_held
        cmp.w   lib_location,d1
        bne     lfa_no
        move.w  OBJ_ATTR(a0),d1
        andi.w  #ROOM+DOOR+SCENERY+FIXED,d1
        bne     lfa_no
        bra     lfa_yes
lfa_held:
        cmp.w   #PLAYER,d1
        bne     lfa_no
        btst    #5,OBJ_ATTR+1(a0)       | SCENERY: carried, but never among "all"
        bne     lfa_no
lfa_yes:
        movem.l (sp)+,d0-d1/a0
        ori.b   #4,ccr
        rts
lfa_no:
        movem.l (sp)+,d0-d1/a0
        andi.b  #0xFB,ccr
        rts

| lib_forced_choice: Z set and D0.w = the object when the player has
| already answered which one this item means (and it is a candidate).
lib_forced_choice:
        movem.l d1-d3/a0-a1,-(sp)
        move.w  lib_item_start,d3
        sub.w   lib_cmd_start,d3
        lea     lib_forced,a0
        move.w  lib_forced_count,d2
        bra     lfc_test
lfc_next:
        cmp.w   (a0),d3
        bne     lfc_skip
        move.w  2(a0),d0
        lea     lib_candidates,a1
        move.w  lib_candidate_count,d1
        bra     lfc_cand_test
lfc_cand:
        cmp.w   (a1)+,d0
        beq     lfc_yes
lfc_cand_test:
        dbra    d1,lfc_cand
lfc_skip:
        addq.l  #4,a0
lfc_test:
        dbra    d2,lfc_next
        movem.l (sp)+,d1-d3/a0-a1
        andi.b  #0xFB,ccr
        rts
lfc_yes:
        movem.l (sp)+,d1-d3/a0-a1
        ori.b   #4,ccr
        rts

| lib_prefer: of several candidates, keep the carried ones for a verb of
| carried things, and those not carried for the others, when that leaves any.
lib_prefer:
        movem.l d0-d4/a0-a1,-(sp)
        moveq   #0,d4                   | 1: keep the carried ones
        cmp.w   #T_HELD,d5
        beq     lpr_held
        cmp.w   #T_MULTIHELD,d5
        bne     lpr_count
lpr_held:
        moveq   #1,d4
lpr_count:
        moveq   #0,d3                   | how many would stay
        lea     lib_candidates,a1
        move.w  lib_candidate_count,d2
        bra     lpr_count_test
lpr_count_next:
        move.w  (a1)+,d0
        bsr     lib_pr_keeps
        bne     lpr_count_test
        addq.w  #1,d3
lpr_count_test:
        dbra    d2,lpr_count_next
        tst.w   d3
        beq     lpr_done
        lea     lib_candidates,a0
        movea.l a0,a1
        move.w  lib_candidate_count,d2
        move.w  d3,lib_candidate_count
        bra     lpr_keep_test
lpr_keep_next:
        move.w  (a0)+,d0
        bsr     lib_pr_keeps
        bne     lpr_keep_test
        move.w  d0,(a1)+
lpr_keep_test:
        dbra    d2,lpr_keep_next
lpr_done:
        movem.l (sp)+,d0-d4/a0-a1
        rts
| Z set when D0.w is carried and D4 = 1, or not carried and D4 = 0.
lib_pr_keeps:
        movem.l d0/a0,-(sp)
        bsr     lib_obj
        moveq   #0,d0
        cmpi.b  #PLAYER,OBJ_PARENT(a0)
        seq     d0
        andi.w  #1,d0
        cmp.w   d4,d0
        movem.l (sp)+,d0/a0
        rts

| lib_set_pronoun: IT, THEM, HIM or HER now means object D0.w.
lib_set_pronoun:
        movem.l d1/a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_ATTR(a0),d1
        lea     lib_it,a0
        btst    #10,d1                  | PLURAL
        beq     lsp_male
        addq.l  #2,a0
lsp_male:
        btst    #11,d1                  | MALE
        beq     lsp_female
        addq.l  #4,a0
lsp_female:
        btst    #12,d1                  | FEMALE
        beq     lsp_set
        addq.l  #6,a0
lsp_set:
        move.w  d0,(a0)
        movem.l (sp)+,d1/a0
        rts

| lib_ask_which: "Which do you mean, the iron key or the brass key?"
lib_ask_which:
        movem.l d0-d2/a0,-(sp)
        say     lib_which
        lea     lib_candidates,a0
        move.w  lib_candidate_count,d2
law_next:
        move.w  (a0)+,d0
        bsr     lib_the_name
        subq.w  #1,d2
        beq     law_end
        move.w  #STR_lib_comma,d0
        cmp.w   #1,d2
        bne     law_sep
        move.w  #STR_lib_or,d0
law_sep:
        bsr     lib_print
        bra     law_next
law_end:
        say     lib_question_end
        movem.l (sp)+,d0-d2/a0
        rts

| lib_filter_answer: keeps the candidates that every word of the answer
| fits (a noun or an adjective of theirs). D0.w = how many are left; 0
| also when the answer holds a word that is neither.
lib_filter_answer:
        movem.l d1-d6/a0-a2,-(sp)
        moveq   #0,d6                   | the word
lfa2_word:
        cmp.w   lib_token_count,d6
        bcc     lfa2_done
        move.w  d6,d0
        bsr     lib_token
        movea.l a0,a2
        cmpi.w  #K_WORD,TOK_KIND(a2)
        bne     lfa2_none
        moveq   #3,d0
        bsr     lib_has
        beq     lfa2_step
        lea     lib_candidates,a0
        movea.l a0,a1
        move.w  lib_candidate_count,d2
        moveq   #0,d3
        bra     lfa2_cand_test
lfa2_cand:
        move.w  (a0)+,d4
        move.w  d4,d0                   | its noun?
        move.l  a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_NOUN(a0),d1
        movea.l a2,a0
        moveq   #6,d0
        bsr     lib_has_entry
        movea.l (sp)+,a0
        beq     lfa2_keep
        move.l  a0,-(sp)                | one of its adjectives?
        movea.l a2,a0
        moveq   #5,d0
        bsr     lib_has
        movea.l (sp)+,a0
        bne     lfa2_cand_test
        move.w  d4,d0
        bsr     lib_has_adjective
        bne     lfa2_cand_test
lfa2_keep:
        move.w  d4,(a1)+
        addq.w  #1,d3
lfa2_cand_test:
        dbra    d2,lfa2_cand
        move.w  d3,lib_candidate_count
        beq     lfa2_done
lfa2_step:
        addq.w  #1,d6
        bra     lfa2_word
lfa2_none:
        clr.w   lib_candidate_count
lfa2_done:
        move.w  lib_candidate_count,d0
        movem.l (sp)+,d1-d6/a0-a2
        rts

