#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"

class ProjectileObject;
class UnitObject;

// Spawns the pooled projectiles, describes the jobs' basic shots and keeps the live projectiles,
// which every game start and end clears.
class ProjectileManager : public ManagerSingleton<ProjectileManager> {
    VELOR_CLASS(ProjectileManager)
public:
    using SkinType = CharacterSkinManagerTypes::CharacterSkinType;
    using StartAction = std::function<void(UnitObject*)>;
    using SimpleArriveAction = std::function<void(engine::Vector2)>;
    // Arrival point, the unit aimed at (or none), the projectile, whether more living chain targets remain.
    using DetailedArriveAction = std::function<void(engine::Vector2, UnitObject*, ProjectileObject*, bool)>;

    // How a projectile looks and flies.
    class ProjectileAttributeData {
    public:
        // None keeps the template's picture.
        std::shared_ptr<const engine::Sprite> projectileImage;
        // Units per second.
        float projectileSpeed = 0.0f;
        // Units per second added to the speed every second.
        float acceleration = 0.0f;
        // Where a point shot flies.
        engine::Vector2 targetPosition{};
        // The unit a homing shot chases.
        PooledRef<UnitObject> targetUnit;
        // The units a chain shot visits in order.
        std::vector<PooledRef<UnitObject>> targetUnitList;
        bool isParabolic = false;
        float parabolicMultiply = 0.0f;
        // Spin while flying; otherwise point along the flight.
        bool isRotatable = false;
        // The pool of a trail effect carried by the projectile; empty for none.
        std::string baseEffectName;

        ProjectileAttributeData() = default;
        // A point shot.
        ProjectileAttributeData(std::shared_ptr<const engine::Sprite> image, float speed, engine::Vector2 target,
                                std::string effectName);
        // A homing shot.
        ProjectileAttributeData(std::shared_ptr<const engine::Sprite> image, float speed, UnitObject* target,
                                std::string effectName);
        // A chain shot.
        ProjectileAttributeData(std::shared_ptr<const engine::Sprite> image, float speed,
                                std::vector<PooledRef<UnitObject>> targets, std::string effectName);
        // The full form.
        ProjectileAttributeData(std::shared_ptr<const engine::Sprite> image, float speed, engine::Vector2 targetPoint,
                                UnitObject* target, bool parabolic, float parabolicFactor, bool rotatable,
                                std::string effectName);
        // An accelerating homing shot.
        ProjectileAttributeData(std::shared_ptr<const engine::Sprite> image, float speed, float speedGain,
                                UnitObject* target, std::string effectName);
        // An accelerating point shot.
        ProjectileAttributeData(std::shared_ptr<const engine::Sprite> image, float speed, float speedGain,
                                engine::Vector2 target, std::string effectName);
    };
    using Attribute = std::shared_ptr<ProjectileAttributeData>;

    static constexpr float wizardProjectileSpeed = 12.0f;
    static constexpr float archerProjectileSpeed = 14.5f;
    // The pool of the basic shots.
    static constexpr const char* projectilePoolName = "@Projectile";

    // The default pictures and the pictures per skin (an empty entry means the default); scene data.
    std::shared_ptr<const engine::Sprite> archerArrowSprite;
    std::shared_ptr<const engine::Sprite> wizardProjectileSprite;
    std::vector<std::shared_ptr<const engine::Sprite>> archerArrowSpriteList;
    std::vector<std::shared_ptr<const engine::Sprite>> wizardProjectileSpriteList;
    // The projectiles out of their pool now.
    std::vector<engine::Ref<ProjectileObject>> totalProjectileObjectList;

    // The in-game scene's pictures: the atlas's arrow and bolt, and the Zeus archer's arrow.
    void setDefaultSprites();

    void startGame() override { clearAllProjectiles(); }
    void endGame() override { clearAllProjectiles(); }
    // Every live projectile goes back to its pool with its trail effects; the list is emptied.
    static void clearAllProjectiles();

    // A basic shot from "@Projectile" at spawnPosition under the scene root, scaled by scale, listed
    // and launched; nullptr without the manager or the pool.
    static ProjectileObject* spawnProjectile(engine::Vector2 spawnPosition, Attribute attribute, StartAction startAction,
                                             DetailedArriveAction arriveAction, float scale, bool recycleOnArrive);
    static ProjectileObject* spawnProjectile(engine::Vector2 spawnPosition, Attribute attribute,
                                             SimpleArriveAction arriveAction, float scale, bool recycleOnArrive);
    // The same from a skill's or a boss's own pool.
    static ProjectileObject* spawnCustomizedProjectile(std::string_view projectilePoolName, engine::Vector2 spawnPosition,
                                                       Attribute attribute, SimpleArriveAction arriveAction,
                                                       bool recycleOnArrive, float scale);
    // Spawned, scaled and listed but not launched: the caller calls initProjectile.
    static ProjectileObject* spawnCustomizedProjectile(std::string_view projectilePoolName, engine::Vector2 spawnPosition,
                                                       float scale);

    // A new attribute for the job's basic shot at a point, a unit or a chain of units; none for the
    // warrior and any other job.
    static Attribute getCharacterProjectileAttribute(CharacterManagerTypes::CharacterType characterType, SkinType skinType,
                                                     engine::Vector2 targetPosition);
    static Attribute getCharacterProjectileAttribute(CharacterManagerTypes::CharacterType characterType, SkinType skinType,
                                                     UnitObject* targetUnit);
    static Attribute getCharacterProjectileAttribute(CharacterManagerTypes::CharacterType characterType, SkinType skinType,
                                                     std::vector<PooledRef<UnitObject>> targetUnitList);
    // The skin's picture, or the default when the list has no picture for it.
    static std::shared_ptr<const engine::Sprite> getArcherProjectileSprite(SkinType skinType);
    static std::shared_ptr<const engine::Sprite> getWizardProjectileSprite(SkinType skinType);
    // The trail effect of a job's basic shot in a skin; empty for none.
    static std::string getProjectileBaseEffectName(CharacterManagerTypes::CharacterType characterType, SkinType skinType);

    // Takes a recycled projectile off the list.
    void forgetProjectile(const ProjectileObject* projectile);

private:
    // Spawns from the pool, scales and lists.
    static ProjectileObject* spawnListed(std::string_view poolName, engine::Vector2 spawnPosition, float scale);
    // The job's speed and picture with the trail; none for the warrior and any other job.
    static Attribute basicAttribute(CharacterManagerTypes::CharacterType characterType, SkinType skinType);
};
