// A screen including the level below it: allowed.
#include "level/SimpleLevel.h"
