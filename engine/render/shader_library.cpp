/*
 * Holds the GLSL text of the drawing stages and pairs a vertex stage with a fragment stage on
 * request. Each side is joined from the version line, a part shared between stages and the stage's
 * own part, and the resulting Shader is kept in a table indexed by both enums. Making one needs no
 * OpenGL context, since compiling waits for its first use. The strings depend on each other: what
 * a fragment stage reads must be written by its vertex stage under the same name and type, or the
 * pair does not link. Attribute locations must likewise match the vertex arrays, such as 9 for a
 * rig's surface values.
 */
#include "engine/render/shader_library.h"

#include <string>

namespace engine {

namespace {

// GLSL wants the version before all other code, so SourceOf puts this first and the other strings
// must not carry their own.
const char* kVersion = "#version 330 core\n";

// What both vertex stages of a lit or unlit surface take and hand on to the fragment stage.
const char* kSurfaceVertexInterface = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec4 _MainTex_ST;
uniform vec4 _Color2;
uniform float _Reflection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// One value a triangle (a draw's, or a rig part's): flat, so nothing is interpolated.
flat out vec4 vOverlay;    // mixed over the surface by its alpha
flat out float vReflection; // how much the surface mirrors the sky
// The normal of a surface under a model matrix whose first three columns are c0, c1, c2: the cofactor
// matrix keeps it upright under non-uniform scale without an inverse.
vec3 ModelNormal(vec3 c0, vec3 c1, vec3 c2, vec3 normal) {
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    return cofactor * normal * (dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0);
}
)";

// The model matrix of each instance arrives as four columns in attributes 4 to 7. The wave is
// added after the normal is taken, so it shifts the height by at most _WaveHeight and leaves the
// shading that of the flat mesh. It depends on world position rather than on the mesh, so touching
// edges of neighbouring meshes with the same settings move together. In _MainTex_ST, xy scales and
// zw shifts: a coordinate of 0.5 with scale 2 and shift 0.25 becomes 1.25.
const char* kMeshVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform float uTime;
uniform float _WaveHeight;
uniform float _WaveSpeed;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = ModelNormal(model[0].xyz, model[1].xyz, model[2].xyz, aNormal);
    if (_WaveHeight > 0.0) {
        float t = uTime * _WaveSpeed;
        world.y += _WaveHeight * sin(world.x * 0.9 + t * 3.0) * cos(world.z * 0.7 + t * 2.3);
    }
    vWorld = world.xyz;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor * iColor;
    vOverlay = _Color2;
    vReflection = _Reflection;
    gl_Position = uViewProj * world;
}
)";

// A rig's vertex follows its slot's matrix, fetched from the poses: three texels a slot (the rows of an
// affine matrix), the instance's slots from the texel in iModel0.x on.
const char* kRigVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 9) in vec4 aSurface; // slot, reflection, overlay weight
layout(location = 4) in vec4 iModel0;
layout(location = 8) in vec4 iColor; // the instance's overlay
uniform samplerBuffer uPoses;
uniform int uRigColors; // 0 when an override material draws the rig in its own colour
void main() {
    int texel = int(iModel0.x) + int(aSurface.x) * 3;
    vec4 r0 = texelFetch(uPoses, texel), r1 = texelFetch(uPoses, texel + 1), r2 = texelFetch(uPoses, texel + 2);
    vec4 position = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(r0, position), dot(r1, position), dot(r2, position), 1.0);
    vNormal = ModelNormal(vec3(r0.x, r1.x, r2.x), vec3(r0.y, r1.y, r2.y), vec3(r0.z, r1.z, r2.z), aNormal);
    vWorld = world.xyz;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = uRigColors != 0 ? aColor : vec4(1.0);
    vOverlay = aSurface.z > 0.5 ? iColor : _Color2;
    vReflection = uRigColors != 0 ? aSurface.y : _Reflection;
    gl_Position = uViewProj * world;
}
)";

