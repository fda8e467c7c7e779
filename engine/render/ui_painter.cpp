/*
 * Draws a UI draw list with one shader, one streamed vertex and index buffer pair, and one texture
 * per command. Paint is the entry point: it rebuilds the GL objects when the context generation
 * has changed, uploads the geometry, then walks the commands in list order, fetching image
 * textures through a cache keyed by image address. EndFrame ages that cache and should run once
 * per frame, since its counter is the clock that Paint stamps entries with.
 */
#include "engine/render/ui_painter.h"

#include "engine/render/gl_context.h"
#include "engine/render/image_texture.h"
#include "engine/render/shader.h"
#include "engine/render/vertex_array.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <epoxy/gl.h>

namespace engine {

namespace {

// Counted in EndFrame calls, so about two seconds at 60 frames per second.
constexpr uint64_t kForgetAfterFrames = 120;

// Maps 0..uScreenSize to clip space -1..1 with y upwards: x = 400 on an 800 wide screen lands at
// 0. uFlipV turns v over for textures whose rows run the other way.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform int uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uFlipV != 0 ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

} // namespace

UiPainter::UiPainter() : shader_(std::make_unique<Shader>("ui", kVertex, kFragment)) {}

// A generation_ of 0 means that Reset never ran and there is nothing to delete.
UiPainter::~UiPainter() {
    if (generation_ && generation_ == GlContext::Generation() && GlContext::Available()) {
        for (auto& [image, upload] : uploads_)
            glDeleteTextures(1, &upload.handle);
        glDeleteTextures(1, &white_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
    }
}

// Starts afresh in the current context. Old names are dropped without being deleted, because they
// belonged to a context that is gone.
void UiPainter::Reset() {
    uploads_.clear();
    generation_ = GlContext::Generation();
    MakeVertexArray(vao_, vbo_, ebo_, sizeof(ui::UiVertex),
                    {{0, 2, offsetof(ui::UiVertex, position)},
                     {1, 2, offsetof(ui::UiVertex, uv)},
                     {2, 4, offsetof(ui::UiVertex, color)}});
    // A single opaque white texel lets untextured commands share the shader: multiplied by white,
    // the vertex colour stays as it is.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    Image white(1, 1);
    white.rgba = {255, 255, 255, 255};
    UploadImage(white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Returns the texture for an image, uploading it when new or changed, and marks it as used in this
// frame. The texture is left bound only when it was created or uploaded, so the caller binds the
// result itself.
unsigned UiPainter::ImageHandle(const Image& image) {
    Upload& upload = uploads_[&image];
    upload.lastFrame = frame_;
    if (!upload.handle) {
        glGenTextures(1, &upload.handle);
        glBindTexture(GL_TEXTURE_2D, upload.handle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A new image at the address of a freed one has its own size or version; either way upload again.
    if (upload.version != image.version || upload.width != image.width || upload.height != image.height) {
        glBindTexture(GL_TEXTURE_2D, upload.handle);
        UploadImage(image);
        upload.version = image.version;
        upload.width = image.width;
        upload.height = image.height;
    }
    return upload.handle;
}

// Screen sizes must not be zero, as they are divisors both here and in the shader. Returns 0
// without drawing if the list is empty, there is no context or the shader cannot be used.
int UiPainter::Paint(const ui::UiDrawList& list, int screenWidth, int screenHeight, int targetWidth,
                     int targetHeight) {
    if (list.commands.empty() || list.vertices.empty() || !GlContext::Available()) return 0;
    if (generation_ != GlContext::Generation()) Reset();
    if (!shader_->Use()) return 0;
    shader_->Set("uScreenSize", glm::vec2(screenWidth, screenHeight));
    shader_->Set("uTexture", 0);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // The index buffer binding is part of the vertex array, so this fills ebo_ only because vao_
    // was bound first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    glViewport(0, 0, targetWidth, targetHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE so that an opaque target stays opaque: a source alpha
    // of 0.5 over 1 gives 0.5 + 0.5 = 1, where SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    const float sx = static_cast<float>(targetWidth) / static_cast<float>(screenWidth);
    const float sy = static_cast<float>(targetHeight) / static_cast<float>(screenHeight);
    int draws = 0;
    for (const ui::UiDrawCommand& command : list.commands) {
        if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size())
            continue;
        if (command.clip) {
            // Edges are rounded outwards so that no partly covered pixel is lost: at a scale of
            // 1.5, x = 3 and width 5 become pixels 4 to 12.
            const int x0 = static_cast<int>(std::floor(command.clipRect.x * sx));
            const int y0 = static_cast<int>(std::floor(command.clipRect.y * sy));
            const int x1 = static_cast<int>(std::ceil((command.clipRect.x + command.clipRect.z) * sx));
            const int y1 = static_cast<int>(std::ceil((command.clipRect.y + command.clipRect.w) * sy));
            // An empty rectangle would hide everything, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        bool flip = false;
        if (command.texture.renderTexture) {
            glBindTexture(GL_TEXTURE_2D, command.texture.renderTexture);
            flip = true; // render textures keep their first row at the bottom
        } else if (command.texture.image && command.texture.image->width > 0) {
            glBindTexture(GL_TEXTURE_2D, ImageHandle(*command.texture.image));
        } else {
            glBindTexture(GL_TEXTURE_2D, white_);
        }
        // Set for each draw, because a uniform keeps the value of the draw before.
        shader_->Set("uFlipV", flip ? 1 : 0);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
        ++draws;
    }
    // Depth testing and face culling stay off, so a later pass that needs them must enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return draws;
}

// An image last painted at frame 10 is dropped when the counter reaches 131. The image pointers
// are only keys here and are not dereferenced, so the images may already have been freed.
void UiPainter::EndFrame() {
    ++frame_;
    if (generation_ != GlContext::Generation() || !GlContext::Available()) return;
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (frame_ - it->second.lastFrame > kForgetAfterFrames) {
            glDeleteTextures(1, &it->second.handle);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
