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

namespace {
// A resize is prepared for once the window has kept its size this many frames.
constexpr int kSettleFrames = 10;

// Lists the pictures of subtrees and of the templates their components hold.
class Lister {
public:
    Lister(World& world, const RenderContext& context, std::vector<SpriteSize>& out)
        : mWorld(world), mContext(context), mOut(out) {}

    void walk(GameObject* go, const Affine& parentMatrix) {
        if (go->isDestroyed()) return;
        const Affine m = parentMatrix * go->rect().localMatrix();
        for (const auto& owned : go->components()) {
            const Component* c = owned.get();
            if (c->isGraphic()) static_cast<const Graphic*>(c)->listPictures(mContext, m, mOut);
            findTemplates(c, go, m);
        }
        for (size_t i = 0; i < go->childCount(); ++i) walk(go->child(i), m);
    }

    // Clones each template found so far hidden, in a holder the size of the
    // object that holds it, lists the clone, and lets it go.
    void walkTemplates() {
        while (!mPending.empty()) {
            Pending p = std::move(mPending.back());
            mPending.pop_back();
            GameObject* holder = hiddenHolder(p.size);
            if (GameObject* clone = Resources::instantiate(p.prefab, holder)) walk(clone, p.matrix);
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
    std::vector<Pending> mPending;
    std::set<std::string> mSeen;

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
    lister.walk(holder, Affine{});
    lister.walkTemplates();
    holder->world()->destroy(holder);
}
}  // namespace

void PicturePreparer::sceneLoaded(const std::string& name) {
    for (Source& s : mSources)
        if (s.scene.empty() || s.scene == name) mHeld.insert(mHeld.end(), s.pictures.begin(), s.pictures.end());
    std::erase_if(mSources, [&](const Source& s) { return s.scene.empty() || s.scene == name; });
    mSources.insert(mSources.begin(), Source{});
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
    mSources.push_back(std::move(s));
}

bool PicturePreparer::idle() const {
    return std::all_of(mSources.begin(), mSources.end(), [](const Source& s) { return s.listed && s.next >= s.pictures.size(); });
}

void PicturePreparer::clear() {
    mSources.clear();
    mHeld.clear();
    mScale = mNewScale = 0;
}

void PicturePreparer::run(Renderer& renderer, const CanvasFit& fit, double seconds) {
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
    const RenderContext context(renderer, fit);
    World& world = World::current();
    for (Source& s : mSources) {
        if (!s.listed) {
            std::vector<SpriteSize> pictures;  // the old list holds its pictures until the new one does
            Lister lister(world, context, pictures);
            if (s.scene.empty()) listLoadedScene(world, lister);
            else listSceneFile(s.scene, lister);
            std::stable_sort(pictures.begin(), pictures.end(),
                             [](const SpriteSize& a, const SpriteSize& b) { return a.width * a.height > b.width * b.height; });
            s.pictures = std::move(pictures);
            s.next = 0;
            s.listed = true;
            if (s.scene.empty()) mHeld.clear();
            worked = true;
            if (elapsed() >= seconds) return;
        }
        while (s.next < s.pictures.size()) {
            const SpriteSize& p = s.pictures[s.next];
            const double pixels = std::max(1.0, static_cast<double>(p.width) * p.height);
            // A picture that would overrun what is left waits for the next
            // frame, unless it is the frame's first piece of work.
            if (!p.sprite.hasTexture(p.width, p.height)) {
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
