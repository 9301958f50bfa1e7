/*
 * Builds the attributes that describe a shot, takes projectiles from their pools and tracks the
 * live ones. A caller usually gets an attribute from getCharacterProjectileAttribute, which picks
 * speed, picture and trail by job and skin, and passes it to a spawn function. Every spawn goes
 * through spawnListed, which scales and lists the projectile before initProjectile launches it.
 * The list is shared with ProjectileObject: recycling calls back into forgetProjectile, so code
 * that walks the list must expect it to shrink.
 */
#include "units/projectile_manager.h"

#include <algorithm>
#include <utility>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/object_pool.h"
#include "units/projectile_object.h"
#include "units/unit_object.h"

using Attribute = ProjectileManager::Attribute;
using Data = ProjectileManager::ProjectileAttributeData;
using Sprite = std::shared_ptr<const engine::Sprite>;

Data::ProjectileAttributeData(Sprite image, float speed, engine::Vector2 target, std::string effectName)
    : projectileImage(std::move(image)), projectileSpeed(speed), targetPosition(target), baseEffectName(std::move(effectName)) {}

// The point stays at its default. If the unit is null at launch, initProjectile treats the shot as
// a point shot at the origin.
Data::ProjectileAttributeData(Sprite image, float speed, UnitObject* target, std::string effectName)
    : projectileImage(std::move(image)), projectileSpeed(speed), targetUnit(target), baseEffectName(std::move(effectName)) {}

// The list's order is the order of the visits. An empty list does not count as a chain, so such a
// shot also flies at the origin.
Data::ProjectileAttributeData(Sprite image, float speed, std::vector<PooledRef<UnitObject>> targets, std::string effectName)
    : projectileImage(std::move(image)),
      projectileSpeed(speed),
      targetUnitList(std::move(targets)),
      baseEffectName(std::move(effectName)) {}

// When both targets are given, the unit wins: initProjectile uses targetPoint only if the unit's
// handle reads null at launch.
Data::ProjectileAttributeData(Sprite image, float speed, engine::Vector2 targetPoint, UnitObject* target, bool parabolic,
                              float parabolicFactor, bool rotatable, std::string effectName)
    : projectileImage(std::move(image)),
      projectileSpeed(speed),
      targetPosition(targetPoint),
      targetUnit(target),
      isParabolic(parabolic),
      parabolicMultiply(parabolicFactor),
      isRotatable(rotatable),
      baseEffectName(std::move(effectName)) {}

// The float in third place selects the accelerating forms. onFrame applies the gain only when it
// is above zero.
Data::ProjectileAttributeData(Sprite image, float speed, float speedGain, UnitObject* target, std::string effectName)
    : projectileImage(std::move(image)),
      projectileSpeed(speed),
      acceleration(speedGain),
      targetUnit(target),
      baseEffectName(std::move(effectName)) {}

Data::ProjectileAttributeData(Sprite image, float speed, float speedGain, engine::Vector2 target, std::string effectName)
    : projectileImage(std::move(image)),
      projectileSpeed(speed),
      acceleration(speedGain),
      targetPosition(target),
      baseEffectName(std::move(effectName)) {}

void ProjectileManager::setDefaultSprites() {
    archerArrowSprite = engine::Sprites::find("Projectile_Arrow");
    wizardProjectileSprite = engine::Sprites::find("Projectile_WizardBolt");
    // One slot per skin, indexed by the enum's value. A null slot makes skinSprite fall back to
    // the plain arrow, so only skins with their own picture need a line here.
    archerArrowSpriteList.assign(static_cast<std::size_t>(SkinType::Length), nullptr);
    archerArrowSpriteList[static_cast<std::size_t>(SkinType::Zeus)] = engine::Sprites::find("Projectile_ArrowZeus");
    // All slots stay null, so wizards fire the plain bolt in every skin until a slot is filled.
    wizardProjectileSpriteList.assign(static_cast<std::size_t>(SkinType::Length), nullptr);
}

