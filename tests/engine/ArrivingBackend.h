// A page's platform for tests: the pictures named are still on their way, the clock is stepped
// by hand, and every change of the page's waiting veil is kept.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Platform.h"

struct ArrivingBackend final : engine::PlatformBackend {
    double wallSeconds() const override { return now; }
    engine::Size drawableSize() const override { return size; }
    void present() override {}
    bool isAssetArriving(const std::string& name) const override { return arriving.contains(name); }
    void showWaiting(bool waiting) override { waits.push_back(waiting); }

    engine::Size size{768.0f, 1024.0f};
    double now = 0;
    std::set<std::string> arriving;
    std::vector<bool> waits;
};
