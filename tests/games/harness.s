| harness.s -- what every test game shares: printing texts and numbers,
| reading a typed line, taking it apart into words and numbers, and looking a
| word up in the dictionary. A game sets GAME_VERSION and includes its
| ombtool include and services.i first, and this file after its own code.
|
| Register conventions: D3.b is 0 (main text) except while a status line is
| sent, and D2.b is 0 (plural "s") unless a text wants its plural marker
| dropped; the routines here never change either. Each routine says what it
| changes; everything else is kept.

        .equ    LINE_SIZE, 260          | bytes of `line`; a version-4 line fills up to 256
        .equ    LINE_KEEP, 255          | characters kept of a longer line (versions 0-3)

| print_text: prints string D0.w from its start. C set on return: the string
| paused at "@" (resume_text goes on with it). Changes nothing else.
print_text:
        andi.b  #0xFE,ccr
        service PRINT_TEXT
        rts

resume_text:
        ori.b   #1,ccr
        service PRINT_TEXT
        rts

| print_char: D1.b. Changes nothing.
print_char:
        service PRINT_CHAR
        rts

newline:
        move.l  d1,-(sp)
        moveq   #10,d1
        service PRINT_CHAR
        move.l  (sp)+,d1
        rts

| print_number: D0.w in decimal, unsigned. Changes nothing.
print_number:
        movem.l d0-d1/d4-d5/a0,-(sp)
        andi.l  #0xFFFF,d0
        lea     powers_of_ten,a0
        moveq   #0,d5                   | set once a digit has been printed
pn_power:
        moveq   #0,d4
        move.w  (a0)+,d4
        beq.s   pn_done
        moveq   #48,d1                  | "0"
pn_count:
        cmp.l   d4,d0
        bcs.s   pn_digit
        sub.l   d4,d0
        addq.b  #1,d1
        bra.s   pn_count
pn_digit:
        cmp.w   #1,d4                   | the last digit always shows
        beq.s   pn_print
        tst.b   d5
        bne.s   pn_print
        cmp.b   #48,d1
        beq.s   pn_power                | no leading zeros
pn_print:
        moveq   #1,d5
        service PRINT_CHAR
        bra.s   pn_power
pn_done:
        movem.l (sp)+,d0-d1/d4-d5/a0
        rts

powers_of_ten:
        .word   10000, 1000, 100, 10, 1, 0

| print_numbers: prints string D0.w, filling each "@" pause with the next
| word of the list at A0. Changes D0 and A0 (past the numbers used).
print_numbers:
        bsr     print_text
pns_next:
        bcc.s   pns_done
        move.w  (a0)+,d0
        bsr     print_number
        bsr     resume_text
        bra.s   pns_next
pns_done:
        rts

| read_line: the player's next line into `line`, without its newline and
| followed by zeros up to the end of the buffer, so the dictionary look-up
| always finds a word end. D0.w = its length. Version 4 also leaves in
| `line_stored` and `line_flag` the bytes that service 225 stored and its
| D1.w. An undo at the prompt does not come back here: the game goes on
| from its checkpoint. Changes D0, D1, A0, A1.
read_line:
        lea     line,a0
        move.w  #LINE_SIZE-1,d0
rl_clear:
        clr.b   (a0)+
        dbra    d0,rl_clear
        lea     line,a0
        moveq   #0,d0
.if GAME_VERSION < 4
rl_next:
        service READ_CHAR
        cmp.b   #10,d1
        beq.s   rl_done
        cmp.w   #LINE_KEEP,d0           | keep what fits, read the rest
        bcc.s   rl_next
        move.b  d1,(a0)+
        addq.w  #1,d0
        bra.s   rl_next
