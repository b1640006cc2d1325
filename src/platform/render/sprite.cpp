#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <tuple>

#include "platform/assets.h"
#include "platform/object/field_types.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"

namespace {
// Pictures read from another assets folder do not stand in for this one's
// (handles already given out keep theirs).
std::map<std::string, std::shared_ptr<void>>& cache() {
    static std::map<std::string, std::shared_ptr<void>> sprites;
    static int generation = -1;
    if (generation != Assets::generation()) {
        sprites.clear();
        generation = Assets::generation();
    }
    return sprites;
}

// Size buckets a sixteenth of an octave apart: drawing scales a texture by
// at most 4.4% (down).
constexpr float kBucketsPerOctave = 16;
// A picture stretched beyond this ratio of its axes' scales (a flat shade
// over the screen) is rasterized at the smaller scale and stretched up, not
// at the larger.
constexpr float kMaxStretch = 1.25f;

unsigned long gUses = 0;  // stamps each use of a texture
Sprite::DecodeStats gDecodes;
PictureLoader* gLoader = nullptr;
float gPixelsPerUnit = 1;

// A picture drawn larger than a picture may be is rasterized at the largest
// size of its shape that may be, and scaled up.
std::pair<int, int> withinRasterLimit(int width, int height) {
    const int side = std::max(width, height);
    if (side <= kMaxPictureSide) return {width, height};
    const double k = static_cast<double>(kMaxPictureSide) / side;
    return {std::max(1, static_cast<int>(width * k)), std::max(1, static_cast<int>(height * k))};
}

float bucketScale(int bucket) { return gPixelsPerUnit * std::exp2(static_cast<float>(bucket) / kBucketsPerOctave); }
}  // namespace

Sprite Sprite::load(const std::string& path) {
    auto& entry = cache()[path];
    Sprite s;
    if (entry) {
        s.mAsset = std::static_pointer_cast<Asset>(entry);
        return s;
    }
    auto asset = std::make_shared<Asset>();
    asset->path = path;
    asset->isVector = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    entry = asset;
    s.mAsset = asset;
    return s;
}

const std::string& Sprite::path() const {
    static const std::string none;
    return mAsset ? mAsset->path : none;
}

int Sprite::bucket(int naturalWidth, int naturalHeight, int pixelWidth, int pixelHeight) {
    // Drawn sizes are rounded up to whole pixels: up to a pixel less counts.
    const float sx = std::max(1.0f, pixelWidth - 0.999f) / naturalWidth;
    const float sy = std::max(1.0f, pixelHeight - 0.999f) / naturalHeight;
    const float larger = std::max(sx, sy), smaller = std::min(sx, sy);
    const float scale = (larger <= smaller * kMaxStretch ? larger : smaller) / gPixelsPerUnit;
    // A hair above a bucket's scale still counts as that bucket.
    return static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-2f));
}

std::pair<int, int> Sprite::key(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    int w = 0, h = 0;
    if (!mAsset->isVector || !naturalSize(renderer, w, h)) return {0, 0};
    const float k = bucketScale(bucket(w, h, pixelWidth, pixelHeight));
    return withinRasterLimit(std::max(1, static_cast<int>(std::ceil(w * k - 1e-3f))),
                             std::max(1, static_cast<int>(std::ceil(h * k - 1e-3f))));
}

Sprite::Raster Sprite::rasterFor(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    const auto [width, height] = key(renderer, pixelWidth, pixelHeight);
    return {Assets::path(mAsset->path), width, height};
}

bool Sprite::hasTexture(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    // One that could not be read has nothing left to rasterize.
    return mAsset && (mAsset->unreadable || mAsset->textures.count(key(renderer, pixelWidth, pixelHeight)) > 0);
}

