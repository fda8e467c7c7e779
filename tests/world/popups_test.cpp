// Floating popups: the amount's text and colour, the jump up and the destruction (or return to their
// pool) after the float.
#include "engine/core/object_pools.h"
#include "engine/core/random.h"
#include "engine/render/text_mesh.h"
#include "tests/support/engine_fixture.h"
#include "world/damage_popup.h"

#include <gtest/gtest.h>

namespace {

// Makes popups, lets them run through their jump and float, and reads their text, colour and
// position from outside. A popup needs its TextMesh wired up before it is shown or stepped, which
// the helper does for single popups and the template's builder does for pooled ones. The jump
// starts from where the object stands at its first frame; after the float a single popup is
// destroyed, while a pooled one is switched off and handed out again.
class PopupsTest : public testing_support::EngineFixture {
protected:
    template <class T> T* MakePopup(glm::vec3 at = {0, 0, 0}) {
        engine::GameObject* go = engine::GameObject::Create("Popup");
        go->transform().SetPosition(at);
        auto* popup = go->AddComponent<T>();
        popup->TextMesh = go->AddComponent<engine::TextMesh>();
        return popup;
    }
};

TEST_F(PopupsTest, AnAmountShowsTruncatedWithItsSignsColour) {
    auto* popup = MakePopup<World::DamagePopup>();
    popup->PositiveColor = {0, 1, 0, 1};
    popup->NegativeColor = {1, 0, 0, 1};
    popup->RegularColor = {1, 1, 1, 1};
    struct Case {
        float damage;
        const char* text;
        glm::vec4 color;
    };
    // The text comes from the truncated amount but the colour and plus sign from the amount
    // itself. So -0.5 shows "0" in the negative colour and 0.5 shows "+0" in the positive one, and
    // only an exact 0 gets the regular colour.
    const Case cases[] = {{12.7f, "+12", popup->PositiveColor}, {-3.2f, "-3", popup->NegativeColor},
                          {0.f, "0", popup->RegularColor},      {-0.5f, "0", popup->NegativeColor},
                          {0.5f, "+0", popup->PositiveColor},   {1.f, "+1", popup->PositiveColor}};
    for (const Case& c : cases) {
        popup->Show(c.damage);
        EXPECT_EQ(popup->TextMesh->text, c.text) << c.damage;
        EXPECT_EQ(popup->TextMesh->color, c.color) << c.damage;
    }
    // A plain text has no sign to go by and takes the positive colour.
    popup->Show("Nice!");
    EXPECT_EQ(popup->TextMesh->text, "Nice!");
    EXPECT_EQ(popup->TextMesh->color, popup->PositiveColor);
}

TEST_F(PopupsTest, APopupJumpsUpAndGoesAfterItsFloat) {
    auto* popup = MakePopup<World::Popup>({1, 2, 3});
    // The reference turns false once the object is destroyed, so the end of the popup can be
    // tested without touching a dead pointer.
    engine::Ref<engine::GameObject> object(&popup->gameObject());
    Step();
    RunFor(0.25);
    // The popup climbs from 2 to 4, so a straight path would be at 3 halfway through; being higher
    // shows the arc.
    EXPECT_GT(object->transform().Position().y, 2.f + 1.f) << "the arc rises above the straight line";
    RunFor(0.3);
    EXPECT_NEAR(object->transform().Position().y, 4.f, 1e-3f) << "landed ExtraY higher";
    // This makes 2.35 s since the first frame, and the next run makes 2.65 s; the popup has to go
    // between the two.
    RunFor(1.8);
    EXPECT_TRUE(object) << "still floating";
    RunFor(0.3);
    EXPECT_FALSE(object) << "gone FloatDuration after landing";
}

TEST_F(PopupsTest, APopupFromAPoolGoesBackToItAndJumpsAgainFromWhereItIsTaken) {
    auto& pools = Engine().Service<engine::ObjectPools>();
    const auto pool = pools.PoolFor(engine::Template{"Popup", [](engine::GameObject& root) {
                                                         auto* popup = root.AddComponent<World::Popup>();
                                                         popup->TextMesh =
                                                             root.AddComponent<engine::TextMesh>();
                                                     }});
    engine::GameObject* first = pools.Take(pool, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    Step();
    RunFor(2.6);
    EXPECT_EQ(pools.Idle(pool), 1u) << "back in its pool FloatDuration after landing";
    EXPECT_FALSE(first->ActiveSelf());

    // The pool's one idle object must be handed out again, not a new one built.
    EXPECT_EQ(pools.Take(pool, {5, 0, 0}, glm::quat(1, 0, 0, 0)), first);
    Step();
    RunFor(0.6);
    // Taken at y 0, it lands at 0 + 2. Had it kept its first start at y 2, it would land at 4.
    EXPECT_NEAR(first->transform().Position().y, 2.f, 1e-3f) << "landed ExtraY above where it was taken";
    EXPECT_NEAR(first->transform().Position().x, 5.f, 1e-3f);
    EXPECT_TRUE(first->ActiveSelf());
}

TEST_F(PopupsTest, AnAmountPopupLandsWithinItsRandomReach) {
    engine::Random::InitState(3);
    auto* popup = MakePopup<World::DamagePopup>({0, 0, 0});
    popup->RandomPos = 0.3f;
    engine::Ref<engine::GameObject> object(&popup->gameObject());
    Step();
    // Long enough to have landed but well before the float ends, so the object still exists when
    // its position is read.
    RunFor(0.6);
    const glm::vec3 p = object->transform().Position();
    EXPECT_LE(std::abs(p.x), 0.3f);
    EXPECT_NEAR(p.y, 2.f, 0.3f);
    EXPECT_LE(std::abs(p.z), 0.3f);
    // Rules out a popup that ignores RandomPos and lands straight above its start.
    EXPECT_TRUE(p.x != 0 || p.z != 0);
}

} // namespace
