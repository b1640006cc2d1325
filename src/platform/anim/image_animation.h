#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/object/record.h"

class Image;

// One pose of an image at a time: uniform scale and alpha.
struct ImageKey {
    float t = 0;
    float scale = 1;
    float alpha = 1;

    RECORD(ImageKey);
};

// Plays keyed poses once on its object: the scale of the rectangle and the
// alpha of the Image, interpolated between keys; after the last key it
// switches the Image off. Marks that go when their image is off end by it.
class ImageAnimation : public Component {
    COMPONENT(ImageAnimation)
public:
    std::vector<ImageKey> keys;
    float timeScale = 1;
    bool disableImageAtEnd = true;

    bool isComplete() const { return mDone; }

protected:
    void awake() override;  // the first pose is drawn from the first frame on
    void update() override;

private:
    Image* mImage = nullptr;
    float mAlpha = 1;  // the image's own alpha, which the keys multiply
    float mTime = 0;
    bool mDone = false;
    void pose();
};
