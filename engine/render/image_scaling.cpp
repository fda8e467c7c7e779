/*
 * Shrinks an image by averaging blocks of pixels in floating point, one block per output pixel.
 */
#include "engine/render/image_scaling.h"

#include <cmath>

namespace engine {

Image Downscale(const Image& source, int factor) {
    if (factor < 2) return source;
    // A source 7 pixels wide at factor 2 gives 3 columns; the last source column is not read.
    Image out(source.width / factor, source.height / factor);
    const float blockArea = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = source.Pixel(x * factor + dx, y * factor + dy);
                    const float alpha = p[3];
                    r += p[0] * alpha;
                    g += p[1] * alpha;
                    b += p[2] * alpha;
                    a += alpha;
                }
            uint8_t* q = out.Pixel(x, y);
            // At factor 2, one opaque red pixel among three clear ones gives r = 65025 and a =
            // 255: red stays 255, while alpha is 63.75, rounded to 64. The check avoids dividing
            // by zero for a fully clear block.
            if (a > 0.f) {
                q[0] = static_cast<uint8_t>(std::lround(r / a));
                q[1] = static_cast<uint8_t>(std::lround(g / a));
                q[2] = static_cast<uint8_t>(std::lround(b / a));
            }
            q[3] = static_cast<uint8_t>(std::lround(a / blockArea));
        }
    return out;
}

} // namespace engine
