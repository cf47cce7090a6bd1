// Pictures: textures loaded from PNG assets (kept in the texture cache) and the sprites that show them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class TextureHolder;

// A picture's size, and its RGBA pixels (straight alpha, rows top to bottom) once a renderer
// asks for them.
class Texture : public RefCounted {
public:
    const std::string& getFileName() const { return fileName_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // Decoded on first use; plain grey pixels of the picture's size when the file cannot be
    // decoded or the texture is a placeholder for a damaged picture.
    const std::vector<std::uint8_t>& getPixels();
    // Frees the decoded pixels once the renderer has its own copy; getPixels decodes again.
    void releasePixels();
    // The picture file's bytes, for a decode elsewhere; nullopt for a placeholder or a file that
    // cannot be read now (getPixels then gives the fallback and reports it).
    std::optional<std::vector<unsigned char>> readFile() const;
    // The decoded pixels handed over whole (no copy), as getPixels gives them; the texture
    // keeps none and decodes again when asked.
    std::vector<std::uint8_t> takePixels();

    // The renderer that holds a GPU copy of the picture, and its name for that copy. The
    // holder is told when the texture dies; holder nullptr detaches.
    void setRendererHandle(TextureHolder* holder, std::uintptr_t handle);
    TextureHolder* getRendererHolder() const { return holder_; }
    std::uintptr_t getRendererHandle() const { return handle_; }

    ~Texture() override;

private:
    friend class TextureCache;
    // readable: the picture decodes from its asset; else it draws plain (a damaged picture).
    Texture(std::string fileName, bool readable, int width, int height);
    // A picture the game made: its pixels are kept, never decoded.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    std::string fileName_;
    bool readable_;
    int width_;
    int height_;
    bool decoded_ = false;
    std::vector<std::uint8_t> pixels_;
    bool made_ = false;
    TextureHolder* holder_ = nullptr;
    std::uintptr_t handle_ = 0;
};

class TextureCache {
public:
    // The cached texture of a picture asset, loading it on first use. When the file is
    // missing or not a readable PNG one warning is logged per name, and the result is a
    // placeholder of the size the asset manifest records, or nullptr when it records none.
    Texture* addImage(const std::string& fileName);
    // On, a picture's size comes from the asset manifest whenever the file is there with the
    // length the manifest records, and the file is not opened. For platforms that never decode
    // pictures (headless): a renderer that decodes a file of another size draws it plain.
    void setSizesFromManifest(bool on) { sizesFromManifest_ = on; }
    Texture* getTextureForKey(const std::string& fileName) const;
    // A picture the game made (RGBA, straight alpha, rows top to bottom, width x height), shown by
    // any sprite that asks for name; it replaces what the cache held under that name. nullptr
    // when the pixels do not fill the size.
    Texture* addPixels(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
    // Drops the pictures only the cache holds (the runtime does so after a scene has left).
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    ~TextureCache();

private:
    friend class UpcomingPictures;
    // quiet: a picture that cannot be read is not reported, nor made a placeholder.
    Texture* load(const std::string& fileName, bool quiet);

    std::map<std::string, Texture*> textures_;  // retained
    std::map<std::string, bool> missing_;
    bool sizesFromManifest_ = false;
};

// The pictures a scene still to come will show, loaded while the current one is shown and
// held while this set lives, so the scene change finds them ready: with a renderer they are
// decoded ahead, off the main thread where the platform allows, and uploaded between frames.
// Without a renderer (the simulator) nothing is loaded. A picture that cannot be read is left
// out without a word: the scene that shows it reports it.
class UpcomingPictures {
public:
    UpcomingPictures() = default;
    explicit UpcomingPictures(const std::vector<std::string>& fileNames);
    UpcomingPictures(UpcomingPictures&& other) noexcept;
    UpcomingPictures& operator=(UpcomingPictures&& other) noexcept;
    ~UpcomingPictures();

    std::size_t size() const { return textures_.size(); }

private:
    void releaseAll();

    std::vector<Texture*> textures_;  // retained
};

// A node that shows a texture. Its content size is the picture's size; a sprite without a
// texture has size 0 and draws nothing, but is otherwise a normal node.
class Sprite : public Node {
public:
    // Never nullptr: a missing or unreadable picture gives an empty sprite.
    static Sprite* create(const std::string& fileName);
    static Sprite* create();

    // Shows another picture; the content size follows it. nullptr empties the sprite.
    void setTexture(Texture* texture);
    void setTexture(const std::string& fileName);
    Texture* getTexture() const { return texture_; }
    // The picture asked for last, even when it could not be loaded ("" for none).
    const std::string& getFileName() const { return fileName_; }

    void draw(Renderer& renderer, const Transform& world, const Transform& parentWorld) const override;
    void needPictures(Renderer& renderer) const override;
    Sprite* asSprite() override { return this; }
    ~Sprite() override;

protected:
    Sprite() = default;

private:
    Texture* texture_ = nullptr;  // retained
    std::string fileName_;
};

}  // namespace engine