void ProjectileManager::clearAllProjectiles() {
    ProjectileManager* manager = instance();
    if (manager == nullptr) return;
    // Each recycle takes its projectile off the list, so walk a copy.
    const std::vector<engine::Ref<ProjectileObject>> live = std::move(manager->totalProjectileObjectList);
    // recycleProjectile reaches forgetProjectile, which erases from this list. The loop therefore
    // walks the local vector while the member is already empty.
    manager->totalProjectileObjectList.clear();
    // A handle that reads null has no projectile left to recycle and is skipped. recycleProjectile
    // does not run the arrival callbacks, so clearing deals no hits.
    for (const engine::Ref<ProjectileObject>& ref : live)
        if (ProjectileObject* projectile = ref.get()) projectile->recycleProjectile(0.0f);
    manager->totalProjectileObjectList.clear();
}

// Compares the resolved pointers and removes every match. A projectile that is not listed leaves
// the list as it was, as happens during clearAllProjectiles.
void ProjectileManager::forgetProjectile(const ProjectileObject* projectile) {
    std::erase_if(totalProjectileObjectList, [projectile](const engine::Ref<ProjectileObject>& r) { return r.get() == projectile; });
}

ProjectileObject* ProjectileManager::spawnListed(std::string_view poolName, engine::Vector2 spawnPosition, float scale) {
    ProjectileManager* manager = instance();
    // Checked before the pool is asked, so no projectile gets out that the list does not know.
    if (manager == nullptr) return nullptr;
    auto* projectile = ObjectPool::Spawn<ProjectileObject>(poolName, {spawnPosition.x, spawnPosition.y, 0.0f}, nullptr);
    if (projectile == nullptr) return nullptr;
    // Set on each spawn, because a reused projectile could still carry the scale of its last
    // flight.
    projectile->transform().setLocalScale(engine::Vector3::one() * scale);
    // Listing comes before the launch: a flight that arrives inside its first step recycles at
    // once, and forgetProjectile must find the entry then. Listing afterwards would leave a
    // recycled projectile in the list.
    manager->totalProjectileObjectList.emplace_back(projectile);
    return projectile;
}

ProjectileObject* ProjectileManager::spawnProjectile(engine::Vector2 spawnPosition, Attribute attribute, StartAction startAction,
                                                     DetailedArriveAction arriveAction, float scale, bool recycleOnArrive) {
    ProjectileObject* projectile = spawnListed(projectilePoolName, spawnPosition, scale);
    if (projectile != nullptr)
        projectile->initProjectile(std::move(attribute), std::move(startAction), std::move(arriveAction), {}, recycleOnArrive);
    // The launch may already have ended the flight, so a non-null result can point to a projectile
    // that is back in its pool.
    return projectile;
}

ProjectileObject* ProjectileManager::spawnProjectile(engine::Vector2 spawnPosition, Attribute attribute,
                                                     SimpleArriveAction arriveAction, float scale, bool recycleOnArrive) {
    // The two functions take scale and recycleOnArrive in opposite order. Since float and bool
    // convert into each other silently, a swapped pair would still compile.
    return spawnCustomizedProjectile(projectilePoolName, spawnPosition, std::move(attribute), std::move(arriveAction),
                                     recycleOnArrive, scale);
}

ProjectileObject* ProjectileManager::spawnCustomizedProjectile(std::string_view poolName, engine::Vector2 spawnPosition,
                                                               Attribute attribute, SimpleArriveAction arriveAction,
                                                               bool recycleOnArrive, float scale) {
    ProjectileObject* projectile = spawnListed(poolName, spawnPosition, scale);
    if (projectile != nullptr) projectile->initProjectile(std::move(attribute), std::move(arriveAction), recycleOnArrive);
    return projectile;
}

// The caller must launch the result, since initProjectile is what resets the timer, the flags and
// the chain index of a reused projectile.
ProjectileObject* ProjectileManager::spawnCustomizedProjectile(std::string_view poolName, engine::Vector2 spawnPosition,
                                                               float scale) {
    return spawnListed(poolName, spawnPosition, scale);
}

