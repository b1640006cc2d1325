#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/object/component.h"

class RenderContext;
class World;
struct SpriteSize;

// Something drawn in its object's rectangle: pictures, text, animations.
// A graphic with raycastTarget catches taps for the buttons under it.
class Graphic : public Component {
    COMPONENT(Graphic)
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Graphic() { mGraphic = true; }
    virtual void draw(RenderContext& context, const Affine& canvasMatrix) = 0;
    // Adds every picture this graphic may draw, at the pixel sizes it will draw
    // them at under canvasMatrix, so that they can be rasterized ahead.
    virtual void listPictures(const RenderContext&, const Affine&, std::vector<SpriteSize>&) const {}
    // Renders the texts it will draw under canvasMatrix (see TextDrawer::prepare).
    virtual void prepareTexts(RenderContext&, const Affine&) {}
    // Whether it draws anything as soon as its scene opens (an animation that
    // waits to be played does not).
    virtual bool showsAtOpen() const { return true; }
    // Whether a canvas point lies inside the rectangle.
    bool containsCanvasPoint(Vec2 canvas) const;

    void setColor(Color c) { color = c; }
    Color getColor() const { return color; }
};

// Draws every active graphic in tree order, roots first to last.
void renderWorld(const World& world, RenderContext& context);
// Renders the texts of every active graphic, drawing nothing.
void prepareWorldTexts(const World& world, RenderContext& context);
