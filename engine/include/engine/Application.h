// The application base class: the platform creates the view surface, then tells the
// application when launching has finished and when it goes to the background and back.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one application object, or nullptr.
    static Application* getInstance();

    // Asked before the drawing surface exists: set View::setSurfaceAttributes here.
    virtual void initSurfaceAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
