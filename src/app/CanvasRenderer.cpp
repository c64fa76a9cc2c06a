/*
 * Draws the game's canvases over the window in one pass per frame. draw collects the root
 * canvases, and visit walks each tree, turning graphics into coloured triangles in window pixels
 * with y pointing up. The triangles gather in one vertex list, cut into batches that share a
 * texture and a clip rectangle, and are uploaded and drawn at the end. Tree order is paint order,
 * so batches are never reordered. The scale, clip_ and hovered_ members are set during the walk
 * and read by the helpers, which therefore work only inside draw.
 */
#include "app/CanvasRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Texture times vertex colour serves both cases: text samples its own texture, and plain shapes
// sample a white one, which leaves their colour unchanged.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

eng::Vec4 rgba(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }

eng::Rect intersect(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give a size of zero, not a negative one, and further
    // intersections keep it at zero.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The colour a widget's own graphic takes from the widget's state.
eng::Vec4 widgetTint(const eng::Selectable& s, bool hovered) {
    // The order of the tests is the priority: disabled beats pressed, and pressed beats hovered.
    if (!s.IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (s.isPointerDown()) return {0.78f, 0.78f, 0.78f, 1};
    if (hovered) return {0.96f, 0.96f, 0.96f, 1};
    return {1, 1, 1, 1};
}

// Where a ray from `c` at `angle` leaves the rectangle `r` (c inside or on it).
eng::Vec2 edgePoint(const eng::Vec2& c, float angle, const eng::Rect& r) {
    // The direction has length 1, so t is the distance to the nearest side the ray faces. From the
    // middle of a 100 by 50 rectangle at 45 degrees, the right side is 70.7 away and the top 35.4,
    // so the point is (75, 50).
    const eng::Vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    // The tolerance matters when the centre lies on a side and the ray runs along it: in floats
    // the sine of pi is not quite zero, and dividing by it would give t = 0 and collapse the point
    // onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e8f) t = 0;
    return c + d * std::max(t, 0.0f);
}

}  // namespace

// Needs a current OpenGL context. The vertex array records the buffer bound at each
// glVertexAttribPointer call, so vbo_ is bound first; offsets and stride must follow the layout of
// Vertex.
CanvasRenderer::CanvasRenderer(TextCache& texts) : texts_(texts), program_(kVertex, kFragment, "interface") {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this line the one-level texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

CanvasRenderer::~CanvasRenderer() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

eng::Rect CanvasRenderer::toWindow(const eng::Rect& r) const { return {r.x * scaleX_, r.y * scaleY_, r.width * scaleX_, r.height * scaleY_}; }

// Makes the last batch fit the given texture and the current clip_. Only the last one is
// considered, because joining an earlier batch would change what is painted over what. Callers add
// their vertices and raise the count right after.
void CanvasRenderer::begin(GLuint texture) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        if (b.texture == texture && b.clip == clip_) return;
        if (b.count == 0) {
            b.texture = texture;
            b.clip = clip_;
            return;
        }
    }
    batches_.push_back({texture, clip_, vertices_.size(), 0});
}

void CanvasRenderer::quad(const eng::Rect& r, const eng::Vec4& c, GLuint texture, float v0, float v1) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    begin(texture);
    // The bottom corners take v1 and the top ones v0, so a picture stored from its top row down
    // stands upright when v0 is 0 and v1 is 1.
    const Vertex a{r.x, r.y, 0, v1, c.r, c.g, c.b, c.a}, b{r.xMax(), r.y, 1, v1, c.r, c.g, c.b, c.a};
    const Vertex d{r.xMax(), r.yMax(), 1, v0, c.r, c.g, c.b, c.a}, e{r.x, r.yMax(), 0, v0, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    batches_.back().count += 6;
}

void CanvasRenderer::triangle(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c, const eng::Vec4& col) {
    begin(white_);
    for (const eng::Vec2& p : {a, b, c}) vertices_.push_back({p.x, p.y, 0, 0, col.r, col.g, col.b, col.a});
    batches_.back().count += 3;
}

