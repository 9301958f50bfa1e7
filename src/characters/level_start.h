#pragma once

#include <cstdint>

#include "data/data_manager.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/inventory_manager_types.h"

// A character put straight at a level, as the level-ups and a player's spending would have left it:
// the job of the level, the skill points of every level-up, every skill of its job tiers unlocked
// (the actives on the first free buttons) and levelled in turns with those points, and the auto
// level at its highest with the automatic skills on, and the main quest of the level on offer (so
// the worlds open as they are at that level). It is dressed as a player of the level would be: one
// piece in every slot at the grade, level, reinforcement and amplification of its level (the armour
// a set of four, the accessories a set of five), and HP and mana potions of its tier on the
// buttons. Pets and skins stay as they are. Everything is given, nothing is paid.
// The seeded balance runs (velor --level) and the balance report start from it.
class LevelStart {
public:
    using Grade = InventoryManagerTypes::Grade;
    using Amplification = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
    using Potion = InventoryManagerTypes::InventoryConsumableItemType;
    using Slot = InventoryManagerTypes::InventorySlotType;

    // The potions on the buttons and the stack of each.
    struct PotionKit {
        Potion hpPotion = Potion::StarterHPPotion;
        Potion manaPotion = Potion::StarterMPPotion;
        int count = 0;
    };

    // Raises the record to level (1 to LevelManager::getMaxLevel(); a level below the record's
    // changes nothing) with no experience; saves nothing and refreshes no unit.
    static void apply(DataManager::CharacterData& record, std::int64_t level);
    // The same without the pieces and the potions: job, skills, story and auto level only (for a
    // test that counts what it gives itself).
    static void applyProgress(DataManager::CharacterData& record, std::int64_t level);
    // The job index a character has at a level when each job change is taken as soon as it opens.
    static int jobIndexAt(std::int64_t level);
    // The pieces' grade at a level: one promotion every 30 to 40 levels (C, B from 30, A 60, S 100,
    // R 140, SR 180).
    static Grade gearGradeAt(std::int64_t level);
    // The pieces' own level (1 to InventoryManager::getEquipmentMaxLevel()): fed from 1 after each
    // promotion up to the highest just before the next one.
    static int equipmentLevelAt(std::int64_t level);
    // The reinforcement level of a piece of the family (Weapon, Armor or Accessory) at a character
    // level: the step the family's scrolls and the gold earned hunting up to that level pay for, the
    // scrolls shared by the family's pieces worn (the weapon has the forge's whole table by 77).
    static int reinforcementLevelAt(std::int64_t level, Slot family = Slot::Weapon);
    // The amplification grade every piece has reached at a level (stones drop at 0.5 % a kill).
    static Amplification amplificationAt(std::int64_t level);
    // The potions of a level: the starter ones, the junior ones from 30 (sold for gold), the senior
    // ones from 90, and a stack of each that lasts an hour of drinking at its cool-down (300
    // starter, 400 junior, 800 senior).
    static PotionKit potionsAt(std::int64_t level);
};
