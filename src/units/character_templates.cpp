// The three job templates the character manager spawns from: the job's unit on the root, its
// skeleton in the job's first skin on the child "Skeleton", drawn among the units.
#include <string>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "units/archer_object.h"
#include "units/warrior_object.h"
#include "units/wizard_object.h"

namespace {

// Returns a builder that captures the job by value, so nothing is created at registration; the
// objects, components and links are made when the builder runs on a root.
template <class Job>
engine::TemplateBuilder jobTemplate(CharacterManager::CharacterType job) {
    return [job](engine::GameObject& root) {
        auto& unit = root.addComponent<Job>();
        unit.currentCharacterType = job;
        unit.currentUnitType = UnitManager::UnitType::Character;
        // The enum name doubles as the skeleton's path under "characters/", so renaming a job's
        // enum value also changes which data is loaded.
        const std::string name(record::enumName(job));
        engine::GameObject& node = root.createChild("Skeleton");
        auto& view = node.addComponent<engine::WorldSkeleton>();
        view.sortingOrder = -10;
        // When the data does not load, the view stays without an asset, yet it is still linked to
        // the unit below.
        if (auto data = engine::SkeletonData::load("characters/" + name)) {
            view.setSkeletonDataAsset(data);
            view.initialSkinName = CharacterSkinManager::getCharacterSkinNameForSpine(job, CharacterSkinManager::CharacterSkinType::Normal);
            view.startingAnimation = "idle";
            view.initialize(true);
        }
        // Because the view sits on a child, dieInit can hide the skeleton while the unit's own
        // object stays active.
        unit.cachedSkeleton = &view;
        unit.cachedSkeletonTransform = &node;
    };
}

// Runs during static initialisation; && stops at the first call that returns false, leaving the
// later ones unregistered.
const bool registered = engine::Templates::add("Ingame/Characters/@Warrior", jobTemplate<WarriorObject>(CharacterManager::CharacterType::Warrior)) &&
                        engine::Templates::add("Ingame/Characters/@Archer", jobTemplate<ArcherObject>(CharacterManager::CharacterType::Archer)) &&
                        engine::Templates::add("Ingame/Characters/@Wizard", jobTemplate<WizardObject>(CharacterManager::CharacterType::Wizard)) &&
                        ResourcesManager::registerPooledClass<CharacterObject>();

}  // namespace