Sprite::Sized* Sprite::store(std::pair<int, int> key, std::shared_ptr<Texture> texture) const {
    // A picture keeps only a few buckets (a resized window leaves old ones).
    if (mAsset->textures.size() >= 4 && !mAsset->textures.count(key))
        mAsset->textures.erase(std::min_element(mAsset->textures.begin(), mAsset->textures.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    Sized& sized = mAsset->textures[key];
    sized = {std::move(texture), ++gUses};
    return &sized;
}

const Texture* Sprite::texture(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    // A picture that could not be read once is drawn as missing from then on.
    if (!mAsset || mAsset->unreadable) return nullptr;
    // The file's path is only made on a miss: this runs for every draw.
    const std::pair<int, int> size = key(renderer, pixelWidth, pixelHeight);
    auto it = mAsset->textures.find(size);
    if (it != mAsset->textures.end()) {
        it->second.lastUse = ++gUses;
        return it->second.texture.get();
    }
    if (gLoader && renderer.decodesApart()) {
        gLoader->loadApart(renderer, *this, pixelWidth, pixelHeight);
        return nullptr;
    }
    const double cpu = threadCpuSeconds();
    auto tex = renderer.loadTexture(Assets::path(mAsset->path), size.first, size.second);
    noteDecoded(threadCpuSeconds() - cpu);
    if (!tex) {
        mAsset->unreadable = true;
        return nullptr;
    }
    return store(size, std::move(tex))->texture.get();
}

void Sprite::adopt(Renderer& renderer, int pixelWidth, int pixelHeight, std::shared_ptr<Texture> texture) const {
    if (!mAsset || mAsset->unreadable) return;
    if (!texture) mAsset->unreadable = true;
    else store(key(renderer, pixelWidth, pixelHeight), std::move(texture));
}

void Sprite::touch(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    if (!mAsset || mAsset->unreadable) return;
    auto it = mAsset->textures.find(key(renderer, pixelWidth, pixelHeight));
    if (it != mAsset->textures.end()) it->second.lastUse = ++gUses;
}

void Sprite::setLoader(PictureLoader* loader) { gLoader = loader; }

bool Sprite::hasLoader() { return gLoader != nullptr; }

void Sprite::setPixelsPerUnit(float pixels) {
    if (pixels > 0) gPixelsPerUnit = pixels;
}

Sprite::DecodeStats Sprite::decodeStats() { return gDecodes; }

void Sprite::resetDecodeStats() { gDecodes = {}; }

void Sprite::noteDecoded(double cpuSeconds) {
    gDecodes.count += 1;
    gDecodes.cpuSeconds += cpuSeconds;
}

double Sprite::threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

unsigned long Sprite::useStamp() { return ++gUses; }

void Sprite::releaseUnusedSince(unsigned long stamp) {
    for (auto& [path, entry] : cache())
        std::erase_if(std::static_pointer_cast<Asset>(entry)->textures, [&](const auto& t) { return t.second.lastUse < stamp; });
}

std::vector<Sprite::Held> Sprite::heldTextures() {
    std::vector<Held> out;
    for (const auto& [path, entry] : cache())
        for (const auto& [key, sized] : std::static_pointer_cast<Asset>(entry)->textures)
            out.push_back({path, sized.texture->width, sized.texture->height});
    return out;
}

bool Sprite::naturalSize(Renderer& renderer, int& width, int& height) const {
    if (!mAsset) return false;
    if (mAsset->naturalWidth < 0 &&
        !renderer.imageSize(Assets::path(mAsset->path), mAsset->naturalWidth, mAsset->naturalHeight)) {
        mAsset->naturalWidth = mAsset->naturalHeight = 0;
    }
    width = mAsset->naturalWidth;
    height = mAsset->naturalHeight;
    return width > 0 && height > 0;
}

const TypeOps& Sprite::typeOps() {
    return field_types::assetOpsOf<Sprite>("picture", [](const std::string& path, Sprite& out) {
        if (!Assets::exists(path)) return false;
        out = Sprite::load(path);
        return true;
    });
}

void Sprite::unloadUnused() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second.use_count() <= 1; });
}
