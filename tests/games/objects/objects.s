| objects.s -- the property game (version 3): a table of seven property
| records and three objects above the direct limit that borrow records
| through the alias table, and commands that hand numbers to the property
| services and print what they gave back:
|   record N              254: the record object N uses, and D0 afterwards
|   top N                 249: the first top-level object from N down
|   ancestor N M          242: where the walk down from N stops (at a record
|                         whose word 12 has bits 0-13, or at object M)
|   search KEY FIRST LAST 250: records FIRST up to LAST whose byte 0 is KEY
        .equ    GAME_VERSION, 3
        .include "objects.inc"
        .include "services.i"

        .equ    DIRECT_LIMIT, 6         | objects 0-6 have records of their own

        .text
        .globl  _start
_start: bra.w   main

main:   lea     stack_top,sp
        lea     objects,a0
        move.l  #0,a3                   | no line-F calls
        move.l  #0,a5
        moveq   #0,d7
        lea     aliases,a6
        moveq   #DIRECT_LIMIT,d6
        service SET_POINTERS
        move.w  #STR_welcome,d0
        bsr     print_text

turn:   move.w  #STR_prompt,d0
        bsr     print_text
        bsr     read_line
        lea     line,a4
        bsr     first_verb
        lea     commands,a0
        bra     dispatch

commands:
        .word   4
command0:
        .word   do_record-command0, do_top-command0, do_ancestor-command0, do_search-command0
        .word   do_unknown-command0

do_record:
        bsr     read_number
        beq     do_unknown
        move.w  d0,results
        service PROPERTY
        move.w  d0,results+4
        bsr     record_number
        move.w  d0,results+2
        move.w  #STR_record_result,d0
        bra     report

do_top:
        bsr     read_number
        beq     do_unknown
        move.w  d0,results
        service TOP_OBJECT
        seq     d5                      | Z: found
        move.w  d0,results+2
        move.w  #STR_top_found,d0
        tst.b   d5
        bne     report
        move.w  #STR_top_none,d0
        bra     report

do_ancestor:
        bsr     read_number
        beq     do_unknown
        move.w  d0,results
        bsr     read_number
        beq     do_unknown
        move.w  d0,d4
        move.w  results,d2
        service FIND_ANCESTOR
        scs     d5                      | C: stopped
        move.w  d2,results+2
        move.w  #STR_ancestor_yes,d0
        tst.b   d5
        bne     report
        move.w  #STR_ancestor_no,d0
        bra     report

do_search:
        bsr     read_number
        beq     do_unknown
        move.w  d0,key
        bsr     read_number
        beq     do_unknown
        move.w  d0,first
        bsr     read_number
        beq     do_unknown
        move.w  d0,d4
        move.w  first,d3
        lea     objects,a0
        move.w  d3,d0
        bra.s   ds_count
ds_next:
        lea     14(a0),a0
ds_count:
        dbra    d0,ds_next
        move.w  key,d2
        moveq   #0,d5                   | compare byte 0; C clear
        service SEARCH_RECORDS
        scs     d5                      | C: found
        move.w  d3,results+2
        bsr     record_number
        move.w  d0,results
        move.w  #STR_search_found,d0
        tst.b   d5
        bne     report
        move.w  #STR_search_missing,d0
        bra     report

do_unknown:
        move.w  #STR_unknown,d0
        bsr     print_text
        bra     turn

| report: string D0.w with the numbers in `results`; back to the prompt.
report:
        moveq   #0,d2                   | the services above used D2 and D3
        moveq   #0,d3
        lea     results,a0
        bsr     print_numbers
        bra     turn

| record_number: D0.w = (A0 - objects) / 14. Changes D0, D1.
record_number:
        move.l  a0,d1
        sub.l   #objects,d1
        moveq   #0,d0
rn14:   cmp.l   #14,d1
        bcs.s   rn14_done
        sub.l   #14,d1
        addq.w  #1,d0
        bra.s   rn14
rn14_done:
        rts

results:
        .space  8
key:    .word   0
first:  .word   0

| One property record: byte 0 the key that 250 compares, bit 0 of byte 5
| (249: never top level), byte 6 and the word at 8 (249: a kind and a
| location to follow), the word at 12 (242: bits 0-13 stop the walk).
        .macro  object key, flags, kind, location, stop
        .byte   \key, 0, 0, 0, 0, \flags, \kind, 0
        .word   \location, 0, \stop
        .endm

        .even
objects:
        object  0, 0, 0, 0, 0           | 0
        object  11, 0, 0, 0, 0x4001     | 1: top level; stops a walk
        object  12, 0, 1, 1, 0          | 2: in 1
        object  13, 1, 1, 2, 0          | 3: marked never top level
        object  14, 0, 4, 2, 0          | 4: a kind with a bit of 0xCC
        object  15, 0, 0, 3, 0          | 5: no kind but a location
        object  12, 0, 2, 2, 0          | 6: in 2, which is in 1; the key of 2
| Objects 7, 8 and 9 use the records of 4, 2 and 6.
aliases:
        .word   4, 2, 6

        DICT_ADJECTIVE_LISTS
        .include "harness.s"
