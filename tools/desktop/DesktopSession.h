// The game in a window: start-up on the SDL2 platform with the desktop's services, the
// real-time loop, and everything a script can ask (played in real time, or in lockstep for a
// screenshot, when each refresh is exactly one step of 1/60 s).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/desktop/DesktopOptions.h"
#include "tools/sim/SimScript.h"

class DesktopSession : public ScriptTarget {
public:
    explicit DesktopSession(DesktopOptions options);
    ~DesktopSession() override;

    // Checks the options, installs the services, opens the window and launches the game;
    // false with one line saying why (no GPU context among them).
    bool start(std::string* error) override;
    // Plays until the window closes or the game ends (or, with a screenshot, until it is
    // written). Returns the exit code.
    int playOn();

    void javaAnswer(const std::string& method, const std::string& value) override;
    void javaMissing(const std::string& method) override;
    void wait(double seconds) override;
    void tap(float x, float y) override;
    void down(float x, float y, int finger) override;
    void move(float x, float y, int finger) override;
    void up(float x, float y, int finger) override;
    void wheel(float x, float y, float steps) override;
    void back() override;
    void background() override;
    void foreground() override;
    // Printed on standard output as one JSON line, as the simulator prints it.
    nlohmann::ordered_json dump() override;
    void reportError(int line, const std::string& text, const std::string& reason) override;
    bool ended() const override;
    // The notice over the game now (the word that progress cannot be saved); "" for none.
    std::string noticeShown() const;

    // Draws the frame of now (so every picture it shows is on the GPU), then drops the GPU
    // context and makes a new one, as a driver reset or a phone's pause does. False, with
    // the reason, when the new context cannot draw.
    bool remakeContext(std::string* error = nullptr);

    // For measuring: called after every drawn frame with the CPU seconds it took (the steps,
    // the drawing and the wait for the GPU to finish it); the GPU is waited for only then.
    void setFrameObserver(std::function<void(double seconds)> observer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
