/*
 * Draws random births from ParticleShape::Sample and checks that position and direction obey the
 * limits of the shape. The first test runs a table of shapes, each with its own check, and the
 * second looks at the cone's rim, where the angle is known exactly. Seeding the shared random
 * generator before sampling makes a failure repeatable.
 */
#include "engine/effects/particle_shape.h"

#include "engine/core/random.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::ParticleShape;

TEST(ParticleShape, EveryShapeEmitsInsideItsVolumeAndAlongItsDirections) {
    struct Case {
        const char* name;
        ParticleShape shape;
        std::function<void(const ParticleShape::Emission&)> check;
    };
    ParticleShape sphere;
    sphere.type = ParticleShape::Type::Sphere;
    sphere.radius = 2.f;
    // Copying the sphere carries over its radius of 2, so the next two shapes differ from it by
    // one setting.
    ParticleShape hemisphere = sphere;
    hemisphere.type = ParticleShape::Type::Hemisphere;
    ParticleShape rim = sphere;
    // Zero thickness leaves no depth below the surface, so births lie at exactly the radius.
    rim.radiusThickness = 0.f;
    ParticleShape cone;
    cone.type = ParticleShape::Type::Cone;
    cone.radius = 0.5f;
    // The angle is measured from the +z axis to the side of the cone, so a direction's z may not
    // fall below cos 30 degrees, about 0.866.
    cone.angle = 30.f;
    ParticleShape box;
    box.type = ParticleShape::Type::Box;
    // These are full edge lengths; positions reach half of them to either side: 1, 2 and 3.
    box.boxSize = {2.f, 4.f, 6.f};
    ParticleShape off;
    off.enabled = false;

    const Case cases[] = {
        {"sphere", sphere,
         [](const auto& e) {
             EXPECT_LE(glm::length(e.position), 2.f + 1e-4f);
             EXPECT_NEAR(glm::length(e.direction), 1.f, 1e-4f);
             // Outwards: the direction points through the birth point.
             EXPECT_GT(glm::dot(e.direction, e.position), -1e-4f);
         }},
        {"hemisphere", hemisphere,
         [](const auto& e) {
             EXPECT_GE(e.direction.z, 0.f);
             EXPECT_GE(e.position.z, -1e-5f);
         }},
        {"sphere surface", rim, [](const auto& e) { EXPECT_NEAR(glm::length(e.position), 2.f, 1e-3f); }},
        {"cone", cone,
         [](const auto& e) {
             EXPECT_EQ(e.position.z, 0.f);
             EXPECT_LE(glm::length(e.position), 0.5f + 1e-4f);
             EXPECT_GE(e.direction.z, std::cos(glm::radians(30.f)) - 1e-4f);
             EXPECT_NEAR(glm::length(e.direction), 1.f, 1e-4f);
         }},
        {"box", box,
         [](const auto& e) {
             EXPECT_LE(std::abs(e.position.x), 1.f);
             EXPECT_LE(std::abs(e.position.y), 2.f);
             EXPECT_LE(std::abs(e.position.z), 3.f);
             EXPECT_EQ(e.direction, glm::vec3(0.f, 0.f, 1.f));
         }},
        {"disabled", off,
         [](const auto& e) {
             EXPECT_EQ(e.position, glm::vec3(0.f));
             EXPECT_EQ(e.direction, glm::vec3(0.f, 0.f, 1.f));
         }},
    };
    // One seed serves the whole table, so adding or reordering cases changes the draws of those
    // that follow.
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 200; ++i)
            c.check(c.shape.Sample());
    }
}

TEST(ParticleShape, ConeSpreadsTowardItsFullAngleAtTheRim) {
    ParticleShape cone;
    cone.type = ParticleShape::Type::Cone;
    cone.angle = 40.f;
    cone.radiusThickness = 0.f; // only the rim
    engine::Random::InitState(11);
    for (int i = 0; i < 50; ++i) {
        const ParticleShape::Emission e = cone.Sample();
        // The direction has unit length, so its z is the cosine of the angle to the axis.
        EXPECT_NEAR(glm::degrees(std::acos(e.direction.z)), 40.f, 1e-2f);
        // It leans out through its own point of the rim.
        EXPECT_GT(glm::dot(glm::vec2(e.direction), glm::vec2(e.position)), 0.f);
    }
}

} // namespace
