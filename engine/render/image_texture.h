// A texture made from an engine::Image: uploaded on first use and again whenever the image's version
// changes.
#pragma once

#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>

namespace engine {

class ImageTexture : public Texture {
public:
    explicit ImageTexture(Image image, bool repeat = true, bool smooth = true);
    ~ImageTexture() override;
    ImageTexture(const ImageTexture&) = delete;
    ImageTexture& operator=(const ImageTexture&) = delete;

    // A 1x1 texture of one colour (0..255 RGBA).
    static std::shared_ptr<ImageTexture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    // Change the pixels here and bump `version`.
    Image& GetImage() { return image_; }
    const Image& GetImage() const { return image_; }

    unsigned Handle() override;
    int Width() const override { return image_.width; }
    int Height() const override { return image_.height; }

private:
    Image image_;
    bool repeat_, smooth_;
    unsigned handle_ = 0;
    uint64_t generation_ = 0;
    uint64_t uploadedVersion_ = 0;
};

// Uploads `image` into the bound GL_TEXTURE_2D, rows in the order the image keeps them.
void UploadImage(const Image& image);

} // namespace engine
