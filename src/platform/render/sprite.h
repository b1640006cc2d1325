#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Renderer;
class Sprite;
class TypeOps;
class Texture;

// Decodes pictures away from drawing (PicturePreparer, in a window): a
// picture drawing asks for and finds not ready is asked for here, and
// drawn once it is, instead of stalling the frame.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    virtual void loadApart(Renderer& renderer, const Sprite& sprite, int pixelWidth, int pixelHeight) = 0;
};

// A picture by its path under the assets folder ("art/ui/logo.svg"). Vector
// pictures are rasterized in their own shape at a few scales, a sixteenth
// of an octave apart (size buckets), and drawing scales them the rest of the
// way (down, as a rule, so they stay crisp): one texture serves every size
// of a bucket, such as a button drawn at several close widths.
class Sprite {
public:
    Sprite() = default;
    static Sprite load(const std::string& path);

    explicit operator bool() const { return mAsset != nullptr; }
    const std::string& path() const;
    // The texture to draw a pixel size with: an SVG's is rasterized at the
    // size of the size's bucket (rasterFor), kept within kMaxPictureSide
    // (render/picture_file.h). Null once a load failed, and while the
    // loader decodes it apart (where the backend can).
    const Texture* texture(Renderer& renderer, int pixelWidth, int pixelHeight) const;
    // Declared size of the picture in its own units; false when unreadable.
    bool naturalSize(Renderer& renderer, int& width, int& height) const;

    // Whether asking for the texture of a pixel size rasterizes nothing: it is
    // there already, or the picture could not be read.
    bool hasTexture(Renderer& renderer, int pixelWidth, int pixelHeight) const;
    // The file and pixel size drawing at a pixel size rasterizes (an SVG's
    // bucket; a PNG's own size, 0 by 0), to decode it ahead elsewhere.
    struct Raster {
        std::string file;  // absolute path
        int width = 0, height = 0;
    };
    Raster rasterFor(Renderer& renderer, int pixelWidth, int pixelHeight) const;
    // Hands over the texture decoded ahead for a pixel size (null: the
    // picture cannot be read).
    void adopt(Renderer& renderer, int pixelWidth, int pixelHeight, std::shared_ptr<Texture> texture) const;
    // Marks the texture of a pixel size as in use now (see releaseUnusedSince).
    void touch(Renderer& renderer, int pixelWidth, int pixelHeight) const;

    static const TypeOps& typeOps();
    static void unloadUnused();
    // Where pictures not ready are decoded apart; null: loaded as drawn.
    static void setLoader(PictureLoader* loader);
    static bool hasLoader();
    // The pixels a canvas unit covers: a picture drawn at its own size in
    // canvas units is rasterized at exactly that size, the buckets lie
    // around it.
    static void setPixelsPerUnit(float pixels);
    // A stamp of now, for releaseUnusedSince.
    static unsigned long useStamp();
    // Lets go of every texture not drawn nor touched since the stamp.
    static void releaseUnusedSince(unsigned long stamp);

    // What decoding pictures has cost since the last reset: how many, and
    // the CPU seconds of the threads that decoded them.
    struct DecodeStats {
        int count = 0;
        double cpuSeconds = 0;
    };
    static DecodeStats decodeStats();
    static void resetDecodeStats();
    static void noteDecoded(double cpuSeconds);
    // The CPU seconds the calling thread has used, to measure a decode.
    static double threadCpuSeconds();

    // Every texture the pictures hold, for tests and measures.
    struct Held {
        std::string path;
        int width = 0, height = 0;
    };
    static std::vector<Held> heldTextures();

private:
    // The size bucket of a picture of this natural size drawn at this pixel
    // size: its scale is the pixels per unit times 2^(bucket/16).
    static int bucket(int naturalWidth, int naturalHeight, int pixelWidth, int pixelHeight);
    struct Sized {
        std::shared_ptr<Texture> texture;
        unsigned long lastUse = 0;  // the least recently used size goes first
    };
    struct Asset {
        std::string path;
        bool isVector = false;
        bool unreadable = false;  // a load failed (and said why): not asked for again
        int naturalWidth = -1, naturalHeight = -1;
        std::map<std::pair<int, int>, Sized> textures;  // by raster size (0 by 0 for a PNG)
    };
    // The raster size drawing at a pixel size uses (0 by 0 for a PNG), which keys its texture.
    std::pair<int, int> key(Renderer& renderer, int pixelWidth, int pixelHeight) const;
    Sized* store(std::pair<int, int> key, std::shared_ptr<Texture> texture) const;
    std::shared_ptr<Asset> mAsset;
};

// A picture at the pixel size it will be drawn at.
struct SpriteSize {
    Sprite sprite;
    int width = 0, height = 0;
    bool onDemand = false;  // of a hidden object: decoded when first drawn, not held
    bool atOpening = false;  // shown as its scene opens (a shown object's, not a template's)
};
