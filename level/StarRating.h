// The star rating rules: by the time left on the level clock, and by rapid rush rounds won.
#pragma once

// After a clock tick: a minute or more left gives 3, 31 to 59 seconds 2, 29 or less 1;
// exactly 0:30 and anything above 1:59 keep the current rating.
inline int starsForTimeLeft(int minute, int second, int current) {
    if (minute == 1) {
        return 3;
    }
    if (minute == 0 && second >= 31) {
        return 2;
    }
    if (minute == 0 && second <= 29) {
        return 1;
    }
    return current;
}

// 4 rounds won give 1, 5 give 2, 6 or more 3; fewer keep the current rating.
inline int starsForRoundsWon(int won, int current) {
    if (won >= 6) {
        return 3;
    }
    if (won == 5) {
        return 2;
    }
    if (won == 4) {
        return 1;
    }
    return current;
}
