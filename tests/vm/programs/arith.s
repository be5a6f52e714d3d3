| arith.s -- addition, subtraction, compares and logic, checked by the program
| itself. Run as a version-4 game: ADDQ and SUBQ on an address register then
| change only C. Where a 68000 would set V or X, this machine does not.
        .include "programs/check.inc"

        .text
        .globl  _start
_start:
| ADD: C on a carry out of the operand size, the rest of the register kept.
        move.l  #0x123456F0,d0
        moveq   #0x20,d1
        add.b   d1,d0
        check_flags 0,0,0,1
        check_l d0, 0x12345610

| Signed overflow never sets V.
        move.w  #0x7FFF,d0
        addq.w  #1,d0
        check_flags 1,0,0,0
        move.l  #0x7FFFFFFF,d0
        add.l   #1,d0
        check_flags 1,0,0,0
        move.w  #2,ccr
        moveq   #1,d0
        add.l   d0,d0
        check_flags 0,0,0,0

| ADD to memory, and the Dn,<ea> direction.
        lea     data,a0
        move.l  #0x000000FF,(a0)
        moveq   #1,d0
        add.w   d0,2(a0)
        check_flags 0,0,0,0
        check_l (a0), 0x00000100

| SUB and SUBQ borrow; the upper word is untouched.
        move.l  #0x00010000,d0
        subq.w  #1,d0
        check_flags 1,0,0,1
        check_l d0, 0x0001FFFF
        moveq   #10,d0
        moveq   #3,d1
        sub.l   d1,d0
        check_flags 0,0,0,0
        check_l d0, 7
        moveq   #0,d0
        subq.l  #1,d0
        check_flags 1,0,0,1

| NEG: C unless the result is 0; no V for 0x80.
        move.b  #0x80,d0
        neg.b   d0
        check_flags 1,0,0,1
        check_b d0, 0x80
        moveq   #0,d0
        neg.l   d0
        check_flags 0,1,0,0

| CMP is SUB without the write.
        moveq   #1,d0
        moveq   #2,d1
        cmp.l   d1,d0
        check_flags 1,0,0,1
        check_l d0, 1
        cmpi.w  #1,d0
        check_flags 0,1,0,0

| CMPA.W compares the low word, with no sign extension; CMPA.L all of it.
        move.l  #0x00018000,a0
        cmpa.w  #0x8000,a0
        check_flags 0,1,0,0
        cmpa.l  #0x00008000,a0
        check_flags 0,0,0,0

| ADDA and SUBA: the whole register, sign-extended word source, no flags.
        move.l  #0x00010000,a0
        move.w  #0x0F,ccr
        adda.w  #0xFFFF,a0
        check_flags 1,1,1,1
        check_l a0, 0x0000FFFF
        move.w  #0x8000,d1
        suba.w  d1,a0
        check_l a0, 0x00017FFF

| ADDQ and SUBQ on an address register in version 4: only C changes, and a
| word size changes only the low word.
        move.l  #0x0001FFFF,a1
        move.w  #0x0E,ccr
        addq.w  #1,a1
        check_flags 1,1,1,1
        check_l a1, 0x00010000
        move.w  #0x0F,ccr
        addq.l  #4,a1
        check_flags 1,1,1,0
        check_l a1, 0x00010004
        subq.l  #8,a1
        check_l a1, 0x0000FFFC

| ...but an immediate add right after still sets every flag.
        moveq   #-1,d0
        addi.w  #1,d0
        check_flags 0,1,0,1

| ADDX and SUBX encodings are plain ADD and SUB with the operand (here D1) as
| the destination; there is no X to add in.
        move.w  #1,ccr
        moveq   #5,d0
        moveq   #0x10,d1
        addx.b  d1,d0
        check_l d1, 0x15
        check_l d0, 5
        subx.b  d1,d0
        check_l d1, 0x10

| Logic clears C and V.
        move.w  #0x03,ccr
        move.l  #0xFFFF8F0F,d0
        andi.w  #0xF0FF,d0
        check_flags 1,0,0,0
        check_l d0, 0xFFFF800F
        move.w  #0x03,ccr
        ori.b   #0x0F,d0
        check_flags 0,0,0,0
        check_l d0, 0xFFFF800F
        eori.l  #0xFFFF800F,d0
        check_flags 0,1,0,0
        moveq   #0x0F,d0
        not.b   d0
        check_flags 1,0,0,0
        check_l d0, 0xF0
        moveq   #0x55,d1
        eor.b   d1,d0
        check_l d0, 0xA5
        moveq   #0x3C,d1
        and.l   d1,d0
        check_l d0, 0x24
        or.w    d1,d0
        check_l d0, 0x3C

| CLR keeps V; TST clears C and V.
        move.w  #0x0B,ccr
        moveq   #-1,d0
        move.w  #0x0B,ccr
        clr.l   d0
        check_flags 0,1,1,0
        move.w  #0x03,ccr
        tst.l   d0
        check_flags 0,1,0,0

| The immediate data comes before the destination's displacement.
        lea     data,a0
        move.l  #0x41424344,4(a0)
        cmpi.b  #0x43,6(a0)
        check_flags 0,1,0,0
        addi.l  #0x01000000,4(a0)
        check_l 4(a0), 0x42424344
        subi.w  #0x4344,6(a0)
        check_flags 0,1,0,0
        check_l 4(a0), 0x42420000

        finish

        .even
data:   .long   0, 0, 0, 0
