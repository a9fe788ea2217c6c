// Shapes as anti-aliased triangle geometry in output pixels, queued so that a run of shapes is
// drawn in one call: rectangles, bands of rows (insides with an exact vertical gradient), rings
// between two outlines (faded edges, borders), polygon fans, and the outlines of rounded
// rectangles they are made from. No renderer here: the canvas hands the queue to SDL.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Geometry.h"

namespace eng {

// Edges are faded over one pixel (half inside, half outside) instead of being cut: cheap
// anti-aliasing for triangle geometry, and for the texels made to look the same.
constexpr float kFeather = 0.5f;

SDL_Color sdlColour(Color c, float alpha = 1);
// From a to b by t (clamped to 0..1), each channel rounded.
SDL_Color mixColour(Color a, Color b, float t);
inline SDL_Color transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Segments for a quarter circle of a radius in pixels: as few as keep every chord within a fifth
// of a pixel of the arc (the anti-aliased edge is a pixel wide), at least one; 0 below half a pixel.
int segmentsFor(float radius);

// The outline of a rounded rectangle grown by `grow` pixels (shrunk when negative), clockwise
// from the top-left corner, always with the same number of points for one perCorner.
void roundRectOutline(const Rect& r, float radius, float grow, int perCorner, std::vector<SDL_FPoint>& out);

class ShapeBatch {
 public:
  // A horizontal row of a shape's inside, from left to right at height y.
  struct Row {
    float y, left, right;
  };
  // A rectangle of one colour.
  void solid(const SDL_FRect& r, Color c);
  // A closed band between two outlines of equal length, colours per outline.
  void ring(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb);
  // Horizontal trapezoids between consecutive rows, coloured from top (at y0) to bottom (at y0 +
  // h; one colour when h is 0): tight triangles for software rasterisers, and since colour
  // depends on y alone the vertical gradient is exact.
  void band(const std::vector<Row>& rows, Color top, Color bottom, float y0, float h);
  // A convex polygon's inside as a fan from its first point.
  void fan(const std::vector<SDL_FPoint>& points, SDL_Color c);
  // A closed band whose outer outline fades out: each inner point coloured by its height, each
  // outer one the same colour transparent (the faded edge of a gradient shape).
  void fadedEdge(const std::vector<SDL_FPoint>& inner, const std::vector<SDL_FPoint>& outer, Color top, Color bottom, float y0, float h);

  bool empty() const { return indices_.empty(); }
  // Every vertex on the nearest whole pixel (see snapToPixels).
  void snap();
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  void clear() {
    vertices_.clear();
    indices_.clear();
  }

 private:
  // Two triangles between each pair of neighbouring vertex pairs from `base`, the last joined to the first.
  void closeRing(int base, int n);
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// SDL's software rasteriser takes vertices at whole pixels and then leaves out the last row of a
// fractional quad, which shows as a seam between neighbouring shapes; at pixel corners it fills
// exactly the pixels inside, as GL does.
void snapToPixels(SDL_Vertex* v, std::size_t n);

}  // namespace eng
