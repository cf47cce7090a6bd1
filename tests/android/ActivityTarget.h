// The simulator's script played through the Java driver: every touch, key, pause and refresh
// goes from Java into the glue's native methods. Design points become surface pixels.
#pragma once

#include <jni.h>

#include <set>
#include <string>

#include "tools/sim/SimScript.h"

class ActivityTarget final : public ScriptTarget {
public:
    // A surface of that size; the glue's library, the assets' folder and the files folder.
    ActivityTarget(int width, int height, std::string library, std::string assets, std::string files);

    bool start(std::string* error) override;
    void javaAnswer(const std::string& method, const std::string& value) override;
    void javaMissing(const std::string& method) override;
    void wait(double seconds) override;
    void tap(float x, float y) override;
    void down(float x, float y, int finger) override;
    void move(float x, float y, int finger) override;
    void up(float x, float y, int finger) override;
    // The activity takes no wheel: the line does nothing here.
    void wheel(float x, float y, float steps) override;
    void back() override;
    void background() override;
    void foreground() override;
    nlohmann::ordered_json dump() override;
    void reportError(int line, const std::string& text, const std::string& reason) override;
    bool ended() const override;

    // The driver's own calls, for what a script cannot say.
    void frames(int count);
    void fingerDown(int pointer, float x, float y, bool alone);
    void fingerUp(int pointer, float x, float y, bool last);
    void touch(int pointer, int action, float x, float y);
    void loseSurface();
    void newSurface();
    // onCreate of a new activity in the same process, and its surface.
    void startAgain();

    // Surface pixels of a design point.
    float pixelX(float x) const;
    float pixelY(float y) const;

private:
    void call(const char* method, const char* signature, ...);

    int width_;
    int height_;
    std::string library_;
    std::string assets_;
    std::string files_;
    jclass driver_ = nullptr;
    bool started_ = false;
    std::set<int> fingers_;  // a script's fingers down now
};
