| world.s -- rooms, what is in scope, moving about and describing.

| A0 = the record of room D0.w (14 bytes a room; there is no multiply).
room_record:
        move.l  d1,-(a7)
        move.w  d0,d1
        lsl.w   #4,d0
        add.w   d1,d1
        sub.w   d1,d0
        move.l  (a7)+,d1
        lea     rooms,a0
        adda.w  d0,a0
        rts

| Z set when this room is dark: a room of the tower, and no lit lantern
| in the player's hands or on the floor.
is_dark:
        movem.l d0-d1/a0,-(a7)
        moveq   #0,d0
        move.b  here,d0
        bsr     room_record
        btst    #0,ROOM_FLAGS(a0)       | DARK
        beq     id_light
        move.w  #O_LANTERN,d0
        service PROPERTY
        btst    #LIT_BIT,P_FLAGS(a0)
        beq     id_dark
        move.b  P_LOCATION(a0),d0
        cmp.b   #CARRIED,d0
        beq     id_light
        cmp.b   here,d0
        beq     id_light
id_dark:
        movem.l (a7)+,d0-d1/a0
        service RETURN_TRUE
id_light:
        movem.l (a7)+,d0-d1/a0
        service RETURN_FALSE

| Z set when object D0.w is in scope: carried, or here where the player
| can see it, and not hidden inside anything (service 249 walks out
| through the containers).
is_present:
        movem.l d0-d1/a0,-(a7)
        move.w  d0,d1
        service PROPERTY
        move.b  P_LOCATION(a0),d0
        cmp.b   #CARRIED,d0
        beq     ip_seen
        cmp.b   here,d0
        bne     ip_no
        bsr     is_dark
        beq     ip_no
ip_seen:
        move.w  d1,d0
        service TOP_OBJECT              | Z set, D0 = the first unhidden one at or below
        bne     ip_no
        cmp.w   d1,d0
        bne     ip_no
        movem.l (a7)+,d0-d1/a0
        service RETURN_TRUE
ip_no:
        movem.l (a7)+,d0-d1/a0
        service RETURN_FALSE

| Z set when object D0.w is carried.
is_carried:
        movem.l d0/a0,-(a7)
        service PROPERTY
        cmpi.b  #CARRIED,P_LOCATION(a0)
        movem.l (a7)+,d0/a0
        rts

| ------------------------------------------------------------ changes
| Object D0.w to location D1.b, loose.
place_object:
        service PROPERTY
        move.b  d1,P_LOCATION(a0)
        clr.b   P_RELATION(a0)
        clr.w   P_CONTAINER(a0)
        bclr    #0,P_GONE(a0)
        rts

| Object D0.w leaves the story.
remove_object:
        service PROPERTY
        clr.b   P_LOCATION(a0)
        bset    #0,P_GONE(a0)
        rts

| Object D0.w is now described by string D1.w.
set_description:
        service PROPERTY
        move.w  d1,P_DESCRIPTION(a0)
        rts

set_article_name:
        service PROPERTY
        move.w  d1,P_ARTICLE_NAME(a0)
        rts

| ------------------------------------------------------------ lists
| list_items = the loose objects at location D2.b (a room or CARRIED):
| not fixed, not inside anything, not gone. Service 250 finds each record
| whose first byte is the location.
collect_objects:
        movem.l d2-d5/a2,-(a7)
        clr.w   list_count
        lea     list_items,a2
        lea     objects+RECORD_SIZE,a0
        moveq   #1,d3                   | the number of the record at A0
        move.w  #OBJECT_COUNT+1,d4
        moveq   #0,d5                   | compare byte 0
cl_search:
        andi.b  #0xFE,ccr               | C clear: 250 leaves it so when nothing matches
        service SEARCH_RECORDS
        bcc     cl_collected
        tst.b   P_RELATION-RECORD_SIZE(a0)
        bne     cl_search               | A0 is the record after the match
        move.b  P_FLAGS-RECORD_SIZE(a0),d0
        btst    #FIXED_BIT,d0
        bne     cl_search
        btst    #0,P_GONE-RECORD_SIZE(a0)
        bne     cl_search
        move.w  d3,d0
        subq.w  #1,d0
        move.w  d0,(a2)+
        addq.w  #1,list_count
        bra     cl_search
cl_collected:
        movem.l (a7)+,d2-d5/a2
        rts

| "You can also see a brass lantern and an oil can here."
list_room_objects:
        movem.l d2/a2-a3,-(a7)
        move.b  here,d2
        bsr     collect_objects
        tst.w   list_count
        beq     lr_done
        print   you_see
        lea     print_article_name,a2
        move.w  #STR_and,a3
        bsr     print_list
        bsr     resume
lr_done:
        movem.l (a7)+,d2/a2-a3
        rts

