#include "core/pool_placeholders.h"

#include "core/resources_manager.h"
#include "engine/scene/templates.h"

namespace {
// Start-up pool templates whose objects are not built yet: each stands in with the right name and a
// component of the right class name until its own builder is registered (which always wins).
// Remove a line once the real template exists.
const PoolPlaceholder::Row kPlaceholders[] = {
    {"UI/@InventorySlot", "InventorySlotSet"},
    {"UI/@SkillSlot", "SkillSlotObject"},
    {"UI/@SoulStoneSlot", "SoulStoneSlotSet"},
    {"UI/@MonsterCollectionSlot", "MonsterCollectionSlotObject"},
    {"UI/@AutoLevelDescriptionObject", "AutoLevelDescriptionObject"},
    {"UI/@JobQuestSlot", "JobQuestSlotObject"},
    {"UI/@SellItemSlot", "SellItemSlotSet"},
    {"UI/@DungeonSlot", "DungeonSlotObject"},
    {"UI/@ChalangeTopSlot", "ChalangeTopSlot"},
    {"UI/@SetEffectStatSlot", "EquipmentSetEffectStatSlotObject"},
    {"UI/@PetSlot", "PetSlot"},
    {"UI/@SafeSlot", "SafeSlotSet"},
    {"UI/@WorldMapSlot", "WorldMapSlot"},
    {"UI/@FeverSlot", "FeverSlot"},
    {"UI/@FriendSlot", "FriendSlot"},
    {"UI/@PartySlot", "PartySlot"},
    {"UI/@PartyMemberSlot", "PartyCharacterInformationObject"},
    {"UI/@DailyQuestSlot", "DailyQuestSlot"},
    {"UI/@CharacterSkinSlot", "CharacterSkinSlot"},
    {"UI/@AchievementSlot", "AchievementSlot"},
    {"UI/@PostBoxSlot", "PostBoxSlotObject"},
    {"UI/@ShopSlot", "ShopSlot"},
    {"UI/@UIEffect_Equipment", "EquipmentUIEffectObject"},
    {"UI/@BossRaidRankingSlot", "BossRaidRankingSlot"},
};

const bool registered = [] {
    for (const PoolPlaceholder::Row& row : kPlaceholders) PoolPlaceholder::registerTemplate(row);
    return true;
}();
}  // namespace