// Turns each corner by iRotation degrees, scales it by iCenterSize.w and lays it along the
// camera's right and up axes, so the shape faces the view. A corner at (0.5, 0.5) with 90 degrees
// and size 2 lands at (-1, 1): one unit left of the centre and one above. Attributes 4 to 6 mean
// something else here than in the mesh stage, so the two instance layouts cannot be exchanged.
const char* kBillboardVertex = R"(
layout(location = 4) in vec4 iCenterSize;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iRotation;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
void main() {
    float s = sin(radians(iRotation)), c = cos(radians(iRotation));
    vec2 p = vec2(c * aPosition.x - s * aPosition.y, s * aPosition.x + c * aPosition.y) * iCenterSize.w;
    vec3 world = iCenterSize.xyz + uCameraRight * p.x + uCameraUp * p.y;
    vWorld = world;
    vNormal = -uCameraForward;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = iColor;
    vOverlay = _Color2;
    vReflection = _Reflection;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Takes its corners from gl_VertexID, so it must be drawn as one triangle of three vertices and
// needs no vertex data. Reaching out to 3 makes that triangle cover the whole -1 to 1 screen. The
// direction is left unnormalised so that it interpolates linearly; the fragment stage normalises
// it. The depth is a constant in the middle of the range, so the depth test alone does not put the
// sky behind the scene.
const char* kSkyVertex = R"(
uniform mat3 uDirMatrix;
out vec3 vDir;
void main() {
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vec2 p = corners[gl_VertexID];
    vDir = uDirMatrix * vec3(p, 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Shared by the fragment stages that light a surface.
const char* kLighting = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uShadowNormalBias;
uniform samplerCube uReflection;
uniform float uReflectionIntensity;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToScreen(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }
float Shadow(vec3 n, float ndl) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vWorld + n * uShadowNormalBias * (1.0 - ndl);
    vec3 s = (uShadowMatrix * vec4(p, 1.0)).xyz;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Four filtered taps, each itself a 2x2 comparison: a soft edge about three texels wide.
    vec2 d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-d.x, -d.y), s.z)) +
                texture(uShadowMap, vec3(s.xy + vec2(d.x, -d.y), s.z)) +
                texture(uShadowMap, vec3(s.xy + vec2(-d.x, d.y), s.z)) +
                texture(uShadowMap, vec3(s.xy + vec2(d.x, d.y), s.z));
    return mix(1.0 - uShadowStrength, 1.0, lit * 0.25);
}
vec3 Light(vec3 base, vec3 n) {
    float ndl = dot(n, uLightDir);
    float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
    vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
    if (diffuse > 0.0) diffuse *= Shadow(n, max(ndl, 0.0));
    return base * (ambient + uLightColor * diffuse);
}
vec3 Fog(vec3 linearColor) {
    if (uFogOn == 0) return linearColor;
    float d = length(uCameraPos - vWorld);
    float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    return mix(uFogColor, linearColor, f);
}
)";

const char* kLitFragment = R"(
flat in vec4 vOverlay;
flat in float vReflection;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    vec4 albedo = _Color * texture(_MainTex, vUv) * vColor;
    albedo.rgb = mix(albedo.rgb, vOverlay.rgb, vOverlay.a);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 color = Light(ToLinear(albedo.rgb), n);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vec3 reflection = ToLinear(texture(uReflection, reflect(-v, n)).rgb);
    color += reflection * uReflectionIntensity * vReflection * (0.2 + 0.8 * fresnel);
    fragColor = vec4(ToScreen(Fog(color)), albedo.a);
}
)";

// Without fog the colour goes out untouched, sparing it the round trip through linear space. With
// fog it must be linear, as the fog colour is mixed there: for a range of 10 to 50, a point 20
// away keeps (50 - 20) / 40 = 0.75 of its own colour. The vertex stage's vReflection is simply not
// read.
const char* kUnlitFragment = R"(
flat in vec4 vOverlay;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    vec4 albedo = _Color * texture(_MainTex, vUv) * vColor;
    albedo.rgb = mix(albedo.rgb, vOverlay.rgb, vOverlay.a);
    vec3 color = uFogOn != 0 ? ToScreen(Fog(ToLinear(albedo.rgb))) : albedo.rgb;
    fragColor = vec4(color, albedo.a);
}
)";