Attribute ProjectileManager::basicAttribute(CharacterManager::CharacterType characterType, SkinType skinType) {
    using C = CharacterManager::CharacterType;
    // Other jobs leave here, so below this line anything that is not an archer is a wizard.
    if (characterType != C::Archer && characterType != C::Wizard) return nullptr;
    // A new object for each call, because the callers write their own target into it and the
    // projectile keeps sharing it during the flight.
    auto attribute = std::make_shared<Data>();
    const bool isArcher = characterType == C::Archer;
    attribute->projectileImage = isArcher ? getArcherProjectileSprite(skinType) : getWizardProjectileSprite(skinType);
    attribute->projectileSpeed = isArcher ? archerProjectileSpeed : wizardProjectileSpeed;
    attribute->baseEffectName = getProjectileBaseEffectName(characterType, skinType);
    return attribute;
}

Attribute ProjectileManager::getCharacterProjectileAttribute(CharacterManager::CharacterType characterType, SkinType skinType,
                                                             engine::Vector2 targetPosition) {
    Attribute attribute = basicAttribute(characterType, skinType);
    // The null result for other jobs is passed on. If it still reaches a launch, initProjectile
    // replaces it with a default attribute of speed 0.
    if (attribute != nullptr) attribute->targetPosition = targetPosition;
    return attribute;
}

Attribute ProjectileManager::getCharacterProjectileAttribute(CharacterManager::CharacterType characterType, SkinType skinType,
                                                             UnitObject* targetUnit) {
    Attribute attribute = basicAttribute(characterType, skinType);
    if (attribute != nullptr) attribute->targetUnit = targetUnit;
    return attribute;
}

Attribute ProjectileManager::getCharacterProjectileAttribute(CharacterManager::CharacterType characterType, SkinType skinType,
                                                             std::vector<PooledRef<UnitObject>> targetUnitList) {
    Attribute attribute = basicAttribute(characterType, skinType);
    if (attribute != nullptr) attribute->targetUnitList = std::move(targetUnitList);
    return attribute;
}

namespace {
// Falls back for an index outside the list and for a null slot. For archers, Zeus finds its own
// arrow while SnowKnight finds null and gets the plain arrow. Before setDefaultSprites has run
// both the list and the default are empty, so the result is null and the renderer keeps its
// picture.
Sprite skinSprite(const std::vector<Sprite>& list, const Sprite& fallback, CharacterSkinManager::CharacterSkinType skinType) {
    const int index = static_cast<int>(skinType);
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)] != nullptr)
        return list[static_cast<std::size_t>(index)];
    return fallback;
}
}  // namespace

Sprite ProjectileManager::getArcherProjectileSprite(SkinType skinType) {
    const ProjectileManager* manager = instance();
    return manager == nullptr ? nullptr : skinSprite(manager->archerArrowSpriteList, manager->archerArrowSprite, skinType);
}

Sprite ProjectileManager::getWizardProjectileSprite(SkinType skinType) {
    const ProjectileManager* manager = instance();
    return manager == nullptr ? nullptr : skinSprite(manager->wizardProjectileSpriteList, manager->wizardProjectileSprite, skinType);
}

// The names are pool names for spawnEffect and must match the "Ingame/Effects/" templates
// registered with the projectiles, letter for letter: the enum says Blacksmith, the effect
// BlackSmith.
std::string ProjectileManager::getProjectileBaseEffectName(CharacterManager::CharacterType characterType, SkinType skinType) {
    using C = CharacterManager::CharacterType;
    if (characterType == C::Wizard) {
        switch (skinType) {
            case SkinType::Blacksmith: return "@ProjectileEffect_BlackSmithWizard";
            case SkinType::SnowKnight: return "@ProjectileEffect_SnowKnightWizard";
            case SkinType::Zeus: return "@ProjectileEffect_ZeusWizard";
            // An empty name makes initProjectile spawn no trail.
            default: return {};
        }
    }
    if (characterType == C::Archer && skinType == SkinType::Zeus) return "@ProjectileEffect_ZeusArcher";
    return {};
}
