| parser.s -- reading a command and making sense of it with the
| dictionary look-up (service 255).
|
| A command is a verb or a direction, then nouns with their adjectives,
| perhaps a preposition and a second noun: TAKE THE BRASS KEY, PUT BOB ON
| PENDULUM, GIVE BRAM THE NOTE. The result goes to cmd_verb (a row of the
| verb table), cmd_direction, cmd_object, cmd_preposition and cmd_second.

| ------------------------------------------------------------ input
| One typed line into input, ending in two zero bytes (so that a phrase
| entry can never match past the end of what was typed).
        .if     EDITION < 4
read_line:
        movem.l d2,-(a7)
        lea     input,a0
        moveq   #0,d2
rl_next:
        service READ_CHAR
        cmp.b   #10,d1
        beq     rl_end
        cmp.w   #INPUT_MAX,d2
        bcc     rl_next                 | too long: the rest is dropped
        move.b  d1,(a0)+
        addq.w  #1,d2
        bra     rl_next
rl_end: clr.b   (a0)+
        clr.b   (a0)
        movem.l (a7)+,d2
        rts
        .else
| Version 4 reads the whole line at once. An empty line is read again
| without a new prompt: after a refused #undo the interpreter has given one.
read_line:
        lea     input,a1
        service LINE_INPUT
        cmpi.b  #10,(a1)                | A1: the last character stored
        bne     rl_full
        cmpa.l  #input,a1
        beq     read_line
        clr.b   (a1)+
        clr.b   (a1)
        rts
rl_full:
        clr.b   1(a1)
        clr.b   2(a1)
        rts
        .endif

| A command. An empty line asks again: version 4 never hands one over (see
| read_line); in version 3 it is also what a refused #undo gives.
read_command:
        bsr     read_line
        tst.b   input
        bne     normalise
        moveq   #10,d1
        service PRINT_CHAR
        moveq   #62,d1                  | ">"
        service PRINT_CHAR
        bra     read_command

| Keeps words of letters, digits and apostrophes, one space between them.
normalise:
        movem.l d2,-(a7)
        lea     input,a0
        movea.l a0,a1
        moveq   #0,d1                   | a space is owed before the next word
nm_next:
        move.b  (a0)+,d0
        beq     nm_end
        cmp.b   #39,d0                  | apostrophe
        beq     nm_keep
        cmp.b   #48,d0
        bcs     nm_gap
        cmp.b   #57,d0
        bls     nm_keep                 | a digit
        move.b  d0,d2
        andi.b  #0xDF,d2                | letters to capitals, for the test
        cmp.b   #65,d2
        bcs     nm_gap
        cmp.b   #90,d2
        bhi     nm_gap
nm_keep:
        tst.b   d1
        beq     nm_store
        move.b  #32,(a1)+
        moveq   #0,d1
nm_store:
        move.b  d0,(a1)+
        bra     nm_next
nm_gap:
        cmpa.l  #input,a1
        beq     nm_next                 | nothing before it yet
        moveq   #1,d1
        bra     nm_next
nm_end:
        clr.b   (a1)+
        clr.b   (a1)
        movem.l (a7)+,d2
        rts

| ------------------------------------------------------------ one word
| Looks up the word at A4 with the adjectives typed before it. The match
| records run from matches to match_end; A4 moves to the next word.
match_word:
        movem.l d2-d7/a2-a3/a5-a6,-(a7)
        moveq   #0,d6                   | sections count from 0
        suba.l  a3,a3                   | the dictionary from its start
        movea.l #DICT_SYNONYMS,a5
        lea     dict_adjective_lists,a0
        lea     typed_adjectives,a1
        lea     matches,a2
        movea.l a4,a6
        service MATCH_WORDS
        move.l  a2,match_end
| A6 is one past the start of the word (of the last word of a phrase).
mw_skip:
        move.b  (a6),d0
        beq     mw_done
        addq.l  #1,a6
        cmp.b   #32,d0
        bne     mw_skip
mw_done:
        movea.l a6,a4
        movem.l (a7)+,d2-d7/a2-a3/a5-a6
        rts

| Z set and D1.w = the entry of the first match in section D0.b.
find_section:
        lea     matches,a0
        movea.l match_end,a1
fs_next:
        cmpa.l  a1,a0
        bcc     fs_none
        cmp.b   1(a0),d0
        beq     fs_found
        addq.l  #4,a0
        bra     fs_next
fs_found:
        move.w  2(a0),d1
        service RETURN_TRUE
fs_none:
        service RETURN_FALSE

