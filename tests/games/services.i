| services.i -- the service traps the test games call, by number. Included at
| the top of every test game, before its code.

        .macro  service number
        .word   0xA000+\number
        .endm

        .equ    READ_CHAR, 0            | D1.l = the next typed character
        .equ    LINE_INPUT, 225         | version 4: a typed line to memory at A1
        .equ    COMMAND_REQUEST, 223    | version 4: D0.w = 2: the command D5.w; else a picture
        .equ    QUIT, 237
        .equ    RESTART, 238
        .equ    SHOW_PICTURE, 240       | D0.b = picture, D1.b = mode
        .equ    FIND_ANCESTOR, 242      | D2.w, D4.w
        .equ    PRINT_CHAR, 243         | D1.b through the output filter
        .equ    SAVE_GAME, 244          | A0.w = name (below version 4), A1.w = block, D1.w = length; D7.b = 0: done
        .equ    RESTORE_GAME, 245
        .equ    RANDOM_BELOW, 246       | D1.w = random below D1.b
        .equ    PRINT_TEXT, 248         | D0.w, C clear: from the start; C set: go on after "@"
        .equ    FIND_TOP, 249           | D0.w
        .equ    SEARCH_RECORDS, 250     | A0.w, D2, D3.w, D4.w, D5.b
        .equ    SET_POINTERS, 253       | A0.w = property records, A6.w = aliases, D6.w = direct limit
        .equ    PROPERTY_LOOKUP, 254    | D0 = object; A0 = its record
        .equ    MATCH_WORDS, 255
