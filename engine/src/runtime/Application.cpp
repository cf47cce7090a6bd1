// The one application object: the newest one created, until it is destroyed.
#include "engine/Application.h"

namespace engine {

namespace {

Application* gApplication = nullptr;

}  // namespace

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return gApplication;
}

}  // namespace engine
