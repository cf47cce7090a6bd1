// Nodes to triangles: each node's content rectangle through its world transform, then through
// the projection of the design area onto the viewport.
#include "engine/render/Gles2Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "render/gles2/BackdropCache.h"
#include "render/gles2/FrameDamage.h"
#include "render/gles2/GlyphCache.h"
#include "render/gles2/PictureShape.h"
#include "render/gles2/ProgressShape.h"
#include "render/gles2/QuadBatch.h"
#include "render/gles2/TextureStore.h"

namespace engine {

using detail::Blend;
using detail::PremultipliedColor;
using detail::Vertex;

struct Gles2Renderer::State {
    State(Gles2Renderer& owner, detail::PictureDecoder& decoder, int maxTextureSize)
        : textures(owner, decoder, maxTextureSize), glyphs([this] { batch.flush(); }) {}

    detail::QuadBatch batch;
    detail::TextureStore textures;
    detail::GlyphCache glyphs;
    detail::BackdropCache backdrop;
    bool backdropSeen = false;  // this frame
    detail::FrameDamage damage;
    // The frame's queue holds all its draws and the surface is not cleared yet: only what
    // changed may be drawn.
    bool drawnInPart = false;
    // Part of the frame was drawn before its end, or something was drawn over it after: its
    // queue at the end, or the surface, is not the frame's draws alone (and for the last frame).
    bool surfaceMarked = false, surfaceMarkedBefore = false;
    std::uint64_t backdropDraws = 0;  // into the kept backdrop, whose pixels frames then read
    FrameSetup frame;
    detail::Projection world;   // design units -> clip
    detail::Projection screen;  // device view pixels (y down) -> clip
    float pixelsPerUnit = 1.0f;  // device pixels per design unit, vertically
    RenderStats last;
};

namespace {

Vertex vertex(const Transform& t, float x, float y, float u, float v, PremultipliedColor c) {
    const Vec2 p = t.apply(Vec2(x, y));
    return {p.x, p.y, u, v, c.r, c.g, c.b, c.a};
}

// The quad of a rectangle in node space, textured with a region (v0 is the picture's top).
void addRect(detail::QuadBatch& batch, const Transform& t, const Rect& r, float u0, float v0, float u1, float v1,
             PremultipliedColor c) {
    const Vertex corners[4] = {vertex(t, r.getMinX(), r.getMinY(), u0, v1, c),
                               vertex(t, r.getMaxX(), r.getMinY(), u1, v1, c),
                               vertex(t, r.getMaxX(), r.getMaxY(), u1, v0, c),
                               vertex(t, r.getMinX(), r.getMaxY(), u0, v0, c)};
    batch.addQuad(corners);
}

float axisLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// A node scaled to nothing (a star before it pops up, say) covers no pixel: it is left out
// before it can change the batch's state or ask for its picture or glyphs.
bool flattened(const Transform& world) {
    return world.a * world.d - world.b * world.c == 0.0f;
}

// A box of the kept backdrop, texel for pixel, its colour times brightness (0: black).
void addKeptPart(detail::QuadBatch& batch, const detail::PixelBox& box, const detail::PixelBox& frame,
                 std::uint8_t brightness) {
    if (box.width <= 0 || box.height <= 0) return;
    // The texture's first row is the frame's bottom; view pixels run downwards.
    const float w = float(frame.width), h = float(frame.height);
    const float x0 = float(box.x), x1 = float(box.x + box.width);
    const float y0 = float(box.y), y1 = float(box.y + box.height);
    const std::uint8_t c = brightness;
    const Vertex corners[4] = {{x0, h - y0, x0 / w, y0 / h, c, c, c, 255},
                               {x1, h - y0, x1 / w, y0 / h, c, c, c, 255},
                               {x1, h - y1, x1 / w, y1 / h, c, c, c, 255},
                               {x0, h - y1, x0 / w, y1 / h, c, c, c, 255}};
    batch.addQuad(corners);
}

// The frame's pixels on the bound surface, black; with a box, only those inside it.
void clearFrame(int originX, int originY, const detail::PixelBox& box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(originX + box.x, originY + box.y, box.width, box.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

bool coversNoPixel(const Transform& world, const Size& size) {
    return flattened(world) || !(size.width > 0.0f) || !(size.height > 0.0f);
}

// Pictures on a shared page keep a border, so only a texture of its own spans 0..1.
bool wholeTexture(const detail::TextureRegion& region) {
    return region.u0 == 0.0f && region.v0 == 0.0f && region.u1 == 1.0f && region.v1 == 1.0f;
}

// How far from exact a picture may land and still count as texel for pixel, in pixels: well
// under what linear filtering could show.
constexpr float kPixelSlack = 1.0f / 1024.0f;

// Whether a picture of texelsWide x texelsHigh lands unrotated, one texel a pixel, its edges on
// pixel edges: linear filtering would read each texel as it is, so nearest does the same for less.
bool texelForPixel(const FrameSetup& frame, const Transform& world, const Size& size, int texelsWide, int texelsHigh) {
    if (world.b != 0.0f || world.c != 0.0f) return false;
    const Rect& vp = frame.viewport;
    const float kx = vp.size.width / std::max(frame.designSize.width, 1.0f);
    const float ky = vp.size.height / std::max(frame.designSize.height, 1.0f);
    const Vec2 corner = world.apply(Vec2(0.0f, 0.0f));
    const float x = vp.origin.x + corner.x * kx, y = vp.origin.y + corner.y * ky;
    auto near = [](float a, float b) { return std::fabs(a - b) < kPixelSlack; };
    return near(std::fabs(world.a * size.width * kx), float(texelsWide)) &&
           near(std::fabs(world.d * size.height * ky), float(texelsHigh)) && near(x, std::round(x)) &&
           near(y, std::round(y));
}

// Where an unrotated picture's texels land in the frame, in pixels from its bottom left.
detail::TexelMapping texelMapping(const FrameSetup& frame, const Transform& world, const Size& size, int texelsWide,
                                  int texelsHigh) {
    const Rect& vp = frame.viewport;
    const float kx = vp.size.width / std::max(frame.designSize.width, 1.0f);
    const float ky = vp.size.height / std::max(frame.designSize.height, 1.0f);
    // The picture's top row is at the node's top edge.
    return {vp.origin.x + kx * world.tx, vp.origin.y + ky * (world.d * size.height + world.ty),
            kx * world.a * size.width / float(texelsWide), -ky * world.d * size.height / float(texelsHigh)};
}

}  // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::string* error) {
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (maxTextureSize < 64) {
        if (error) *error = "no OpenGL ES 2.0 context is current";
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    renderer->state_ = std::make_unique<State>(*renderer, *renderer->decoder_, maxTextureSize);
    if (!renderer->state_->batch.init(error)) return nullptr;
    return renderer;
}

Gles2Renderer::Gles2Renderer() : decoder_(std::make_unique<detail::PictureDecoder>()) {}

Gles2Renderer::~Gles2Renderer() = default;

void Gles2Renderer::contextLost() {
    if (!state_) return;
    state_->batch.abandon();
    state_->glyphs.abandon();
    state_->textures.abandon();
    state_->backdrop.abandon();
    state_.reset();
}

bool Gles2Renderer::contextRestored(std::string* error) {
    contextLost();
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (maxTextureSize < 64) {
        if (error) *error = "no OpenGL ES 2.0 context is current";
        return false;
    }
    auto state = std::make_unique<State>(*this, *decoder_, maxTextureSize);
    if (!state->batch.init(error)) {
        state->batch.abandon();
        return false;
    }
    state_ = std::move(state);
    return true;
}

void Gles2Renderer::needPicture(Texture& texture) {
    if (state_) state_->textures.prepare(texture, true);
}

void Gles2Renderer::preparePicture(Texture& texture) {
    if (!state_) return;
    state_->textures.prepare(texture, false);
    // The scene to come finds its glyph page made, rather than making it in its first frame.
    state_->glyphs.makePage();
}

void Gles2Renderer::beginFrame(const FrameSetup& frame) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    s.textures.uploadPrepared();
    s.frame = frame;
    const float fw = std::max(frame.frameSize.width, 1.0f), fh = std::max(frame.frameSize.height, 1.0f);
    const float dw = std::max(frame.designSize.width, 1.0f), dh = std::max(frame.designSize.height, 1.0f);
    s.world = {2.0f * frame.viewport.size.width / dw / fw, 2.0f * frame.viewport.size.height / dh / fh,
               2.0f * frame.viewport.origin.x / fw - 1.0f, 2.0f * frame.viewport.origin.y / fh - 1.0f};
    s.screen = {2.0f / fw, -2.0f / fh, -1.0f, 1.0f};
    s.pixelsPerUnit = frame.viewport.size.height / dh;
    s.batch.drawCalls = 0;
    s.batch.quads = 0;
    s.batch.coveredPixels = 0.0;
    s.backdropSeen = false;
    s.surfaceMarkedBefore = std::exchange(s.surfaceMarked, false);
    glViewport(originX_, originY_, GLsizei(fw), GLsizei(fh));
    s.batch.begin();
    s.batch.setTarget({originX_, originY_, int(fw), int(fh), std::nullopt});
    // Over a surface that still holds a frame, the clear waits for the frame's draws, so only
    // what changed is drawn; anything drawn before then clears the whole frame first.
    s.drawnInPart = surfaceAge_ > 0 && !s.surfaceMarkedBefore;
    if (!s.drawnInPart) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    s.batch.setBeforeDraw([this] {
        State& state = *state_;
        const detail::PixelBox whole{0, 0, int(state.frame.frameSize.width), int(state.frame.frameSize.height)};
        if (state.drawnInPart) clearFrame(originX_, originY_, whole);
        state.drawnInPart = false;
        state.surfaceMarked = true;  // what follows in the queue is not the whole frame
    });
}

void Gles2Renderer::drawSprite(const Sprite& sprite, const Transform& world) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    const Size size = sprite.getContentSize();
    if (sprite.getOpacity() == 0 || coversNoPixel(world, size)) return;
    const detail::TextureRegion& region = s.textures.regionFor(*sprite.getTexture());
    if (!region.texture) return;
    // Only a picture with a texture of its own: one on a shared page would split the page's batch.
    const Texture& picture = *sprite.getTexture();
    const int texelsWide = picture.getPixelsWide(), texelsHigh = picture.getPixelsHigh();
    const bool whole = wholeTexture(region);
    // A picture of one colour reads the same through either filter; nearest reads less.
    const bool exact = whole && ((region.shape && region.shape->uniform) ||
                                 texelForPixel(s.frame, world, size, texelsWide, texelsHigh));
    const Blend blend = region.opaque && sprite.getOpacity() == 255 ? Blend::Opaque : Blend::Normal;
    const detail::Filter filter = exact ? detail::Filter::Nearest : detail::Filter::Linear;
    const PremultipliedColor color = detail::premultiplied(sprite.getColor(), sprite.getOpacity());
    const Rect rect(0, 0, size.width, size.height);
    // Unrotated, a picture with clear parts is drawn only where it has something to draw: the
    // same quad, cut by scissor boxes, so each pixel drawn gets the same colour as drawn whole.
    const std::optional<detail::PixelBox> clip = s.batch.clip();
    std::optional<std::vector<detail::PixelBox>> parts;
    if (whole && region.shape && world.b == 0.0f && world.c == 0.0f) {
        const detail::PixelBox frame{0, 0, int(s.frame.frameSize.width), int(s.frame.frameSize.height)};
        parts = detail::drawnParts(*region.shape, texelsWide, texelsHigh,
                                   texelMapping(s.frame, world, size, texelsWide, texelsHigh),
                                   clip ? detail::intersection(*clip, frame) : frame);
    }
    if (!parts) {
        s.batch.setState(region.texture, blend, s.world, filter);
        addRect(s.batch, world, rect, region.u0, region.v0, region.u1, region.v1, color);
        return;
    }
    for (const detail::PixelBox& part : *parts) {
        s.batch.setClip(part);
        s.batch.setState(region.texture, blend, s.world, filter);
        addRect(s.batch, world, rect, region.u0, region.v0, region.u1, region.v1, color);
    }
    s.batch.setClip(clip);
}

void Gles2Renderer::drawProgressBar(const ProgressBar& bar, const Sprite& sprite, const Transform& world) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    if (sprite.getOpacity() == 0 || coversNoPixel(world, bar.getContentSize())) return;
    const detail::TextureRegion& region = s.textures.regionFor(*sprite.getTexture());
    if (!region.texture) return;
    const std::vector<Vec2> triangles =
        detail::progressTriangles(bar.getKind(), bar.getPercentage(), bar.getMidpoint(), bar.getBarChangeRate());
    if (triangles.empty()) return;
    s.batch.setState(region.texture, Blend::Normal, s.world);
    const PremultipliedColor color = detail::premultiplied(sprite.getColor(), sprite.getOpacity());
    const Size size = bar.getContentSize();
    auto at = [&](const Vec2& unit) {
        return vertex(world, unit.x * size.width, unit.y * size.height, region.u0 + unit.x * (region.u1 - region.u0),
                      region.v1 - unit.y * (region.v1 - region.v0), color);
    };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        s.batch.addTriangle(at(triangles[i]), at(triangles[i + 1]), at(triangles[i + 2]));
    }
}

