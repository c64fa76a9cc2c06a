#pragma once
// Draws the canvases' widgets over the scene, in the order the event system hit-tests them (higher
// canvas sorting order in front, later in the tree in front), in the very rectangles it tests:
// images (plain or with a sprite's colour, filled images by their fill), texts, and the look of
// buttons, toggles, sliders and scroll bars as they can be worked (pressed, under the pointer, or
// not interactable). A scroll view's content shows only inside its viewport. Interface pixels are
// the engine's screen (Screen.h), stretched to the window.
#include "app/GlProgram.h"
#include "app/TextCache.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace app {

class CanvasRenderer {
public:
    explicit CanvasRenderer(TextCache& texts);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws every shown canvas into a window of width x height pixels. `hovered` is the object under
    // the pointer (nullptr: none).
    void draw(int width, int height, const eng::GameObject* hovered);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        GLuint texture;
        eng::Rect clip;  // window pixels
        size_t first, count;
    };

    void visit(eng::GameObject& go, eng::Rect clip);
    void image(const eng::Image& img, const eng::Rect& r, const eng::Vec4& color);
    void text(const eng::Text& txt, const eng::Rect& r, const eng::Vec4& color);
    void quad(const eng::Rect& r, const eng::Vec4& color, GLuint texture, float v0 = 0, float v1 = 1);
    void triangle(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c, const eng::Vec4& color);
    void begin(GLuint texture);
    eng::Rect toWindow(const eng::Rect& r) const;

    TextCache& texts_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    eng::Rect clip_;
    float scaleX_ = 1, scaleY_ = 1;
    const eng::GameObject* hovered_ = nullptr;
    std::vector<std::pair<const eng::GameObject*, eng::Rect>> viewports_;  // scroll views' viewports met so far
};

}  // namespace app
