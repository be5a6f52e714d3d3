| lib_output.s -- printing: strings with names and numbers in their "@"
| pauses, object names with their articles, lists, numbers, typed words.
|
| The services read D2.b (0: plural "s") and D3.b (0: main text); these
| routines clear both for the call and keep the caller's values.

| lib_print: string D0.w from its start. C set on return: it paused at "@".
lib_print:
        movem.l d2-d3,-(sp)
        moveq   #0,d2
        moveq   #0,d3
        move.b  lib_d3,d3               | 1 while the status line is sent
        andi.b  #0xFE,ccr
        service PRINT_TEXT
        movem.l (sp)+,d2-d3             | MOVEM to registers keeps the flags
        rts

lib_resume:
        movem.l d2-d3,-(sp)
        moveq   #0,d2
        moveq   #0,d3
        move.b  lib_d3,d3               | 1 while the status line is sent
        ori.b   #1,ccr
        service PRINT_TEXT
        movem.l (sp)+,d2-d3
        rts

| lib_char: D1.b. Changes nothing.
lib_char:
        movem.l d2-d3,-(sp)
        moveq   #0,d2
        moveq   #0,d3
        move.b  lib_d3,d3               | 1 while the status line is sent
        service PRINT_CHAR
        movem.l (sp)+,d2-d3
        rts

lib_capital:
        move.l  d1,-(sp)
        move.b  #0xFF,d1                | the next letter is a capital
        bsr     lib_char
        move.l  (sp)+,d1
        rts

| lib_number: D0.w in decimal. Changes nothing.
lib_number:
        movem.l d0-d1/d4-d5/a0,-(sp)
        andi.l  #0xFFFF,d0
        lea     lib_powers,a0
        moveq   #0,d5
ln_power:
        moveq   #0,d4
        move.w  (a0)+,d4
        beq     ln_done
        moveq   #48,d1
ln_count:
        cmp.l   d4,d0
        bcs     ln_digit
        sub.l   d4,d0
        addq.b  #1,d1
        bra     ln_count
ln_digit:
        cmp.w   #1,d4
        beq     ln_print
        tst.b   d5
        bne     ln_print
        cmp.b   #48,d1
        beq     ln_power
ln_print:
        moveq   #1,d5
        bsr     lib_char
        bra     ln_power
ln_done:
        movem.l (sp)+,d0-d1/d4-d5/a0
        rts
lib_powers:
        .word   10000, 1000, 100, 10, 1, 0

| lib_obj: A0 = the record of object D0.w. Changes A0 only.
lib_obj:
        move.l  d0,-(sp)
        andi.l  #0xFF,d0
        subq.w  #1,d0
        lsl.w   #OBJ_SHIFT,d0
        lea     lib_objects,a0
        adda.w  d0,a0
        move.l  (sp)+,d0
        rts

| lib_name: the name of object D0.w, bare. Changes nothing.
lib_name:
        movem.l d0/a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_NAME(a0),d0
        bsr     lib_print
        movem.l (sp)+,d0/a0
        rts

| lib_the_name: "the lamp", or a proper name alone.
lib_the_name:
        movem.l d0/a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_ATTR(a0),d0
        andi.w  #PROPER,d0
        bne     ltn_name
        move.w  #STR_lib_the,d0
        bsr     lib_print
ltn_name:
        movem.l (sp)+,d0/a0
        bra     lib_name

| lib_a_name: "a lamp", "an owl", "some coins".
lib_a_name:
        movem.l d0-d1/a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_ATTR(a0),d1
        move.w  #STR_lib_a,d0
        btst    #14,d1                  | AN
        beq     lan_plural
        move.w  #STR_lib_an,d0
lan_plural:
        btst    #10,d1                  | PLURAL
        beq     lan_proper
        move.w  #STR_lib_some,d0
lan_proper:
        btst    #13,d1                  | PROPER
        bne     lan_name
        bsr     lib_print
lan_name:
        movem.l (sp)+,d0-d1/a0
        bra     lib_name

| lib_say: string D0.w, each "@" filled from the list at A0 of (kind.w,
| value.w) pairs: F_THE, F_A and F_NAME an object, F_NUMBER a number,
| F_TYPED the word of token number value, in quotes, F_LIST the list of
| things in object value. Changes D0 and A0.
        .equ    F_THE, 0
        .equ    F_A, 1
        .equ    F_NAME, 2
        .equ    F_NUMBER, 3
        .equ    F_TYPED, 4
        .equ    F_LIST, 5
        .equ    F_POINTS, 6             | a number with "point" or "points"
        .equ    F_TURNS, 7              | a number with "turn" or "turns"
