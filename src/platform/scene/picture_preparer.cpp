#include "platform/scene/picture_preparer.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/field_types.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/render/render_context.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_buttons.h"

namespace {
// A resize is prepared for once the window has kept its size this many frames.
constexpr int kSettleFrames = 10;
// Pictures asked of the decoder at a time: ahead of drawing, two (one
// decoding, one waiting, so it never idles); what drawing asks for comes
// first, and more of it may wait.
constexpr size_t kAheadInFlight = 2;
constexpr size_t kDrawnInFlight = 16;
// How long a newly loaded scene waits for what it shows first to be decoded.
constexpr double kOpeningWait = 0.5;

double steadySeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Lists the pictures of subtrees and of the templates their components hold.
class Lister {
public:
    // shownOnly: only objects shown from the start, and no templates.
    // unstarted: the objects have not started yet, so none has left itself
    // out: what a scene prepared ahead would leave out is left out here too.
    Lister(World& world, const RenderContext& context, std::vector<SpriteSize>& out,
           const std::vector<const GameObject*>& leftOut, bool shownOnly, bool unstarted)
        : mWorld(world), mContext(context), mOut(out), mLeftOut(leftOut), mShownOnly(shownOnly), mUnstarted(unstarted) {}

    // Whether an object was left out only because the objects had not started.
    bool skippedUnstarted() const { return mSkippedUnstarted; }

    void walk(GameObject* go, const Affine& parentMatrix) {
        if (go->isDestroyed() || std::find(mLeftOut.begin(), mLeftOut.end(), go) != mLeftOut.end()) return;
        if ((mShownOnly || mUnstarted) && !preparedAhead(go)) {
            mSkippedUnstarted = mSkippedUnstarted || !mShownOnly;
            return;
        }
        // Hidden objects of the scene and dialogs (KeyButtons: the player
        // opens them and they drop in) wait to be drawn; other templates are
        // held, as their clones show at once.
        bool hidden = mHidden || (!mInTemplate && !go->activeSelf()) || go->getComponent<KeyButtons>();
        if (hidden && mShownOnly) return;
        const Affine m = parentMatrix * go->rect().localMatrix();
        std::swap(hidden, mHidden);
        for (const auto& owned : go->components()) {
            const Component* c = owned.get();
            const size_t before = mOut.size();
            const auto* graphic = c->isGraphic() ? static_cast<const Graphic*>(c) : nullptr;
            if (graphic && (!mShownOnly || graphic->showsAtOpen())) graphic->listPictures(mContext, m, mOut);
            for (size_t i = before; i < mOut.size(); ++i) {
                mOut[i].onDemand = mHidden;
                mOut[i].atOpening = !mHidden && !mInTemplate;
            }
            if (!mShownOnly) findTemplates(c, go, m);
        }
        for (size_t i = 0; i < go->childCount(); ++i) walk(go->child(i), m);
        std::swap(hidden, mHidden);
    }

    // Clones each template found so far hidden, in a holder the size of the
    // object that holds it, lists the clone, and lets it go.
    void walkTemplates() {
        while (!mPending.empty()) {
            Pending p = std::move(mPending.back());
            mPending.pop_back();
            GameObject* holder = hiddenHolder(p.size);
            mInTemplate = true;
            if (GameObject* clone = Resources::instantiate(p.prefab, holder)) walk(clone, p.matrix);
            mInTemplate = false;
            mWorld.destroy(holder);
        }
    }

    GameObject* hiddenHolder(Vec2 size) {
        GameObject* holder = mWorld.createObject("(pictures)");
        holder->setActive(false);
        holder->rect().sizeDelta = size;
        return holder;
    }

private:
    struct Pending {
        Prefab prefab;
        Vec2 size;
        Affine matrix;
    };
    World& mWorld;
    const RenderContext& mContext;
    std::vector<SpriteSize>& mOut;
    const std::vector<const GameObject*>& mLeftOut;
    const bool mShownOnly, mUnstarted;
    bool mHidden = false, mInTemplate = false, mSkippedUnstarted = false;
    std::vector<Pending> mPending;
    std::set<std::string> mSeen;

    static bool preparedAhead(const GameObject* go) {
        return std::all_of(go->components().begin(), go->components().end(), [](const auto& c) { return c->preparedAhead(); });
    }

    void add(const Prefab& prefab, GameObject* owner, const Affine& m) {
        if (prefab && mSeen.insert(prefab.path()).second) mPending.push_back({prefab, owner->rect().size(), m});
    }

