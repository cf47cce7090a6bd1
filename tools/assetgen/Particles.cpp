// The particle effects as XML property lists in the engine's format, and the two textures
// they draw with.
#include "Producers.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace art {
namespace {

struct Effect {
    double duration;  // seconds, -1 endless
    double emissionRate, maxParticles;
    double lifespan, lifespanVariance;
    double speed, speedVariance;
    double angle, angleVariance;
    double gravityX, gravityY;
    double startSize, startSizeVariance, finishSize;
    double start[4], finish[4];  // red, green, blue, alpha
    double varianceX, varianceY;
    const char* texture;
    bool additive;  // glows add their light to what is behind
};

Bytes plist(const Effect& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    auto real = [&](const char* key, double v) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "    <key>%s</key>\n    <real>%.4f</real>\n", key, v);
        s += buf;
    };
    auto integer = [&](const char* key, double v) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "    <key>%s</key>\n    <integer>%ld</integer>\n", key,
                      std::lround(v));
        s += buf;
    };
    real("duration", e.duration);
    real("emissionRate", e.emissionRate);
    integer("maxParticles", e.maxParticles);
    real("particleLifespan", e.lifespan);
    real("particleLifespanVariance", e.lifespanVariance);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVariance);
    real("finishParticleSize", e.finishSize);
    const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) real(("startColor" + std::string(channels[i])).c_str(), e.start[i]);
    for (int i = 0; i < 4; ++i) real(("finishColor" + std::string(channels[i])).c_str(), e.finish[i]);
    real("sourcePositionVariancex", e.varianceX);
    real("sourcePositionVariancey", e.varianceY);
    s += "    <key>textureFileName</key>\n    <string>";
    s += e.texture;
    s += "</string>\n    <key>blendAdditive</key>\n    ";
    s += e.additive ? "<true/>" : "<false/>";
    s += "\n</dict>\n</plist>\n";
    return {s.begin(), s.end()};
}

const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table = {
        // A golden burst where a difference is found.
        {"hiddenobjectfindgame.plist",
         {1.0, 90, 60, 0.6, 0.2, 150, 50, 90, 180, 0, -120, 30, 10, 6,
          {1.0, 0.86, 0.35, 1.0}, {1.0, 0.5, 0.2, 0.0}, 8, 8, "particle_star.png", true}},
        // The star that flies from a find to its progress slot.
        {"Move_Particle_star.plist",
         {-1, 60, 50, 0.45, 0.15, 25, 12, 90, 180, 0, 0, 30, 8, 4,
          {1.0, 0.92, 0.45, 1.0}, {1.0, 0.6, 0.25, 0.0}, 4, 4, "particle_star.png", true}},
        // The red trail from a wrong touch to the heart that breaks.
        {"Move_Particlered.plist",
         {-1, 60, 50, 0.4, 0.12, 20, 10, 90, 180, 0, 0, 26, 8, 4,
          {0.95, 0.22, 0.18, 1.0}, {0.6, 0.05, 0.05, 0.0}, 3, 3, "particle_soft.png", false}},
        // The trail from the hint bulb to the hinted difference.
        {"doneParticles.plist",
         {-1, 70, 60, 0.5, 0.15, 22, 10, 90, 180, 0, 0, 28, 8, 6,
          {1.0, 0.97, 0.7, 1.0}, {1.0, 0.75, 0.3, 0.0}, 4, 4, "particle_soft.png", true}},
        // Sparkles that stay on the hinted difference.
        {"indication_particle.plist",
         {-1, 36, 50, 1.1, 0.3, 28, 10, 90, 180, 0, 0, 30, 10, 8,
          {1.0, 1.0, 0.65, 0.95}, {1.0, 0.7, 0.3, 0.0}, 22, 22, "particle_star.png", true}},
        // Confetti of light over the whole screen when a level is won.
        {"successSparkle_fullScreen.plist",
         {3.0, 70, 160, 1.6, 0.5, 60, 30, 90, 40, 0, -50, 60, 24, 14,
          {1.0, 0.88, 0.45, 1.0}, {1.0, 0.55, 0.6, 0.0}, 768, 1024, "particle_star.png", true}},
    };
    return table;
}

// A soft white dot: particles are tinted by their colour.
Bytes softDot() {
    Canvas c(32, 32);
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    return c.png();
}

// A white four-pointed sparkle with a soft glow.
Bytes sparkle() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 12);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, 16, 1);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 2 * i - M_PI / 2;
        cairo_curve_to(cr, 16 + 2.5 * std::cos(a), 16 + 2.5 * std::sin(a),
                       16 + 2.5 * std::cos(a + M_PI / 2), 16 + 2.5 * std::sin(a + M_PI / 2),
                       16 + 15 * std::cos(a + M_PI / 2), 16 + 15 * std::sin(a + M_PI / 2));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    return c.png();
}

}  // namespace

const Catalogue& particles() {
    static const Catalogue table = [] {
        Catalogue t{{"particle_soft.png", softDot}, {"particle_star.png", sparkle}};
        for (const auto& [name, effect] : effects()) t[name] = [e = &effect] { return plist(*e); };
        return t;
    }();
    return table;
}

}  // namespace art