// The sprite lends its texture's colour and proportions; the shape itself is drawn with the white
// texture.
void CanvasRenderer::image(const eng::Image& img, const eng::Rect& rect, const eng::Vec4& color) {
    eng::Vec4 c = color;
    const eng::Texture* tex = img.sprite() ? img.sprite()->texture() : nullptr;
    if (tex) c *= rgba(tex->color());
    eng::Rect r = rect;
    if (img.preserveAspect() && tex && tex->width() > 0 && tex->height() > 0 && r.width > 0 && r.height > 0) {
        const float want = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        // Fits the largest centred rectangle of the sprite's proportions. A 200 by 100 sprite
        // (want = 2) in a 300 by 100 rectangle becomes 200 wide, moved 50 right; in a 100 by 100
        // one it becomes 50 high, moved 50 / 2 = 25 up.
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / want;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    if (img.imageType() != eng::ImageType::Filled) {
        quad(r, c, white_);
        return;
    }
    const float fill = img.fillAmount();
    if (fill <= 0) return;
    const int origin = img.fillOrigin();
    switch (img.fillMethod()) {
        case eng::FillMethod::Horizontal: {
            const float w = r.width * fill;
            // Origin 1 anchors the strip to the right edge: 200 wide at a fill of 0.25, it covers
            // the last 50 pixels.
            quad({origin == 1 ? r.xMax() - w : r.x, r.y, w, r.height}, c, white_);
            return;
        }
        case eng::FillMethod::Vertical: {
            const float h = r.height * fill;
            quad({r.x, origin == 1 ? r.yMax() - h : r.y, r.width, h}, c, white_);
            return;
        }
        default: break;
    }
    // Radial fills sweep from a start direction around a centre: the rectangle's middle (360), the
    // middle of an edge (180) or a corner (90).
    const float pi = std::numbers::pi_v<float>;
    eng::Vec2 centre = r.center();
    float start = 0, sweep = 2 * pi;
    switch (img.fillMethod()) {
        case eng::FillMethod::Radial360: {
            static constexpr float kStart[] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left (times pi)
            // With y up, -0.5 pi points down. A clockwise quarter from the top (origin 2) runs
            // from pi / 2 to 0 and covers the upper right.
            start = kStart[std::clamp(origin, 0, 3)] * pi;
            break;
        }
        case eng::FillMethod::Radial180: {
            static const eng::Vec2 kEdge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
            const eng::Vec2 e = kEdge[std::clamp(origin, 0, 3)];
            centre = r.min() + e * r.size();
            static constexpr float kStart[] = {1.0f, 0.5f, 0.0f, -0.5f};
            // Bottom starts at pi, pointing left along the edge, and falls to 0 through the inside
            // of the rectangle; the other origins are the same arc turned.
            start = kStart[std::clamp(origin, 0, 3)] * pi;
            sweep = pi;
            break;
        }
        default: {  // Radial90
            static const eng::Vec2 kCorner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // lower left, upper left, upper right, lower right
            const eng::Vec2 k = kCorner[std::clamp(origin, 0, 3)];
            centre = r.min() + k * r.size();
            static constexpr float kStart[] = {0.5f, 0.0f, -0.5f, 1.0f};
            start = kStart[std::clamp(origin, 0, 3)] * pi;
            sweep = pi * 0.5f;
            break;
        }
    }
    // The start angles above are those of a clockwise fill (angles falling). Counter-clockwise, a
    // full circle starts at the same place; a half or quarter starts at the other end of its arc.
    float dir = -1.0f;
    if (!img.fillClockwise()) {
        dir = 1.0f;
        if (img.fillMethod() != eng::FillMethod::Radial360) start -= sweep;
    }
    // Segments are in proportion to the arc drawn: 64 for a full circle, 32 at half fill, 16 for a
    // full quarter, and at least 2 for a sliver.
    const int steps = std::max(2, static_cast<int>(64 * sweep / (2 * pi) * fill));
    eng::Vec2 prev = edgePoint(centre, start, r);
    for (int i = 1; i <= steps; ++i) {
        const float a = start + dir * sweep * fill * static_cast<float>(i) / static_cast<float>(steps);
        const eng::Vec2 p = edgePoint(centre, a, r);
        triangle(centre, prev, p, c);
        prev = p;
    }
}

void CanvasRenderer::text(const eng::Text& t, const eng::Rect& r, const eng::Vec4& color) {
    if (t.text().empty() || r.width <= 0) return;
    // The font size is scaled to window pixels before the text is made, so it is not stretched
    // afterwards: size 20 at a scale of 1.5 is requested as 30.
    const int size = static_cast<int>(std::lround(static_cast<float>(t.fontSize()) * scaleY_));
    const TextCache::Entry* e = texts_.get(t.text(), size, static_cast<int>(std::ceil(r.width)));
    if (!e) return;
    const auto a = static_cast<int>(t.alignment());
    // An alignment of 5 gives column 2 and row 1: right, middle.
    const int col = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    // Whole-pixel positions keep the text's texels on the window's pixels, so it does not blur.
    quad({std::round(x), std::round(y), w, h}, color, e->texture);
}

void CanvasRenderer::visit(eng::GameObject& go, eng::Rect clip) {
    if (!go.activeInHierarchy()) return;
    // A disabled canvas hides its whole subtree, not just its own graphics.
    for (eng::Canvas* c : go.GetComponents<eng::Canvas>())
        if (!c->enabled()) return;
    for (auto& [vp, rect] : viewports_)
        if (vp == &go) clip = intersect(clip, rect);
    // A viewport on another object is noted here and applied when the walk reaches it, so the
    // ScrollRect must be visited first, as it is when the viewport lies below it.
    if (auto* sr = go.GetComponent<eng::ScrollRect>(); sr && sr->isActiveAndEnabled())
        if (eng::RectTransform* vp = sr->viewport()) {
            const eng::Rect vr = toWindow(vp->screenRect());
            if (&vp->gameObject() == &go) clip = intersect(clip, vr);
            else viewports_.emplace_back(&vp->gameObject(), vr);
        }
    // Set after the viewport has narrowed the clip and before the graphics are drawn. Children
    // overwrite it, but this object's graphics are done by then, and the clip itself is passed by
    // value, so siblings do not affect each other.
    clip_ = clip;

    auto* rt = go.GetComponent<eng::RectTransform>();
    if (rt && clip.width > 0 && clip.height > 0) {
        const eng::Rect r = toWindow(rt->screenRect());
        eng::Vec4 tint(1);
        // The tint reaches the graphics on the widget's own object; children keep their own
        // colours.
        if (auto* s = go.GetComponent<eng::Selectable>()) tint = widgetTint(*s, hovered_ == &go);
        for (eng::Graphic* g : go.GetComponents<eng::Graphic>()) {
            if (!g->enabled()) continue;
            const eng::Vec4 color = rgba(g->color()) * tint;
            if (auto* img = dynamic_cast<eng::Image*>(g)) image(*img, r, color);
            else if (auto* txt = dynamic_cast<eng::Text*>(g)) text(*txt, r, color);
            else quad(r, color, white_);
        }
    }
    for (eng::Transform* child : go.transform().children()) visit(child->gameObject(), clip);
}

void CanvasRenderer::draw(int width, int height, const eng::GameObject* hovered) {
    vertices_.clear();
    batches_.clear();
    viewports_.clear();
    hovered_ = hovered;
    const eng::Vec2 screen = eng::Canvas::screenSize();
    // Each axis scales separately: a 1280 by 720 screen in a 1920 by 1080 window gives 1.5 on
    // both.
    scaleX_ = screen.x > 0 ? static_cast<float>(width) / screen.x : 1.0f;
    scaleY_ = screen.y > 0 ? static_cast<float>(height) / screen.y : 1.0f;

    // Root canvases in tree order, then by sorting order: the order the event system hit-tests in.
    std::vector<std::pair<int, eng::GameObject*>> canvases;
    auto collect = [&](auto& self, eng::GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        if (eng::Canvas::isRootCanvasObject(go)) {
            canvases.emplace_back(go.GetComponent<eng::Canvas>()->sortingOrder(), &go);
            // Stops at the root canvas; canvases nested in it are drawn by visit in tree order,
            // without using their own sorting order.
            return;
        }
        for (eng::Transform* c : go.transform().children()) self(self, c->gameObject());
    };
    for (eng::GameObject* root : eng::Engine::current().allRoots()) collect(collect, *root);
    // A stable sort keeps tree order between equal sorting orders; later canvases are painted over
    // earlier ones.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const eng::Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (auto& [order, go] : canvases) visit(*go, whole);
    if (vertices_.empty()) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // Clockwise and counter-clockwise radial fills wind their triangles in opposite ways, so
    // culling would drop one of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    program_.use();
    // The origin is the lower left corner, as for glScissor, so clip rectangles need no flipping.
    const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    glUniformMatrix4fv(program_.at("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(program_.at("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                  static_cast<GLsizei>(std::ceil(b.clip.width)), static_cast<GLsizei>(std::ceil(b.clip.height)));
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    // The depth test and face culling stay off after the call; a pass that needs them enables them
    // itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Comes after the last draw, because until then the batches refer to the cache's textures by
    // name.
    texts_.endFrame();
}

}  // namespace app