.else
        move.l  a0,a1
        service LINE_INPUT              | A1 = the last byte stored, D1.w = 1: empty or full
        move.w  d1,line_flag
        move.l  a1,d0
        sub.l   a0,d0                   | offset of the last byte stored
        move.w  d0,line_stored
        addq.w  #1,line_stored
        cmp.b   #10,(a1)
        beq.s   rl_newline
        addq.w  #1,d0                   | a full line: its last byte is a character
        bra.s   rl_done
rl_newline:
        clr.b   (a1)
.endif
rl_done:
        rts

| skip_spaces: A4 to the first character at or after it that is not a space.
skip_spaces:
        cmp.b   #32,(a4)
        bne.s   ss_done
        addq.l  #1,a4
        bra.s   skip_spaces
ss_done:
        rts

| skip_word: A4 to the first space or zero at or after it.
skip_word:
        tst.b   (a4)
        beq.s   sw_done
        cmp.b   #32,(a4)
        beq.s   sw_done
        addq.l  #1,a4
        bra.s   skip_word
sw_done:
        rts

| read_number: the decimal number at A4 (after spaces) in D0.w, modulo 65536;
| A4 past its digits. Z set when there were no digits. Changes D0, D1.
read_number:
        bsr     skip_spaces
        moveq   #0,d0
        moveq   #0,d1
        move.l  a4,-(sp)
rn_digit:
        move.b  (a4),d1
        sub.b   #48,d1
        bcs.s   rn_end
        cmp.b   #10,d1
        bcc.s   rn_end
        add.w   d0,d0                   | d0 * 10 = d0 * 2 + d0 * 8
        move.w  d0,-(sp)
        add.w   d0,d0
        add.w   d0,d0
        add.w   (sp)+,d0
        add.w   d1,d0
        addq.l  #1,a4
        bra.s   rn_digit
rn_end:
        cmpa.l  (sp)+,a4                | Z: no digit was taken
        rts

| match_word: service 255 on the word at A4, with the adjective words
| collected in `adjectives`. On return the records run from `matches` up to
| A2, D0.w is 512 + the letter after an apostrophe (else 0), and A6 is where
| the game goes on: one character into the word, or into the last word of a
| phrase. Changes D0, D1, D6, A0-A3, A5, A6.
match_word:
        moveq   #0,d6                   | sections are numbered from 0
        move.l  #0,a3                   | the dictionary's first entry
        move.l  #DICT_SYNONYMS,a5
        lea     dict_adjective_lists,a0
        lea     adjectives,a1
        lea     matches,a2
        move.l  a4,a6
        service MATCH_WORDS
        rts

| first_verb: looks the word at A4 up and moves A4 past it. D0.w = its entry
| in section 0 when its first match lies there, else -1 (also for an empty
| line). Changes what match_word changes, and D0.
first_verb:
        clr.w   adjectives
        bsr     skip_spaces
        moveq   #-1,d0
        tst.b   (a4)
        beq.s   fv_done
        bsr     match_word
        move.l  a6,a4
        bsr     skip_word
        moveq   #-1,d0
        lea     matches,a0
        cmpa.l  a0,a2
        beq.s   fv_done                 | no match
        tst.b   1(a0)
        bne.s   fv_done                 | not a verb
        move.w  2(a0),d0
fv_done:
        rts

| dispatch: jumps through the table at A0: a word N, then N + 1 words, each
| the offset of a target from the first of them. Entry D0.w is taken, or
| the last (the fallback) when D0.w is -1 or N or more.
dispatch:
        cmp.w   (a0),d0
        bcs.s   dp_jump                 | unsigned: -1 is too big as well
        move.w  (a0),d0
dp_jump:
        add.w   d0,d0
        move.w  2(a0,d0.w),d0
        jmp     2(a0,d0.w)

        .even
line:   .space  LINE_SIZE
line_stored:
        .word   0
line_flag:
        .word   0
adjectives:
        .space  64                      | adjective words typed, ending with a zero word
matches:
        .space  512                     | 4-byte match records
        .space  1024
stack_top:                              | version-4 memory ends with the code