void Gles2Renderer::drawLabel(const Label& label, const Transform& world) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    if (label.getOpacity() == 0 || label.getFontSize() <= 0.0f || flattened(world)) return;
    const Font& font = *label.getFont();
    // Glyphs at the size they take on the device, so text stays sharp on a large screen.
    const float devicePoints = label.getFontSize() * axisLength(world.c, world.d) * s.pixelsPerUnit;
    const int pixelSize = std::clamp(int(std::lround(devicePoints)), 1, detail::GlyphCache::kLargestPixelSize);
    const float unitsPerPixel = label.getFontSize() / float(pixelSize);
    const PremultipliedColor color = detail::premultiplied(label.getColor(), label.getOpacity());
    for (const PlacedGlyph& placed : label.getLayout().glyphs) {
        const detail::GlyphImage& g = s.glyphs.glyph(font, placed.glyph, pixelSize);
        if (g.empty) continue;
        s.batch.setState(s.glyphs.texture(), Blend::Normal, s.world);
        const float left = placed.x + float(g.left) * unitsPerPixel;
        const float top = placed.baseline + float(g.top) * unitsPerPixel;
        addRect(s.batch, world,
                Rect(left, top - float(g.height) * unitsPerPixel, float(g.width) * unitsPerPixel,
                     float(g.height) * unitsPerPixel),
                g.u0, g.v0, g.u1, g.v1, color);
    }
}

