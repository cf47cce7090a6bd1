// The game in a window as a player meets it: resizing to any shape, no GPU, and saved progress
// where the desktop keeps it, or a folder that cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/platform/SdlAudio.h"
#include "inspect/SimScreens.h"
#include "tools/desktop/DesktopSession.h"

namespace {

DesktopOptions options(const std::string& start, const std::string& settings = "") {
    DesktopOptions chosen;
    chosen.game.frame = engine::Size(768.0f, 1024.0f);
    chosen.game.startClass = start;
    chosen.game.settingsFile = settings;
    return chosen;
}

std::string sceneShown() {
    const engine::Node* content = contentLayerOf(shownScene());
    return content ? content->getName() : "";
}

// An environment variable set for one scope and put back as it was, whatever the test does.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

class TempFolder {
public:
    TempFolder() : path_(std::filesystem::temp_directory_path() / ("quilmore-window-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A window squeezed to one pixel or turned landscape keeps the design area fitted to it, and a
// tap still lands on the button under it.
TEST(Window, AnyShapeRefitsTheViewAndTouchesStillLand) {
    TempFolder folder;
    DesktopSession session(options("MainScene", (folder.path() / "settings").string()));
    ASSERT_TRUE(session.start(nullptr));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{1024, 600}, std::pair{500, 900}}) {
        SDL_SetWindowSize(window, width, height);
        session.wait(0.1);
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        const engine::Size frame = engine::Runtime::get().getView()->getFrameSize();
        EXPECT_EQ(frame.width, float(drawableWidth)) << width << "x" << height;
        EXPECT_EQ(frame.height, float(drawableHeight)) << width << "x" << height;
        EXPECT_EQ(engine::Runtime::get().getWinSize().width, 768.0f);
    }
    EXPECT_EQ(sceneShown(), "MainScene");
    ASSERT_TRUE(session.tapNode("playButton"));
    session.wait(1.5);
    EXPECT_EQ(sceneShown(), "ChapterScene");
}

// Progress is saved under XDG_DATA_HOME/quilmore, made on the first save, and read again by the
// next run of the game.
TEST(Window, ProgressIsKeptInTheUsersDataFolderAcrossRuns) {
    TempFolder folder;
    const ScopedEnvironment dataHome("XDG_DATA_HOME", folder.path().string());
    const std::filesystem::path file = folder.path() / "quilmore" / "settings";
    {
        DesktopSession session(options("SimpleLevel"));
        ASSERT_TRUE(session.start(nullptr));
        session.wait(0.7);
        EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
        ASSERT_TRUE(session.tapNode("Hint_Bulb"));
        session.wait(0.1);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    {
        DesktopSession session(options("MainScene"));
        ASSERT_TRUE(session.start(nullptr));
        EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("HintScore", -1), 5);
    }
}

// A data folder that cannot be written: the game plays on, saying once that progress is lost.
TEST(Window, AnUnwritableFolderIsSaidOnceAndTheGamePlaysOn) {
    DesktopSession session(options("SimpleLevel", "/proc/quilmore/settings"));
    ASSERT_TRUE(session.start(nullptr));
    testing::internal::CaptureStderr();
    session.wait(0.7);
    ASSERT_TRUE(session.tapNode("Hint_Bulb"));
    session.wait(0.1);
    engine::Settings::getInstance()->flush();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("progress will not be kept"), std::string::npos) << said;
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("HintScore", -1), 5);
    EXPECT_FALSE(session.ended());
}

// The keys around the game: M switches all sound off and on, F11 and Alt+Enter go fullscreen
// and back, and Escape is the back key (which ends the game on the main menu).
TEST(Window, KeysMuteGoFullscreenAndGoBack) {
    TempFolder folder;
    DesktopSession session(options("MainScene", (folder.path() / "settings").string()));
    ASSERT_TRUE(session.start(nullptr));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    auto press = [&](SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        session.wait(1.0 / 60.0);
    };
    auto* sound = dynamic_cast<engine::SdlAudioBackend*>(&engine::Audio::backend());
    ASSERT_NE(sound, nullptr) << "SDL's dummy audio driver gives a real sound backend";
    press(SDLK_m);
    EXPECT_TRUE(sound->isMuted());
    press(SDLK_m);
    EXPECT_FALSE(sound->isMuted());

    auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    press(SDLK_F11);
    EXPECT_TRUE(fullscreen());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(fullscreen());

    EXPECT_FALSE(session.ended());
    press(SDLK_ESCAPE);
    session.wait(0.5);
    EXPECT_TRUE(session.ended());
}

// A picture that cannot be decoded and a missing music file: the game still starts and draws;
// the broken background shows as the plain placeholder of its recorded size, everything else as
// usual, and the broken picture is named once.
TEST(Window, BrokenAndMissingAssetsDoNotStopTheGame) {
    TempFolder folder;
    const std::filesystem::path assets = folder.path() / "assets";
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(QUILMORE_ASSET_DIR)) {
        std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    }
    std::filesystem::remove(assets / "Main_Screen_Bg.png");
    std::ofstream(assets / "Main_Screen_Bg.png") << "\x89PNG\r\n\x1a\n not a picture";
    std::filesystem::remove(assets / "Raze-Vevedor.mp3");
    const std::filesystem::path shot = folder.path() / "menu.png";
    const std::filesystem::path log = folder.path() / "log";
    const std::string command = std::string(QUILMORE_PROGRAM) + " --assets " + assets.string() +
                                " --start MainScene --frame 300x400 --screenshot " + shot.string() + " --at 1 --settings " +
                                (folder.path() / "settings").string() + " 2>" + log.string();
    ASSERT_EQ(std::system(command.c_str()), 0);

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 400);
    // A corner and the middle of the left edge: only the background lies there.
    int placeholder = 0;
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{295, 4}, std::pair{4, 300}}) {
        const stbi_uc* pixel = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        placeholder += pixel[0] == 128 && pixel[1] == 128 && pixel[2] == 128 ? 1 : 0;
    }
    EXPECT_EQ(placeholder, 3) << "the broken background does not draw as the plain placeholder";
    // The play button (green) still shows in the middle of the frame.
    const stbi_uc* button = pixels + (std::size_t(241) * std::size_t(width) + 110) * 4;
    EXPECT_GT(int(button[1]), int(button[0]) + 40) << "no play button where the menu shows it";
    stbi_image_free(pixels);

    std::ifstream in(log);
    std::stringstream said;
    said << in.rdbuf();
    const std::string text = said.str();
    EXPECT_EQ(text, "quilmore: Assets: missing or unreadable picture Main_Screen_Bg.png\n");
}

// Without a GPU context the program says so in one line and fails, rather than crashing.
TEST(Window, NoGpuContextIsOneLineAndAFailure) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                            ("quilmore-no-gpu-" + std::to_string(getpid()) + ".log");
    const std::string command = std::string("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent ") + QUILMORE_PROGRAM +
                                " --start MainScene 2> " + log.string();
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(log);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    EXPECT_EQ(text.find("quilmore: no OpenGL ES 2.0 context"), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    std::filesystem::remove(log);
}

}  // namespace
