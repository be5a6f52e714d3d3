| game_code.s -- the body of the terminal player's test games (cave.s and
| other.s include it after their own string numbers). Each turn it writes the
| status line ("place<tab>TURNS n"), prompts and reads a line; "look" gets a
| fixed answer, "many" thirty numbered lines, "quit" ends the game, anything
| else is echoed. The
| undo checkpoint is the start of a turn, and the turn count is undone with it.

        .include "services.i"           | the service numbers and the service macro

        .text
        .globl  _start
_start: bra.w   main

| Undo and restart put back everything below state_end.
turns:  .word   0
line:   .space  80
state_end:

main:   moveq   #0,d3
        moveq   #0,d0                   | picture 0 (none in a game without a picture file)
        moveq   #1,d1
        service SHOW_PICTURE
        move.w  #STR_welcome,d0
        service PRINT_TEXT

turn:   bsr     write_status            | the undo checkpoint
        move.w  #STR_prompt,d0
        service PRINT_TEXT
        lea     line,a2
        moveq   #0,d2
read:   service READ_CHAR
        cmp.b   #10,d1
        beq.s   got
        cmp.w   #79,d2                  | keep what fits, read the rest
        bcc.s   read
        move.b  d1,(a2)+
        addq.w  #1,d2
        bra.s   read
got:    clr.b   (a2)
        moveq   #0,d2
        addq.w  #1,turns

        lea     word_look,a0
        bsr     matches
        beq.s   look
        lea     word_many,a0
        bsr     matches
        beq.s   many
        lea     word_quit,a0
        bsr     matches
        beq     quit
        move.w  #STR_said,d0            | anything else is echoed
        service PRINT_TEXT
        lea     line,a2
echo:   move.b  (a2)+,d1
        beq.s   echoed
        service PRINT_CHAR
        bra.s   echo
echoed: move.w  #STR_period,d0
        service PRINT_TEXT
        bra     turn

look:   move.w  #STR_look,d0
        service PRINT_TEXT
        bra     turn

many:   moveq   #1,d4
next:   move.w  #STR_line,d0
        service PRINT_TEXT
        bsr     print_number
        move.w  #STR_period,d0
        service PRINT_TEXT
        addq.w  #1,d4
        cmp.w   #31,d4
        bne.s   next
        bra     turn

| A game ends by branching to itself.
quit:   move.w  #STR_bye,d0
        service PRINT_TEXT
ended:  bra.s   ended

| The status line: the place, a tab, the turns taken.
write_status:
        moveq   #1,d3
        move.w  #STR_status,d0
        service PRINT_TEXT
        move.w  turns,d4
        bsr     print_number
        moveq   #10,d1
        service PRINT_CHAR
        moveq   #0,d3
        rts

| D4.w (0 to 99) in decimal; D3.b says where to.
print_number:
        moveq   #0,d5                   | tens
        move.w  d4,d6
tens:   cmp.w   #10,d6
        bcs.s   digits
        sub.w   #10,d6
        addq.w  #1,d5
        bra.s   tens
digits: tst.w   d5
        beq.s   units
        move.b  d5,d1
        add.b   #48,d1
        service PRINT_CHAR
units:  move.b  d6,d1
        add.b   #48,d1
        service PRINT_CHAR
        rts

| Z set when the typed line equals the zero-terminated word at A0.
matches:
        lea     line,a1
compare:
        move.b  (a0)+,d0
        cmp.b   (a1)+,d0
        bne.s   compared
        tst.b   d0
        bne.s   compare
compared:
        rts

word_look:
        .asciz  "look"
word_many:
        .asciz  "many"
word_quit:
        .asciz  "quit"
        .even
