| webtest.s -- the browser player's test game. Each turn it shows the status
| line (place, tab, coins), prompts and reads a line, then answers it: look,
| take coin, page (thirty numbered lines), picture, hide, save, restore, or
| anything else repeated back. The checkpoint is at "turn", so undo and the
| browser's autosave go back to the start of a turn.
        .include "webtest.inc"

        .include "services.i"           | the service numbers and the service macro

        .macro  say name
        move.w  #STR_\name,d0           | a move clears C: print from the start
        service PRINT_TEXT
        .endm

        .macro  when word, target
        lea     \word,a2
        bsr     same
        beq     \target
        .endm

        .text
        .globl  _start
_start: bra.w   main

| Everything below state_end is the game's state: undo, restart and the
| saved game cover it.
state:
coins:  .word   0
line:   .space  258
state_end:

main:   lea     stack_top,sp            | games of the last version have no memory beyond their own
        moveq   #0,d2
        moveq   #0,d3
        say     welcome

turn:   bsr     show_status                  | the undo checkpoint
        say     prompt
        lea     line,a4
        move.w  #255,d4
read:   service READ_CHAR
        move.b  d1,(a4)
        cmp.b   #10,d1
        beq.s   got
        tst.w   d4                      | keep what fits, read the rest
        beq.s   read
        addq.l  #1,a4
        subq.w  #1,d4
        bra.s   read
got:    bsr     lower_line
        lea     line,a0
        cmp.b   #10,(a0)
        beq     turn
        when    w_look, do_look
        when    w_take, do_take
        when    w_page, do_page
        when    w_picture, do_picture
        when    w_hide, do_hide
        when    w_save, do_save
        when    w_restore, do_restore

        say     echo
        lea     line,a4
echo1:  move.b  (a4)+,d1
        cmp.b   #10,d1
        beq.s   echo2
        service PRINT_CHAR
        bra.s   echo1
echo2:  say     echo_end
        bra     turn

do_look:
        say     look
        bra     turn

do_take:
        addq.w  #1,coins
        say     take
        bra     turn

do_page:
        moveq   #1,d5
page1:  say     page_line
        move.w  d5,d0
        bsr     number
        say     line_end
        addq.w  #1,d5
        cmp.w   #31,d5
        bne.s   page1
        bra     turn

do_picture:
        moveq   #0,d0
        moveq   #1,d1
        service SHOW_PICTURE
        say     picture
        bra     turn

do_hide:
        moveq   #0,d0
        moveq   #0,d1
        service SHOW_PICTURE
        say     hide
        bra     turn

do_save:
        lea     save_name,a0
        lea     state,a1
        move.w  #state_end-state,d1
        service SAVE_GAME
        tst.b   d7
        bne.s   save_bad
        say     saved
        bra     turn
save_bad:
        say     save_failed
        bra     turn

do_restore:
        lea     save_name,a0
        lea     state,a1
        move.w  #state_end-state,d1
        service RESTORE_GAME
        tst.b   d7
        bne.s   restore_bad
        say     restored
        bra     turn
restore_bad:
        say     restore_failed
        bra     turn

| The status line: "HALL", a tab, "COINS" and the count, ended by a newline.
show_status: moveq   #1,d3
        say     status_left
        move.w  coins,d0
        bsr     number
        moveq   #10,d1
        service PRINT_CHAR
        moveq   #0,d3
        rts

| Prints D0.w (below 1000) in decimal, without leading zeros.
number: moveq   #0,d4
        move.w  #100,d6
        bsr.s   digit
        moveq   #10,d6
        bsr.s   digit
        moveq   #1,d6
        moveq   #1,d4
digit:  moveq   #'0',d1
dig1:   cmp.w   d6,d0
        bcs.s   dig2
        sub.w   d6,d0
        addq.b  #1,d1
        bra.s   dig1
dig2:   cmp.b   #'0',d1
        bne.s   dig3
        tst.w   d4
        beq.s   dig4
dig3:   moveq   #1,d4
        service PRINT_CHAR
dig4:   rts

| Z set when the typed line (A0) is the word at A2 and nothing more.
same:   move.l  a0,a3
same1:  move.b  (a2)+,d1
        beq.s   same2
        cmp.b   (a3)+,d1
        beq.s   same1
        rts
same2:  cmp.b   #10,(a3)
        rts

| Lower-cases the typed line in place, up to its newline.
lower_line:
        lea     line,a0
        move.w  #256,d1
low1:   cmp.b   #10,(a0)
        beq.s   low3
        cmp.b   #'A',(a0)
        bcs.s   low2
        cmp.b   #'Z',(a0)
        bhi.s   low2
        add.b   #32,(a0)
low2:   addq.l  #1,a0
        dbra    d1,low1
low3:   rts

save_name: .asciz "webtest.sav"
w_look:    .asciz "look"
w_take:    .asciz "take coin"
w_page:    .asciz "page"
w_picture: .asciz "picture"
w_hide:    .asciz "hide"
w_save:    .asciz "save"
w_restore: .asciz "restore"
        .even
stack:  .space  512
stack_top:
