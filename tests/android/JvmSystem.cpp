/*
 * Implements the engine's Android hooks with JNI strings, SDL and in-memory records. Log lines and
 * the context count gather in file-level state, which the jvm_system accessors expose for reading.
 * The window is made on the first surface request and kept, while its context is replaced on later
 * ones. Nothing here clears that state, so it grows for the life of the process.
 */
#include "tests/android/JvmSystem.h"

#include <SDL2/SDL.h>

#include "platform/android/AndroidSystem.h"

namespace jvm_system {
namespace {

std::vector<LogLine> lines;
int contexts = 0;

struct Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};
Surface surface;

}  // namespace

const std::vector<LogLine>& logLines() {
    return lines;
}

int contextsMade() {
    return contexts;
}

}  // namespace jvm_system

namespace engine::android {

// The asset manager's stand-in: a String naming the assets' folder.
std::unique_ptr<AssetOpener> openAssets(JNIEnv* env, jobject assets) {
    jclass stringClass = env->FindClass("java/lang/String");
    // JNI's IsInstanceOf answers true for a null object, so the null test has to come first.
    const bool isText = assets && stringClass && env->IsInstanceOf(assets, stringClass);
    env->DeleteLocalRef(stringClass);
    if (!isText) return nullptr;
    const char* chars = env->GetStringUTFChars(static_cast<jstring>(assets), nullptr);
    if (!chars) return nullptr;
    std::unique_ptr<AssetOpener> folder = createFolderAssetOpener(chars);
    // The characters are valid only until this release, so the opener is built before it.
    env->ReleaseStringUTFChars(static_cast<jstring>(assets), chars);
    return folder;
}

LogSink systemLog() {
    return [](LogPriority priority, const std::string& tag, const std::string& text) {
        jvm_system::lines.push_back({priority, tag, text});
    };
}

// As GLSurfaceView does for each new surface: the old context goes, a new one is made current.
bool useNewSurfaceContext(std::string* error) {
    using jvm_system::surface;
    if (!surface.window) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            *error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so they are set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        surface.window = SDL_CreateWindow("surface", 0, 0, 1080, 1920, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!surface.window) {
            *error = std::string("offscreen window: ") + SDL_GetError();
            return false;
        }
    }
    if (surface.context) SDL_GL_DeleteContext(surface.context);
    // Creation also makes the context current. On failure the field becomes null, so the next call
    // has nothing to delete, and the count stays as it was.
    surface.context = SDL_GL_CreateContext(surface.window);
    if (!surface.context) {
        *error = std::string("OpenGL ES 2.0 context: ") + SDL_GetError();
        return false;
    }
    ++jvm_system::contexts;
    return true;
}

// The simulator's virtual clock: a refresh is one 1/60 s step, however long it took.
ClockMode frameClock() {
    return ClockMode::Lockstep;
}

}  // namespace engine::android
