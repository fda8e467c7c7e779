/*
 * Computes the light's matrices for a frame and owns the depth texture and framebuffer that shadow
 * casters are drawn into. Fit is plain arithmetic and touches no GL state; BindTarget makes or
 * resizes the target and leaves it bound and cleared. Both need the same resolution, because Fit
 * snaps to texels of that size.
 */
#include "engine/render/shadow_map.h"

#include "engine/render/depth_storage.h"
#include "engine/render/gl_context.h"

#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kCasterReach = 60.f; // metres behind the fitted area where casters still count
}

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    // Names are deleted only in the context generation that made them; in a later context the same
    // numbers may belong to other objects.
    if (fbo_ && generation_ == GlContext::Generation() && GlContext::Available()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
    }
    fbo_ = depth_ = 0;
    resolution_ = 0;
    generation_ = 0;
}

ShadowView ShadowMap::Fit(const glm::mat4& cameraViewProjection, const glm::vec3& lightDirection,
                          int resolution) {
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    glm::vec3 corners[8];
    glm::vec3 center(0.f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
        const glm::vec4 world = inverse * ndc;
        corners[i] = glm::vec3(world) / world.w;
        center += corners[i] / 8.f;
    }
    // A sphere around the corners keeps its size when the camera turns; rounding up to sixteenths
    // then absorbs float noise, e.g. 10.01 becomes 161/16 = 10.0625.
    float radius = 0.f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius * 16.f) / 16.f; // a steady size keeps the texel grid steady

    const glm::vec3 dir = glm::normalize(lightDirection);
    // The up vector must not be parallel to the view direction, so a nearly vertical light takes z
    // instead of y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
    const glm::mat4 view = glm::lookAtLH(center - dir * (radius + kCasterReach), center, up);
    // The eye stands radius + 60 before the centre, so this far plane just touches the far side of
    // the sphere.
    glm::mat4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, 2.f * radius + kCasterReach);

    // Snap the world origin to a texel so that the map slides in whole texels.
    const glm::vec4 origin = projection * view * glm::vec4(0.f, 0.f, 0.f, 1.f);
    // One clip unit spans half the map: at 2048 texels an origin.x of 0.3 is texel 307.2, so the
    // projection shifts by -0.2 / 1024.
    const float half = static_cast<float>(resolution) * 0.5f;
    const glm::vec2 texel(origin.x * half, origin.y * half);
    const glm::vec2 offset = (glm::round(texel) - texel) / half;
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;

    ShadowView result;
    result.lightViewProjection = projection * view;
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    result.shadowMatrix = toTexture * result.lightViewProjection;
    result.texelSize = 2.f * radius / static_cast<float>(resolution);
    return result;
}

void ShadowMap::BindTarget(int resolution) {
    if (generation_ != GlContext::Generation()) {
        fbo_ = depth_ = 0;
        resolution_ = 0;
    }
    if (!fbo_) {
        generation_ = GlContext::Generation();
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &depth_);
    }
    // Fresh names come with resolution_ at 0, so this branch also gives a new texture its storage.
    if (resolution != resolution_) {
        resolution_ = resolution;
        DefineDepthStorage(depth_, resolution, resolution, DepthSampling::Comparison);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
    // glClear obeys the depth mask, so depth writes must be on when this is called.
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace engine
