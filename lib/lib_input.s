| lib_input.s -- the typed line: reading it whole, tidying it into words,
| and looking each word up once, into the token list.
|
| A line longer than the buffer is read to its end and refused, so it is
| never taken for several commands.

        .equ    LINE_MAX, 255           | characters of a command line
        .equ    TOK_START, 0            | long: the word in lib_line
        .equ    TOK_KIND, 4             | word: K_ below
        .equ    TOK_COUNT, 6            | word: dictionary matches kept
        .equ    TOK_MATCHES, 8          | 4-byte records: flags, section, entry (word)
        .equ    TOK_VALUE, 10           | a number's value, in the first record
        .equ    TOK_SIZE, 32
        .equ    TOK_SHIFT, 5
        .equ    MAX_MATCHES, 6
        .equ    MAX_TOKENS, 128         | more words than a line can hold is refused

        .equ    K_WORD, 0
        .equ    K_SEP, 1                | "." or THEN: between two commands
        .equ    K_COMMA, 2
        .equ    K_NUMBER, 3
        .equ    K_UNKNOWN, 4            | not in the dictionary
        .equ    K_STRANGE, 5            | letters outside the dictionary's alphabet

| lib_read_line: the next line into lib_input, zero-terminated. D0.l = 0,
| or 1 when it was too long (and has been read to its end). Changes D1, A0, A1.
lib_read_line:
        .if     GAME_VERSION < 4
        lea     lib_input,a0
        moveq   #0,d0
lrl_next:
        service READ_CHAR
        cmp.b   #10,d1
        beq     lrl_end
        cmp.w   #LINE_MAX,d0
        bcc     lrl_over
        move.b  d1,(a0)+
        addq.w  #1,d0
        bra     lrl_next
lrl_over:
        move.w  #LINE_MAX+1,d0          | remembered as too long; read on
        bra     lrl_next
lrl_end:
        clr.b   (a0)
        cmp.w   #LINE_MAX,d0
        bhi     lrl_long
        moveq   #0,d0
        rts
        .else
        lea     lib_input,a1
        service LINE_INPUT              | A1: the last byte stored
        cmpi.b  #10,(a1)
        bne     lrl_drain
        cmpa.l  #lib_input,a1           | empty: read again without a new prompt,
        beq     lib_read_line           | as a refused #undo has given one
        clr.b   (a1)
        moveq   #0,d0
        rts
lrl_drain:
        lea     lib_drain,a1            | the rest of the line, thrown away
        service LINE_INPUT
        cmpi.b  #10,(a1)
        bne     lrl_drain
        .endif
lrl_long:
        moveq   #1,d0
        rts

| lib_tidy: lib_input into lib_line: words of letters, digits, apostrophes,
| hyphens and bytes above 127, one space between them; "." "!" "?" ";"
| and "," words of their own. Two zeros end it. Changes D0, D1, A0, A1.
lib_tidy:
        move.l  d2,-(sp)
        lea     lib_input,a0
        lea     lib_line,a1
        moveq   #0,d1                   | a space is owed before the next word
lt_next:
        move.b  (a0)+,d0
        beq     lt_end
        cmp.b   #46,d0                  | "."
        beq     lt_stop
        cmp.b   #33,d0                  | "!"
        beq     lt_stop
        cmp.b   #63,d0                  | "?"
        beq     lt_stop
        cmp.b   #59,d0                  | ";"
        beq     lt_stop
        cmp.b   #44,d0                  | ","
        beq     lt_alone
        tst.b   d0
        bmi     lt_keep                 | not ASCII: kept, and named whole if unknown
        cmp.b   #39,d0
        beq     lt_keep
        cmp.b   #45,d0                  | "-"
        beq     lt_keep
        cmp.b   #48,d0
        bcs     lt_gap
        cmp.b   #57,d0
        bls     lt_keep
        move.b  d0,d2
        andi.b  #0xDF,d2
        cmp.b   #65,d2
        bcs     lt_gap
        cmp.b   #90,d2
        bhi     lt_gap
lt_keep:
        tst.b   d1
        beq     lt_store
        move.b  #32,(a1)+
        moveq   #0,d1
lt_store:
        move.b  d0,(a1)+
        bra     lt_next
lt_stop:
        moveq   #46,d0
lt_alone:
        cmpa.l  #lib_line,a1
        beq     lt_first
        move.b  #32,(a1)+
