| services.i -- the service traps the library calls, by number. The one
| place in lib/ that names them: when the kit generates this list, only this
| file changes.

        .macro  service number
        .word   0xA000+\number
        .endm

        .equ    READ_CHAR, 0            | below version 4: D1.l = the next typed character
        .equ    COMMAND_REQUEST, 223    | version 4: D0.w = 2, D5.w = a hint command code
        .equ    LINE_INPUT, 225         | version 4: a typed line to memory at A1
        .equ    COPY_WORD, 233          | dictionary word at A1.w to memory at A0.w
        .equ    PRINT_WORD, 234         | dictionary word at A1.w; D1.b = 0: main text
        .equ    FETCH_DICT_BYTE, 236    | D1.b = dictionary[A1.w]
        .equ    QUIT, 237
        .equ    RESTART, 238
        .equ    PRINT_CHAR, 243         | D1.b through the output filter
        .equ    SAVE_GAME, 244          | A0.w = name (below version 4), A1.w = block, D1.w = length; D7.b = 0: done
        .equ    RESTORE_GAME, 245
        .equ    PRINT_TEXT, 248         | D0.w, C clear: from the start; C set: go on after "@"
        .equ    MATCH_WORDS, 255
