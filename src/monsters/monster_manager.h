#pragma once

#include <cstdint>
#include <vector>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "world/field_manager.h"

// Monsters of the current field and the target queries.
class MonsterManager : public ManagerSingleton<MonsterManager> {
    VELOR_CLASS(MonsterManager)
public:
    // The raid bosses' skills.
    enum class BossRaidSkillType : std::int32_t {
        None = -1, SpawnMonster, Heal, Roar, Length,
    };

    // Ten normal kinds and one boss per world, in world order.
    enum class MonsterType : std::int32_t {
        None = -1, Mushroom = 0, PoisonMushroom, LeafSlime, WaterSlime, Grasshopper, WingedGrasshopper,
        BeetleLarva, RhinocerosBeetleLarva, Beetle, RhinocerosBeetle, KingMushroom, PrimitiveMan_StoneAxe,
        PrimitiveMan_BronzeKnife, PrimitiveMan_SteelSpear, BabyMammoth, MotherMammoth, Dolmen, SteelDolmen,
        FireSpirit, WaterSpirit, StrawBug, SteelMammoth, Camel, WaterCamel, Cactus, AggressiveCactus, Scorpion,
        PoisonScorpion, Armadillo, SteelArmadillo, DesertFox, Hedgehog, KingScorpion, Crab, CoconutCrab,
        HermitCrab, Turtle, Clam, FanMussel, Starfish, HurtSeagull, Seal, CircusSeal, KingHermitCrab,
        AggressiveMushroom, MuscleMushroom, AggressiveSlime, WingSlime, TinkerBell, DarkTinkerBell,
        SpiritOfTree, SpiritOfFlower, Ginseng, WildGinseng, KingSlime, Length,
    };

    // True for the five raid bosses.
    static bool isBossMonster(MonsterType monsterType);
    // A monster's level on a field: the field's value plus 1 for a boss, else plus -1, 0 or 1; at least 1.
    static std::int64_t getMonsterLevel(FieldManager::FieldType fieldType, bool isBoss);
    // The normal monster kinds of a field: one or two neighbours of its world's list by the field's
    // index, the whole list on a world's last field, none outside the five worlds.
    static std::vector<MonsterType> getMonsterTypeListByField(FieldManager::FieldType fieldType);

    // Removes every monster of the current field.
    void endGame() override {}
};

VELOR_ENUM(MonsterManager::MonsterType, "MonsterManager+MonsterType",
           None, Mushroom, PoisonMushroom, LeafSlime, WaterSlime, Grasshopper, WingedGrasshopper, BeetleLarva,
           RhinocerosBeetleLarva, Beetle, RhinocerosBeetle, KingMushroom, PrimitiveMan_StoneAxe,
           PrimitiveMan_BronzeKnife, PrimitiveMan_SteelSpear, BabyMammoth, MotherMammoth, Dolmen, SteelDolmen,
           FireSpirit, WaterSpirit, StrawBug, SteelMammoth, Camel, WaterCamel, Cactus, AggressiveCactus,
           Scorpion, PoisonScorpion, Armadillo, SteelArmadillo, DesertFox, Hedgehog, KingScorpion, Crab,
           CoconutCrab, HermitCrab, Turtle, Clam, FanMussel, Starfish, HurtSeagull, Seal, CircusSeal,
           KingHermitCrab, AggressiveMushroom, MuscleMushroom, AggressiveSlime, WingSlime, TinkerBell,
           DarkTinkerBell, SpiritOfTree, SpiritOfFlower, Ginseng, WildGinseng, KingSlime, Length);
VELOR_ENUM(MonsterManager::BossRaidSkillType, "MonsterManager+BossRaidSkillType",
           None, SpawnMonster, Heal, Roar, Length);
