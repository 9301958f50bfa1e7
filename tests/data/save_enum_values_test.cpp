/*
 * Resolves enumerator names to numbers through the record name tables and checks them against
 * literal values. Each row of the one test calls anchor, which does the lookup for its enumeration
 * and keeps the name, the number found and the number wanted together; the loop then compares the
 * two numbers. Since the rows go in by text, both a renamed enumerator and a renumbered one show
 * up as a mismatch. Nothing is shared between rows, so their order is free.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/record/record.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "modes/achievement_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/fever_manager.h"
#include "modes/medal_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "online/ads_manager.h"
#include "online/platform_manager.h"
#include "online/server_manager.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

// One name of an enumeration with the value other parts rely on.
struct Anchor {
    // A view, not a copy: the rows pass string literals, which live for the whole program. A name
    // built at run time would have to outlive the Anchor.
    std::string_view name;
    // What the lookup returned, or -999 if the name is unknown to the enumeration.
    int value;
    int expected;
};

// E cannot be deduced from the arguments, so each row has to name its enumeration. This also lets
// one name be checked in several of them: "Heal" is 35 in SkillType but 1 in BossRaidSkillType.
template <class E>
Anchor anchor(std::string_view name, int expected) {
    // The lookup result may be empty, so it is tested before it is dereferenced on the next line.
    const auto parsed = record::enumFromName<E>(name);
    // No row expects -999, so a missing name fails its comparison and reports -999 instead of
    // stopping the test.
    return Anchor{name, parsed ? static_cast<int>(*parsed) : -999, expected};
}

TEST(SavedEnumerations, NamesHaveTheValuesOtherPartsUse) {
    // The braces form one initializer list that lives as long as the loop, so all lookups are done
    // before the first comparison. Two names may share a number, as ChargedSmash and WeakPoint do
    // with 0. Some rows also tie in with each other: PetStone_KingSlime at 88 is
    // PetStone_Mushroom's 34 plus the 54 of MonsterType KingSlime, so a monster added before
    // KingSlime in one list only would break that step.
    for (const Anchor& a : {
             anchor<SkillManager::SkillType>("SwordMastery1", 10),
             anchor<SkillManager::SkillType>("BowMastery1", 22),
             anchor<SkillManager::SkillType>("BowMastery2", 26),
             anchor<SkillManager::SkillType>("OrbOfSpell", 30),
             anchor<SkillManager::SkillType>("OrdMastery1", 34),
             anchor<SkillManager::SkillType>("Heal", 35),
             anchor<SkillManager::SkillType>("OrdMastery2", 38),
             anchor<SkillManager::SkillType>("Length", 42),
             anchor<BuffManager::BuffType>("ChargedSmash", 0),
             anchor<BuffManager::BuffType>("WeakPoint", 0),
             anchor<BuffManager::BuffType>("AdditionalBlow", 2),
             anchor<MonsterManager::MonsterType>("KingMushroom", 10),
             anchor<MonsterManager::MonsterType>("KingHermitCrab", 43),
             anchor<MonsterManager::MonsterType>("KingSlime", 54),
             anchor<MonsterManager::MonsterType>("Length", 55),
             anchor<MonsterManager::BossRaidSkillType>("Heal", 1),
             anchor<CharacterManager::InputType>("Skill", 9),
             anchor<CharacterSkinManager::CharacterSkinType>("Zeus", 14),
             anchor<InventoryManager::InventoryConsumableItemType>("StarterMPPotion", 1),
             anchor<InventoryManager::InventoryConsumableItemType>("PetStone_Mushroom", 34),
             anchor<InventoryManager::InventoryConsumableItemType>("PetStone_KingSlime", 88),
             anchor<InventoryManager::InventoryConsumableItemType>("TownScroll", 89),
             anchor<InventoryManager::InventoryConsumableItemType>("WorldMapWarpScroll", 90),
             anchor<InventoryManager::InventoryConsumableItemType>("KingMushroom_TearOfGoddess", 104),
             anchor<InventoryManager::InventoryConsumableItemType>("KingSlime_TearOfGoddess", 108),
             anchor<InventoryManager::InventoryConsumableItemType>("Length", 120),
             anchor<InventoryManager::InventoryEtcItemType>("Booty_Mushroom", 7),
             anchor<InventoryManager::InventoryEtcItemType>("SoulStone_KingSlime", 116),
             anchor<InventoryManager::InventoryEtcItemType>("EquipmentAmplificationStone", 117),
             anchor<InventoryManager::InventoryEtcItemType>("Jewelry", 123),
             anchor<InventoryManager::InventoryEtcItemType>("Length", 131),
             anchor<InventoryManager::Grade>("SR", 5),
             anchor<InventoryManager::InventorySlotType>("Etc", 4),
             anchor<ShopManager::ShopCategoryType>("Battle", 6),
             anchor<AdsManager::AdsType>("WorldMapWarp", 3),
             anchor<AdsManager::AdsResponseType>("Fail", 1),
             anchor<PlatformManager::LeaderBoardType>("FightingPower", 0),
             anchor<ServerManager::APIType>("CloudSave", 4),
             anchor<ServerManager::APIType>("GetGameInformation", 7),
             anchor<ServerManager::PlatformType>("iOS", 1),
             anchor<QuestManager::QuestType>("MoveToField", 6),
             anchor<DailyQuestManager::DailyQuestType>("UseFever", 8),
             anchor<TutorialManager::TutorialType>("Portal", 5),
             anchor<TutorialManager::TutorialType>("Skill", 7),
             anchor<TutorialManager::TutorialType>("AmplificationEquipment", 26),
             anchor<NPCManager::NPCType>("DiasiusCrystal", 39),
             anchor<MedalManager::MedalType>("BlackSmith", 9),
             anchor<AchievementManager::AchievementType>("Die", 8),
             anchor<AchievementManager::AchievementType>("RefusalParty", 47),
             anchor<FeverManager::FeverType>("Fatman", 5),
             anchor<FieldManager::FieldType>("Field1_1", 1),
             anchor<FieldManager::FieldType>("World_2", 23),
             anchor<FieldManager::FieldType>("Field5_22", 114),
             anchor<WorldManager::WorldType>("ChalangeTop", 1000),
         }) {
        // EXPECT rather than ASSERT, so one run reports every wrong row, with the name added
        // because the numbers alone don't tell which row failed.
        EXPECT_EQ(a.value, a.expected) << a.name;
    }
}

}  // namespace