void Gles2Renderer::drawParticles(const ParticleSystem& system, const Transform& parentWorld) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    if (system.getOpacity() == 0 || system.getParticles().empty()) return;
    const detail::TextureRegion& region = s.textures.regionFor(*system.getTexture());
    if (!region.texture) return;
    const Blend blend = system.getConfig().additive ? Blend::Additive : Blend::Normal;
    s.batch.setState(region.texture, blend, s.world);
    const float scale = system.getScaleX();
    const float opacity = float(system.getOpacity()) / 255.0f;
    for (const Particle& p : system.getParticles()) {
        const float half = std::max(p.size, 0.0f) * scale * 0.5f;
        const PremultipliedColor color = detail::premultiplied(p.color, opacity);
        // Faded out: adds nothing to what is behind, whichever the blend.
        if (half <= 0.0f || (color.r | color.g | color.b | color.a) == 0) continue;
        addRect(s.batch, parentWorld, Rect(p.position.x - half, p.position.y - half, 2 * half, 2 * half), region.u0,
                region.v0, region.u1, region.v1, color);
    }
}

// World units to device pixels through the frame's viewport, from the frame's bottom left (as
// GL's scissor counts). The clip is part of each draw's state: it ends no batch.
void Gles2Renderer::setClip(const Rect* worldClip) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    if (!worldClip) {
        s.batch.setClip(std::nullopt);
        return;
    }
    const Rect& vp = s.frame.viewport;
    const float kx = vp.size.width / std::max(s.frame.designSize.width, 1.0f);
    const float ky = vp.size.height / std::max(s.frame.designSize.height, 1.0f);
    const float left = std::round(vp.origin.x + worldClip->getMinX() * kx);
    const float bottom = std::round(vp.origin.y + worldClip->getMinY() * ky);
    const float right = std::round(vp.origin.x + worldClip->getMaxX() * kx);
    const float top = std::round(vp.origin.y + worldClip->getMaxY() * ky);
    s.batch.setClip(detail::PixelBox{int(left), int(bottom), int(std::max(right - left, 0.0f)),
                                     int(std::max(top - bottom, 0.0f))});
}

