| wintest.s -- the game of the Windows player's end-to-end test. It keeps a
| status line with a tab in it, prints a welcome, and answers each line by its
| first letter: "l" describes the room in two lines, "p" shows picture 0,
| "h" hides it, "w" prints a paragraph long enough to wrap, anything else
| gets one line.
        .include "wintest.inc"

        .include "services.i"           | the service numbers and the service macro
        .include "read_command.i"

        .text
        .globl  _start
_start: bra.w   main

line:   .space  80
state_end:

main:   moveq   #1,d3                   | D3 set: text goes to the status line
        move.w  #STR_status,d0
        service PRINT_TEXT
        moveq   #10,d1                  | a newline stores it
        service PRINT_CHAR
        moveq   #0,d3
        move.w  #STR_welcome,d0
        service PRINT_TEXT

turn:   move.w  #STR_prompt,d0
        service PRINT_TEXT
        read_command

answer: cmp.b   #0x6C,d4                | l
        beq.s   look
        cmp.b   #0x70,d4                | p
        beq.s   picture
        cmp.b   #0x68,d4                | h
        beq.s   hide
        cmp.b   #0x77,d4                | w
        beq.s   wrap
        move.w  #STR_what,d0
        bra.s   say

look:   move.w  #STR_look,d0
        bra.s   say

wrap:   move.w  #STR_long,d0
        bra.s   say

picture:
        moveq   #0,d0
        moveq   #1,d1
        service SHOW_PICTURE
        move.w  #STR_picture,d0
        bra.s   say

hide:   moveq   #0,d0
        moveq   #0,d1
        service SHOW_PICTURE
        move.w  #STR_hide,d0

say:    service PRINT_TEXT
        bra.w   turn