lt_first:
        move.b  d0,(a1)+
        moveq   #1,d1
        bra     lt_next
lt_gap:
        cmpa.l  #lib_line,a1
        beq     lt_next
        moveq   #1,d1
        bra     lt_next
lt_end:
        clr.b   (a1)+
        clr.b   (a1)
        move.l  (sp)+,d2
        rts

| lib_token: A0 = token D0.w. Changes A0.
lib_token:
        move.l  d0,-(sp)
        andi.l  #0xFFFF,d0
        lsl.w   #TOK_SHIFT,d0
        lea     lib_tokens,a0
        adda.w  d0,a0
        move.l  (sp)+,d0
        rts

| lib_tokenise: lib_line into lib_tokens and lib_token_count.
lib_tokenise:
        movem.l d0-d7/a0-a6,-(sp)
        lea     lib_line,a4
        clr.w   lib_token_count
        clr.b   lib_token_overflow
ltk_next:
        cmpi.b  #32,(a4)
        bne     ltk_word
        addq.l  #1,a4
        bra     ltk_next
ltk_word:
        tst.b   (a4)
        beq     ltk_done
        move.w  lib_token_count,d0
        cmp.w   #MAX_TOKENS,d0
        bcs     ltk_room
        st      lib_token_overflow
        bra     ltk_done
ltk_room:
        bsr     lib_token
        movea.l a0,a3                   | the token being filled
        move.l  a4,TOK_START(a3)
        clr.w   TOK_COUNT(a3)
        addq.w  #1,lib_token_count
        move.b  (a4),d0
        moveq   #K_SEP,d1
        cmp.b   #46,d0
        beq     ltk_single
        moveq   #K_COMMA,d1
        cmp.b   #44,d0
        beq     ltk_single
| A number: digits up to the end of the word.
        movea.l a4,a0
        moveq   #0,d2
        moveq   #0,d3                   | digits seen
ltk_digit:
        moveq   #0,d1
        move.b  (a0),d1
        beq     ltk_digits_end
        cmp.b   #32,d1
        beq     ltk_digits_end
        sub.b   #48,d1
        bcs     ltk_not_number
        cmp.b   #10,d1
        bcc     ltk_not_number
        add.l   d2,d2                   | d2 * 10
        move.l  d2,d0
        add.l   d2,d2
        add.l   d2,d2
        add.l   d0,d2
        add.l   d1,d2
        cmp.l   #0xFFFF,d2
        bls     ltk_digit_ok
        move.l  #0xFFFF,d2              | held at the largest number a word can hold
ltk_digit_ok:
        addq.l  #1,a0
        addq.w  #1,d3
        bra     ltk_digit
ltk_digits_end:
        tst.w   d3
        beq     ltk_not_number
        move.w  #K_NUMBER,TOK_KIND(a3)
        move.w  d2,TOK_VALUE(a3)
        movea.l a0,a4
        bra     ltk_next
| A letter the game's text cannot hold would only match by accident.
ltk_not_number:
        movea.l a4,a0
ltk_scan:
        move.b  (a0)+,d0
        beq     ltk_plain
        cmp.b   #32,d0
        beq     ltk_plain
        tst.b   d0
        bpl     ltk_scan
        move.w  #K_STRANGE,TOK_KIND(a3)
        bra     ltk_skip
ltk_plain:
        moveq   #0,d6
        suba.l  a3,a3
        movea.l #DICT_SYNONYMS,a5
        lea     dict_adjective_lists,a0
        lea     lib_no_adjectives,a1
        lea     lib_matches,a2
        movea.l a4,a6
        service MATCH_WORDS             | A2 = past the records, A6 = in the word
        move.w  lib_token_count,d0
        subq.w  #1,d0
        bsr     lib_token
        movea.l a0,a3
        move.w  #K_UNKNOWN,TOK_KIND(a3)
        lea     lib_matches,a0
        lea     TOK_MATCHES(a3),a1
        moveq   #0,d1
ltk_copy:
        cmpa.l  a2,a0
        bcc     ltk_copied
        cmp.w   #MAX_MATCHES,d1
        bcc     ltk_copied
        move.l  (a0)+,(a1)+
        addq.w  #1,d1
        bra     ltk_copy
