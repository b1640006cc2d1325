#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/object/world_service.h"
#include "platform/render/sprite.h"

class Renderer;

// Rasterizes the pictures a scene will show before they are first drawn, a
// few milliseconds a frame, at the window's scale. A source is the loaded
// scene or a scene file named ahead; its pictures are every Image and
// animation frame of its objects, shown or hidden, and of the templates
// their components hold (template fields, found through the class
// descriptions; each is cloned hidden to be measured, then destroyed). What
// a source prepared stays held until the source goes, so releasing unused
// assets does not drop it. A changed window scale prepares everything again
// once it has settled. Only runs that draw prepare anything.
class PicturePreparer : public WorldService {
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

    // The engine, before drawing: works for about `seconds`, largest pictures
    // first; one larger than that gets a frame's work of its own.
    void run(Renderer& renderer, const CanvasFit& fit, double seconds);
    bool idle() const;
    // Lets go of every picture (the engine, before the backend closes).
    void clear();

private:
    struct Source {
        std::string scene;  // empty: the loaded scene
        bool listed = false;
        std::vector<SpriteSize> pictures;  // largest first
        size_t next = 0;                   // the first not yet prepared
    };
    std::vector<Source> mSources;
    std::vector<SpriteSize> mHeld;  // what went with a replaced source, until the loaded scene is listed
    float mScale = 0;               // the window scale the sources were listed at
    float mNewScale = 0;            // a changed scale, settling
    int mSettledFrames = 0;
    double mSecondsPerPixel = 80e-9;  // what rasterizing has cost, to tell whether the next fits
};
