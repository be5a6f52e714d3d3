| flow.s -- conditions, branches, loops, calls and the compact and line-F
| forms, checked by the program itself. The test that runs it sets the line-F
| fields as a game's set-up service would: calls below 0x10 go to LINEF_CALL,
| and the table of entries lies in the 4 KiB at LINEF_TABLE.
        .include "programs/check.inc"

        .equ    LINEF_CALL, 0x7000
        .equ    LINEF_TABLE, 0x4000
        .equ    ENTRY_20, LINEF_TABLE + 2 * (0x7FF - 0x20)
        .equ    ENTRY_21, LINEF_TABLE + 2 * (0x7FF - 0x21)

        .text
        .globl  _start
_start:
| The sixteen conditions. The signed ones read N and Z only, so with V set
| GE and LT answer as PL and MI do (a 68000 would answer the other way).
        check_cond 0x00, hi, 1
        check_cond 0x01, hi, 0
        check_cond 0x04, ls, 1
        check_cond 0x00, ls, 0
        check_cond 0x00, cc, 1
        check_cond 0x01, cs, 1
        check_cond 0x00, ne, 1
        check_cond 0x04, eq, 1
        check_cond 0x00, vc, 1
        check_cond 0x02, vs, 1
        check_cond 0x00, pl, 1
        check_cond 0x08, mi, 1
        check_cond 0x02, ge, 1
        check_cond 0x02, lt, 0
        check_cond 0x0A, lt, 1
        check_cond 0x0A, ge, 0
        check_cond 0x02, gt, 1
        check_cond 0x0A, le, 1
        check_cond 0x04, le, 1
        check_cond 0x00, gt, 1
        check_cond 0x04, gt, 0

| T and F, through Scc and DBcc (there is no branch form of them).
        move.w  #0x00,ccr
        st      d2
        sf      d3
        check_b d2, 0xFF
        check_b d3, 0x00
        moveq   #5,d0
        dbt     d0,.
        check_l d0, 5

| DBF counts the low word down to -1; the upper word stays.
        move.l  #0x12340004,d0
        moveq   #0,d1
1:      addq.l  #1,d1
        dbf     d0,1b
        check_l d1, 5
        check_l d0, 0x1234FFFF

| DBEQ stops early once Z is set, without counting.
        moveq   #9,d0
        moveq   #3,d1
2:      subq.l  #1,d1
        dbeq    d0,2b
        check_l d1, 0
        check_l d0, 7

| Scc writes the lowest byte only.
        move.l  #0x12345600,d2
        move.w  #0x04,ccr
        seq     d2
        check_l d2, 0x123456FF
        move.w  #0x04,ccr
        sne     d2
        check_l d2, 0x12345600

| Word branches, taken and not.
        moveq   #0,d3
        bra.w   3f
        moveq   #1,d3
3:      check_l d3, 0
        move.w  #0x04,ccr
        bne.w   4f
        moveq   #2,d3
4:      check_l d3, 2

| Calls: BSR, JSR through a register and PC-relative, RTS; the stack comes back.
        bra.s   11f
add_one:
        addq.l  #1,d5
        rts
11:     move.l  sp,a5
        moveq   #0,d5
        bsr.s   add_one
        bsr.w   add_one
        lea     add_one(pc),a0
        jsr     (a0)
        jsr     add_one(pc)
        check_l d5, 4
        cmpa.l  sp,a5
        seq     d6
        check_b d6, 0xFF

| A jump table through (d8,PC,Xn).
        moveq   #4,d0
        jmp     5f(pc,d0.w)
5:      bra.s   6f
        bra.s   7f
        bra.s   8f
6:      moveq   #0,d4
        bra.s   9f
7:      moveq   #1,d4
        bra.s   9f
8:      moveq   #2,d4
9:      check_l d4, 2

| The compact forms: BSR with the displacement in L, RTS, TST and MOVEM.
        bra.s   10f
compact_sub:
        addq.l  #3,d5
        .word   0xA200                  | RTS
10:     moveq   #0,d5
        .word   0xA400 + ((compact_sub - . - 2) & 0xFF)
        check_l d5, 3
        move.w  #0x0F,ccr
        move.l  #0xFFFF0000,d0
        .word   0xA640                  | TST.W D0
        check_flags 0,1,0,0
        move.l  #0x01020304,d0
        .word   0xA8E7, 0x8000          | MOVEM.L D0,-(A7)
        moveq   #0,d0
        .word   0xAADF, 0x0001          | MOVEM.L (A7)+,D0
        check_l d0, 0x01020304
        cmpa.l  sp,a5
        seq     d6
        check_b d6, 0xFF

| Line F: a number below the direct limit calls LINEF_CALL; others call
| (bit 11 clear) or jump (bit 11 set) through their table entry.
        moveq   #0,d6
        .word   0xF005
        check_l d6, 1
        move.w  #linef_called - ENTRY_20,ENTRY_20
        .word   0xF020
        check_l d6, 3
        move.w  #linef_jumped - ENTRY_21,ENTRY_21
        .word   0xF821
linef_back:
        check_l d6, 7
        cmpa.l  sp,a5
        seq     d6
        check_b d6, 0xFF

        finish

linef_called:
        addq.l  #2,d6
        rts

linef_jumped:
        addq.l  #4,d6
        bra.w   linef_back

        .org    LINEF_CALL
        addq.l  #1,d6
        rts
