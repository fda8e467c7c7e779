/*
 * Covers materials on their own and then as mesh renderers hold them. The first tests read and
 * write properties, texture transforms and blend modes on plain objects, and a parameterised test
 * checks what a new material of each listed shader kind starts with. The fixture tests need an
 * engine for their game objects: they follow a shared material as one renderer clones it and later
 * gives the clone up, and measure world bounds. Nothing is drawn.
 */
#include "engine/render/material.h"

#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Material, PropertyIdsAreStableAndDistinct) {
    // Two separate lookups of one name must agree, because callers may keep the number and use it
    // in place of the name.
    EXPECT_EQ(Material::PropertyToID("_Color2"), Material::PropertyToID("_Color2"));
    EXPECT_NE(Material::PropertyToID("_Color"), Material::PropertyToID("_Color2"));
    EXPECT_EQ(Material::PropertyName(Material::PropertyToID("_Foam")), "_Foam");
}

TEST(Material, ColoursAndFloatsReadBackAndUnknownOnesHaveSafeDefaults) {
    Material m(ShaderKind::Lit);
    m.SetColor(Material::PropertyToID("_Color2"), {1.f, 1.f, 1.f, 0.4f});
    EXPECT_EQ(m.GetColor("_Color2"), glm::vec4(1.f, 1.f, 1.f, 0.4f));
    // A colour that was never set reads as white and, further down, a float as 0. The next check
    // shows that reading does not create the property.
    EXPECT_EQ(m.GetColor("_Missing"), glm::vec4(1.f));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    m.SetFloat("_Glow", 2.5f);
    EXPECT_EQ(m.GetFloat("_Glow"), 2.5f);
    EXPECT_EQ(m.GetFloat("_Other"), 0.f);
}

TEST(Material, MainTextureOffsetAndScale) {
    Material m(ShaderKind::Particle);
    m.SetMainTextureOffset({-0.25f, 0.f});
    // Offset and scale are set through different calls, one with the texture's name and one
    // without, and both must land on the main texture.
    m.SetTextureScale("_MainTex", {4.f, 1.f});
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(-0.25f, 0.f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(4.f, 1.f));
    EXPECT_EQ(m.GetTextureOffset("_Unknown"), glm::vec2(0.f));
}

// One row per shader kind: a property it must have from the start, and whether it counts as
// transparent before anything is changed.
struct ShaderDefaults {
    ShaderKind kind;
    const char* property;
    bool transparent;
};

class MaterialDefaults : public ::testing::TestWithParam<ShaderDefaults> {};

TEST_P(MaterialDefaults, EachShaderStartsWithItsPropertiesAndQueue) {
    const Material m(GetParam().kind);
    EXPECT_TRUE(m.HasProperty(GetParam().property));
    EXPECT_EQ(m.IsTransparent(), GetParam().transparent);
}

INSTANTIATE_TEST_SUITE_P(Shaders, MaterialDefaults,
                         ::testing::Values(ShaderDefaults{ShaderKind::Lit, "_Color2", false},
                                           ShaderDefaults{ShaderKind::Unlit, "_MainTex", false},
                                           ShaderDefaults{ShaderKind::Sky, "_Color1", false},
                                           ShaderDefaults{ShaderKind::Water, "_FoamDistance", true},
                                           ShaderDefaults{ShaderKind::Particle, "_MainTex", true}));

TEST(Material, AlphaBlendingMakesAMaterialTransparent) {
    Material m(ShaderKind::Unlit);
    EXPECT_FALSE(m.IsTransparent());
    // Transparency is worked out from the current blend mode too, not fixed by the shader kind at
    // construction.
    m.blend = BlendMode::Additive;
    EXPECT_TRUE(m.IsTransparent());
}

class MeshRendererMaterials : public testing_support::EngineFixture {};

TEST_F(MeshRendererMaterials, MaterialClonesOnFirstAccessAndSharedMaterialDoesNot) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit);
    shared->SetColor("_Color2", {0.f, 0.f, 0.f, 0.f});
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(MeshFactory::Box(), shared);

    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_FALSE(a->HasMaterialInstance());
    // The first call makes the clone and puts it in place of the shared material for this
    // renderer, so even a call meant only for reading splits it off.
    Material* instance = a->material();
    EXPECT_NE(instance, shared.get());
    EXPECT_EQ(a->material(), instance) << "later accesses return the same instance";
    EXPECT_EQ(a->sharedMaterial().get(), instance);

    // A write to the clone must reach neither the shared material nor renderer b, which still
    // points at it.
    instance->SetColor("_Color2", {1.f, 1.f, 1.f, 0.4f});
    EXPECT_EQ(shared->GetColor("_Color2"), glm::vec4(0.f));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Assigning a shared material drops the clone, so the raw `instance` pointer is not used after
    // this.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST_F(MeshRendererMaterials, RendererWithoutMaterialHasNoInstance) {
    auto* r = GameObject::Create("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->material(), nullptr);
}

TEST_F(MeshRendererMaterials, WorldBoundsFollowTheTransform) {
    auto* r = GameObject::Create("box")->AddComponent<MeshRenderer>(MeshFactory::Box({2.f, 1.f, 1.f}),
                                                                    std::make_shared<Material>());
    r->transform().SetPosition({10.f, 0.f, 0.f});
    // The 2 x 1 x 1 box is scaled to 2 x 3 x 1, and the quarter turn about y then swaps x and z,
    // giving 1 x 3 x 2 in the world.
    r->transform().SetEulerAngles({0.f, 90.f, 0.f});
    r->transform().SetLocalScale({1.f, 3.f, 1.f});
    const Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.center.x, 10.f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 1.f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 3.f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 2.f, 1e-4f);
}

} // namespace
