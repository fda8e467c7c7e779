// What the renderer did in the current frame, for tests and benchmarks.
#pragma once

namespace engine {

struct FrameStats {
    int drawCalls = 0;        // every draw call of the frame, all passes included
    int shadowDrawCalls = 0;  // of those, in the shadow pass
    int prepassDrawCalls = 0; // of those, by cameras with a replacement shader (the normals)
    int uiDrawCalls = 0;      // of those, painting the UI
    long long triangles = 0;  // drawn in the colour passes, instances counted
    int instances = 0;        // mesh instances drawn in the colour passes
    int visibleRenderers = 0; // mesh renderers that passed culling
    int culledRenderers = 0;  // mesh renderers outside the view
    // Wall time the CPU spent preparing the frame's passes, apart from the GL calls: culling, gathering
    // instances, sorting and batching.
    double prepareSeconds = 0;
};

} // namespace engine
