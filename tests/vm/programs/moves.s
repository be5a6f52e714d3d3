| moves.s -- MOVE in every addressing mode, MOVEQ, EXT, SWAP, EXG, LEA, PEA
| and MOVEM, checked by the program itself. Run as a version-4 game: a move to
| an address register changes no flag there.
        .include "programs/check.inc"

        .equ    BUF, 0x9000

        .text
        .globl  _start
_start:
        move.l  sp,a5                   | the stack pointer to come back to

| MOVE sets N and Z and clears C and V.
        move.w  #0x03,ccr
        moveq   #0,d0
        move.l  d0,d1
        check_flags 0,1,0,0
        move.w  #-2,d1
        check_flags 1,0,0,0
        check_l d1, 0x0000FFFE

| A word move to an address register is not sign-extended and sets no flag.
        move.l  #0x00120000,a0
        move.w  #0x0F,ccr
        movea.w #0x8000,a0
        check_flags 1,1,1,1
        check_l a0, 0x00128000
        move.w  #0x00,ccr
        movea.l #0xFFFFFFFF,a1
        check_flags 0,0,0,0

| Post-increment and pre-decrement step by the operand size; A7 by 1 for bytes.
        lea     BUF,a0
        move.l  #0x11223344,(a0)+
        move.w  #0x5566,(a0)+
        move.b  #0x77,(a0)+
        check_l a0, BUF+7
        move.b  -(a0),d0
        check_b d0, 0x77
        move.w  -(a0),d0
        check_w d0, 0x5566
        move.l  -(a0),d0
        check_l d0, 0x11223344
        check_l a0, BUF
        lea     BUF+0x100,sp
        move.b  #0x99,-(sp)
        cmpa.l  #BUF+0xFF,sp
        seq     d0
        check_b d0, 0xFF
        move.b  (sp)+,d1
        cmpa.l  #BUF+0x100,sp
        seq     d0
        check_b d0, 0xFF
        check_b d1, 0x99
        move.l  a5,sp

| Displacement, index and absolute modes.
        lea     BUF,a0
        move.l  #0xCAFEF00D,0x10(a0)
        moveq   #0x10,d1
        move.l  (a0,d1.w),d0
        check_l d0, 0xCAFEF00D
        move.l  #0x0000FFF0,d1          | index word -16
        move.l  0x20(a0,d1.w),d0
        check_l d0, 0xCAFEF00D
        move.l  #0x00000010,d1
        lea     0x80(a0),a1
        move.l  -0x80(a1,d1.l),d0
        check_l d0, 0xCAFEF00D
        move.w  (BUF+0x12).w,d0
        check_w d0, 0xF00D
        bra.s   1f
table:  .long   0x01234567, 0x89ABCDEF
1:      move.l  table(pc),d0
        check_l d0, 0x01234567
        moveq   #4,d2
        move.l  table(pc,d2.w),d0
        check_l d0, 0x89ABCDEF
        .word   0x2038, 0x8000          | MOVE.L 0x8000.W,D0: zero-extended here
        check_l d0, 0x5A5A5A5A
        move.w  #0x1234,d2
        move.w  d2,BUF+0x40
        check_w BUF+0x40, 0x1234

| MOVEQ sign-extends and keeps C and V.
        move.w  #0x03,ccr
        moveq   #-1,d0
        check_flags 1,0,1,1
        check_l d0, 0xFFFFFFFF
        .word   0x7180                  | MOVEQ with bit 8 set: still D0
        check_l d0, 0xFFFFFF80

| EXT and SWAP set N and Z and keep C and V.
        move.l  #0x12345680,d2
        move.w  #0x03,ccr
        ext.w   d2
        check_flags 1,0,1,1
        check_l d2, 0x1234FF80
        move.l  #0x0000FF80,d2
        ext.l   d2
        check_l d2, 0xFFFFFF80
        move.l  #0x12345678,d2
        swap    d2
        check_l d2, 0x56781234

| EXG exchanges whole registers.
        moveq   #1,d0
        moveq   #2,d1
        move.l  #3,a0
        move.l  #4,a1
        exg     d0,d1
        exg     a0,a1
        exg     d0,a0
        check_l d0, 4
        check_l d1, 1
        check_l a0, 2
        check_l a1, 3

| LEA and PEA change no flag.
        lea     BUF,a0
        move.w  #0x0F,ccr
        lea     8(a0),a2
        check_flags 1,1,1,1
        check_l a2, BUF+8
        pea     4(a2)
        move.l  (sp)+,d0
        check_l d0, BUF+12

| MOVEM to -(An) stores the highest register first and leaves An at the last.
        move.l  #0xD0D0D0D0,d0
        move.l  #0xD1D1D1D1,d1
        move.l  #0xA6A6A6A6,a6
        lea     BUF+0x100,a0
        movem.l d0-d1/a6,-(a0)
        check_l a0, BUF+0xF4
        check_l BUF+0xFC, 0xA6A6A6A6
        check_l BUF+0xF8, 0xD1D1D1D1
        check_l BUF+0xF4, 0xD0D0D0D0
        moveq   #0,d0
        moveq   #0,d1
        sub.l   a6,a6
        movem.l (a0)+,d0-d1/a6
        check_l a0, BUF+0x100
        check_l d0, 0xD0D0D0D0
        check_l d1, 0xD1D1D1D1
        check_l a6, 0xA6A6A6A6

| A word MOVEM load keeps the upper word of the register.
        lea     BUF,a0
        move.w  #0x8001,(a0)
        move.l  #0xAAAA0000,d1
        movem.w (a0),d1
        check_l d1, 0xAAAA8001

| A store to any other mode still reads the mask from A7 down to D0: what a
| 68000 would store as D0 is A7 here.
        lea     BUF,a0
        movem.l d0,(a0)
        move.l  (a0),d2
        cmp.l   sp,d2
        seq     d3
        check_b d3, 0xFF

        move.l  a5,sp
        finish

        .org    0x8000
        .long   0x5A5A5A5A
