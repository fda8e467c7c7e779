/*
 * Checks the table that ties layer names to numbers, and the bit masks made from the names. The
 * table is static and shared by the tests, so a test that names a layer has to clear it again.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

using engine::Layers;

TEST(Layers, BuiltInNamesRoundTrip) {
    for (const char* name :
         {"Default", "Ignore Raycast", "UI", "Rideable", "Player", "Floor", "Water", "Obstacle"}) {
        const int layer = Layers::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::kDefault);
    EXPECT_EQ(Layers::NameToLayer("Floor"), Layers::kFloor);
}

TEST(Layers, UnknownNamesAndLayers) {
    EXPECT_EQ(Layers::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    // Unlike -1 and 32, this layer is merely unnamed.
    EXPECT_EQ(Layers::LayerToName(20), "");
}

TEST(Layers, MaskHasTheBitsOfKnownNamesOnly) {
    EXPECT_EQ(Layers::GetMask("Floor", "Water"), (1u << Layers::kFloor) | (1u << Layers::kWater));
    // An unknown name adds no bit. Its lookup gives -1, which must not be used as a shift count.
    EXPECT_EQ(Layers::GetMask("Rideable", "nonsense"), 1u << Layers::kRideable);
    EXPECT_EQ(Layers::GetMask({}), 0u);
}

TEST(Layers, UserLayersCanBeNamedAndCleared) {
    // A built-in layer keeps its name: the call is refused and changes nothing.
    EXPECT_FALSE(Layers::SetName(Layers::kFloor, "Lava"));
    EXPECT_EQ(Layers::LayerToName(Layers::kFloor), "Floor");
    ASSERT_TRUE(Layers::SetName(12, "Coins"));
    EXPECT_EQ(Layers::NameToLayer("Coins"), 12);
    EXPECT_EQ(Layers::GetMask("Coins"), 1u << 12);
    // An empty name frees the layer, and the old name is unknown again.
    ASSERT_TRUE(Layers::SetName(12, ""));
    EXPECT_EQ(Layers::NameToLayer("Coins"), -1);
    EXPECT_FALSE(Layers::SetName(32, "Out"));
}
