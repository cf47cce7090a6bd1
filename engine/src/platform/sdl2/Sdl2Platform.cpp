// The SDL2 window, its OpenGL ES 2.0 context, input and lifecycle.
#include "engine/platform/Sdl2.h"

#include <SDL.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/render/Gles2Renderer.h"
#include "platform/sdl2/BackBufferAge.h"

namespace engine {

namespace {

// The mouse is a pointer of its own; SDL's finger ids are the rest.
constexpr long long kMousePointer = -1;
// The share of the screen a window opened without a frame takes, in its tighter direction.
constexpr float kScreenShare = 0.9f;
// The refresh rate of a display that does not say (Xvfb, the offscreen driver).
constexpr int kUnknownRefreshRate = 60;

// Seconds between two refreshes of the display the window is on.
double refreshInterval(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    return 1.0 / double(known ? mode.refresh_rate : kUnknownRefreshRate);
}

// The window size in screen points: the frame if it fits, else the frame (or 3:4 when there
// is none) scaled to fit the screen's usable area.
SDL_Point windowSize(const Size& frame) {
    SDL_Rect usable{0, 0, 768, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 1 || usable.h < 1) {
        usable = SDL_Rect{0, 0, 768, 1024};
    }
    const bool haveFrame = frame.width >= 1.0f && frame.height >= 1.0f;
    const float width = haveFrame ? frame.width : 3.0f;
    const float height = haveFrame ? frame.height : 4.0f;
    float scale = kScreenShare * std::min(float(usable.w) / width, float(usable.h) / height);
    if (haveFrame) {
        // An offscreen window is never shown, so nothing limits its size.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool offscreen = driver && std::string_view(driver) == "offscreen";
        scale = offscreen ? 1.0f : std::min(1.0f, std::min(float(usable.w) / width, float(usable.h) / height));
    }
    return SDL_Point{std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

// Where the game's frame lies on a drawable, in pixels from its top left.
struct FrameBox {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// A landscape drawable shows the game in a centred 3:4 box; a portrait (or square) one is the
// game's frame whole, stretched to fit exactly.
FrameBox frameBoxIn(const Size& drawable) {
    const int width = std::max(1, int(drawable.width));
    const int height = std::max(1, int(drawable.height));
    if (width <= height) {
        return FrameBox{0, 0, width, height};
    }
    const int boxWidth = std::clamp(int(std::lround(double(height) * 3.0 / 4.0)), 1, width);
    return FrameBox{(width - boxWidth) / 2, 0, boxWidth, height};
}

void requestSurface(const SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<Renderer> makeRenderer(std::string* error) {
    return Gles2Renderer::create(error);
}

}  // namespace

// The engine frame (with its renderer) goes before the window: the context before the window.
struct Sdl2Platform::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<detail::BackBufferAge> bufferAge;
    Size frame;  // asked for on the command line; (0, 0) for none
    bool vsync = true;
    // Fullscreen made by hand where no window manager would make it (see toggleFullscreen),
    // and the window's place to go back to.
    bool filledByHand = false;
    SDL_Rect windowed{};
    double lastRefresh = 0.0;  // when the last paced present was due, in wall seconds

    ~Window() {
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Sdl2Platform> Sdl2Platform::open(Application& app, const Sdl2WindowOptions& options,
                                                 std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("no video device: ") + SDL_GetError());
    }
    auto window = std::make_unique<Window>();
    window->frame = options.frame;
    window->vsync = options.vsync;
    app.initSurfaceAttributes();
    requestSurface(View::getSurfaceAttributes());
    const SDL_Point size = windowSize(options.frame);
    window->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window) {
        // With an OpenGL window asked for, this fails when there is no GPU context to be had.
        return fail(std::string("no OpenGL ES 2.0 context for the window: ") + SDL_GetError());
    }
    window->context = SDL_GL_CreateContext(window->window);
    if (!window->context) {
        return fail(std::string("no OpenGL ES 2.0 context: ") + SDL_GetError());
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    window->bufferAge = std::make_unique<detail::BackBufferAge>();
    std::unique_ptr<Sdl2Platform> platform(new Sdl2Platform(app, std::move(window)));
    std::string problem;
    if (!platform->engine_.surfaceCreated(makeRenderer, &problem)) {
        return fail("the OpenGL ES 2.0 context cannot draw: " + problem);
    }
    return platform;
}

Sdl2Platform::Sdl2Platform(Application& app, std::unique_ptr<Window> window)
    : app_(app), window_(std::move(window)) {}

Sdl2Platform::~Sdl2Platform() = default;

void Sdl2Platform::launch() {
    // The game reads the device frame at launch (of a landscape one, its 3:4 box); a frame too
    // big for the screen is still the frame it sees, while the view then fits the drawable it
    // really has.
    const bool haveFrame = window_->frame.width >= 1.0f && window_->frame.height >= 1.0f;
    const FrameBox box = frameBoxIn(haveFrame ? window_->frame : windowDrawableSize());
    engine_.launch(app_, Size(float(box.width), float(box.height)));
    refit();
}

bool Sdl2Platform::handleEvents() {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) {
        handle(&event);
    }
    // In the background: no frames and no drawing, except a window uncovered is drawn again
    // as it was; sleep until something happens.
    uncovered_ = false;
    while (!closed_ && inBackground_ && !uncovered_ && SDL_WaitEvent(&event)) {
        handle(&event);
    }
    return !closed_;
}

// The frame's renderer is always the one makeRenderer made.
Gles2Renderer& Sdl2Platform::renderer() {
    return static_cast<Gles2Renderer&>(*engine_.getRenderer());
}

void Sdl2Platform::finishDrawing() {
    glFinish();
}

void Sdl2Platform::present() {
    SDL_GL_SwapWindow(window_->window);
    // Where the surface cannot tell, the renderer keeps the age it was given (0 unless told).
    if (window_->bufferAge->told() && engine_.getRenderer()) {
        renderer().setSurfaceAge(window_->bufferAge->query());
    }
    if (window_->vsync) {
        waitForRefresh();
    }
}

// A swap that returned before the display's next refresh (no vsync: Xvfb, a virtual machine,
// a driver with it off) is followed by a sleep until that refresh, so a still menu costs a
// small share of a core. The refreshes keep to one grid, whatever the sleep overshoots.
void Sdl2Platform::waitForRefresh() {
    const double interval = refreshInterval(window_->window);
    const double now = wallSeconds();
    const double due = window_->lastRefresh + interval;
    if (now >= due) {
        window_->lastRefresh = now;
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    window_->lastRefresh = due;
}

Size Sdl2Platform::drawableSize() const {
    const FrameBox box = frameBoxIn(windowDrawableSize());
    return Size(float(box.width), float(box.height));
}

Size Sdl2Platform::windowDrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_->window, &width, &height);
    return Size(float(std::max(width, 1)), float(std::max(height, 1)));
}

bool Sdl2Platform::isFullscreen() const {
    return window_->filledByHand || (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

namespace {

// An X server with no window manager: nobody decorates a bordered window, and nobody would
// answer its request to go fullscreen (SDL would then take the screen's size for the window's).
bool noWindowManager(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11" || (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) != 0) {
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top == 0 && left == 0 &&
           bottom == 0 && right == 0;
}

}  // namespace

// Without a window manager the window itself is moved over the whole display and back.
void Sdl2Platform::toggleFullscreen() {
    Window& w = *window_;
    if (w.filledByHand) {
        w.filledByHand = false;
        SDL_SetWindowBordered(w.window, SDL_TRUE);
        SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
        SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
    } else if (!isFullscreen() && noWindowManager(w.window)) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(w.window), 0), &display) == 0) {
            SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
            SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
            w.filledByHand = true;
            SDL_SetWindowBordered(w.window, SDL_FALSE);
            SDL_SetWindowPosition(w.window, display.x, display.y);
            SDL_SetWindowSize(w.window, display.w, display.h);
        }
    } else {
        SDL_SetWindowFullscreen(w.window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    refit();
}

void Sdl2Platform::refit() {
    const Size drawable = windowDrawableSize();
    const FrameBox box = frameBoxIn(drawable);
    renderer().setFrameOrigin(box.x, int(drawable.height) - box.y - box.height);
    engine_.resize(Size(float(box.width), float(box.height)));
}

bool Sdl2Platform::remakeContext(std::string* error) {
    engine_.surfaceLost();
    SDL_GL_DeleteContext(window_->context);
    window_->context = SDL_GL_CreateContext(window_->window);
    if (!window_->context) {
        if (error) {
            *error = std::string("no new OpenGL ES 2.0 context: ") + SDL_GetError();
        }
        return false;
    }
    SDL_GL_SetSwapInterval(window_->vsync ? 1 : 0);
    window_->bufferAge = std::make_unique<detail::BackBufferAge>();
    if (!engine_.surfaceCreated(makeRenderer, error)) {
        return false;
    }
    refit();
    return true;
}

void Sdl2Platform::followWindowState() {
    const bool background = minimised_ || !focused_;
    if (background == inBackground_) {
        return;
    }
    inBackground_ = background;
    if (background) {
        engine_.background();
    } else {
        engine_.foreground();
    }
}

double Sdl2Platform::wallSeconds() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void Sdl2Platform::handle(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    const Size drawable = windowDrawableSize();
    const FrameBox box = frameBoxIn(drawable);
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_->window, &windowWidth, &windowHeight);
    // Window points to the frame's pixels (drawable pixels differ from points on high-density
    // screens, and the frame may be a box in the drawable).
    auto fromWindow = [&](int x, int y) {
        return Vec2(float(x) * drawable.width / float(std::max(windowWidth, 1)) - float(box.x),
                    float(y) * drawable.height / float(std::max(windowHeight, 1)) - float(box.y));
    };
    auto fromFinger = [&](float x, float y) {
        return Vec2(x * drawable.width - float(box.x), y * drawable.height - float(box.y));
    };
    // A press beside the game's box touches nothing.
    auto onFrame = [&](const Vec2& point) {
        return point.x >= 0.0f && point.y >= 0.0f && point.x < float(box.width) && point.y < float(box.height);
    };
    auto pointer = [this](long long id, PointerPhase phase, const Vec2& at) { engine_.pointer({id, phase, at}); };
    auto fingerId = [](const SDL_TouchFingerEvent& finger) { return static_cast<long long>(finger.fingerId); };
    const Uint32 windowId = SDL_GetWindowID(window_->window);

    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_APP_DIDENTERBACKGROUND: minimised_ = true; followWindowState(); break;
        case SDL_APP_WILLENTERFOREGROUND: minimised_ = false; followWindowState(); break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != windowId) {
                break;
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; followWindowState(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; followWindowState(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; followWindowState(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; followWindowState(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: refit(); uncovered_ = true; break;
                case SDL_WINDOWEVENT_EXPOSED: uncovered_ = true; break;
                default: break;
            }
            break;
        // Mouse events SDL makes up from fingers are left out: the fingers come on their own.
        // The engine frame folds a double-click's second press into the first.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.windowID == windowId) {
                const Vec2 point = fromWindow(event.button.x, event.button.y);
                if (onFrame(point)) {
                    pointer(kMousePointer, PointerPhase::Down, point);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer(kMousePointer, PointerPhase::Move, fromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                pointer(kMousePointer, PointerPhase::Up, fromWindow(event.button.x, event.button.y));
            }
            break;
        // The wheel (a trackpad's pinch or scroll comes as one too) at the mouse pointer, over
        // the game's box.
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.windowID == windowId) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const float steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                    : event.wheel.preciseY;
                if (const Vec2 point = fromWindow(x, y); onFrame(point)) {
                    engine_.wheel(point, steps);
                }
            }
            break;
        case SDL_FINGERDOWN:
            if (const Vec2 point = fromFinger(event.tfinger.x, event.tfinger.y); onFrame(point)) {
                pointer(fingerId(event.tfinger), PointerPhase::Down, point);
            }
            break;
        case SDL_FINGERMOTION:
            pointer(fingerId(event.tfinger), PointerPhase::Move, fromFinger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            pointer(fingerId(event.tfinger), PointerPhase::Up, fromFinger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_KEYDOWN: {
            if (event.key.repeat) {
                break;
            }
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                engine_.backKey();
            } else if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                toggleFullscreen();
            } else if (key == SDLK_m && !alt) {
                Audio::setMuted(!Audio::isMuted());
            } else if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) {
                engine_.key(KeyCode::Plus);
            } else if (key == SDLK_MINUS || key == SDLK_KP_MINUS) {
                engine_.key(KeyCode::Minus);
            } else if (key == SDLK_0 || key == SDLK_KP_0) {
                engine_.key(KeyCode::Zero);
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine
