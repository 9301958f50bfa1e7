/*
 * Defines the numbered kinds that describe an item and a reward, and then passes each enum with
 * its names to VELOR_ENUM. A slot type tells which inventory list a record belongs to, the
 * consumable or etc type tells which item it is, and a reward type tells which branch of the
 * granting code a balance row takes. The enums share one pattern: 32-bit storage, None at -1, real
 * kinds counted up from 0, and Length last, so Length equals the number of real kinds. Values come
 * from position alone, which makes the order of the names part of the contract.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// The types of InventoryManager that records hold (Grade, InventorySlotType, InventoryConsumableItemType,
// InventoryEtcItemType, ItemRewardType), apart from the manager so that the record headers need not include
// it; the manager names each one by an alias.
struct InventoryManagerTypes {
    // Item grades, in ascending worth.
    enum class Grade : std::int32_t {
        // C is 0 and SR is 5, so Length is 6. The chest runs of the consumable enum repeat this
        // order, and a change here has to be matched there.
        None = -1, C, B, A, S, R, SR, Length,
    };

    // The selling code uses this value to choose the list in which it looks for a record, so it
    // must agree with the list that really holds the record; otherwise the item counts as not held
    // and is not sold.
    enum class InventorySlotType : std::int32_t {
        // Weapon, Armor and Accessory, 0 to 2, are the equipment slots, sold as single pieces.
        // Consumable and Etc, 3 and 4, are sold by count.
        None = -1, Weapon, Armor, Accessory, Consumable, Etc, Length,
    };

    // The names are part of item code strings; code tests parts of them.
    enum class InventoryConsumableItemType : std::int32_t {
        // Potions take 0 to 5, with HP before MP in each of the three tiers, so an HP potion has
        // an even value and its MP partner is the next one: JuniorHPPotion is 2 and JuniorMPPotion
        // is 3.
        None = -1, StarterHPPotion, StarterMPPotion, JuniorHPPotion, JuniorMPPotion, SeniorHPPotion,
        // Four chest runs start here, for weapon, armor, accessory and equipment, seven entries
        // long each: All, then the six grades in Grade order. A graded chest is therefore its All
        // entry plus 1 plus the grade: WeaponChest_S is 6 + 1 + 3 = 10.
        SeniorMPPotion, WeaponChest_All, WeaponChest_C, WeaponChest_B, WeaponChest_A, WeaponChest_S,
        WeaponChest_R, WeaponChest_SR, ArmorChest_All, ArmorChest_C, ArmorChest_B, ArmorChest_A, ArmorChest_S,
        ArmorChest_R, ArmorChest_SR, AccessoryChest_All, AccessoryChest_C, AccessoryChest_B, AccessoryChest_A,
        // The equipment run starts at 27, which is three runs of seven after WeaponChest_All at 6.
        AccessoryChest_S, AccessoryChest_R, AccessoryChest_SR, EquipmentChest_All, EquipmentChest_C,
        EquipmentChest_B, EquipmentChest_A, EquipmentChest_S, EquipmentChest_R, EquipmentChest_SR,
        // The pet stones run without a gap from 34 to 88, 55 entries. Their suffixes come in the
        // same order as those of the booty and soul stone runs in the etc enum, so one offset
        // means the same creature in the three runs.
        PetStone_Mushroom, PetStone_PoisonMushroom, PetStone_LeafSlime, PetStone_WaterSlime,
        PetStone_Grasshopper, PetStone_WingedGrasshopper, PetStone_BeetleLarva, PetStone_RhinocerosBeetleLarva,
        // PetStone_KingMushroom is at offset 10 of the run. SteelMammoth, KingScorpion,
        // KingHermitCrab and KingSlime follow at 21, 32, 43 and 54, eleven apart.
        PetStone_Beetle, PetStone_RhinocerosBeetle, PetStone_KingMushroom, PetStone_PrimitiveMan_StoneAxe,
        PetStone_PrimitiveMan_BronzeKnife, PetStone_PrimitiveMan_SteelSpear, PetStone_BabyMammoth,
        PetStone_MotherMammoth, PetStone_Dolmen, PetStone_SteelDolmen, PetStone_FireSpirit,
        PetStone_WaterSpirit, PetStone_StrawBug, PetStone_SteelMammoth, PetStone_Camel, PetStone_WaterCamel,
        PetStone_Cactus, PetStone_AggressiveCactus, PetStone_Scorpion, PetStone_PoisonScorpion,
        PetStone_Armadillo, PetStone_SteelArmadillo, PetStone_DesertFox, PetStone_Hedgehog,
        PetStone_KingScorpion, PetStone_Crab, PetStone_CoconutCrab, PetStone_HermitCrab, PetStone_Turtle,
        PetStone_Clam, PetStone_FanMussel, PetStone_Starfish, PetStone_HurtSeagull, PetStone_Seal,
        PetStone_CircusSeal, PetStone_KingHermitCrab, PetStone_AggressiveMushroom, PetStone_MuscleMushroom,
        PetStone_AggressiveSlime, PetStone_WingSlime, PetStone_TinkerBell, PetStone_DarkTinkerBell,
        PetStone_SpiritOfTree, PetStone_SpiritOfFlower, PetStone_Ginseng, PetStone_WildGinseng,
        // KingSlime closes the pet stones at 88. A stone added after it would move TownScroll, now
        // 89, and the entries behind it.
        PetStone_KingSlime, TownScroll, WorldMapWarpScroll, MaterialChest, Corn, WaterMelon, FriedEgg, Coke,
        Chicken, IceCream, Pizza, Lemonade, EnergyDrink, SpecialPetSummonStone, SpecialBossPetSummonStone,
        // The five TearOfGoddess entries, 104 to 108, keep the order in which the same creatures
        // appear among the pet stones, but stand side by side, so the pet stone offset does not
        // apply to them.
        Megaphone, KingMushroom_TearOfGoddess, SteelMammoth_TearOfGoddess, KingScorpion_TearOfGoddess,
        // The Job and Legend chests stand outside the runs of seven above, so the sum of All, 1
        // and grade does not reach them, though their names start with the same chest words.
        KingHermitCrab_TearOfGoddess, KingSlime_TearOfGoddess, WeaponChest_SR_Job, WeaponChest_SR_Legend,
        ArmorChest_SR_Legend, AccessoryChest_SR_Legend, WeaponChest_SR_Legend_Job, WeaponChest_S_Job,
        // The two BossRaidDifficulty entries, 117 and 118, are the consumables that isCanSell
        // refuses. Length is 120.
        DDuckguk2019, Money, BossRaidDifficulty5, BossRaidDifficulty10, ResetSkillPoint, Length,
    };

    // Booty and soul stones follow the monster kinds in order.
    enum class InventoryEtcItemType : std::int32_t {
        // The reinforcement scrolls, 0 to 2, are in the order weapon, armor, accessory, the same
        // as the first three slot types.
        None = -1, WeaponReinforcementScroll, ArmorReinforcementScroll, AccessoryReinforcementScroll,
        // The promotion stones repeat that order at 3 to 5, so a stone is its slot type plus 3:
        // armor is 1 + 3 = 4. Booty starts at 7, after BossRaidTicket.
        WeaponPromotionStone, ArmorPromotionStone, AccessoryPromotionStone, BossRaidTicket, Booty_Mushroom,
        Booty_PoisonMushroom, Booty_LeafSlime, Booty_WaterSlime, Booty_Grasshopper, Booty_WingedGrasshopper,
        Booty_BeetleLarva, Booty_RhinocerosBeetleLarva, Booty_Beetle, Booty_RhinocerosBeetle,
        Booty_KingMushroom, Booty_PrimitiveMan_StoneAxe, Booty_PrimitiveMan_BronzeKnife,
        Booty_PrimitiveMan_SteelSpear, Booty_BabyMammoth, Booty_MotherMammoth, Booty_Dolmen, Booty_SteelDolmen,
        Booty_FireSpirit, Booty_WaterSpirit, Booty_StrawBug, Booty_SteelMammoth, Booty_Camel, Booty_WaterCamel,
        Booty_Cactus, Booty_AggressiveCactus, Booty_Scorpion, Booty_PoisonScorpion, Booty_Armadillo,
        Booty_SteelArmadillo, Booty_DesertFox, Booty_Hedgehog, Booty_KingScorpion, Booty_Crab,
        Booty_CoconutCrab, Booty_HermitCrab, Booty_Turtle, Booty_Clam, Booty_FanMussel, Booty_Starfish,
        Booty_HurtSeagull, Booty_Seal, Booty_CircusSeal, Booty_KingHermitCrab, Booty_AggressiveMushroom,
        Booty_MuscleMushroom, Booty_AggressiveSlime, Booty_WingSlime, Booty_TinkerBell, Booty_DarkTinkerBell,
        // Booty_KingSlime ends the booty run at 61, and the soul stones start directly after it.
        Booty_SpiritOfTree, Booty_SpiritOfFlower, Booty_Ginseng, Booty_WildGinseng, Booty_KingSlime,
        // Soul stones run from 62 to 116, again 55 entries, so a creature's soul stone is its
        // booty value plus 55: Booty_Mushroom 7 gives 62 and Booty_KingSlime 61 gives 116. A
        // creature added to one run has to be added at the same place in the other, or the pairs
        // drift apart.
        SoulStone_Mushroom, SoulStone_PoisonMushroom, SoulStone_LeafSlime, SoulStone_WaterSlime,
        SoulStone_Grasshopper, SoulStone_WingedGrasshopper, SoulStone_BeetleLarva,
        SoulStone_RhinocerosBeetleLarva, SoulStone_Beetle, SoulStone_RhinocerosBeetle, SoulStone_KingMushroom,
        SoulStone_PrimitiveMan_StoneAxe, SoulStone_PrimitiveMan_BronzeKnife, SoulStone_PrimitiveMan_SteelSpear,
        SoulStone_BabyMammoth, SoulStone_MotherMammoth, SoulStone_Dolmen, SoulStone_SteelDolmen,
        SoulStone_FireSpirit, SoulStone_WaterSpirit, SoulStone_StrawBug, SoulStone_SteelMammoth,
        SoulStone_Camel, SoulStone_WaterCamel, SoulStone_Cactus, SoulStone_AggressiveCactus,
        SoulStone_Scorpion, SoulStone_PoisonScorpion, SoulStone_Armadillo, SoulStone_SteelArmadillo,
        SoulStone_DesertFox, SoulStone_Hedgehog, SoulStone_KingScorpion, SoulStone_Crab, SoulStone_CoconutCrab,
        SoulStone_HermitCrab, SoulStone_Turtle, SoulStone_Clam, SoulStone_FanMussel, SoulStone_Starfish,
        SoulStone_HurtSeagull, SoulStone_Seal, SoulStone_CircusSeal, SoulStone_KingHermitCrab,
        SoulStone_AggressiveMushroom, SoulStone_MuscleMushroom, SoulStone_AggressiveSlime, SoulStone_WingSlime,
        SoulStone_TinkerBell, SoulStone_DarkTinkerBell, SoulStone_SpiritOfTree, SoulStone_SpiritOfFlower,
        SoulStone_Ginseng, SoulStone_WildGinseng, SoulStone_KingSlime, EquipmentAmplificationStone,
        // Jewelry has a sell price of its own, 30000 a unit, while the other etc items bring 2.
        ChangeJobStone, DungeonTicket, ChalangeTopTicket, Trap, PetScroll, Jewelry, Beef, DDuck, Egg,
        // AwakenScroll, 130, is the one etc type that isCanSell refuses. Length is 131.
        SeaweedFlake, SpringOnion, Water, AwakenScroll, Length,
    };

    // The kind of a balance reward row.
    enum class ItemRewardType : std::int32_t {
        // The reward value changes its meaning with the kind: an amount for Exp, Gold and Diamond,
        // a percentage for the two Exp_PercentFrom kinds, and unread for Weapon, Armor and
        // Accessory.
        None = -1, Exp, Exp_PercentFromQuestLevel, Exp_PercentFromLevel, Gold, Diamond, Weapon, Armor, Accessory,
        // Consumable, Etc and InventoryCount cut the value to a whole count. The two LevelMonster
        // kinds use it as a multiplier, and stand apart from the other experience and gold kinds,
        // at 10 and 11.
        Consumable, Etc, Exp_LevelMonster, Gold_LevelMonster, InventoryCount, Length,
    };
};

// The names repeat the declaration in full and in order, None and Length included. The string is
// separate text that the language does not check against the type, so renaming the struct leaves
// it as it is.
VELOR_ENUM(InventoryManagerTypes::Grade, "InventoryManager+Grade",
           None, C, B, A, S, R, SR, Length);

// The names are the bare enumerators, while the type needs its full qualification because this
// stands outside the struct.
VELOR_ENUM(InventoryManagerTypes::InventorySlotType, "InventoryManager+InventorySlotType",
           None, Weapon, Armor, Accessory, Consumable, Etc, Length);

// A new reward kind needs a name here, a place in the enum and a case in itemRewardEvent; without
// the case its rows grant nothing.
VELOR_ENUM(InventoryManagerTypes::ItemRewardType, "InventoryManager+ItemRewardType",
           None, Exp, Exp_PercentFromQuestLevel, Exp_PercentFromLevel, Gold, Diamond, Weapon, Armor, Accessory,
           Consumable, Etc, Exp_LevelMonster, Gold_LevelMonster, InventoryCount, Length);

// This list is kept by hand beside the enum: a consumable added there does not appear here by
// itself. Keeping the same order makes the two easy to compare.
VELOR_ENUM(InventoryManagerTypes::InventoryConsumableItemType, "InventoryManager+InventoryConsumableItemType",
           None, StarterHPPotion, StarterMPPotion, JuniorHPPotion, JuniorMPPotion, SeniorHPPotion,
           SeniorMPPotion, WeaponChest_All, WeaponChest_C, WeaponChest_B, WeaponChest_A, WeaponChest_S,
           WeaponChest_R, WeaponChest_SR, ArmorChest_All, ArmorChest_C, ArmorChest_B, ArmorChest_A,
           ArmorChest_S, ArmorChest_R, ArmorChest_SR, AccessoryChest_All, AccessoryChest_C, AccessoryChest_B,
           AccessoryChest_A, AccessoryChest_S, AccessoryChest_R, AccessoryChest_SR, EquipmentChest_All,
           EquipmentChest_C, EquipmentChest_B, EquipmentChest_A, EquipmentChest_S, EquipmentChest_R,
           EquipmentChest_SR, PetStone_Mushroom, PetStone_PoisonMushroom, PetStone_LeafSlime,
           PetStone_WaterSlime, PetStone_Grasshopper, PetStone_WingedGrasshopper, PetStone_BeetleLarva,
           PetStone_RhinocerosBeetleLarva, PetStone_Beetle, PetStone_RhinocerosBeetle, PetStone_KingMushroom,
           PetStone_PrimitiveMan_StoneAxe, PetStone_PrimitiveMan_BronzeKnife, PetStone_PrimitiveMan_SteelSpear,
           PetStone_BabyMammoth, PetStone_MotherMammoth, PetStone_Dolmen, PetStone_SteelDolmen,
           PetStone_FireSpirit, PetStone_WaterSpirit, PetStone_StrawBug, PetStone_SteelMammoth, PetStone_Camel,
           PetStone_WaterCamel, PetStone_Cactus, PetStone_AggressiveCactus, PetStone_Scorpion,
           PetStone_PoisonScorpion, PetStone_Armadillo, PetStone_SteelArmadillo, PetStone_DesertFox,
           PetStone_Hedgehog, PetStone_KingScorpion, PetStone_Crab, PetStone_CoconutCrab, PetStone_HermitCrab,
           PetStone_Turtle, PetStone_Clam, PetStone_FanMussel, PetStone_Starfish, PetStone_HurtSeagull,
           PetStone_Seal, PetStone_CircusSeal, PetStone_KingHermitCrab, PetStone_AggressiveMushroom,
           PetStone_MuscleMushroom, PetStone_AggressiveSlime, PetStone_WingSlime, PetStone_TinkerBell,
           PetStone_DarkTinkerBell, PetStone_SpiritOfTree, PetStone_SpiritOfFlower, PetStone_Ginseng,
           PetStone_WildGinseng, PetStone_KingSlime, TownScroll, WorldMapWarpScroll, MaterialChest, Corn,
           WaterMelon, FriedEgg, Coke, Chicken, IceCream, Pizza, Lemonade, EnergyDrink, SpecialPetSummonStone,
           SpecialBossPetSummonStone, Megaphone, KingMushroom_TearOfGoddess, SteelMammoth_TearOfGoddess,
           KingScorpion_TearOfGoddess, KingHermitCrab_TearOfGoddess, KingSlime_TearOfGoddess,
           WeaponChest_SR_Job, WeaponChest_SR_Legend, ArmorChest_SR_Legend, AccessoryChest_SR_Legend,
           WeaponChest_SR_Legend_Job, WeaponChest_S_Job, DDuckguk2019, Money, BossRaidDifficulty5,
           BossRaidDifficulty10, ResetSkillPoint, Length);

// The same holds for the etc items. A new creature touches four places in the two etc lists: its
// booty and its soul stone, in the enum and here.
VELOR_ENUM(InventoryManagerTypes::InventoryEtcItemType, "InventoryManager+InventoryEtcItemType",
           None, WeaponReinforcementScroll, ArmorReinforcementScroll, AccessoryReinforcementScroll,
           WeaponPromotionStone, ArmorPromotionStone, AccessoryPromotionStone, BossRaidTicket, Booty_Mushroom,
           Booty_PoisonMushroom, Booty_LeafSlime, Booty_WaterSlime, Booty_Grasshopper, Booty_WingedGrasshopper,
           Booty_BeetleLarva, Booty_RhinocerosBeetleLarva, Booty_Beetle, Booty_RhinocerosBeetle,
           Booty_KingMushroom, Booty_PrimitiveMan_StoneAxe, Booty_PrimitiveMan_BronzeKnife,
           Booty_PrimitiveMan_SteelSpear, Booty_BabyMammoth, Booty_MotherMammoth, Booty_Dolmen,
           Booty_SteelDolmen, Booty_FireSpirit, Booty_WaterSpirit, Booty_StrawBug, Booty_SteelMammoth,
           Booty_Camel, Booty_WaterCamel, Booty_Cactus, Booty_AggressiveCactus, Booty_Scorpion,
           Booty_PoisonScorpion, Booty_Armadillo, Booty_SteelArmadillo, Booty_DesertFox, Booty_Hedgehog,
           Booty_KingScorpion, Booty_Crab, Booty_CoconutCrab, Booty_HermitCrab, Booty_Turtle, Booty_Clam,
           Booty_FanMussel, Booty_Starfish, Booty_HurtSeagull, Booty_Seal, Booty_CircusSeal,
           Booty_KingHermitCrab, Booty_AggressiveMushroom, Booty_MuscleMushroom, Booty_AggressiveSlime,
           Booty_WingSlime, Booty_TinkerBell, Booty_DarkTinkerBell, Booty_SpiritOfTree, Booty_SpiritOfFlower,
           Booty_Ginseng, Booty_WildGinseng, Booty_KingSlime, SoulStone_Mushroom, SoulStone_PoisonMushroom,
           SoulStone_LeafSlime, SoulStone_WaterSlime, SoulStone_Grasshopper, SoulStone_WingedGrasshopper,
           SoulStone_BeetleLarva, SoulStone_RhinocerosBeetleLarva, SoulStone_Beetle,
           SoulStone_RhinocerosBeetle, SoulStone_KingMushroom, SoulStone_PrimitiveMan_StoneAxe,
           SoulStone_PrimitiveMan_BronzeKnife, SoulStone_PrimitiveMan_SteelSpear, SoulStone_BabyMammoth,
           SoulStone_MotherMammoth, SoulStone_Dolmen, SoulStone_SteelDolmen, SoulStone_FireSpirit,
           SoulStone_WaterSpirit, SoulStone_StrawBug, SoulStone_SteelMammoth, SoulStone_Camel,
           SoulStone_WaterCamel, SoulStone_Cactus, SoulStone_AggressiveCactus, SoulStone_Scorpion,
           SoulStone_PoisonScorpion, SoulStone_Armadillo, SoulStone_SteelArmadillo, SoulStone_DesertFox,
           SoulStone_Hedgehog, SoulStone_KingScorpion, SoulStone_Crab, SoulStone_CoconutCrab,
           SoulStone_HermitCrab, SoulStone_Turtle, SoulStone_Clam, SoulStone_FanMussel, SoulStone_Starfish,
           SoulStone_HurtSeagull, SoulStone_Seal, SoulStone_CircusSeal, SoulStone_KingHermitCrab,
           SoulStone_AggressiveMushroom, SoulStone_MuscleMushroom, SoulStone_AggressiveSlime,
           SoulStone_WingSlime, SoulStone_TinkerBell, SoulStone_DarkTinkerBell, SoulStone_SpiritOfTree,
           SoulStone_SpiritOfFlower, SoulStone_Ginseng, SoulStone_WildGinseng, SoulStone_KingSlime,
           EquipmentAmplificationStone, ChangeJobStone, DungeonTicket, ChalangeTopTicket, Trap, PetScroll,
           Jewelry, Beef, DDuck, Egg, SeaweedFlake, SpringOnion, Water, AwakenScroll, Length);