void Gles2Renderer::backdropDrawn() {
    if (!state_ || state_->backdropSeen) return;
    State& s = *state_;
    s.backdropSeen = true;
    const detail::DrawList& backdrop = s.batch.queued();
    if (s.batch.drewSinceBegin()) return;  // part of it is on the screen already
    const int width = int(s.frame.frameSize.width), height = int(s.frame.frameSize.height);
    const std::uint64_t contentStamp = s.textures.contentStamp() + s.glyphs.contentStamp();
    const detail::BackdropCache::SinceLastFrame since = s.backdrop.compareWithLastFrame(backdrop);
    std::optional<detail::PixelBox> part = s.backdrop.changedPart(backdrop, contentStamp, width, height);
    detail::DrawList moving;
    bool live = false;
    if (s.backdrop.holds(backdrop, contentStamp, width, height)) {
        s.batch.discard();
    } else if (part && !since.still) {
        // Still moving (a pulse beneath, say): drawn each frame inside its box over the kept
        // picture, which is brought up to date once the backdrop stops.
        moving = backdrop;
        live = true;
        s.batch.discard();
        s.backdrop.markStale(*part);
    } else {
        if (part) {
            s.backdrop.beginRepair(backdrop, *part);
        } else if (!since.sameDraws || !s.backdrop.beginTarget(backdrop, contentStamp, width, height)) {
            return;  // still changing, or no texture to draw into: drawn as queued
        }
        s.batch.setTarget({0, 0, width, height, part});
        std::function<void()> beforeDraw = s.batch.takeBeforeDraw();
        s.batch.flush();
        s.batch.setBeforeDraw(std::move(beforeDraw));
        s.backdrop.finishTarget();
        ++s.backdropDraws;
        s.batch.setTarget({originX_, originY_, width, height, std::nullopt});
        glViewport(originX_, originY_, width, height);
        part.reset();
    }
    // The kept picture covers the whole frame, whatever clip the overlay is drawn in.
    const std::optional<detail::PixelBox> clip = s.batch.clip();
    s.batch.setClip(std::nullopt);
    s.batch.setState(s.backdrop.texture(), Blend::Opaque, s.screen, detail::Filter::Nearest);
    const detail::PixelBox frame{0, 0, width, height};
    if (live) {
        // Black where the moving part is drawn anew, as the frame starts.
        for (const detail::PixelBox& around : detail::outside(frame, *part)) addKeptPart(s.batch, around, frame, 255);
        addKeptPart(s.batch, *part, frame, 0);
        s.batch.append(moving, *part);
    } else {
        addKeptPart(s.batch, frame, frame, 255);
    }
    s.batch.setClip(clip);
}