lib_say:
        movem.l d1,-(sp)
        bsr     lib_print
ls_next:
        bcc     ls_done
        move.w  (a0)+,d1
        move.w  (a0)+,d0
        bsr     lib_fill
        bsr     lib_resume
        bra     ls_next
ls_done:
        movem.l (sp)+,d1
        rts

| lib_fill: value D0.w printed as kind D1.w.
lib_fill:
        movem.l d0-d1/a0,-(sp)
        cmp.w   #F_THE,d1
        bne     lf_a
        bsr     lib_the_name
        bra     lf_done
lf_a:   cmp.w   #F_A,d1
        bne     lf_name
        bsr     lib_a_name
        bra     lf_done
lf_name:
        cmp.w   #F_NAME,d1
        bne     lf_number
        bsr     lib_name
        bra     lf_done
lf_number:
        cmp.w   #F_NUMBER,d1
        bne     lf_typed
        bsr     lib_number
        bra     lf_done
lf_typed:
        cmp.w   #F_TYPED,d1
        bne     lf_list
        bsr     lib_print_token
        bra     lf_done
lf_list:
        cmp.w   #F_LIST,d1
        bne     lf_points
        bsr     lib_list_contents
        bra     lf_done
lf_points:
        move.l  d2,-(sp)
        move.w  #STR_lib_points,d2
        cmp.w   #F_POINTS,d1
        beq     lf_counted
        move.w  #STR_lib_turns_word,d2
lf_counted:
        bsr     lib_number
        move.w  d2,d1
        cmp.w   #1,d0
        bne     lf_plural
        subq.w  #1,d1                   | the singular is the string before
lf_plural:
        move.l  (sp)+,d2
        move.w  d1,d0
        bsr     lib_print
lf_done:
        movem.l (sp)+,d0-d1/a0
        rts

| lib_say1: string D0.w with its pauses (two at most) filled by the-name of D1.w.
lib_say1:
        move.l  d4,-(sp)
        move.w  d1,d4
        bsr     lib_say2
        move.l  (sp)+,d4
        rts

| lib_say2: D0.w with the-names of D1.w and D4.w in its two pauses.
lib_say2:
        movem.l d0/a0,-(sp)
        move.w  d4,-(sp)
        clr.w   -(sp)                   | F_THE
        move.w  d1,-(sp)
        clr.w   -(sp)
        movea.l sp,a0
        bsr     lib_say
        addq.l  #8,sp
        movem.l (sp)+,d0/a0
        rts

| lib_subject: "The box" with a capital, then string D0.w (which starts
| with a space) filled with the-name of D1.w.
lib_subject:
        bsr     lib_capital
        move.l  d0,-(sp)
        move.w  d1,d0
        bsr     lib_the_name
        move.l  (sp)+,d0
        bra     lib_say1

| lib_say_typed: string D0.w with its "@" filled by token D1.w in quotes.
lib_say_typed:
        movem.l d0/a0,-(sp)
        lea     lib_fills,a0
        move.w  #F_TYPED,(a0)
        move.w  d1,2(a0)
        bsr     lib_say
        movem.l (sp)+,d0/a0
        rts

| lib_print_token: the word of token D0.w as typed, in quotes; letters the
| game's text cannot show (outside 7-bit ASCII) as "?". Changes nothing.
lib_print_token:
        movem.l d0-d1/a0,-(sp)
        moveq   #34,d1
        bsr     lib_char
        bsr     lib_token
        movea.l TOK_START(a0),a0
lpt_next:
        move.b  (a0)+,d1
        beq     lpt_done
        cmp.b   #32,d1
        beq     lpt_done
        tst.b   d1
        bpl     lpt_char
        moveq   #63,d1                  | "?"
lpt_char:
        bsr     lib_char
        bra     lpt_next
lpt_done:
        moveq   #34,d1
        bsr     lib_char
        movem.l (sp)+,d0-d1/a0
        rts

| lib_print_verb: the verb as typed, the whole phrase ("pick up") when
| the dictionary took several words for it; a verb of one letter ("x")
| by its entry's own word ("examine"). Changes nothing.
lib_print_verb:
        movem.l d0-d1/a0-a1,-(sp)
        move.w  lib_verb_token,d0
        bsr     lib_token
        movea.l TOK_START(a0),a1
        tst.b   1(a1)
        beq     lpv_entry
        cmpi.b  #32,1(a1)
        bne     lpv_typed
lpv_entry:
        moveq   #0,d0
        move.w  lib_verb,d1
        bsr     lib_dict_word
        moveq   #0,d1
        move.b  lib_d3,d1
        service PRINT_WORD
        bra     lpv_done
