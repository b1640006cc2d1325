#include "platform/render/sprite.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object/field_types.h"
#include "platform/render/renderer.h"
#include "platform/assets.h"

namespace {
std::map<std::string, std::shared_ptr<void>>& cache() {
    static std::map<std::string, std::shared_ptr<void>> sprites;
    return sprites;
}

// Rasterize at sizes on a 16-pixel grid; the GPU scales the small rest.
int step(int pixels) { return std::max(16, (pixels + 15) / 16 * 16); }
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

const Texture* Sprite::texture(Renderer& renderer, int pixelWidth, int pixelHeight) const {
    if (!mAsset) return nullptr;
    const std::pair<int, int> key =
        mAsset->isVector ? std::pair{step(pixelWidth), step(pixelHeight)} : std::pair{0, 0};
    auto it = mAsset->textures.find(key);
    if (it != mAsset->textures.end()) return it->second.get();
    auto tex = renderer.loadTexture(Assets::path(mAsset->path), key.first, key.second);
    if (!tex && !mAsset->missingLogged) {
        mAsset->missingLogged = true;
        Log::line("cannot read picture " + mAsset->path);
    }
    // Vector pictures keep only a few sizes (a resized window leaves old ones).
    if (mAsset->textures.size() >= 4) mAsset->textures.erase(mAsset->textures.begin());
    mAsset->textures[key] = tex;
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
