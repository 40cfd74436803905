/* Resource and command ids, shared by the resource script and the code. */
#ifndef QUORVEL_RESOURCE_H
#define QUORVEL_RESOURCE_H

#define IDS_TITLE 103
#define IDI_MAIN 107
#define IDI_SMALL 108
#define IDS_CLASS 109
#define IDR_MAINMENU 109
#define IDB_SHEET 129
#define IDW_TICK 130
#define IDW_ZERO 131
#define IDW_FLOW 132
#define IDW_OVER 133
#define IDD_NAME 134
#define IDC_NAME 1000

#define IDM_NEW 32771
#define IDM_HIGHSCORE 32772
#define IDM_QUIT 32773
#define IDM_EASY 32774
#define IDM_NORMAL 32775
#define IDM_HARD 32776
#define IDM_SOUND_ON 32777
#define IDM_SOUND_OFF 32778
#define IDM_ABOUT 32779

/* The front ends' own: the game never sees these. */
#define IDM_HOW_TO_PLAY 32790
#define IDM_PLAY_BOARD 32791
#define IDM_TODAYS_BOARD 32792
#define IDM_SAVE_REPLAY 32793
#define IDM_OPEN_REPLAY 32794
/* A replay's controls while it plays back: the same ids on every front end. */
#define IDM_STOP_REPLAY 32795
#define IDM_REPLAY_TO_END 32796
#define IDM_REPLAY_SKIP 32797
#define IDM_REPLAY_SPEED_1 32798
#define IDM_REPLAY_SPEED_2 32799
#define IDM_REPLAY_SPEED_4 32800
/* The front end's own look. */
#define IDM_HIGH_CONTRAST 32801
/* The journal's. */
#define IDM_STATISTICS 32810
#define IDM_RESUME_GAME 32811
#define IDM_SHARE_GAME 32812
#define IDA_MAIN 140
/* The Play Board dialog; its texts are set from the table of texts as it opens. */
#define IDD_BOARD 135
#define IDC_BOARD 1001
#define IDC_BOARD_PROMPT 1002

#endif
