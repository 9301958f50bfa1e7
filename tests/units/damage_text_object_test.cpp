/*
 * Floating combat texts are spawned here and checked for wording, source pool, position and
 * lifetime. The kind of text selects the pool it comes from, and account settings decide whether
 * it shows at all and how its number is grouped. After spawning, frames move the text up and fade
 * it until it returns to its pool, so the tests watch both the mesh and the pool's count of
 * objects in use. The last test reaches the same path by healing a character.
 */
#include "units/damage_text_object.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/render/text_mesh.h"
#include "support/overhead_fixture.h"
#include "units/character_object.h"

namespace {

using Type = DamageTextObject::DamageTextType;

class DamageTextTest : public test::OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        // Pools are created from a full path but looked up later by the part after the slash, such
        // as "@HealText".
        for (const char* name : {"Ingame/@MonsterPhysicalDamage", "Ingame/@MonsterMagicalDamage", "Ingame/@CharacterDamage",
                                 "Ingame/@CriticalDamage", "Ingame/@HealText", "Ingame/@EditableDamageText",
                                 "Ingame/@MagicalCriticalDamage", "Ingame/@MonsterHealText", "Ingame/@ShadowDamage",
                                 "Ingame/@SuperCriticalDamage"})
            pool<DamageTextObject>(name, 2);
    }
    static std::string shown(const DamageTextObject* text) { return text == nullptr ? "(none)" : text->damageText->text; }
};

TEST_F(DamageTextTest, NumbersFollowTheAccountsFormatAndHealsTakeAPlus) {
    struct Case {
        Type type;
        double damage;
        bool byUnit;
        const char* expected;
    };
    // Numbers are rounded to whole ones before grouping: 1234.6 becomes 1235, then 1,235 if the
    // option is on. Only Heal takes the plus; MonsterHeal goes without. 999.5 shows that rounding
    // can add a digit.
    const Case cases[] = {
        {Type::Heal, 1234.6, true, "+1,235"},
        {Type::Heal, 1234.6, false, "+1235"},
        {Type::MonsterHeal, 1234.6, false, "1235"},
        {Type::MonsterPhysicalDamage, 1234567.0, true, "1,234,567"},
        {Type::CriticalDamage, 0.4, false, "0"},
        {Type::CharacterMagicalDamage, 999.5, false, "1000"},
    };
    for (const Case& c : cases) {
        // The option is set before the spawn because the string is read straight afterwards, with
        // no frame in between.
        DataManager::currentGameData->isDamageTextPrintByUnit = c.byUnit;
        EXPECT_EQ(shown(DamageTextObject::spawnDamageText(c.type, {1.0f, 2.0f}, c.damage, 1.0f)), c.expected)
            << record::enumName(c.type) << " " << c.damage;
    }
}

TEST_F(DamageTextTest, EachKindComesFromItsOwnPoolAndAWordShowsAsItStands) {
    // The loop needs the kinds to run without gaps from 0 up to Length. A new kind before Length
    // is picked up by itself, but its pool has to be added in SetUp.
    for (int value = 0; value < static_cast<int>(Type::Length); ++value) {
        const auto type = static_cast<Type>(value);
        const std::string pool = DamageTextObject::poolName(type);
        // The count is taken afresh in the loop because both character kinds draw on
        // "@CharacterDamage": the second starts at 1 and must reach 2.
        const std::size_t before = ObjectPool::instance()->usingCount(pool);
        DamageTextObject* text = DamageTextObject::spawnDamageText(type, {0.0f, 0.0f}, "MISS", 1.0f);
        ASSERT_NE(text, nullptr) << record::enumName(type);
        EXPECT_EQ(shown(text), "MISS");
        EXPECT_EQ(ObjectPool::instance()->usingCount(pool), before + 1) << pool;
    }
    // Both character kinds share one look.
    EXPECT_STREQ(DamageTextObject::poolName(Type::CharacterPhysicalDamage), "@CharacterDamage");
    EXPECT_STREQ(DamageTextObject::poolName(Type::CharacterMagicalDamage), "@CharacterDamage");
    // Values outside the range yield null instead of a text from some default pool.
    for (Type outside : {Type::None, Type::Length, static_cast<Type>(42)})
        EXPECT_EQ(DamageTextObject::spawnDamageText(outside, {0.0f, 0.0f}, 5.0, 1.0f), nullptr);
}

