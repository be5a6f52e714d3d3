| output.s -- printing: strings, numbers, names and lists, the status
| line, pictures and the score. Routines may change D0, D1, A0 and A1 and
| keep every other register. D3 is 0 except while the status line is
| written: services 234, 243 and 248 send text there while D3.b is set.

| The string D0.w from its start. On return C is set when it paused at an
| "@" for the caller to fill in; resume prints the rest.
print_string:
        tst.w   d0                      | clears C: from the start
        service PRINT_TEXT
        rts

resume: ori.b   #1,ccr                  | C set: carry on after the "@"
        service PRINT_TEXT
        rts

newline:
        moveq   #10,d1
        service PRINT_CHAR
        rts

| D0.w in decimal. There is no division: each digit counts how many times
| its power of ten goes into what is left.
print_number:
        movem.l d2-d4/a2,-(a7)
        moveq   #0,d2
        move.w  d0,d2
        lea     powers_of_ten,a2
        moveq   #0,d4                   | a digit has been printed
pn_power:
        moveq   #0,d0
        move.w  (a2)+,d0
        beq     pn_done
        moveq   #48,d1                  | "0"
pn_count:
        cmp.l   d0,d2
        bcs     pn_digit
        sub.l   d0,d2
        addq.b  #1,d1
        bra     pn_count
pn_digit:
        cmp.w   #1,d0                   | the units always print
        beq     pn_print
        tst.b   d4
        bne     pn_print
        cmp.b   #48,d1
        beq     pn_power                | no leading zeros
pn_print:
        moveq   #1,d4
        service PRINT_CHAR
        bra     pn_power
pn_done:
        movem.l (a7)+,d2-d4/a2
        rts

powers_of_ten:
        .word   10000, 1000, 100, 10, 1, 0

| The typed word at A0, up to its space or its end.
print_typed_word:
        movem.l a2,-(a7)
        movea.l a0,a2
ptw_next:
        move.b  (a2)+,d1
        beq     ptw_done
        cmp.b   #32,d1
        beq     ptw_done
        service PRINT_CHAR
        bra     ptw_next
ptw_done:
        movem.l (a7)+,a2
        rts

| Object D0.w by its short name, or by its name with its article
| ("a brass lantern").
print_name:
        service PROPERTY
        move.w  P_NAME(a0),d0
        bra     print_string

print_article_name:
        service PROPERTY
        move.w  P_ARTICLE_NAME(a0),d0
        bra     print_string

print_the_name:
        move.w  d0,-(a7)
        print   the
        move.w  (a7)+,d0
        bra     print_name

| The objects of list_items (list_count of them) as "a, b and c", each
| printed by the routine at A2 (print_article_name or print_the_name);
| A3 is the string between the last two (and, or).
print_list:
        movem.l d2/a4,-(a7)
        lea     list_items,a4
        move.w  list_count,d2
        bra     pl_test
pl_item:
        move.w  (a4)+,d0
        jsr     (a2)
        subq.w  #1,d2
        beq     pl_done
        move.w  #STR_comma,d0
        cmp.w   #1,d2
        bne     pl_separator
        move.w  a3,d0
pl_separator:
        bsr     print_string
pl_test:
        tst.w   d2
        bne     pl_item
pl_done:
        movem.l (a7)+,d2/a4
        rts

| Entry D1.w of section 7, from the dictionary: the scenery words follow
| one another from the first, so service 251 steps over the ones before.
print_scenery_word:
        movem.l d2,-(a7)
        move.l  #SCENERY_SHELVES_POS,a1
        move.w  d1,d2
        beq     psw_print               | 251 skips at least one word
        service SKIP_WORDS
psw_print:
        moveq   #0,d1                   | the main text
        service PRINT_WORD
        movem.l (a7)+,d2
        rts

| The verb of the command as it was typed ("pick up"), in small letters.
print_verb:
        movem.l a2,-(a7)
        lea     input,a2
pv_next:
        cmpa.l  verb_end,a2
        bcc     pv_done
        move.b  (a2)+,d1
        cmp.b   #65,d1
        bcs     pv_print
        cmp.b   #90,d1
        bhi     pv_print
        ori.b   #0x20,d1
pv_print:
        service PRINT_CHAR
        bra     pv_next
pv_done:
        movem.l (a7)+,a2
        rts

| ------------------------------------------------------------ status line
        .if     EDITION < 4
| "Place<tab>Score: n  Turns: m", ending with a newline.
status_line:
        movem.l d3,-(a7)
        moveq   #1,d3                   | D3.b set: to the status line
        bsr     is_dark
        beq     sl_dark
        moveq   #0,d0
        move.b  here,d0
        bsr     room_record
        move.w  ROOM_NAME(a0),d0
        bra     sl_name
sl_dark:
        move.w  #STR_dark_name,d0
sl_name:
        bsr     print_string
        moveq   #9,d1
        service PRINT_CHAR
        print   status_score
        move.w  score,d0
        fcall   LF_NUMBER
        print   status_turns
        move.w  turns,d0
        fcall   LF_NUMBER
        bsr     newline
        movem.l (a7)+,d3
        rts
        .endif

| ------------------------------------------------------------ pictures
| D0.b names the picture: its number in the version-3 picture file, the
| address of its name in version 4.
show_picture:
        moveq   #1,d1
        service SHOW_PICTURE
        rts

hide_picture:
        .if     EDITION < 4
        moveq   #0,d1                   | mode 0 removes it
        service SHOW_PICTURE
        .else
        movem.l d6,-(a7)
        moveq   #0,d1
        moveq   #0,d6
        service REMOVE_PICTURE
        movem.l (a7)+,d6
        .endif
        rts

| ------------------------------------------------------------ score
| Scores step D0.w of the story, once.
award:
        move.w  progress,d1
        btst    d0,d1
        bne     aw_done
        bset    d0,d1
        move.w  d1,progress
        addq.w  #5,score
        print   score_up
aw_done:
        rts

show_score:
        movem.l d2,-(a7)
        print   score                   | pauses for the score
        move.w  score,d0
        fcall   LF_NUMBER
        bsr     resume                  | pauses for the turns
        move.w  turns,d0
        fcall   LF_NUMBER
        moveq   #0,d2                   | "turns", or "turn" for one
        cmp.w   #1,turns
        bne     ss_plural
        moveq   #1,d2
ss_plural:
        bsr     resume
        movem.l (a7)+,d2
        rts
