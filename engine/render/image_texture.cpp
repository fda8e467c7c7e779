/*
 * Keeps an image on the CPU and creates its GL texture when Handle is first called. The context
 * generation tells whether the texture name still belongs to the present context, and the image
 * version tells whether the pixels on the GPU are current. Handle needs a current context.
 */
#include "engine/render/image_texture.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>

namespace engine {

ImageTexture::ImageTexture(Image image, bool repeat, bool smooth)
    : image_(std::move(image)), repeat_(repeat), smooth_(smooth) {}

ImageTexture::~ImageTexture() {
    // A name made in an earlier context could belong to another texture in the present one, so it
    // is dropped without a GL call.
    if (handle_ && generation_ == GlContext::Generation() && GlContext::Available())
        glDeleteTextures(1, &handle_);
}

std::shared_ptr<ImageTexture> ImageTexture::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image image(1, 1);
    image.rgba = {r, g, b, a};
    return std::make_shared<ImageTexture>(std::move(image), true, false);
}

void UploadImage(const Image& image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // For an empty image the null pointer allocates storage with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.empty() ? nullptr : image.rgba.data());
}

unsigned ImageTexture::Handle() {
    if (generation_ != GlContext::Generation()) {
        // The old name is forgotten, not deleted. Version 0 makes the pixels go up again as long
        // as the image's own version is not 0.
        handle_ = 0;
        uploadedVersion_ = 0;
    }
    if (!handle_) {
        generation_ = GlContext::Generation();
        glGenTextures(1, &handle_);
        glBindTexture(GL_TEXTURE_2D, handle_);
        const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth_ ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
    }
    if (uploadedVersion_ != image_.version) {
        glBindTexture(GL_TEXTURE_2D, handle_);
        UploadImage(image_);
        if (smooth_) glGenerateMipmap(GL_TEXTURE_2D);
        uploadedVersion_ = image_.version;
    }
    return handle_;
}

} // namespace engine
