/*
 * Checks the two steps that bring a shot into play: building an attribute from a job, a skin and a
 * target, and spawning a pooled object that is launched with it. The fixture fills the sprite
 * tables the lookup reads and leaves gaps in them, so the fallback to a job's default picture is
 * exercised too. The spawn tests then follow the attribute into the object: picture, scale,
 * position and arrival callback. A shot may also be spawned first and launched later through
 * initProjectile.
 */
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "units/projectile_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "support/combat_fixture.h"

namespace {

using C = CharacterManager::CharacterType;
using Skin = CharacterSkinManager::CharacterSkinType;

class ProjectileManagerTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        projectiles->archerArrowSprite = engine::Sprites::add({"TestArrow", "", 0, 0, 40, 8, {20, 4}});
        projectiles->wizardProjectileSprite = engine::Sprites::add({"TestBolt", "", 0, 0, 20, 20, {10, 10}});
        // One slot for each skin value, empty at first. An empty slot falls back to
        // archerArrowSprite, which is why the archer's Blacksmith shot is expected to show
        // TestArrow.
        projectiles->archerArrowSpriteList.assign(static_cast<std::size_t>(Skin::Length), nullptr);
        zeusArrow = engine::Sprites::add({"TestZeusArrow", "", 0, 0, 50, 10, {25, 5}});
        projectiles->archerArrowSpriteList[static_cast<std::size_t>(Skin::Zeus)] = zeusArrow;
        // The wizard's list is shorter than the skins.
        projectiles->wizardProjectileSpriteList = {nullptr, engine::Sprites::add({"TestFatBolt", "", 0, 0, 30, 30, {15, 15}})};
    }
    std::shared_ptr<const engine::Sprite> zeusArrow;
};

TEST_F(ProjectileManagerTest, TheJobsBasicShotsTakeTheirSpeedPictureAndTrail) {
    struct Case {
        C job;
        Skin skin;
        float speed;
        const char* sprite;
        const char* trail;
    };
    // Picture and trail are independent of each other: the wizard's Fat skin changes the picture
    // but has no trail, while his Zeus skin has a trail and the default picture. The wizard's
    // picture list has two entries, so a skin whose index lies past its end must get TestBolt and
    // not a read outside the list.
    for (const Case& c : {Case{C::Archer, Skin::Normal, 14.5f, "TestArrow", ""},
                          Case{C::Archer, Skin::Zeus, 14.5f, "TestZeusArrow", "@ProjectileEffect_ZeusArcher"},
                          Case{C::Archer, Skin::Blacksmith, 14.5f, "TestArrow", ""},
                          Case{C::Wizard, Skin::Normal, 12.0f, "TestBolt", ""},
                          Case{C::Wizard, Skin::Fat, 12.0f, "TestFatBolt", ""},
                          Case{C::Wizard, Skin::Blacksmith, 12.0f, "TestBolt", "@ProjectileEffect_BlackSmithWizard"},
                          Case{C::Wizard, Skin::SnowKnight, 12.0f, "TestBolt", "@ProjectileEffect_SnowKnightWizard"},
                          Case{C::Wizard, Skin::Zeus, 12.0f, "TestBolt", "@ProjectileEffect_ZeusWizard"}}) {
        SCOPED_TRACE(std::string(record::enumName(c.job)) + " " + std::string(record::enumName(c.skin)));
        const auto a = ProjectileManager::getCharacterProjectileAttribute(c.job, c.skin, engine::Vector2{2.0f, 1.0f});
        // ASSERT and not EXPECT, because the lines below dereference the result and null is a
        // legal answer for a job without a shot.
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->projectileSpeed, c.speed);
        ASSERT_NE(a->projectileImage, nullptr);
        EXPECT_EQ(a->projectileImage->name, c.sprite);
        EXPECT_EQ(a->baseEffectName, c.trail);
        EXPECT_FLOAT_EQ(a->targetPosition.x, 2.0f);
        EXPECT_FALSE(a->isParabolic);
        EXPECT_FALSE(a->isRotatable);
        EXPECT_FLOAT_EQ(a->acceleration, 0.0f);
    }
    // The warrior has no basic shot.
    EXPECT_EQ(ProjectileManager::getCharacterProjectileAttribute(C::Warrior, Skin::Zeus, engine::Vector2{}), nullptr);
    EXPECT_EQ(ProjectileManager::getCharacterProjectileAttribute(C::None, Skin::Normal, engine::Vector2{}), nullptr);
}

