// A level of the game in a real X window on the test's virtual X server, and the mouse that
// xdotool moves over it.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

#include "level/LevelLayout.h"
#include "tools/desktop/DesktopSession.h"

namespace xwindow {

inline constexpr int kWindowWidth = 600;
inline constexpr int kWindowHeight = 800;

// Level 1 in a portrait window, open for finds.
class LevelOne {
public:
    LevelOne() : settings_(std::filesystem::temp_directory_path() / ("quilmore-x11-" + std::to_string(::getpid()))) {
        std::filesystem::remove(settings_);
        DesktopOptions options;
        options.game.frame = engine::Size(float(kWindowWidth), float(kWindowHeight));
        options.game.startClass = "SimpleLevel";
        options.game.settingsFile = settings_.string();
        session_ = std::make_unique<DesktopSession>(options);
    }
    ~LevelOne() {
        session_.reset();
        std::filesystem::remove(settings_);
    }

    bool start() {
        std::string error;
        if (!session_->start(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        session_->wait(0.8);
        return SDL_GL_GetCurrentWindow() != nullptr;
    }

    DesktopSession& session() { return *session_; }

    // Where a difference's upper marker is on the screen, in X's pixels.
    std::pair<int, int> onScreen(int difference) const {
        const DifferenceLayout& place = levelLayoutFor(1)->differences[std::size_t(difference - 1)];
        int left = 0;
        int top = 0;
        SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &left, &top);
        return {left + int((place.a.x + place.dx) / 768.0 * kWindowWidth),
                top + int((1024.0 - place.a.y) / 1024.0 * kWindowHeight)};
    }

private:
    std::filesystem::path settings_;
    std::unique_ptr<DesktopSession> session_;
};

// Runs xdotool with these commands on the test's display, then lets the game take the events.
inline void mouse(DesktopSession& session, const std::string& commands) {
    ASSERT_EQ(std::system(("xdotool " + commands).c_str()), 0) << "xdotool " << commands;
    session.wait(0.3);
}

inline std::string moveTo(const std::pair<int, int>& point) {
    return "mousemove " + std::to_string(point.first) + " " + std::to_string(point.second) + " ";
}

}  // namespace xwindow
