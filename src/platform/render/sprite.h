#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

class Renderer;
class TypeOps;
class Texture;

// A picture by its path under the assets folder ("art/ui/logo.svg"). Vector
// pictures are rasterized once for each pixel size they are drawn at.
class Sprite {
public:
    Sprite() = default;
    static Sprite load(const std::string& path);

    explicit operator bool() const { return mAsset != nullptr; }
    const std::string& path() const;
    // The texture for a pixel size; SVGs are rasterized at that size, rounded up
    // to a step so that animated sizes do not rasterize every frame, and kept
    // within kMaxPictureSide (render/picture_file.h). Null once a load failed.
    const Texture* texture(Renderer& renderer, int pixelWidth, int pixelHeight) const;
    // Declared size of the picture in its own units; false when unreadable.
    bool naturalSize(Renderer& renderer, int& width, int& height) const;

    // Whether asking for the texture of a pixel size rasterizes nothing: it is
    // there already, or the picture could not be read.
    bool hasTexture(int pixelWidth, int pixelHeight) const;

    static const TypeOps& typeOps();
    static void unloadUnused();

private:
    std::pair<int, int> sizeKey(int pixelWidth, int pixelHeight) const;
    struct Sized {
        std::shared_ptr<Texture> texture;
        unsigned long lastUse = 0;  // the least recently used size goes first
    };
    struct Asset {
        std::string path;
        bool isVector = false;
        bool unreadable = false;  // a load failed (and said why): not asked for again
        int naturalWidth = -1, naturalHeight = -1;
        std::map<std::pair<int, int>, Sized> textures;
    };
    std::shared_ptr<Asset> mAsset;
};

// A picture at the pixel size it will be drawn at.
struct SpriteSize {
    Sprite sprite;
    int width = 0, height = 0;
};
