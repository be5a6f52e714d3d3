| read_command: reads a typed line up to its newline; D2.w = the characters
| read, D4.b = the first of them (the test games answer by first letter).
        .macro  read_command
        moveq   #0,d2
        moveq   #0,d4
read\@: service READ_CHAR
        cmp.b   #10,d1
        beq.s   read_done\@
        tst.w   d2
        bne.s   counted\@
        move.b  d1,d4
counted\@:
        addq.w  #1,d2
        bra.s   read\@
read_done\@:
        .endm