// Foam appears where the opaque scene lies close behind the water along the view. With an edge of
// 1, a gap up to 0.4 is full foam, 0.5 is half and 0.6 or more is none; _Color2.a scales the
// result. A level bed narrows the edge to 0.55 of what a wall gets. Without scene depth the gap is
// huge and no foam shows. The 1e-3 floor prevents a division by zero when _FoamDistance is 0. Both
// scene textures must cover the same view as the target, because they are sampled by screen
// position.
const char* kWaterFragment = R"(
uniform vec4 _Color;
uniform vec4 _Color2;
uniform float _FoamDistance;
uniform float _WaveSpeed;
uniform float uTime;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform int uHasSceneDepth;
uniform int uHasSceneNormals;
uniform vec2 uClip;
uniform vec2 uTargetSize;
// The distance along the view of what the opaque pass left at this pixel.
float SceneEyeDepth(vec2 uv) {
    float ndc = texture(_CameraDepthTexture, uv).r * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - ndc * (uClip.y - uClip.x));
}
void main() {
    vec2 uv = gl_FragCoord.xy / uTargetSize;
    float eyeDepth = dot(vWorld - uCameraPos, uCameraForward);
    float sceneDepth = uHasSceneDepth != 0 ? SceneEyeDepth(uv) : 1e6;
    // Steep shores (posts, walls, the sides of islands) break the waves harder than a gentle slope.
    float steep = 1.0;
    if (uHasSceneNormals != 0) {
        vec4 scene = texture(_CameraNormalsTexture, uv);
        if (scene.a > 0.0) steep = mix(0.55, 1.0, 1.0 - abs(scene.y * 2.0 - 1.0));
    }
    float t = uTime * _WaveSpeed;
    float ripple = sin(vWorld.x * 2.1 + t * 2.0) * sin(vWorld.z * 1.7 - t * 1.6) +
                   0.5 * sin((vWorld.x + vWorld.z) * 3.3 + t * 2.7);
    float edge = max(_FoamDistance * steep * (0.8 + 0.2 * ripple), 1e-3);
    float shallow = clamp((sceneDepth - eyeDepth) / edge, 0.0, 1.0);
    float foam = smoothstep(0.4, 0.6, 1.0 - shallow) * _Color2.a;
    vec3 n = normalize(vec3(0.06 * ripple, 1.0, 0.05 * ripple));
    vec3 water = Light(ToLinear(_Color.rgb) * (1.0 + 0.08 * ripple), n);
    vec3 color = mix(water, Light(ToLinear(_Color2.rgb), vec3(0.0, 1.0, 0.0)), foam);
    fragColor = vec4(ToScreen(Fog(color)), mix(_Color.a, 1.0, foam));
}
)";

// Blends from _Color1 straight down to _Color2 straight up, with the horizon an even mix. The
// colours are written as given, without the linear conversion of the lit stages. _Color2 is a sky
// colour here, not an overlay.
const char* kSkyFragment = R"(
in vec3 vDir;
out vec4 fragColor;
uniform vec4 _Color1;
uniform vec4 _Color2;
void main() {
    float t = smoothstep(0.0, 1.0, normalize(vDir).y * 0.5 + 0.5);
    fragColor = vec4(mix(_Color1.rgb, _Color2.rgb, t), 1.0);
}
)";

// Has no output, so a draw leaves only the depth of its triangles. No texture is read and nothing
// is discarded: a see-through texel counts as solid.
const char* kDepthFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
void main() {}
)";

// Maps each component from -1..1 to 0..1, so straight up is stored as (0.5, 1, 0.5); the water
// stage undoes this for y. Alpha is a distance, not an opacity: values above 1 need a
// floating-point target, and blending by it would spoil the result.
const char* kNormalsFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
void main() {
    fragColor = vec4(normalize(vNormal) * 0.5 + 0.5, dot(vWorld - uCameraPos, uCameraForward));
}
)";

// Each stage's source: the part it shares with other stages (or none) and its own, in the order of
// the stage enums.
struct StageSource {
    // Must not be null, since SourceOf appends it to a string.
    const char* shared;
    const char* own;
};
// Get indexes this by the value of VertexStage, so a new stage goes at its enum's position. The
// mesh, billboard and rig stages share their outputs, which lets the same surface fragment stages
// follow any of them.
const StageSource kVertexSources[] = {{kSurfaceVertexInterface, kMeshVertex},
                                      {kSurfaceVertexInterface, kBillboardVertex},
                                      {"", kSkyVertex},
                                      {kSurfaceVertexInterface, kRigVertex}};
// Indexed by FragmentStage in the same way. kLighting already declares the varyings and fragColor
// for the first three, which must not repeat them; the last three declare what they need
// themselves.
const StageSource kFragmentSources[] = {{kLighting, kLitFragment},   {kLighting, kUnlitFragment},
                                        {kLighting, kWaterFragment}, {"", kSkyFragment},
                                        {"", kDepthFragment},        {"", kNormalsFragment}};

// The shared part comes before the stage's own because GLSL needs functions and variables declared
// before they are used.
std::string SourceOf(const StageSource& stage) {
    return std::string(kVersion) + stage.shared + stage.own;
}

} // namespace

// The same pair gives the same Shader each time, so its program and cached locations are reused.
// The enum values are not range-checked and must lie within both source tables.
Shader& ShaderLibrary::Get(VertexStage vertex, FragmentStage fragment) {
    auto& slot = shaders_[static_cast<int>(vertex)][static_cast<int>(fragment)];
    if (!slot) {
        // Shows up in compile and link errors: "stage 3/0" is the rig vertex stage with the lit
        // fragment stage.
        const std::string name = "stage " + std::to_string(static_cast<int>(vertex)) + "/" +
                                 std::to_string(static_cast<int>(fragment));
        slot = std::make_unique<Shader>(name, SourceOf(kVertexSources[static_cast<int>(vertex)]),
                                        SourceOf(kFragmentSources[static_cast<int>(fragment)]));
    }
    return *slot;
}

} // namespace engine
