/*
 * Spawns name labels for units of several kinds and checks their colour, width, sibling order,
 * scale and position. Colour, text, size and order are settled inside initialize, while following
 * the unit takes a frame. The colour depends on two shared lists, the party in AIManager and the
 * friends in the current game data, so a test fills them before it makes the label.
 */
#include "units/character_name_text_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "data/save_records.h"
#include "engine/ui/text.h"
#include "modes/npc_object.h"
#include "monsters/monster_object.h"
#include "monsters/pet_object.h"
#include "support/overhead_fixture.h"
#include "units/character_object.h"

namespace {

class NameLabelTest : public test::OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        // label() spawns by the last part of this path, so the pool has to exist before the first
        // call.
        pool<CharacterNameTextObject>("UI/@CharacterNameTextObject", 4);
    }
    // Each call adds a new label under the common parent, even for a unit that has one already;
    // the sibling order checks build on that.
    CharacterNameTextObject& label(UnitObject& unit, const std::string& name) {
        auto* l = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, &cached->nameTextParentRectTransform->gameObject());
        l->initialize(&unit, name);
        return *l;
    }
    // Fills in nothing but the name, which is enough for the friend colour: friends are matched by
    // name.
    void befriend(const char* name) {
        auto f = std::make_shared<DataManager::FriendData>();
        f->userName = name;
        DataManager::currentGameData->friendList->push_back(f);
    }
};

TEST_F(NameLabelTest, ColoursByKindPartyBeatsFriend) {
    CharacterObject& member = character("Member");
    CharacterObject& pal = character("Pal");
    CharacterObject& stranger = character("Stranger");
    // Member is on both lists, so its colour shows which of them wins.
    befriend("Member");
    befriend("Pal");
    AIManager::currentPartyCharacterList.push_back(member.currentCharacterData);
    auto& npc = scene().createObject("Npc").addComponent<NPCObject>();
    auto& monster = scene().createObject("Monster").addComponent<MonsterObject>();
    struct Case {
        UnitObject* unit;
        engine::Color colour;
    };
    const Case cases[] = {
        {&member, CharacterNameTextObject::kPartyColor},
        {&pal, CharacterNameTextObject::kFriendColor},
        {&stranger, engine::Color::white()},
        {&npc, engine::Color::bytes(250, 215, 37)},
        {&monster, engine::Color::white()},
    };
    for (const Case& c : cases) {
        const engine::Color got = label(*c.unit, c.unit->gameObject().name()).characterNameText->color;
        EXPECT_NEAR(got.r, c.colour.r, 1e-6f) << c.unit->gameObject().name();
        EXPECT_NEAR(got.g, c.colour.g, 1e-6f) << c.unit->gameObject().name();
        EXPECT_NEAR(got.b, c.colour.b, 1e-6f) << c.unit->gameObject().name();
        EXPECT_FLOAT_EQ(got.a, 1.0f);
    }
    // The table compares labels with these same constants, so a changed constant would pass there;
    // one channel of each is pinned to a number here.
    EXPECT_NEAR(CharacterNameTextObject::kPartyColor.r, 0xD0 / 255.0f, 1e-6f);
    EXPECT_NEAR(CharacterNameTextObject::kFriendColor.g, 1.0f, 1e-6f);
}

TEST_F(NameLabelTest, TheBackgroundFitsTheNameAndTheLabelFollowsItsUnit) {
    CharacterObject& hero = character("Hero");
    hero.transform().setLocalPosition({1.0f, 2.0f, 0.5f});
    CharacterNameTextObject& l = label(hero, "Hero");
    engine::ui::Text& text = *l.characterNameText;
    EXPECT_EQ(text.text(), "Hero");
    EXPECT_FLOAT_EQ(l.backgroundImgaeRectTransform->size().x, text.preferredWidth() + 14.0f);
    CharacterNameTextObject& longer = label(hero, "A much longer name");
    EXPECT_GT(longer.backgroundImgaeRectTransform->size().x, l.backgroundImgaeRectTransform->size().x);
    frames(1);
    const engine::Vector3 p = l.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.0f + l.offset.x);
    EXPECT_FLOAT_EQ(p.y, 2.0f + l.offset.y);
    // The unit's z is 0.5, yet the label keeps a fixed depth and follows in x and y alone.
    EXPECT_FLOAT_EQ(p.z, -1.0f);
}

TEST_F(NameLabelTest, NPCsAndPetsGoBehindOthersPetsSmallerAndHigher) {
    CharacterObject& hero = character("Hero");
    CharacterNameTextObject& heroLabel = label(hero, "Hero");
    auto& pet = scene().createObject("Pet").addComponent<PetObject>();
    CharacterNameTextObject& petLabel = label(pet, "Pet");
    // Index 0 means something because the hero's label was there first: the pet's went in front of
    // it in the list and is drawn behind it.
    EXPECT_EQ(petLabel.gameObject().siblingIndex(), 0u);
    EXPECT_FLOAT_EQ(petLabel.transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(petLabel.realOffset().y, petLabel.offset.y + 0.05f);
    CharacterNameTextObject& again = label(hero, "Hero");
    EXPECT_EQ(again.gameObject().siblingIndex(), cached->nameTextParentRectTransform->gameObject().childCount() - 1);
    EXPECT_FLOAT_EQ(again.transform().localScale().x, 1.0f);
    (void)heroLabel;
}

}  // namespace
