// The design placement rule every screen uses: factors from the window size, design points
// scaled by them, design scales multiplied by their mean.
#pragma once

#include "engine/Math.h"
#include "engine/Runtime.h"

struct Placement {
    float sx = 1.0f;
    float sy = 1.0f;
    float s = 1.0f;

    // Portrait windows divide the width by 768 and the height by 1024; landscape the other
    // way round; a square window divides both by 1024.
    static Placement forWindow(const engine::Size& window) {
        Placement p;
        p.sx = window.width / (window.width < window.height ? 768.0f : 1024.0f);
        p.sy = window.height / (window.width > window.height ? 768.0f : 1024.0f);
        p.s = (p.sx + p.sy) * 0.5f;
        return p;
    }
    static Placement current() { return forWindow(engine::Runtime::get().getWinSize()); }

    // (x * sx + dx, y * sy + dy) by two rules that differ only in rounding, because the design
    // constants come in two kinds. One with more than two decimals is a double: the factor is
    // widened, multiplied, the offset added and the result narrowed once. One with two decimals
    // or fewer is a float, and each step rounds. With an offset the two can differ in the last
    // bit, and the dump shows it, so each constant keeps its own rule.
    engine::Vec2 at(double x, double y, double dx = 0.0, double dy = 0.0) const {
        return {float(double(sx) * x + dx), float(double(sy) * y + dy)};
    }
    engine::Vec2 atSingle(float x, float y, float dx = 0.0f, float dy = 0.0f) const {
        return {x * sx + dx, y * sy + dy};
    }
    // A design scale k.
    float scale(double k) const { return float(double(s) * k); }
};