lpv_typed:
        addq.w  #1,d0
        suba.l  a0,a0                   | no next word: to the end
        cmp.w   lib_token_count,d0
        bcc     lpv_next
        bsr     lib_token
        movea.l TOK_START(a0),a0
lpv_next:
        cmpa.l  a0,a1
        beq     lpv_done
        move.b  (a1)+,d1
        beq     lpv_done
        cmp.b   #32,d1
        bne     lpv_char
        cmpa.l  a0,a1                   | the space before the next word
        beq     lpv_done
        cmpi.b  #32,(a1)
        beq     lpv_next
        tst.b   (a1)
        beq     lpv_done
lpv_char:
        bsr     lib_char
        bra     lpv_next
lpv_done:
        movem.l (sp)+,d0-d1/a0-a1
        rts

| lib_print_words: the typed words of tokens D0.w up to D1.w (not
| included), with a space between them. Changes nothing.
lib_print_words:
        movem.l d0-d1/a0,-(sp)
        move.w  d1,-(sp)
lpw_next:
        cmp.w   (sp),d0
        bcc     lpw_done
        bsr     lib_token
        movea.l TOK_START(a0),a0
lpw_char:
        move.b  (a0)+,d1
        beq     lpw_word
        cmp.b   #32,d1
        beq     lpw_word
        bsr     lib_char
        bra     lpw_char
lpw_word:
        addq.w  #1,d0
        cmp.w   (sp),d0
        bcc     lpw_done
        moveq   #32,d1
        bsr     lib_char
        bra     lpw_next
lpw_done:
        addq.l  #2,sp
        movem.l (sp)+,d0-d1/a0
        rts

| lib_list_contents: "a lamp, a key and a box": what object D0.w holds
| that is not scenery (the player's things for PLAYER). Changes nothing.
lib_list_contents:
        movem.l d0-d2/d4/a0,-(sp)
        move.w  d0,d2                   | the holder
        bsr     lib_count_contents
        move.w  d0,d4                   | still to print
        moveq   #1,d0
llc_next:
        cmp.w   #OBJECT_COUNT,d0
        bhi     llc_done
        bsr     lib_listed_in
        bne     llc_skip
        bsr     lib_a_name
        subq.w  #1,d4
        beq     llc_skip
        move.w  d0,-(sp)
        move.w  #STR_lib_comma,d0
        cmp.w   #1,d4
        bne     llc_sep
        move.w  #STR_lib_and,d0
llc_sep:
        bsr     lib_print
        move.w  (sp)+,d0
llc_skip:
        addq.w  #1,d0
        bra     llc_next
llc_done:
        movem.l (sp)+,d0-d2/d4/a0
        rts

| lib_listed_in: Z set when object D0.w is in D2.w and is listed there:
| not scenery, and (in a room) not shown by a text of its own.
lib_listed_in:
        movem.l d0-d1/a0-a1,-(sp)
        bsr     lib_obj
        moveq   #0,d1
        move.b  OBJ_PARENT(a0),d1
        cmp.w   d2,d1
        bne     lli_no
        move.w  OBJ_ATTR(a0),d1
        andi.w  #SCENERY+DOOR,d1
        bne     lli_no
        cmp.w   #PLAYER,d2
        beq     lli_yes
        movea.l a0,a1
        move.w  d2,d0
        bsr     lib_obj
        btst    #0,OBJ_ATTR+1(a0)       | ROOM: a thing's own text may replace the listing
        beq     lli_yes
        btst    #MOVED,OBJ_STATUS(a1)
        bne     lli_yes
        cmpi.w  #NO_TEXT,OBJ_INITIAL(a1)
        bne     lli_no
lli_yes:
        movem.l (sp)+,d0-d1/a0-a1
        ori.b   #4,ccr
        rts
lli_no:
        movem.l (sp)+,d0-d1/a0-a1
        andi.b  #0xFB,ccr
        rts

| lib_count_contents: D0.w = how many listed things D0.w holds. Changes D0.
lib_count_contents:
        movem.l d1-d2,-(sp)
        move.w  d0,d2
        moveq   #0,d1
        moveq   #1,d0
lcc_next:
        cmp.w   #OBJECT_COUNT,d0
        bhi     lcc_done
        bsr     lib_listed_in
        bne     lcc_skip
        addq.w  #1,d1
lcc_skip:
        addq.w  #1,d0
        bra     lcc_next
lcc_done:
        move.w  d1,d0
        movem.l (sp)+,d1-d2
        rts

| lib_newline
lib_newline:
        move.l  d1,-(sp)
        moveq   #10,d1
        bsr     lib_char
        move.l  (sp)+,d1
        rts
