/*
 * Builds the vertex and index lists of the unit shapes on the CPU. `make` picks a builder by
 * shape; the box is put together from `quad`, the cylinder and the tyre from `band` and `cap`, and
 * the sphere from its own grid of rings. Each helper appends to the mesh it is given and counts
 * its indices from the vertices already there, so parts can be added in any order. Winding and
 * normals have to agree: a triangle is counter-clockwise seen from the side its normals point to.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

using Mesh = ShapeMesh;

// The corner order a, b, c, d sets the winding of both triangles. Indices start at the current
// vertex count: with 4 vertices already in the mesh, the new ones are 4, 5, 6, 4, 6, 7.
void quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The corners are not shared between faces, because each face needs its own flat normal: 6 faces
// give 24 vertices and 36 indices.
Mesh box() {
    Mesh m;
    const float h = 0.5f;
    // Each face: corners counter-clockwise seen from outside.
    quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

// The sine is negated so that growing angles run from +x towards -z, which is counter-clockwise
// seen from above. The windings in `band` and `cap` rely on this direction.
Vec3 around(float angle, float radius, float y) { return {radius * std::cos(angle), y, -radius * std::sin(angle)}; }

// A band around the y axis between two radii at two heights, with outward (or inward) normals.
void band(Mesh& m, int segments, float radius, bool inward) {
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        // A radius of -1 gives the opposite unit vector, so inward normals point at the axis.
        // Neighbouring sides get the same normal at their common edge, which makes the wall shade
        // as round.
        const Vec3 n0 = around(a0, inward ? -1.0f : 1.0f, 0), n1 = around(a1, inward ? -1.0f : 1.0f, 0);
        m.vertices.push_back({around(a0, radius, -0.5f), n0});
        m.vertices.push_back({around(a1, radius, -0.5f), n1});
        m.vertices.push_back({around(a1, radius, 0.5f), n1});
        m.vertices.push_back({around(a0, radius, 0.5f), n0});
        if (inward) m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        else m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// A flat ring (or disc when `inner` is 0) at height y, facing up (y > 0) or down.
void cap(Mesh& m, int segments, float inner, float outer, float y) {
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    const Vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        // With `inner` 0 both inner corners fall on the centre, so one of the two triangles has no
        // area and the other is the disc's slice.
        m.vertices.push_back({around(a0, inner, y), n});
        m.vertices.push_back({around(a0, outer, y), n});
        m.vertices.push_back({around(a1, outer, y), n});
        m.vertices.push_back({around(a1, inner, y), n});
        // Counter-clockwise seen from the side the normal points to.
        if (y > 0) m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// `hole` is a fraction of the outer radius: 0.7 puts the inner wall at 0.35 and turns both caps
// into rings. With 0 there is no inner wall and the caps are full discs.
Mesh cylinder(int segments, float hole) {
    Mesh m;
    band(m, segments, 0.5f, false);
    if (hole > 0) band(m, segments, 0.5f * hole, true);
    cap(m, segments, 0.5f * hole, 0.5f, 0.5f);
    cap(m, segments, 0.5f * hole, 0.5f, -0.5f);
    return m;
}

Mesh sphere(int segments) {
    Mesh m;
    // At least two rings, since with one there would be only the two poles and no surface between
    // them. 32 segments give 16 rings.
    const int rings = std::max(2, segments / 2);
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float phi = pi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
        // The last column repeats the first one's place, so that `s + 1` below stays inside the
        // row without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), -std::sin(phi) * std::sin(theta));
            m.vertices.push_back({n * 0.5f, n});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // `a` is on the upper row and `b` straight below it. With 32 segments a row has 33
            // vertices, so r = 1, s = 2 gives a = 35 and b = 68. At the poles one triangle of each
            // pair has no area.
            const uint32_t a = r * row + s, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return m;
}

}  // namespace

ShapeMesh ShapeMesh::make(DrawShape shape, int segments) {
    segments = std::max(3, segments);
    switch (shape) {
        case DrawShape::Box: return box();
        case DrawShape::Cylinder: return cylinder(segments, 0);
        case DrawShape::Sphere: return sphere(segments);
        case DrawShape::Tyre: return cylinder(segments, kTyreHole);
        case DrawShape::Count: break;
    }
    return {};
}

}  // namespace eng
