// The simulator's script language, run against anything that plays the game: the headless
// session, or the game in a window in real time.
#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

// What a script line can ask of a running game. Points are design points (768 x 1024, origin
// bottom left).
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // Start-up as on a device; false (with a message) when the options cannot be run.
    virtual bool start(std::string* error) = 0;
    // Java answers before start() are seen by the first screen's set-up.
    virtual void javaAnswer(const std::string& method, const std::string& value) = 0;
    virtual void javaMissing(const std::string& method) = 0;
    virtual void wait(double seconds) = 0;  // whole frames of 1/60 s
    virtual void tap(float x, float y) = 0;  // began now, ended one frame later
    // Finger 0 to 9; several may be down at once.
    virtual void down(float x, float y, int finger) = 0;
    virtual void move(float x, float y, int finger) = 0;
    virtual void up(float x, float y, int finger) = 0;
    // The mouse wheel turned steps notches with the pointer at (x, y); positive zooms in.
    virtual void wheel(float x, float y, float steps) = 0;
    // Taps the centre of the top-most visible node of the scene shown with that name.
    bool tapNode(const std::string& name);
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // Reports the dump event and returns it.
    virtual nlohmann::ordered_json dump() = 0;
    // Reports a script line that cannot be run, with the reason.
    virtual void reportError(int line, const std::string& text, const std::string& reason) = 0;
    // The game ended the program (or the player closed it).
    virtual bool ended() const = 0;
};

// Runs a script on a started or unstarted target: java and java-missing lines before any
// other command take effect before start-up. Returns the exit code: 0 at the end of the
// script or when the game ends the program, 2 on a malformed line (after an error event).
int runSimScript(ScriptTarget& target, std::istream& script);
