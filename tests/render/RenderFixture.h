// Rendering tests: a Gles2Renderer on the shared offscreen context, drawing the runtime's scene
// on a 768 x 1024 frame (one pixel a design unit), and pixels read back by world point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GlContext.h"
#include "engine/render/Gles2Renderer.h"
#include "services_Fixture.h"

namespace render_test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Colours within a few steps of each other (filtering and rounding).
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// The pixel of an image at a device point (pixels, top left, y down).
inline Rgba pixelAt(const engine::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    const std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A renderer made for each test on the shared context; the caller sets it on the runtime.
inline std::unique_ptr<engine::Gles2Renderer> makeRenderer() {
    std::string error;
    if (!ensureGlContext(&error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    auto renderer = engine::Gles2Renderer::create(&error);
    if (!renderer) ADD_FAILURE() << error;
    return renderer;
}

class RenderTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        renderer = makeRenderer();
        ASSERT_NE(renderer, nullptr);
        engine::Runtime::get().setRenderer(renderer.get());
    }
    void TearDown() override {
        ServicesTest::TearDown();
        renderer.reset();
    }

    // A picture of one colour (straight alpha).
    void solidPng(const std::string& name, int width, int height, Rgba color) const {
        engine::Image image{width, height, {}};
        for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
        ASSERT_TRUE(engine::writePng(path(name).string(), image));
    }
    engine::Image drawn() {
        engine::Runtime::get().drawFrame();
        return renderer->readPixels();
    }
    // The pixel under a world point of the last image drawn.
    static Rgba at(const engine::Image& image, float x, float y) { return pixelAt(image, int(x), int(1024.0f - y)); }

    std::unique_ptr<engine::Gles2Renderer> renderer;
};

}  // namespace render_test