void Gles2Renderer::endFrame() {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    if (!s.backdropSeen) s.backdrop.release();
    s.batch.setClip(std::nullopt);
    s.batch.takeBeforeDraw();
    const int width = int(s.frame.frameSize.width), height = int(s.frame.frameSize.height);
    // A frame drawn whole is tracked too where ages are told: the next may find it on the surface.
    if (s.surfaceMarked || !agesTold_) {
        s.damage.forget();
    } else {
        const detail::FrameDamage::Setup setup{width, height,
                                               s.textures.releases() + s.glyphs.freshStarts() + s.backdropDraws};
        const auto changed =
            s.damage.next(s.batch.queued(), setup, s.drawnInPart ? surfaceAge_ : 0, s.surfaceMarkedBefore);
        if (s.drawnInPart && changed) {
            s.batch.discard();
            for (const detail::PixelBox& box : *changed) clearFrame(originX_, originY_, box);
            for (const detail::PixelBox& box : *changed) s.batch.append(s.damage.lastFrame(), box);
        } else if (s.drawnInPart) {
            clearFrame(originX_, originY_, {0, 0, width, height});
        }
    }
    s.batch.flush();
    glDisable(GL_SCISSOR_TEST);
    s.last = getStats();
}

void Gles2Renderer::drawScreenImage(Texture& texture, const Rect& viewRect, float opacity) {
    if (!state_) return;  // the context is lost
    State& s = *state_;
    const detail::TextureRegion& region = s.textures.regionFor(texture);
    if (!region.texture || !(opacity > 0.0f)) return;
    s.batch.setState(region.texture, Blend::Normal, s.screen);
    const std::uint8_t alpha = std::uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    // View pixels run downwards, so the rectangle's top row is at its origin.
    const Vertex corners[4] = {
        {viewRect.getMinX(), viewRect.getMaxY(), region.u0, region.v1, alpha, alpha, alpha, alpha},
        {viewRect.getMaxX(), viewRect.getMaxY(), region.u1, region.v1, alpha, alpha, alpha, alpha},
        {viewRect.getMaxX(), viewRect.getMinY(), region.u1, region.v0, alpha, alpha, alpha, alpha},
        {viewRect.getMinX(), viewRect.getMinY(), region.u0, region.v0, alpha, alpha, alpha, alpha}};
    s.batch.addQuad(corners);
    s.batch.flush();
    s.surfaceMarked = true;
}

