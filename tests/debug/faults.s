| faults.s -- a game that goes wrong twice before its first input: an
| unsupported multiply and a read outside memory. Then it reads lines until
| one is empty, and quits.
        .include "faults.inc"
        .include "services.i"

        .text
        .globl  _start
_start: moveq   #0,d3
        move.w  #STR_hello,d0
        service PRINT_TEXT
multiply:
        mulu.w  d0,d1
        move.l  #0x00F00000,a0
        move.b  (a0),d2
wait:   moveq   #0,d2
read:   service READ_CHAR
        addq.w  #1,d2
        cmp.b   #10,d1
        bne.s   read
        cmp.w   #1,d2
        bne.s   wait
        service QUIT
