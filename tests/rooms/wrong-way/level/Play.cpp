// A level reaching up into a screen, and down into the kit, which is allowed.
#include "kit/ScreenKit.h"
#include "screens/LevelComplate.h"
