| words.s -- the dictionary game: every typed word is echoed with what the
| dictionary look-up (service 255) made of it, as "word=[S/E ...]": the
| section and entry of each match record kept, and 's (or the letter after
| the apostrophe) when the word carried one. A phrase match swallows the
| words it covered, so they are not echoed. Adjectives (section 5) typed
| before a noun are handed to the look-up of the words after them.
| Built as version 0, 1 and 4 by words_v0.s, words_v1.s and words_v4.s.
        .include "services.i"
        .text
        .globl  _start
_start: bra.w   main

main:   lea     stack_top,sp
        move.w  #STR_welcome,d0
        bsr     print_text

turn:   move.w  #STR_prompt,d0
        bsr     print_text
        bsr     read_line
        lea     line,a4
        clr.w   adjectives
        move.l  #adjectives,adjective_end

word:   bsr     skip_spaces
        tst.b   (a4)
        beq.s   turn
        bsr     echo_word
        bsr     match_word
        move.l  a6,a4                   | the look-up says where the next word starts
        move.w  d0,d7                   | 512 + the letter after an apostrophe, or 0
        moveq   #91,d1                  | "["
        bsr     print_char
        lea     matches,a5
record: cmpa.l  a2,a5
        bcc.s   records_done
        lea     matches,a0
        cmpa.l  a0,a5
        beq.s   first_record
        moveq   #32,d1
        bsr     print_char
first_record:
        moveq   #0,d0
        move.b  1(a5),d0                | section
        bsr     print_number
        moveq   #47,d1                  | "/"
        bsr     print_char
        move.w  2(a5),d0                | entry
        bsr     print_number
        cmp.b   #5,1(a5)
        bne.s   next_record
        move.l  adjective_end,a0        | an adjective: the nouns after it must have it
        move.w  2(a5),d0
        ori.w   #0x0500,d0              | a non-zero word whose low byte is the code
        move.w  d0,(a0)+
        clr.w   (a0)
        move.l  a0,adjective_end
next_record:
        addq.l  #4,a5
        bra.s   record
records_done:
        tst.w   d7
        beq.s   close
        moveq   #32,d1
        bsr     print_char
        moveq   #39,d1                  | "'"
        bsr     print_char
        move.w  d7,d1
        sub.w   #512,d1
        bsr     print_char
close:  moveq   #93,d1                  | "]"
        bsr     print_char
        moveq   #32,d1
        bsr     print_char
        bsr     skip_word
        bra     word

| echo_word: the typed word at A4 up to its end, then "=". Changes D1, A0.
echo_word:
        move.l  a4,a0
ew_next:
        move.b  (a0)+,d1
        beq.s   ew_done
        cmp.b   #32,d1
        beq.s   ew_done
        bsr     print_char
        bra.s   ew_next
ew_done:
        moveq   #61,d1                  | "="
        bra     print_char

adjective_end:
        .long   0

        DICT_ADJECTIVE_LISTS
        .include "harness.s"
