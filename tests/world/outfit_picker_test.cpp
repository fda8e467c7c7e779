// Dressing a rider: the chosen outfit's shoes on and every other pair off, the body in the outfit's
// material, the rider pointing at the outfit's shoes and heel; names in list order; bad picks change
// nothing. And the game's own rider with its outfits.
#include "world/outfit_picker.h"

#include "content/character_look.h"
#include "content/rider_outfits.h"
#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/player.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Dresses a rider from a list of outfits and checks what the picker leaves behind: which shoes are
// active, the body's material and the parts the player points at. The fixture builds a bare rider
// with three outfits, and a pick is made by writing a name to the picker's current and then
// calling OnOutfitPicked. The last test runs the same picker on the rider built by the game's
// content code, where the name is handed over during the build.
class OutfitPickerTest : public testing_support::EngineFixture {
protected:
    OutfitPickerTest() {
        engine::GameObject* rider = engine::GameObject::Create("Rider");
        player = rider->AddComponent<Gameplay::Player>();
        body = engine::GameObject::Create("Body", &rider->transform())
                   ->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(), nullptr);
        picker = rider->AddComponent<World::OutfitPicker>();
        picker->player = player;
        // The body was made with no material, so a skin found on it later must have come from the
        // picker.
        picker->skinRenderers = {body};
        for (const char* name : {"Red", "Blue", "Gold"}) {
            World::OutfitConfig outfit;
            outfit.name = name;
            outfit.skin = std::make_shared<engine::Material>();
            outfit.shoeL = &Part(std::string(name) + " L", rider->transform());
            outfit.shoeR = &Part(std::string(name) + " R", rider->transform());
            // The heel hangs under the right shoe, so it disappears with that shoe while its own
            // active flag stays on. That is why the picker can leave heels alone.
            outfit.heel = &Part(std::string(name) + " heel", *outfit.shoeR);
            picker->outfits.push_back(outfit);
        }
    }
    static engine::Transform& Part(const std::string& name, engine::Transform& parent) {
        return engine::GameObject::Create(name, &parent)->transform();
    }
    void ExpectWearing(size_t chosen) {
        // Goes through all outfits, not just the chosen one, so a pair left on from an earlier
        // pick is caught.
        for (size_t i = 0; i < picker->outfits.size(); ++i) {
            const World::OutfitConfig& o = picker->outfits[i];
            EXPECT_EQ(o.shoeL->gameObject().ActiveSelf(), i == chosen) << o.name;
            EXPECT_EQ(o.shoeR->gameObject().ActiveSelf(), i == chosen) << o.name;
            EXPECT_TRUE(o.heel->gameObject().ActiveSelf()) << "heels are not switched: " << o.name;
        }
        const World::OutfitConfig& o = picker->outfits[chosen];
        EXPECT_EQ(body->sharedMaterial(), o.skin);
        EXPECT_EQ(player->shoeL, o.shoeL);
        EXPECT_EQ(player->shoeR, o.shoeR);
        EXPECT_EQ(player->heel, o.heel);
    }

    Gameplay::Player* player = nullptr;
    engine::MeshRenderer* body = nullptr;
    World::OutfitPicker* picker = nullptr;
};

TEST_F(OutfitPickerTest, PickingAnOutfitPutsOnItsShoesAndTakesOffEveryOtherPair) {
    EXPECT_EQ(picker->Names(), (std::vector<std::string>{"Red", "Blue", "Gold"}));
    // New objects are active, so all three pairs are on at this point and the first pick has to
    // take off both Red and Gold.
    picker->current = "Blue";
    picker->OnOutfitPicked();
    ExpectWearing(1);
    // Gold was switched off by the pick before, so this one must switch it on again as well as
    // take off Blue.
    picker->current = "Gold";
    picker->OnOutfitPicked();
    ExpectWearing(2);
}

TEST_F(OutfitPickerTest, AnUnsetOrUnknownPickChangesNothing) {
    // A valid pick first gives a known state, so that "unchanged" can be checked as still wearing
    // outfit 0.
    picker->current = "Red";
    picker->OnOutfitPicked();
    // Made after the valid pick, so it holds only what the two bad picks log.
    engine::CaptureLogSink log;
    // An empty name counts as no pick and stays silent, whereas a name missing from the list is
    // reported.
    picker->current = "";
    picker->OnOutfitPicked();
    ExpectWearing(0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    picker->current = "blue"; // names are compared exactly
    picker->OnOutfitPicked();
    ExpectWearing(0);
    EXPECT_TRUE(log.Contains("no outfit called \"blue\""));
}

TEST_F(OutfitPickerTest, TheGameRiderWearsTheOutfitItIsGiven) {
    const std::vector<std::string> names = Content::RiderOutfitNames();
    // Stops the test here if there are too few names, because names[2] is read below.
    ASSERT_GE(names.size(), 3u);
    // The empty name must fall back to the first outfit, index 0; names[2] must give index 2, so a
    // picker that ignored the name would fail the second round.
    for (const std::string& name : {std::string(), names[2]}) {
        Engine().BeginConstruction();
        engine::GameObject* root = engine::GameObject::Create("Player");
        const Content::RiderBody rider = Content::BuildRiderBody(*root, Content::RiderLook::Default());
        auto* riderPlayer = root->AddComponent<Gameplay::Player>();
        World::OutfitPicker* dressed = Content::AddOutfits(rider, riderPlayer, name);
        Engine().EndConstruction();

        const size_t chosen = name.empty() ? 0 : 2;
        EXPECT_EQ(dressed->Names(), names);
        const World::OutfitConfig& outfit = dressed->outfits[chosen];
        EXPECT_EQ(rider.dressRenderer->sharedMaterial(), outfit.skin);
        EXPECT_GE(dressed->skinRenderers.size(), 3u) << "bodice, skirt and pelvis";
        EXPECT_EQ(riderPlayer->heel, outfit.heel);
        // Shoes of another outfit must hang from the same parent as the rider's own, or they would
        // not move with the foot.
        EXPECT_EQ(outfit.shoeL->Parent(), rider.shoeL->Parent()) << "on the same foot";
        EXPECT_EQ(outfit.shoeL->gameObject().layer, engine::Layers::kPlayer);
        for (size_t i = 0; i < dressed->outfits.size(); ++i) {
            // The chosen pair is skipped because its right shoe is meant to be on.
            if (i != chosen) {
                EXPECT_FALSE(dressed->outfits[i].shoeR->gameObject().ActiveSelf()) << i;
            }
        }
        if (name.empty()) {
            // Outfit 0 reuses the very shoe that BuildRiderBody made, so wearing it adds no second
            // shoe on that foot.
            EXPECT_EQ(outfit.shoeL, rider.shoeL) << "the first outfit is the rider's own";
        }
    }
}

} // namespace
