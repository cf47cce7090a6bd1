#include "state/GameState.h"

int levelbgnumber = 1;
int locknumber = 1;
int chapterManage = 0;
int hintCurrentValue = 6;
int hintactive = 0;
int levelscenevar = 0;
int findobject = 0;
int totolobect = 0;
int healthmanage = 3;
int healthvalue = 0;
int starmanage = 0;
int open_check = 0;
engine::Settings* HintUseeD = nullptr;
engine::Settings* LockUseeD = nullptr;
engine::Size ResolutionSize;
float Device_Resosultion_Height = 0.0f;

void resetGameState() {
    levelbgnumber = 1;
    locknumber = 1;
    chapterManage = 0;
    hintCurrentValue = 6;
    hintactive = 0;
    levelscenevar = 0;
    findobject = 0;
    totolobect = 0;
    healthmanage = 3;
    healthvalue = 0;
    starmanage = 0;
    open_check = 0;
    HintUseeD = nullptr;
    LockUseeD = nullptr;
    ResolutionSize = engine::Size();
    Device_Resosultion_Height = 0.0f;
}
