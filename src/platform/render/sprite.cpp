#include "platform/render/sprite.h"

#include <algorithm>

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

// Rasterize at sizes on a 16-pixel grid; the GPU scales the small rest.
int step(int pixels) { return std::max(16, (pixels + 15) / 16 * 16); }

// A picture drawn larger than a picture may be is rasterized at the largest
// size of its shape that may be, and scaled up.
std::pair<int, int> withinRasterLimit(int width, int height) {
    const int side = std::max(width, height);
    if (side <= kMaxPictureSide) return {width, height};
    const double k = static_cast<double>(kMaxPictureSide) / side;
    return {std::max(1, static_cast<int>(width * k)), std::max(1, static_cast<int>(height * k))};
}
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

std::pair<int, int> Sprite::sizeKey(int pixelWidth, int pixelHeight) const {
    return mAsset->isVector ? withinRasterLimit(step(pixelWidth), step(pixelHeight)) : std::pair{0, 0};
}

bool Sprite::hasTexture(int pixelWidth, int pixelHeight) const {
    // One that could not be read has nothing left to rasterize.
    return mAsset && (mAsset->unreadable || mAsset->textures.count(sizeKey(pixelWidth, pixelHeight)) > 0);
}

const Texture* Sprite::texture(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    // A picture that could not be read once is drawn as missing from then on.
    if (!mAsset || mAsset->unreadable) return nullptr;
    static unsigned long uses = 0;
    const std::pair<int, int> key = sizeKey(pixelWidth, pixelHeight);
    auto it = mAsset->textures.find(key);
    if (it != mAsset->textures.end()) {
        it->second.lastUse = ++uses;
        return it->second.texture.get();
    }
    auto tex = renderer.loadTexture(Assets::path(mAsset->path), key.first, key.second);
    if (!tex) {
        mAsset->unreadable = true;
        return nullptr;
    }
    // Vector pictures keep only a few sizes (a resized window leaves old ones).
    if (mAsset->textures.size() >= 4)
        mAsset->textures.erase(std::min_element(mAsset->textures.begin(), mAsset->textures.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    mAsset->textures[key] = {tex, ++uses};
    return tex.get();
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
