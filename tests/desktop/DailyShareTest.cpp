// Sharing a won day in a real X window: the share button, clicked with xdotool, puts the day's
// line on the X clipboard, read back from the X server.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "screens/DailyScene.h"
#include "tools/desktop/DesktopSession.h"
#include "tests/desktop/XWindowLevel.h"

namespace {

// The button's centre on the X screen: the window shows the 768 x 1024 design scaled.
std::string clickOn(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &left, &top);
    const int x = left + int(box.getMidX() / 768.0f * float(xwindow::kWindowWidth));
    const int y = top + int((1024.0f - box.getMidY()) / 1024.0f * float(xwindow::kWindowHeight));
    return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
}

// Catches a share that never reaches the system clipboard, or carries another line.
TEST(DailyShare, TheShareButtonPutsTheDaysLineOnTheClipboard) {
    const auto settings = std::filesystem::temp_directory_path() / ("quilmore-daily-share-" + std::to_string(::getpid()));
    {
        std::ofstream out(settings);
        out << "DailyLast=20270103\nDailyStreak=2\nDailyBest=4\nDailyStars=2\nDailySeconds=41\n";
    }
    DesktopOptions options;
    options.game.frame = engine::Size(float(xwindow::kWindowWidth), float(xwindow::kWindowHeight));
    options.game.startClass = "DailyScene";
    options.game.settingsFile = settings.string();
    options.game.date = CalendarDate{2027, 1, 3};
    {
        DesktopSession session(options);
        std::string error;
        ASSERT_TRUE(session.start(&error)) << error;
        session.wait(0.8);
        ASSERT_NE(SDL_GL_GetCurrentWindow(), nullptr);
        SDL_SetClipboardText("");
        auto* screen = dynamic_cast<DailyScene*>(engine::Runtime::get().getRunningScene()->getChildren().front());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->shareButton, nullptr) << "a won day shows its share button";
        xwindow::mouse(session, clickOn(*screen->shareButton));
        char* text = SDL_GetClipboardText();
        EXPECT_STREQ(text, "Quilmore 2027-01-03 \u2605\u2605\u2606 0:41");
        SDL_free(text);
    }
    std::filesystem::remove(settings);
}

}  // namespace
