#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/object/world_service.h"
#include "platform/render/sprite.h"
#include "platform/scene/picture_decoder.h"

class GameObject;
class Renderer;

// Rasterizes the pictures a scene will show before they are first drawn, at
// the window's scale, on a thread of its own (PictureDecoder; where the
// backend cannot decode apart, a few milliseconds a frame). A source is the
// loaded scene or a scene file named ahead. The loaded scene's pictures are
// every Image and animation frame of its objects, shown or hidden, and of
// the templates their components hold (template fields, found through the
// class descriptions; each is cloned hidden to be measured, then
// destroyed), but for objects left out (content of another mode). Those of
// hidden objects and of dialogs (templates with KeyButtons, which the
// player opens) are decoded when first drawn, in a window (while the dialog
// drops in), and held no longer than their scene; a scene
// named ahead lists only what it shows when it opens, the rest follows once
// it is loaded. What a source prepared stays held until the source goes, so
// releasing unused assets does not drop it; once a newly loaded scene is
// listed, every texture it neither lists nor has drawn is let go; in a
// window, so is one decoded on demand and not drawn for a second. A changed
// window scale prepares everything again once it has settled. Only runs
// that draw prepare anything.
class PicturePreparer : public WorldService, public PictureLoader {
public:
    static PicturePreparer& main() { return currentService<PicturePreparer>(); }

    // A scene was loaded (SceneManager): it becomes the first source; what
    // was prepared ahead for it is held until it has been listed.
    void sceneLoaded(const std::string& name);
    // Lists the loaded scene again, e.g. once a level has loaded the
    // templates it will clone.
    void refresh();
    // Prepares a scene file before it is loaded.
    void prepareScene(const std::string& name);
    // The loaded scene will not show this object (nor what is under it)
    // while it stays loaded: its pictures are neither prepared nor held.
    void leaveOut(const GameObject* object);

    // The engine, before drawing: works for about `seconds`, largest pictures
    // first; one larger than that gets a frame's work of its own.
    void run(Renderer& renderer, const CanvasFit& fit, double seconds);
    bool idle() const;
    // Whether what the loaded scene shows when it opens (its shown objects'
    // pictures) is ready to draw, or it has waited long enough (kOpeningWait).
    bool openingReady(Renderer& renderer) const;
    // A picture drawing found not ready (windowed runs; see Sprite::setLoader).
    void loadApart(Renderer& renderer, const Sprite& sprite, int pixelWidth, int pixelHeight) override;
    // Lets go of every picture (the engine, before the backend closes).
    void clear();

private:
    struct Source {
        std::string scene;  // empty: the loaded scene
        bool listed = false;
        bool shownOnly = false;  // a scene named ahead: what it shows when it opens
        std::vector<SpriteSize> pictures;  // largest first
        size_t next = 0;                   // the first not yet prepared
    };
    std::vector<Source> mSources;
    struct InFlight {
        size_t id;
        SpriteSize picture;
        Sprite::Raster raster;
    };
    std::vector<SpriteSize> mHeld;  // what went with a replaced source, until the loaded scene is listed
    std::vector<const GameObject*> mLeftOut;
    PictureDecoder mDecoder;
    std::vector<InFlight> mInFlight;
    size_t mLastJob = 0;
    unsigned long mSceneStamp = 0;   // Sprite::useStamp() when the scene loaded
    double mLoadedAt = 0;            // steady seconds when the scene loaded
    double mNextSweep = 0;           // steady seconds of the next releaseIdle
    unsigned long mSweepStamp = 0;   // Sprite::useStamp() at the last releaseIdle
    bool mReleaseDue = false;        // textures to let go once the loaded scene is listed
    bool mUnstarted = false;         // the loaded scene's objects have not started yet
    bool mRelistStarted = false;     // list the loaded scene again once they have
    float mScale = 0;               // the window scale the sources were listed at
    float mNewScale = 0;            // a changed scale, settling
    int mSettledFrames = 0;
    double mSecondsPerPixel = 80e-9;  // what rasterizing has cost, to tell whether the next fits

    void list(Source& source, Renderer& renderer, const CanvasFit& fit);
    void releaseUnlisted(Renderer& renderer);
    // In a window: lets go of what was decoded on demand and has not been
    // drawn for a while (a dialog closed), keeping what the sources hold.
    void releaseIdle(Renderer& renderer);
    // Lets go of every texture that no source holds and that was not drawn since the stamp.
    void releaseUnheldSince(Renderer& renderer, unsigned long stamp);
    void adoptDecoded(Renderer& renderer);
    // Asks for a picture on the decoder; false when it has enough to do.
    bool decodeApart(Renderer& renderer, const SpriteSize& picture, size_t inFlight);
};