// The type of the third argument selects the kind of target, and the fields of the other kind stay
// empty: a single unit gives no list, and a list gives no single unit.
TEST_F(ProjectileManagerTest, TheShotsAimAtAUnitOrAChain) {
    MonsterObject& a = monster(1.0f);
    MonsterObject& b = monster(2.0f);
    const auto homing = ProjectileManager::getCharacterProjectileAttribute(C::Archer, Skin::Normal, &a);
    EXPECT_EQ(homing->targetUnit.get(), &a);
    EXPECT_TRUE(homing->targetUnitList.empty());
    const auto chain = ProjectileManager::getCharacterProjectileAttribute(C::Archer, Skin::Normal, std::vector<PooledRef<UnitObject>>{&a, &b});
    ASSERT_EQ(chain->targetUnitList.size(), 2u);
    EXPECT_EQ(chain->targetUnitList[1].get(), &b);
    EXPECT_EQ(chain->targetUnit.get(), nullptr);
}

TEST_F(ProjectileManagerTest, AShotShowsItsPictureAtItsScaleAndAShotWithoutOneKeepsTheTemplates) {
    const auto a = ProjectileManager::getCharacterProjectileAttribute(C::Archer, Skin::Zeus, engine::Vector2{5.0f, 0.0f});
    ProjectileObject* shot = ProjectileManager::spawnProjectile({1.0f, 2.0f}, a, [](engine::Vector2) {}, 0.8f, true);
    ASSERT_NE(shot, nullptr);
    // Compares the shared pointers, which is stricter than comparing names: the renderer must show
    // the very sprite stored in the Zeus slot.
    EXPECT_EQ(shot->projectileSpriteRenderer->sprite(), zeusArrow);
    EXPECT_FLOAT_EQ(shot->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(shot->transform().localScale().z, 0.8f);
    EXPECT_FLOAT_EQ(shot->transform().position().y, 2.0f);
    EXPECT_EQ(shot->gameObject().parent(), nullptr);
    shot->recycleProjectile(0.0f);
    // A shot without a picture keeps the one its template shows.
    ProjectileObject* plain = ProjectileManager::spawnCustomizedProjectile("@Projectile", {0.0f, 0.0f}, 1.0f);
    const auto templatePicture = engine::Sprites::add({"TestTemplateArrow", "", 0, 0, 30, 6, {15, 3}});
    // The picture is set on this instance by hand, so nothing an earlier use of the pooled object
    // left there can decide the result. initProjectile then gets a null picture and must not write
    // it to the renderer.
    plain->projectileSpriteRenderer->setSprite(templatePicture);
    plain->initProjectile(std::make_shared<ProjectileManager::ProjectileAttributeData>(nullptr, 3.0f, engine::Vector2{5.0f, 0.0f}, ""),
                          [](engine::Vector2) {}, true);
    EXPECT_EQ(plain->projectileSpriteRenderer->sprite(), templatePicture);
}

TEST_F(ProjectileManagerTest, ACustomizedShotComesFromItsOwnPoolAndMayBeLaunchedLater) {
    // The pool is created with a path but addressed by its last part, as the spawn and inUse calls
    // below show.
    pool<ProjectileObject>("Ingame/Skills/@Skill_Meteor", 1);
    ProjectileObject* meteor = ProjectileManager::spawnCustomizedProjectile("@Skill_Meteor", {0.0f, 3.0f}, 1.5f);
    ASSERT_NE(meteor, nullptr);
    EXPECT_EQ(inUse("@Skill_Meteor"), 1u);
    // Spawning alone takes the shot from its pool and enters it in the manager's list; movement
    // waits for initProjectile.
    EXPECT_EQ(projectiles->totalProjectileObjectList.size(), 1u);
    EXPECT_FALSE(meteor->isMoving);
    bool landed = false;
    meteor->initProjectile(std::make_shared<ProjectileManager::ProjectileAttributeData>(nullptr, 30.0f, engine::Vector2{0.0f, 0.0f}, ""),
                           [&landed](engine::Vector2) { landed = true; }, true);
    // From y = 3 down to 0 at speed 30 takes 0.1 s, so 0.2 s covers the flight and the return to
    // the pool.
    seconds(0.2f);
    EXPECT_TRUE(landed);
    EXPECT_EQ(inUse("@Skill_Meteor"), 0u);
    // An unknown pool hands out nothing.
    EXPECT_EQ(ProjectileManager::spawnCustomizedProjectile("@NoSuchProjectile", {}, {}, [](engine::Vector2) {}, true, 1.0f), nullptr);
}

}  // namespace
