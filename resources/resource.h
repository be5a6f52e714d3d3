/* Numbers of the application's resources, shared by ombrice.rc and the
   Windows front-end. The resource compiler reads only the preprocessor, so
   these are plain defines; the front-end checks the command numbers against
   the shell's own (shell/commands.h). */
#ifndef OMBRICE_RESOURCE_H
#define OMBRICE_RESOURCE_H

#define OMB_ICON 103
#define OMB_MENU 108
#define OMB_ACCELERATORS 114

#define OMB_CMD_EXIT 40007
#define OMB_CMD_SET_FONT 40012
#define OMB_CMD_ABOUT 40016
#define OMB_CMD_OPEN 40032
#define OMB_CMD_ANIMATION 40036
/* The diagnostics window is the desktop's own: the shell has no such command. */
#define OMB_CMD_DIAGNOSTICS 40038
/* Options > Picture in a pane: the pane beside the text, or the floating window. */
#define OMB_CMD_PICTURE_PANE 40040
/* The desktop has no help button: the Help menu item and F1 give this
   command, which the front-end turns into WM_HELP. */
#define OMB_CMD_HELP 40050
/* File > Save transcript: the story so far as a text file. */
#define OMB_CMD_TRANSCRIPT 40060

/* The question for a saved game's name (games that pass none). */
#define OMB_SAVE_PROMPT 1001
#define OMB_SAVE_NAME 1002

#endif
