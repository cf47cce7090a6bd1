// quilmore: the game in a window.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/platform/SdlAudio.h"
#include "tools/desktop/DesktopOptions.h"
#include "tools/desktop/DesktopSession.h"
#include "tools/desktop/StartHeap.h"

int main(int argc, char** argv) {
    reserveStartHeap();
    DesktopOptions options;
    options.game.frame = engine::Size();  // none given: a window fitting the screen
    if (const std::string problem = parseDesktopArguments({argv + 1, argv + argc}, options); !problem.empty()) {
        std::cerr << "quilmore: " << problem << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << kDesktopUsage;
        return 0;
    }
    if (options.version) {
        std::cout << kDesktopVersion;
        return 0;
    }
    // The simulator's checks, except that a settings folder is made when first needed.
    SimOptions checked = options.game;
    checked.settingsFile.clear();
    if (checked.frame.width < 1.0f) {
        checked.frame = engine::Size(768.0f, 1024.0f);
    }
    std::string problem;
    if (!checkSimOptions(checked, &problem)) {
        std::cerr << "quilmore: " << problem << '\n';
        return 2;
    }
    std::ifstream scriptFile;
    if (!options.script.empty()) {
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "quilmore: cannot read script " << options.script << '\n';
            return 2;
        }
    }

    DesktopSession session(options);
    std::istringstream noScript;
    if (const int code = runSimScript(session, options.script.empty() ? static_cast<std::istream&>(noScript)
                                                                       : scriptFile);
        code != 0) {
        return code;
    }
    const int code = session.playOn();
    if (options.quitAfterFrames > 0) {
        // Measured start-up ends at the frame: the process goes without tearing the game down
        // (progress is written as it changes, so nothing is left to save).
        std::cout.flush();
        std::_Exit(code);
    }
    // The game is over: the session's end saves what it must, and the sound device goes with
    // the process instead of being waited for.
    engine::SdlAudioBackend::leaveDeviceToProcessExit();
    return code;
}
