// The renderer's built-in programs, one per vertex stage and fragment stage pair, made on first use.
//
// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour, 9 a rig's surface (slot, reflection, overlay);
// per instance 4..7 the model matrix columns and 8 the colour (billboards: 4 centre and size, 5 colour,
// 6 rotation; rigs: 4.x the first texel of the instance's slot matrices, 8 its overlay colour). Texture
// units: 0 _MainTex, 1 the shadow map, 2 the reflection cubemap, 3 "_CameraNormalsTexture",
// 4 "_CameraDepthTexture", 5 the rigs' slot matrices (a buffer texture).
#pragma once

#include "engine/render/shader.h"

#include <memory>

namespace engine {

enum class VertexStage { Mesh, Billboard, Sky, Rig };
enum class FragmentStage { Lit, Unlit, Water, Sky, Depth, Normals };

namespace TextureUnit {
constexpr int Main = 0;
constexpr int Shadow = 1;
constexpr int Reflection = 2;
constexpr int SceneNormals = 3;
constexpr int SceneDepth = 4;
constexpr int RigPoses = 5;
} // namespace TextureUnit

class ShaderLibrary {
public:
    Shader& Get(VertexStage vertex, FragmentStage fragment);

private:
    static constexpr int kVertexStages = 4, kFragmentStages = 6;
    std::unique_ptr<Shader> shaders_[kVertexStages][kFragmentStages];
};

} // namespace engine