| ------------------------------------------------------------ looking
look_around:
        bsr     is_dark
        bne     la_lit
        bsr     hide_picture
        print   dark
        rts
la_lit:
        movem.l a2,-(a7)
        moveq   #0,d0
        move.b  here,d0
        bsr     room_record
        movea.l a0,a2
        move.b  ROOM_PICTURE(a2),d0
        bsr     show_picture
        move.w  ROOM_NAME(a2),d0
        bsr     print_string
        bsr     newline
        move.w  ROOM_DESCRIPTION(a2),d0
        bsr     print_string
        movem.l (a7)+,a2
        bsr     room_extras
        bra     list_room_objects

| What a room's description cannot say once and for all.
room_extras:
        move.b  here,d0
        cmp.b   #R_FOOT,d0
        beq     rx_foot
        cmp.b   #R_COTTAGE,d0
        beq     rx_cottage
        cmp.b   #R_LANDING,d0
        beq     rx_landing
        cmp.b   #R_LOFT,d0
        beq     rx_loft
        cmp.b   #R_CLOCK,d0
        beq     rx_clock
        rts
rx_foot:
        move.w  #STR_door_shut,d0
        cmp.b   #DOOR_OPEN,door
        bne     print_string
        move.w  #STR_door_open,d0
        bra     print_string
rx_cottage:
        move.w  #STR_bram_asleep,d0
        cmp.b   #BRAM_ASLEEP,bram
        beq     print_string
        move.w  #STR_bram_awake,d0
        bra     print_string
rx_landing:
        move.w  #O_JACKDAW,d0
        bsr     is_present
        bne     rx_done
        print   jackdaw_here
        rts
rx_loft:
        move.w  #STR_hammer_tied,d0
        tst.b   cord_tied
        bne     print_string
        move.w  #STR_hammer_free,d0
        bra     print_string
rx_clock:
        btst    #WORKS_RUNNING,works
        beq     rx_done
        print   clock_ticking
rx_done:
        rts

| ------------------------------------------------------------ moving
| Goes in direction D0.w (north, south, east, west, up, down, in, out).
go_direction:
        movem.l d2,-(a7)
        move.w  d0,d2
        moveq   #0,d0
        move.b  here,d0
        bsr     room_record
        moveq   #0,d1
        move.b  ROOM_EXITS(a0,d2.w),d1
        beq     gd_nowhere
        bsr     is_dark
        bne     gd_seen
        move.w  d1,d0                   | in the dark, only back towards the light
        andi.w  #0x7F,d0
        bsr     room_record
        btst    #0,ROOM_FLAGS(a0)
        bne     gd_blind
gd_seen:
        btst    #7,d1
        beq     gd_go
        cmp.b   #DOOR_OPEN,door
        bne     gd_door
        andi.b  #0x7F,d1
gd_go:
        move.b  d1,here
        movem.l (a7)+,d2
        bra     look_around
gd_nowhere:
        print   no_exit
        bra     gd_done
gd_blind:
        print   dark_blocks
        bra     gd_done
gd_door:
        print   door_blocks
gd_done:
        movem.l (a7)+,d2
        rts

| ------------------------------------------------------------ the rooms
        .even
rooms:  .space  ROOM_SIZE
        room    R_WORKSHOP, workshop, 0, PIC_SHOP, east=R_LANE, outward=R_LANE
        room    R_LANE, lane, OUTDOORS, PIC_LANE, north=R_SQUARE, east=R_CANAL, west=R_WORKSHOP, up=R_SQUARE, down=R_CANAL, inward=R_WORKSHOP
        room    R_SQUARE, square, OUTDOORS, PIC_SQUARE, north=R_FOOT, south=R_LANE
        room    R_FOOT, foot, OUTDOORS, PIC_FOOT, north=THROUGH_DOOR+R_HALL, south=R_SQUARE, inward=THROUGH_DOOR+R_HALL
        room    R_HALL, hall, DARK, PIC_HALL, south=R_FOOT, up=R_LANDING, outward=R_FOOT
        room    R_LANDING, landing, DARK, PIC_STAIR, up=R_CLOCK, down=R_HALL
        room    R_CLOCK, clock, DARK, PIC_WORKS, up=R_LOFT, down=R_LANDING
        room    R_LOFT, loft, OUTDOORS, PIC_LOFT, down=R_CLOCK
        room    R_CANAL, canal, OUTDOORS, PIC_CANAL, north=R_COTTAGE, east=R_BOATHOUSE, west=R_LANE, up=R_LANE, inward=R_COTTAGE
        room    R_COTTAGE, cottage, 0, PIC_LOCK, south=R_CANAL, outward=R_CANAL
        room    R_BOATHOUSE, boathouse, 0, PIC_BOATS, west=R_CANAL, outward=R_CANAL