TEST_F(DamageTextTest, NothingShowsWhileTheOptionIsOff) {
    DataManager::currentGameData->isDamageTextOn = false;
    EXPECT_EQ(DamageTextObject::spawnDamageText(Type::Heal, {0.0f, 0.0f}, 10.0, 1.0f), nullptr);
    // Besides the null result, no object may have been taken from the pool.
    EXPECT_EQ(ObjectPool::instance()->usingCount("@HealText"), 0u);
}

TEST_F(DamageTextTest, AStackedTextStandsAboveItsParentAtTheParentsDepth) {
    DamageTextObject* first = DamageTextObject::spawnDamageText(Type::CriticalDamage, {3.0f, 1.5f}, 100.0, 1.0f);
    ASSERT_NE(first, nullptr);
    frames(1);  // the parent's depth follows its height
    const engine::Vector3 parent = first->transform().position();
    // Depth is the negative height divided by 30, here -0.05 for a height of 1.5.
    EXPECT_FLOAT_EQ(parent.z, -1.5f / 30.0f);
    DamageTextObject* stacked = DamageTextObject::spawnDamageText(Type::MonsterPhysicalDamage, first, 50.0, 2.0f);
    ASSERT_NE(stacked, nullptr);
    // No frame runs between this spawn and the read, so the position comes from spawning itself.
    // The text sits higher than its parent yet shares its z, which a depth taken from its own
    // height would not give.
    const engine::Vector3 p = stacked->transform().position();
    EXPECT_FLOAT_EQ(p.x, parent.x);
    EXPECT_FLOAT_EQ(p.y, parent.y + DamageTextObject::intervalBetweenParentDamageText);
    EXPECT_FLOAT_EQ(p.z, parent.z);
    EXPECT_FLOAT_EQ(stacked->transform().localScale().x, 2.0f);
}

TEST_F(DamageTextTest, ATextRisesFadesAndGoesBackToItsPoolOnGameTime) {
    DamageTextObject* text = DamageTextObject::spawnDamageText(Type::MonsterPhysicalDamage, {0.0f, 0.0f}, 7.0, 1.0f);
    ASSERT_NE(text, nullptr);
    // The reference is kept because the mesh is read again after the text has gone back to its
    // pool, to see that it had faded out.
    engine::TextMesh& mesh = *text->damageText;
    frames(30);
    EXPECT_GT(mesh.transform().localPosition().y, 0.1f);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@MonsterPhysicalDamage"), 1u);
    // A paused game holds it where it is.
    GameManager::setPause(true);
    const float held = mesh.transform().localPosition().y;
    frames(120);
    EXPECT_FLOAT_EQ(mesh.transform().localPosition().y, held);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@MonsterPhysicalDamage"), 1u);
    GameManager::setPause(false);
    // Together with the first 30 this makes 90 running frames, enough to finish. The 120 paused
    // ones must not count, or the text would have been gone before this point.
    frames(60);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@MonsterPhysicalDamage"), 0u);
    EXPECT_LT(mesh.color.a, 0.05f);
}

TEST_F(DamageTextTest, TheOwnCharactersHealShowsThroughTheUnitBase) {
    CharacterObject& hero = character("Hero");
    hero.currentUnitType = UnitManager::UnitType::Character;
    hero.isMine = true;
    hero.currentHP = 10.0;
    hero.maxHP = 100.0;
    // From 10 of 100 there is room for the whole heal, so the limit does not cut it, and 25.4 is
    // shown rounded as 25.
    hero.increaseHP(25.4);
    ASSERT_EQ(ObjectPool::instance()->usingCount("@HealText"), 1u);
    std::string heal;
    for (DamageTextObject* text : scene().findAll<DamageTextObject>(false)) {
        // rfind with start 0 can match only at the first character, so this tests for a leading
        // plus and passes over other texts. If none matches, heal stays empty and the comparison
        // fails.
        if (text->damageText->text.rfind('+', 0) == 0) heal = text->damageText->text;
    }
    EXPECT_EQ(heal, "+25");
}

}  // namespace
