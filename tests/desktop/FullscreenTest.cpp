// F11 in a real X window on an X server with no window manager, where nobody answers the
// window's request to go fullscreen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "tests/desktop/XWindowLevel.h"

namespace {

using xwindow::LevelOne;

// The size of the game's window as the X server has it.
std::pair<int, int> serverWindowSize() {
    const std::string command = "xdotool search --name '^" + std::string(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow())) +
                                "$' getwindowgeometry --shell";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {0, 0};
    int width = 0, height = 0;
    char line[128];
    while (std::fgets(line, sizeof line, out)) {
        std::sscanf(line, "WIDTH=%d", &width);
        std::sscanf(line, "HEIGHT=%d", &height);
    }
    ::pclose(out);
    return {width, height};
}

// F11, then the game's refreshes until the server's window has the size asked for (or a few
// seconds have gone by, on a loaded machine).
void pressF11(DesktopSession& session, std::pair<int, int> asked) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&event);
    for (int tries = 0; tries < 50 && serverWindowSize() != asked; ++tries) session.wait(0.1);
    session.wait(0.2);
}

// The game's frame inside the window the server shows: portrait, the whole window; wider than
// 3:4, a centred 3:4 box of the window's height.
std::pair<int, int> frameFor(std::pair<int, int> window) {
    const auto [width, height] = window;
    return width * 4 > height * 3 ? std::pair{height * 3 / 4, height} : window;
}

// Catches F11 leaving the game drawn and clicked at the screen's size inside a window that
// stayed small, and a second F11 that cannot bring the window back.
TEST(Fullscreen, F11FillsTheScreenWithoutAWindowManagerAndComesBack) {
    LevelOne level;
    ASSERT_TRUE(level.start());
    const std::pair<int, int> windowed = serverWindowSize();
    ASSERT_EQ(windowed, (std::pair{xwindow::kWindowWidth, xwindow::kWindowHeight}));
    for (const std::pair<int, int>& expected : {std::pair{1280, 1024}, windowed}) {
        pressF11(level.session(), expected);
        const std::pair<int, int> shown = serverWindowSize();
        EXPECT_EQ(shown, expected);
        const engine::Size frame = engine::Runtime::get().getView()->getFrameSize();
        EXPECT_EQ((std::pair{int(frame.width), int(frame.height)}), frameFor(shown));
    }
}

}  // namespace
