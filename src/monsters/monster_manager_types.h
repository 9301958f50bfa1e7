/*
 * Gives each monster kind a fixed number and registers the same kinds by name for the record code.
 * The numbers run without gaps from 0, so a kind can serve as an index and Length as the count of
 * kinds. The enum and the name list below it must stay in step.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// MonsterManager::MonsterType, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct MonsterManagerTypes {
    // Ten normal kinds and one boss per world, in world order.
    enum class MonsterType : std::int32_t {
        // Each world takes 11 numbers with its boss last, so the bosses are 10, 21, 32, 43 and 54,
        // and Length is 55. A kind inserted in the middle shifts all the later numbers.
        None = -1, Mushroom = 0, PoisonMushroom, LeafSlime, WaterSlime, Grasshopper, WingedGrasshopper,
        BeetleLarva, RhinocerosBeetleLarva, Beetle, RhinocerosBeetle, KingMushroom, PrimitiveMan_StoneAxe,
        PrimitiveMan_BronzeKnife, PrimitiveMan_SteelSpear, BabyMammoth, MotherMammoth, Dolmen, SteelDolmen,
        FireSpirit, WaterSpirit, StrawBug, SteelMammoth, Camel, WaterCamel, Cactus, AggressiveCactus, Scorpion,
        PoisonScorpion, Armadillo, SteelArmadillo, DesertFox, Hedgehog, KingScorpion, Crab, CoconutCrab,
        HermitCrab, Turtle, Clam, FanMussel, Starfish, HurtSeagull, Seal, CircusSeal, KingHermitCrab,
        AggressiveMushroom, MuscleMushroom, AggressiveSlime, WingSlime, TinkerBell, DarkTinkerBell,
        SpiritOfTree, SpiritOfFlower, Ginseng, WildGinseng, KingSlime, Length,
    };
};

// Repeats the enumerators in the same order, None and Length included; a kind added or renamed
// above has to be changed here too.
VELOR_ENUM(MonsterManagerTypes::MonsterType, "MonsterManager+MonsterType",
           None, Mushroom, PoisonMushroom, LeafSlime, WaterSlime, Grasshopper, WingedGrasshopper, BeetleLarva,
           RhinocerosBeetleLarva, Beetle, RhinocerosBeetle, KingMushroom, PrimitiveMan_StoneAxe,
           PrimitiveMan_BronzeKnife, PrimitiveMan_SteelSpear, BabyMammoth, MotherMammoth, Dolmen, SteelDolmen,
           FireSpirit, WaterSpirit, StrawBug, SteelMammoth, Camel, WaterCamel, Cactus, AggressiveCactus,
           Scorpion, PoisonScorpion, Armadillo, SteelArmadillo, DesertFox, Hedgehog, KingScorpion, Crab,
           CoconutCrab, HermitCrab, Turtle, Clam, FanMussel, Starfish, HurtSeagull, Seal, CircusSeal,
           KingHermitCrab, AggressiveMushroom, MuscleMushroom, AggressiveSlime, WingSlime, TinkerBell,
           DarkTinkerBell, SpiritOfTree, SpiritOfFlower, Ginseng, WildGinseng, KingSlime, Length);
