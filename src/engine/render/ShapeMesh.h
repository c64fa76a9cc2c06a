#pragma once
// Triangle meshes of the simple shapes objects carry (GameObject.h's Shape), made once on the CPU so a
// front end can upload them. Each mesh fills the unit box [-0.5, 0.5]^3 and is stretched to the
// shape's size; round shapes have their axis along y (DrawListBuilder turns them to the shape's own
// axis). A tyre is a ring: a cylinder with a hole through it, so the rim inside shows.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class DrawShape : uint8_t { Box, Cylinder, Sphere, Tyre, Count };

struct ShapeMesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // The inner radius of a tyre as a fraction of its outer radius.
    static constexpr float kTyreHole = 0.7f;

    // `segments` is the number of sides round shapes have (at least 3).
    static ShapeMesh make(DrawShape shape, int segments = 32);
};

}  // namespace eng
