// Pictures drawn in code from a shape function: the shape gives the colour at each point of the square
// [-1, 1]^2 (y up, alpha 0 outside) and is rasterised anti-aliased into an image. The distance helpers
// are what the shapes are made of.
#pragma once

#include <cstddef> // image.h uses size_t without including it

#include "engine/render/image.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::ui::ShapeRaster {

// Straight (not premultiplied) RGBA at a point; alpha 0 outside the shape.
using Shape = std::function<glm::vec4(glm::vec2)>;

// The shape's square stretched over a width x height picture. Pixels whose four corners agree, or
// nearly agree as in a gradient, take their mean; only those on an edge are supersampled (shapes have
// no detail finer than a pixel).
engine::Image Rasterise(int width, int height, const Shape& shape);

// Distance from `p` to the segment a-b.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
// Signed distance from `p` to a box of `halfSize` round the origin with corners `radius` round.
float RoundedBox(glm::vec2 p, glm::vec2 halfSize, float radius);
bool InPolygon(glm::vec2 p, const std::vector<glm::vec2>& polygon);
// A star of `points` points, one pointing straight up, round `centre`: its corners alternate between
// the outer and the inner radius.
std::vector<glm::vec2> StarPolygon(int points, float outerRadius, float innerRadius, glm::vec2 centre);

} // namespace engine::ui::ShapeRaster
