| shifts.s -- shifts, rotates and bit operations, checked by the program
| itself. Shifts take in zeros (no sign copy, no X), register counts are not
| reduced modulo 64, and the memory form shifts a long.
        .include "programs/check.inc"

        .equ    BUF, 0x9000

        .text
        .globl  _start
_start:
| ASR takes in a zero at the top.
        move.b  #0x80,d0
        move.w  #0x02,ccr
        asr.b   #1,d0
        check_flags 0,0,1,0
        check_b d0, 0x40
        move.l  #0x80000000,d0
        asr.l   #8,d0
        check_l d0, 0x00800000

| ASL and ROXL are LSL; ROXR is LSR.
        move.w  #0x8001,d0
        move.w  #0x01,ccr
        roxl.w  #1,d0
        check_flags 0,0,0,1
        check_w d0, 0x0002
        move.w  #0x4001,d0
        asl.w   #1,d0
        check_flags 1,0,0,0
        check_w d0, 0x8002
        moveq   #3,d0
        roxr.b  #2,d0
        check_flags 0,1,0,1

| Rotates keep every bit and give C the bit that went round.
        move.b  #0x81,d0
        rol.b   #1,d0
        check_flags 0,0,0,1
        check_b d0, 0x03
        moveq   #1,d0
        ror.w   #1,d0
        check_flags 1,0,0,1
        check_l d0, 0x00008000
        move.l  #0x12345678,d0
        ror.l   #4,d0
        check_l d0, 0x81234567

| Register counts: the whole low byte, no reduction; 0 keeps C.
        moveq   #-1,d0
        moveq   #64,d1
        lsl.l   d1,d0
        check_flags 0,1,0,0
        moveq   #1,d0
        move.l  #0xFFFFFF41,d1          | 65: a 68000 would shift by 1
        lsl.l   d1,d0
        check_l d0, 0
        move.l  #0x80000000,d0
        move.l  #0x100,d1
        move.w  #0x01,ccr
        lsl.l   d1,d0
        check_flags 1,0,0,1
        check_l d0, 0x80000000
        moveq   #8,d1
        move.l  #0x000012FF,d0
        lsl.w   d1,d0
        check_l d0, 0x0000FF00

| The memory form shifts the long at the address by one.
        lea     BUF,a0
        move.l  #0xC0000001,(a0)
        asl     (a0)
        check_flags 1,0,0,1
        check_l (a0), 0x80000002
        lsr     (a0)
        check_l (a0), 0x40000001
        ror     (a0)
        check_flags 1,0,0,1
        check_l (a0), 0xA0000000

| Bit numbers: modulo 32 in a data register, modulo 8 in memory. Only Z changes.
        move.l  #0x00000200,d0
        move.w  #0x0B,ccr
        btst    #9,d0
        check_flags 1,0,1,1
        bset    #33,d0
        check_l d0, 0x00000202
        moveq   #31,d1
        bchg    d1,d0
        check_l d0, 0x80000202
        lea     BUF,a0
        move.b  #0xFF,(a0)
        moveq   #15,d1
        bclr    d1,(a0)
        check_b (a0), 0x7F
        btst    #7,(a0)
        check_flags 0,1,0,0
        bset    #7,(a0)
        check_b (a0), 0xFF

        finish