    void findTemplates(const Component* c, GameObject* owner, const Affine& m) {
        static const TypeOps* one = &typeOpsOf<Prefab>();
        static const TypeOps* list = &typeOpsOf<std::vector<Prefab>>();
        static const TypeOps* byId = &typeOpsOf<std::map<int, Prefab>>();
        for (const FieldInfo& f : c->classInfo().fields) {
            if (f.isStatic || (f.ops != one && f.ops != list && f.ops != byId)) continue;
            void* at = f.address(const_cast<Component*>(c));
            if (f.ops == one) add(*static_cast<const Prefab*>(at), owner, m);
            else if (f.ops == list)
                for (const Prefab& p : *static_cast<const std::vector<Prefab>*>(at)) add(p, owner, m);
            else
                for (const auto& [id, p] : *static_cast<const std::map<int, Prefab>*>(at)) add(p, owner, m);
        }
    }
};

void listLoadedScene(World& world, Lister& lister) {
    const size_t roots = world.rootCount();  // holders made while listing come after
    for (size_t i = 0; i < roots; ++i) lister.walk(world.root(i), Affine{});
    lister.walkTemplates();
}

void listSceneFile(const std::string& name, Lister& lister) {
    const std::string file = "scenes/" + name + ".json";
    Json scene;
    std::string error;
    if (!Assets::exists(file) || !Assets::readJson(file, scene, error) || !scene.is_object() || !scene.contains("objects") ||
        !scene["objects"].is_array()) {
        Log::line("no pictures to prepare for scene \"" + name + "\"");
        return;
    }
    GameObject* holder = lister.hiddenHolder({kCanvasWidth, kCanvasHeight});
    ObjectBuilder(file).buildMany(scene["objects"], holder);
    for (size_t i = 0; i < holder->childCount(); ++i) lister.walk(holder->child(i), Affine{});
    lister.walkTemplates();
    holder->world()->destroy(holder);
}
}  // namespace

void PicturePreparer::sceneLoaded(const std::string& name) {
    for (Source& s : mSources)
        if (s.scene.empty() || s.scene == name) mHeld.insert(mHeld.end(), s.pictures.begin(), s.pictures.end());
    std::erase_if(mSources, [&](const Source& s) { return s.scene.empty() || s.scene == name; });
    mSources.insert(mSources.begin(), Source{});
    mLeftOut.clear();
    mSceneStamp = Sprite::useStamp();
    mReleaseDue = true;
    mLoadedAt = steadySeconds();
    mUnstarted = true;
}

void PicturePreparer::refresh() {
    for (Source& s : mSources)
        if (s.scene.empty()) s.listed = false;
}

void PicturePreparer::prepareScene(const std::string& name) {
    if (name == SceneManager::activeScene()) return;
    for (const Source& s : mSources)
        if (s.scene == name) return;
    Source s;
    s.scene = name;
    s.shownOnly = true;
    mSources.push_back(std::move(s));
}

bool PicturePreparer::openingReady(Renderer& renderer) const {
    if (mSources.empty() || !mSources.front().scene.empty()) return true;
    if (steadySeconds() - mLoadedAt > kOpeningWait) return true;
    const Source& loaded = mSources.front();
    return loaded.listed && std::all_of(loaded.pictures.begin(), loaded.pictures.end(), [&](const SpriteSize& p) {
               return !p.atOpening || p.sprite.hasTexture(renderer, p.width, p.height);
           });
}

void PicturePreparer::leaveOut(const GameObject* object) {
    if (std::find(mLeftOut.begin(), mLeftOut.end(), object) != mLeftOut.end()) return;
    mLeftOut.push_back(object);
    // What it drew before it was left out goes once the scene is listed again.
    mSceneStamp = Sprite::useStamp();
    mReleaseDue = true;
    refresh();
}

bool PicturePreparer::idle() const {
    return mInFlight.empty() && !mRelistStarted &&
           std::all_of(mSources.begin(), mSources.end(), [](const Source& s) { return s.listed && s.next >= s.pictures.size(); });
}

void PicturePreparer::clear() {
    mDecoder.stop();
    mInFlight.clear();
    mSources.clear();
    mHeld.clear();
    mLeftOut.clear();
    mScale = mNewScale = 0;
}

void PicturePreparer::list(Source& s, Renderer& renderer, const CanvasFit& fit) {
    std::vector<SpriteSize> pictures;  // the old list holds its pictures until the new one does
    const RenderContext context(renderer, fit);
    Lister lister(World::current(), context, pictures, mLeftOut, s.shownOnly, s.scene.empty() && mUnstarted);
    if (s.scene.empty()) listLoadedScene(World::current(), lister);
    else listSceneFile(s.scene, lister);
    mRelistStarted = mRelistStarted || lister.skippedUnstarted();
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const SpriteSize& a, const SpriteSize& b) { return a.width * a.height > b.width * b.height; });
    s.pictures = std::move(pictures);
    s.next = 0;
    s.listed = true;
    if (!s.scene.empty()) return;
    mHeld.clear();
    if (mReleaseDue) releaseUnlisted(renderer);
}