ltk_copied:
        move.w  d1,TOK_COUNT(a3)
        beq     ltk_after
        move.w  #K_WORD,TOK_KIND(a3)
        movea.l a3,a0
        moveq   #4,d0
        move.w  #SPECIAL_THEN,d1
        bsr     lib_has_entry
        bne     ltk_after
        move.w  #K_SEP,TOK_KIND(a3)
ltk_after:
        movea.l a6,a4                   | on from inside the word (or phrase)
        bra     ltk_skip
ltk_single:
        move.w  d1,TOK_KIND(a3)
        addq.l  #1,a4
        bra     ltk_next
ltk_skip:
        move.b  (a4),d0
        beq     ltk_next
        cmp.b   #32,d0
        beq     ltk_next
        addq.l  #1,a4
        bra     ltk_skip
ltk_done:
        movem.l (sp)+,d0-d7/a0-a6
        rts

| lib_has: Z set when token A0 matched an entry of section D0.b; D1.w =
| the first such entry. Changes D1.
lib_has:
        move.w  #-1,d1
| lib_has_entry: Z set when token A0 matched entry D1.w of section D0.b
| (any entry, returned in D1.w, when D1.w is -1).
lib_has_entry:
        movem.l d2/a1,-(sp)
        cmpi.w  #K_WORD,TOK_KIND(a0)
        bne     lhe_no
        move.w  TOK_COUNT(a0),d2
        lea     TOK_MATCHES(a0),a1
lhe_next:
        subq.w  #1,d2
        bcs     lhe_no
        cmp.b   1(a1),d0
        bne     lhe_skip
        cmp.w   #-1,d1
        beq     lhe_any
        cmp.w   2(a1),d1
        beq     lhe_yes
lhe_skip:
        addq.l  #4,a1
        bra     lhe_next
lhe_any:
        move.w  2(a1),d1
lhe_yes:
        movem.l (sp)+,d2/a1
        ori.b   #4,ccr
        rts
lhe_no:
        movem.l (sp)+,d2/a1
        andi.b  #0xFB,ccr
        rts

| lib_special: Z set when token D0.w is entry D1.w of section 4.
lib_special:
        movem.l d0/a0,-(sp)
        bsr     lib_token
        moveq   #4,d0
        bsr     lib_has_entry
        movem.l (sp)+,d0/a0
        rts

| lib_copy_words: the typed text of tokens D0.w up to D1.w (not included)
| to A1, which moves past it: up to where token D1.w starts, so that a
| phrase the dictionary took as one word ("pick up") stays whole. Changes A1.
lib_copy_words:
        movem.l d0/a0/a2-a3,-(sp)
        movea.l a1,a3                   | where the copy starts
        cmp.w   d1,d0
        bcc     lcw_done
        bsr     lib_token
        movea.l TOK_START(a0),a2
        suba.l  a0,a0                   | no token D1.w: to the end of the line
        cmp.w   lib_token_count,d1
        bcc     lcw_copy
        move.w  d1,d0
        bsr     lib_token
        movea.l TOK_START(a0),a0
lcw_copy:
        cmpa.l  a0,a2
        beq     lcw_trim
        move.b  (a2)+,(a1)+
        bne     lcw_copy
        subq.l  #1,a1                   | the line's end
lcw_trim:
        cmpa.l  a3,a1
        beq     lcw_done
        cmpi.b  #32,-1(a1)
        bne     lcw_done
        subq.l  #1,a1
        bra     lcw_trim
lcw_done:
        movem.l (sp)+,d0/a0/a2-a3
        rts

| lib_copy_string: the zero-terminated text at A0 to A1 (A1 past it, at
| the zero, which is copied). Changes A0, A1.
lib_copy_string:
        move.b  (a0)+,(a1)+
        bne     lib_copy_string
        subq.l  #1,a1
        rts

| lib_set_line: the text at A0 becomes the typed line, tidied and looked up
| again; it is cut to the length of a typed line. Changes A0, A1.
lib_set_line:
        movem.l d0-d2,-(sp)
        lea     lib_input,a1
        move.w  #LINE_MAX-1,d0          | what does not fit a typed line is cut
lsl_copy:
        move.b  (a0)+,(a1)+
        dbeq    d0,lsl_copy
        clr.b   (a1)
        bsr     lib_tidy
        bsr     lib_tokenise
        movem.l (sp)+,d0-d2
        rts
