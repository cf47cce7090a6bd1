// The reference for a screen's frame time: one full-screen opaque textured quad per frame, in a
// window of the same size, on the same GL driver and threads as the game.
#pragma once

// The median time of a frame drawn and finished (as the game's frames are timed: the swap not
// counted), in milliseconds; 0 when no window opens.
double fullScreenQuadFrame(int width, int height, int frames);