void PicturePreparer::releaseUnlisted(Renderer& renderer) {
    // What was drawn since the scene loaded stays too.
    mReleaseDue = false;
    releaseUnheldSince(renderer, mSceneStamp);
    Sprite::unloadUnused();
}

void PicturePreparer::releaseUnheldSince(Renderer& renderer, unsigned long stamp) {
    for (const Source& s : mSources)
        for (const SpriteSize& p : s.pictures)
            if (!p.onDemand) p.sprite.touch(renderer, p.width, p.height);
    Sprite::releaseUnusedSince(stamp);
}

void PicturePreparer::releaseIdle(Renderer& renderer) {
    // Every second: what was not drawn since the last sweep goes, unless held.
    constexpr double kSweepSeconds = 1.0;
    const double now = steadySeconds();
    if (!Sprite::hasLoader() || now < mNextSweep) return;
    mNextSweep = now + kSweepSeconds;
    if (mSweepStamp) releaseUnheldSince(renderer, mSweepStamp);
    mSweepStamp = Sprite::useStamp();
}

void PicturePreparer::adoptDecoded(Renderer& renderer) {
    for (PictureDecoder::Done& done : mDecoder.takeDone()) {
        auto it = std::find_if(mInFlight.begin(), mInFlight.end(), [&](const InFlight& f) { return f.id == done.id; });
        if (it == mInFlight.end()) continue;
        Sprite::noteDecoded(done.cpuSeconds);
        const SpriteSize p = it->picture;
        const std::string file = it->raster.file;
        mInFlight.erase(it);
        if (!done.ok) Log::line("cannot read picture " + file + ": " + done.why);
        p.sprite.adopt(renderer, p.width, p.height, done.ok ? renderer.makeTexture(done.image) : nullptr);
    }
}

void PicturePreparer::loadApart(Renderer& renderer, const Sprite& sprite, int pixelWidth, int pixelHeight) {
    decodeApart(renderer, {sprite, pixelWidth, pixelHeight}, kDrawnInFlight);
}

bool PicturePreparer::decodeApart(Renderer& renderer, const SpriteSize& picture, size_t inFlight) {
    const Sprite::Raster raster = picture.sprite.rasterFor(renderer, picture.width, picture.height);
    for (const InFlight& f : mInFlight)
        if (f.raster.file == raster.file && f.raster.width == raster.width && f.raster.height == raster.height) return true;
    if (mInFlight.size() >= inFlight) return false;
    mInFlight.push_back({++mLastJob, picture, raster});
    mDecoder.ask(mLastJob, renderer, raster);
    return true;
}

void PicturePreparer::run(Renderer& renderer, const CanvasFit& fit, double seconds) {
    Sprite::setPixelsPerUnit(fit.scale);
    // A scene is loaded at the end of a frame, and drawn (so listed) before
    // its objects start in the next: once they have, what was left out for
    // that is listed.
    if (!mUnstarted && mRelistStarted) {
        mRelistStarted = false;
        refresh();
    }
    struct Started {
        bool& unstarted;
        ~Started() { unstarted = false; }
    } started{mUnstarted};
    adoptDecoded(renderer);
    releaseIdle(renderer);
    if (mSources.empty()) return;
    if (fit.scale != mScale) {
        // While a window is being resized, drawing rasterizes what it shows.
        if (fit.scale != mNewScale) mNewScale = fit.scale, mSettledFrames = 0;
        if (mScale != 0 && ++mSettledFrames < kSettleFrames) return;
        mScale = fit.scale;
        for (Source& s : mSources) s.listed = false;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    bool worked = false;
    for (Source& s : mSources) {
        if (!s.listed) {
            list(s, renderer, fit);
            worked = true;
            if (elapsed() >= seconds) return;
        }
        while (s.next < s.pictures.size()) {
            const SpriteSize& p = s.pictures[s.next];
            if (!p.onDemand && !p.sprite.hasTexture(renderer, p.width, p.height)) {
                if (renderer.decodesApart()) {
                    if (!decodeApart(renderer, p, kAheadInFlight)) return;
                    ++s.next;
                    continue;
                }
                // A picture that would overrun what is left waits for the
                // next frame, unless it is the frame's first piece of work.
                const double pixels = std::max(1.0, static_cast<double>(p.width) * p.height);
                if (worked && elapsed() + mSecondsPerPixel * pixels > seconds) return;
                const auto before = Clock::now();
                p.sprite.texture(renderer, p.width, p.height);
                const double took = std::chrono::duration<double>(Clock::now() - before).count();
                mSecondsPerPixel = 0.7 * mSecondsPerPixel + 0.3 * took / pixels;
                worked = true;
            }
            ++s.next;
            if (elapsed() >= seconds) return;
        }
    }
}
