| saver.s -- a game of the last version, which passes no name when it saves:
| the player is asked for one. "count" counts, "save" and "restore" keep and
| bring back the count.
        .include "saver.inc"

        .include "services.i"           | the service numbers and the service macro

        .text
        .globl  _start
_start: bra.w   main

count:  .word   0
line:   .space  16
state_end:

main:   moveq   #0,d2
        moveq   #0,d3
        move.w  #STR_welcome,d0
        service PRINT_TEXT

turn:   move.w  #STR_prompt,d0
        service PRINT_TEXT
        lea     line,a2
        moveq   #0,d4
read:   service READ_CHAR
        cmp.b   #10,d1
        beq.s   got
        cmp.w   #15,d4
        bcc.s   read
        move.b  d1,(a2)+
        addq.w  #1,d4
        bra.s   read
got:    move.b  line,d1
        cmp.b   #99,d1                  | "c": count
        beq.s   count_up
        cmp.b   #115,d1                 | "s": save
        beq.s   save
        cmp.b   #114,d1                 | "r": restore
        beq.s   restore
        bra.s   turn

count_up:
        addq.w  #1,count
        move.w  #STR_count,d0
        service PRINT_TEXT
        move.w  count,d1
        add.b   #48,d1                  | one digit is enough here
        service PRINT_CHAR
        move.w  #STR_period,d0
        service PRINT_TEXT
        bra.s   turn

save:   lea     count,a1
        move.w  #2,d1
        service SAVE_GAME
        move.w  #STR_saved,d0
        bra.s   result

restore:
        lea     count,a1
        move.w  #2,d1
        service RESTORE_GAME
        move.w  #STR_restored,d0
result: tst.b   d7
        beq.s   said
        move.w  #STR_failed,d0
said:   service PRINT_TEXT
        bra     turn