| ------------------------------------------------------------ a command
| Z set when the command made sense; otherwise the reason is printed.
parse_command:
        movem.l d2-d7/a2-a6,-(a7)
        move.w  #NONE,cmd_direction
        move.w  #NONE,cmd_preposition
        clr.w   cmd_object
        clr.w   cmd_second
        clr.w   typed_adjectives
        clr.w   adjective_count
        lea     input,a4
        tst.b   (a4)
        beq     pc_pardon
        move.l  a4,cmd_word
        bsr     match_word
        movea.l a4,a0                   | the verb ends before the next word's space
        cmpa.l  #input+1,a0
        bls     pc_verb_end
        cmpi.b  #32,-1(a0)
        bne     pc_verb_end
        subq.l  #1,a0
pc_verb_end:
        move.l  a0,verb_end
        moveq   #0,d0                   | a verb?
        bsr     find_section
        beq     pc_verb
        moveq   #1,d0                   | a direction: GO
        bsr     find_section
        bne     pc_no_verb
        move.w  d1,cmd_direction
        move.w  #VERBS_GO,d1
pc_verb:
        bsr     find_verb
        move.l  a0,cmd_verb
        move.w  VERB_FLAGS(a0),d7
        btst    #1,d7                   | V_BARE
        bne     pc_ok
        moveq   #0,d5                   | 0: first noun; 1: after a preposition

pc_word:
        tst.b   (a4)
        beq     pc_end
        move.l  a4,cmd_word
        bsr     match_word
        moveq   #6,d0                   | an object?
        bsr     find_section
        beq     pc_noun
        moveq   #7,d0                   | a thing that is only described?
        bsr     find_section
        beq     pc_scenery
        moveq   #4,d0                   | it, all
        bsr     find_section
        beq     pc_pronoun
        moveq   #2,d0
        bsr     find_section
        beq     pc_preposition
        moveq   #1,d0
        bsr     find_section
        beq     pc_direction
        moveq   #5,d0
        bsr     find_section
        beq     pc_adjective
        moveq   #3,d0                   | the, a, of: skipped
        bsr     find_section
        beq     pc_word
        cmpa.l  #matches,a1             | a1: match_end, from find_section
        bne     pc_not_understood       | a known word out of place
        tst.w   adjective_count
        bne     pc_not_here             | the adjectives fit nothing of that name
        bra     pc_unknown

pc_preposition:
        cmp.w   #NONE,cmd_preposition
        bne     pc_word                 | the first one counts
        move.w  d1,cmd_preposition
        tst.w   cmd_object
        beq     pc_word                 | "look at X": X is still the first noun
        moveq   #1,d5
        bra     pc_word

pc_direction:
        move.w  d1,cmd_direction
        bra     pc_word

pc_adjective:
        move.w  adjective_count,d0
        cmp.w   #8,d0
        bcc     pc_word                 | more than anyone needs
        add.w   d0,d0
        lea     typed_adjectives,a0
        ori.w   #0x0100,d1              | a non-zero word with the code in its low byte
        move.w  d1,0(a0,d0.w)
        clr.w   2(a0,d0.w)
        addq.w  #1,adjective_count
        bra     pc_word

pc_scenery:
        ori.w   #SCENERY,d1
        bra     pc_object

pc_pronoun:
        tst.w   d1
        bne     pc_all
        move.w  last_object,d1          | "it"
        beq     pc_no_it
        move.w  d1,d0
        bsr     is_present
        bne     pc_no_it
        bra     pc_object
pc_all:
        move.w  #EVERYTHING,d1
        bra     pc_object

pc_noun:
        bsr     choose_object           | D1.w = the object, or Z clear: said why
        bne     pc_fail

| D1.w is what the noun named; D5 says where it goes.
pc_object:
        clr.w   typed_adjectives
        clr.w   adjective_count
        tst.w   d5
        bne     pc_second
        tst.w   cmd_object
        beq     pc_first
        cmp.w   cmd_object,d1           | "box of matches" names one thing twice
        beq     pc_word
        move.w  cmd_object,cmd_second   | GIVE BRAM THE NOTE: the note is given
        move.w  #PREPOSITIONS_TO,cmd_preposition
        moveq   #1,d5
pc_first:
        move.w  d1,cmd_object
        btst    #3,d7                   | V_ONE_NOUN: the rest does not matter
        bne     pc_end
        bra     pc_word
pc_second:
        move.w  d1,cmd_second
        bra     pc_word

pc_end:
        tst.w   adjective_count
        bne     pc_no_noun
        btst    #2,d7                   | V_NEEDS_NOUN
        beq     pc_remember
        tst.w   cmd_object
        bne     pc_remember
        print   what_object
        bsr     print_verb
        bsr     resume
        bra     pc_fail
pc_remember:
        move.w  cmd_object,d0
        beq     pc_ok
        cmp.w   #SCENERY,d0
        bcc     pc_ok
        move.w  d0,last_object
pc_ok:
        movem.l (a7)+,d2-d7/a2-a6
        service RETURN_TRUE

pc_pardon:
        print   pardon                  | nothing but punctuation
        bra     pc_fail
pc_no_verb:
        cmpa.l  #matches,a1
        beq     pc_unknown
        print   no_verb
        bra     pc_fail
pc_unknown:
        print   unknown_word
        movea.l cmd_word,a0
        bsr     print_typed_word
        print   unknown_word_end
        bra     pc_fail
pc_not_understood:
        print   not_understood
        bra     pc_fail
pc_no_noun:
        print   no_noun
        bra     pc_fail
pc_no_it:
        print   no_it
        bra     pc_fail
pc_not_here:
        bsr     say_not_here
pc_fail:
        movem.l (a7)+,d2-d7/a2-a6
        service RETURN_FALSE

| "You can't see any lamp here.", with the word as typed.
say_not_here:
        print   not_here
        movea.l cmd_word,a0
        bsr     print_typed_word
        bra     resume

| A0 = the verb table's row for entry D1.w of section 0.
find_verb:
        lea     verb_table,a0
fv_next:
        cmp.w   VERB_ENTRY(a0),d1
        beq     fv_found
        lea     VERB_SIZE(a0),a0
        cmpa.l  #verb_table_end,a0
        bcs     fv_next
        lea     verb_table,a0           | every verb has a row; this is only a guard
fv_found:
        rts

| The objects of the section-6 matches that are in scope. Z set and D1.w
| = the object when there is exactly one; otherwise the reason is printed.
| With none in scope, a scenery word of the same spelling still counts.
choose_object:
        movem.l d2/a2-a4,-(a7)
        lea     matches,a2
        lea     candidates,a3
        moveq   #0,d2                   | candidates found
co_next:
        cmpa.l  match_end,a2
        bcc     co_counted
        cmpi.b  #6,1(a2)
        bne     co_skip
        move.w  2(a2),d0
        addq.w  #1,d0                   | entry n is object n + 1
        bsr     is_present
        bne     co_skip
        lea     candidates,a4           | once each
co_seen:
        cmpa.l  a3,a4
        bcc     co_add
        cmp.w   (a4)+,d0
        beq     co_skip
        bra     co_seen
co_add:
        move.w  d0,(a3)+
        addq.w  #1,d2
co_skip:
        addq.l  #4,a2
        bra     co_next
co_counted:
        cmp.w   #1,d2
        bcs     co_none
        bsr     prefer_candidate
        cmp.w   #1,d2
        beq     co_one
        bra     co_which
co_none:
        moveq   #7,d0
        bsr     find_section
        bne     co_absent
        ori.w   #SCENERY,d1
        bra     co_found
co_absent:
        bsr     say_not_here
        bra     co_fail
co_which:
        move.w  d2,list_count
        lea     list_items,a2
        lea     candidates,a3
co_copy:
        move.w  (a3)+,(a2)+
        subq.w  #1,d2
        bne     co_copy
        print   which
        lea     print_the_name,a2
        move.w  #STR_or,a3
        bsr     print_list
        bsr     resume
co_fail:
        movem.l (a7)+,d2/a2-a4
        service RETURN_FALSE
co_one:
        move.w  candidates,d1
co_found:
        movem.l (a7)+,d2/a2-a4
        service RETURN_TRUE

| Of D2.w candidates, the one the verb prefers when exactly one fits: TAKE
| means the one not yet held, DROP and its like the one held. D2.w becomes
| 1 and it moves to the front of candidates; otherwise nothing changes.
prefer_candidate:
        movem.l d3-d5/a2,-(a7)
        move.w  d7,d3                   | the verb's flags
        andi.w  #V_PREFER_LOOSE+V_PREFER_HELD,d3
        beq     pr_done
        lea     candidates,a2
        move.w  d2,d4
        moveq   #0,d5                   | how many fit
pr_next:
        move.w  (a2)+,d0
        move.w  d0,-(a7)
        bsr     is_carried
        movem.w (a7)+,d0                | movem keeps the flags
        beq     pr_held
        btst    #6,d3                   | V_PREFER_LOOSE
        beq     pr_test
        bra     pr_fits
pr_held:
        btst    #7,d3                   | V_PREFER_HELD
        beq     pr_test
pr_fits:
        addq.w  #1,d5
        move.w  d0,d1
pr_test:
        subq.w  #1,d4
        bne     pr_next
        cmp.w   #1,d5
        bne     pr_done
        move.w  d1,candidates
        moveq   #1,d2
pr_done:
        movem.l (a7)+,d3-d5/a2
        rts