RenderStats Gles2Renderer::getStats() const {
    if (!state_) return {};
    const State& s = *state_;
    RenderStats stats;
    stats.drawCalls = s.batch.drawCalls;
    stats.quads = s.batch.quads;
    stats.coveredPixels = std::size_t(std::llround(s.batch.coveredPixels));
    stats.textureCount = s.textures.textureCount() + (s.glyphs.texture() ? 1 : 0) + (s.backdrop.texture() ? 1 : 0);
    stats.textureBytes = s.textures.textureBytes() + s.glyphs.textureBytes() + s.backdrop.textureBytes();
    stats.uploadedPictures = s.textures.pictureCount();
    return stats;
}

void Gles2Renderer::textureDestroyed(Texture& texture) {
    if (!state_) return;
    state_->batch.flush();
    state_->textures.release(texture);
}

void Gles2Renderer::setSurfaceAge(int age) {
    surfaceAge_ = std::max(age, 0);
    agesTold_ = agesTold_ || age > 0;
}

void Gles2Renderer::setFrameOrigin(int x, int y) {
    if (state_ && (x != originX_ || y != originY_)) state_->damage.forget();
    originX_ = x;
    originY_ = y;
}

Image Gles2Renderer::readPixels() {
    if (!state_) return Image();
    return readSurface(originX_, originY_, int(state_->frame.frameSize.width), int(state_->frame.frameSize.height));
}

Image Gles2Renderer::readSurface(int x, int y, int width, int height) {
    if (!state_) return Image();
    state_->batch.flush();
    Image image;
    image.width = width;
    image.height = height;
    if (image.width <= 0 || image.height <= 0) return Image();
    std::vector<std::uint8_t> bottomUp(std::size_t(image.width) * std::size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    const std::size_t row = std::size_t(image.width) * 4;
    for (int line = 0; line < image.height; ++line) {
        std::copy_n(&bottomUp[std::size_t(image.height - 1 - line) * row], row, &image.rgba[std::size_t(line) * row]);
    }
    // The scene covers an opaque clear colour: what is shown is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
