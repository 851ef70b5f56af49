#pragma once
// Pictures drawn in code: a shading function gives the colour and coverage of a shape at a
// point, and the painter samples it over every pixel (2×2 samples by default, so edges are
// smooth) into 8-bit RGBA rows from the top. The distance and inside tests the generated
// interface pictures are made of sit beside it.
//
// Only what lies inside the picture is sampled: a shape reaching past an edge is cut off there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Imaging {

// Colour (not premultiplied) and coverage of a shape at one sample, each 0..1.
struct Shade {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 0.0f;
};

// A grey level with its coverage.
constexpr Shade Grey(float level, float cover) {
    return Shade{level, level, level, cover};
}

class ShapePainter {
public:
    ShapePainter() = delete;

    // Where a sample point lies, as the shading function sees it.
    enum class Space {
        Unit,     // [-1, 1] across the picture each way, y up
        Centred,  // in pixels from the picture's centre, y up
        TopLeft,  // in pixels from the top-left corner, y down
    };

    struct Options {
        Space space = Space::Unit;
        int samples = 2;  // per pixel each way; below 1 counts as 1
        // The colour a pixel keeps where nothing covers it (its alpha is 0 either way); it shows
        // through a filtered edge, so white shapes keep white here.
        float emptyR = 1.0f;
        float emptyG = 1.0f;
        float emptyB = 1.0f;
    };

    // More than any interface picture needs; width * height * 4 stays far from overflow.
    static constexpr long long MAX_PIXELS = 8192LL * 8192LL;

    // width * height * 4 bytes; empty for a size that is not positive or over MAX_PIXELS.
    template <class ShadeAt>
    static std::vector<std::uint8_t> Paint(int width, int height, const Options& options, ShadeAt&& shade);

    // 0..1 to 0..255, rounded.
    static std::uint8_t ToByte(float value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

// Length of (x, y): a plain square root, many times cheaper than the overflow-safe hypot for
// the small coordinates of a picture.
float Length(float x, float y);
// Signed distance to a rectangle of half sizes (hx, hy) centred on the origin with corners of
// radius r: negative inside.
float RoundedBoxDistance(float x, float y, float hx, float hy, float r);
// Distance to the segment from (ax, ay) to (bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by);
// Whether (x, y) lies inside the polygon of `count` corners (even-odd rule).
bool InsidePolygon(float x, float y, const float* cornersX, const float* cornersY, int count);
// a + (b - a) * t for each channel, t clamped to 0..1.
Shade Mix(const Shade& a, const Shade& b, float t);

template <class ShadeAt>
std::vector<std::uint8_t> ShapePainter::Paint(int width, int height, const Options& options,
                                              ShadeAt&& shade) {
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > MAX_PIXELS) return {};
    const int n = std::max(options.samples, 1);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float count = static_cast<float>(n * n);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = pixels.data();
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px, out += 4) {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const float cx =
                        static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(n);
                    const float cy =
                        static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(n);
                    float x = cx, y = cy;
                    if (options.space == Space::Unit) {
                        x = (cx / w) * 2.0f - 1.0f;
                        y = 1.0f - (cy / h) * 2.0f;
                    } else if (options.space == Space::Centred) {
                        x = cx - w / 2.0f;
                        y = h / 2.0f - cy;
                    }
                    const Shade s = shade(x, y);
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            }
            out[0] = ToByte(a > 0.0f ? r / a : options.emptyR);
            out[1] = ToByte(a > 0.0f ? g / a : options.emptyG);
            out[2] = ToByte(a > 0.0f ? b / a : options.emptyB);
            out[3] = ToByte(a / count);
        }
    }
    return pixels;
}

}  // namespace Engine::Imaging
