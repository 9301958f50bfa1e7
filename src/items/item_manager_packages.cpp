// The packages of the crowdfunding campaign's backers, which coupons name.
#include <memory>
#include <utility>
#include <vector>

#include "characters/character_skin_manager_types.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/item_manager.h"
#include "modes/medal_manager_types.h"

namespace {

using Item = ItemManager::ItemData;
using Type = ItemManager::ItemType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using Medal = MedalManagerTypes::MedalType;
using Package = ItemManager::WadizProductType;

// Registers the clearing while this unit's statics are built. Emptying the map is what lets
// setWadizProduct fill it again, since that function returns early while an entry is left.
const bool packagesReset = engine::StaticReset::add([] { ItemManager::wadizItemData.clear(); });

// Moves the descriptor into shared const storage, so whoever holds a package's entry can read the
// reward but not alter the copy that others see.
std::shared_ptr<const Item> entry(Item item) { return std::make_shared<const Item>(std::move(item)); }
// The three-argument constructor boxes the medal in valueData, from which delivery learns which
// medal to give. The two-argument form would leave valueData null.
std::shared_ptr<const Item> medal(Medal type) { return entry(Item(Type::Medal, type, 1)); }

}  // namespace

void ItemManager::onCreate() { setWadizProduct(); }

// Each assignment below sets one package's whole list, in the order written. The enumerators stand
// twice in item_manager_types.h, in the enum and in its VELOR_ENUM list, so a new package belongs
// in both besides here.
void ItemManager::setWadizProduct() {
    (void)packagesReset;
    // The map itself is the filled flag: a second call keeps the existing descriptors instead of
    // making new ones.
    if (!wadizItemData.empty()) return;
    // The type of the first argument picks the constructor and so the one kind field that is set;
    // the others stay None. The number is the amount, kept in realValue: 150 diamonds, 100000
    // gold, 10 scrolls and one skin card.
    wadizItemData[Package::Wadiz_StarterPackage] = {
        entry(Item(Resource::Diamond, 150)), entry(Item(Resource::Gold, 100000)), entry(Item(Consumable::WorldMapWarpScroll, 10)),
        entry(Item(Type::MyJobCGradeSkinCard, 1)), medal(Medal::Supporters)};
    wadizItemData[Package::Wadiz_TavuManiaPackage] = {entry(Item(Resource::Diamond, 200)), entry(Item(Consumable::MaterialChest, 10)),
                                                      entry(Item(Type::MyJobAGradeSkinCard, 2)), medal(Medal::Warrior)};
    wadizItemData[Package::Wadiz_EquipmentTanTanPackage] = {entry(Item(Consumable::ArmorChest_S, 15)), entry(Item(Consumable::AccessoryChest_S, 15)),
                                                            entry(Item(Consumable::MaterialChest, 10)), entry(Item(Resource::Diamond, 300)),
                                                            medal(Medal::Premium)};
    wadizItemData[Package::Wadiz_GodOfLotteryPackage] = {entry(Item(Consumable::WeaponChest_S, 15)), entry(Item(Consumable::ArmorChest_S, 15)),
                                                         entry(Item(Consumable::AccessoryChest_S, 15)), entry(Item(Consumable::MaterialChest, 10)),
                                                         medal(Medal::SuperStar)};
    wadizItemData[Package::Wadiz_GreatWeaponPackage] = {
        entry(Item(Consumable::WeaponChest_SR_Job, 1)), entry(Item(Etc::WeaponReinforcementScroll, 10)),
        entry(Item(Etc::EquipmentAmplificationStone, 50)), entry(Item(Resource::Diamond, 120)), entry(Item(Resource::Gold, 110000)),
        medal(Medal::SpecialUser)};
    wadizItemData[Package::Wadiz_CheatClassPackage] = {
        entry(Item(Consumable::WeaponChest_SR_Job, 1)),   entry(Item(Resource::SkillPoint, 2500)),
        entry(Item(Etc::Jewelry, 10)),                    entry(Item(Resource::Diamond, 2000)),
        entry(Item(Resource::Gold, 200000)),              entry(Item(Etc::WeaponReinforcementScroll, 10)),
        entry(Item(Etc::ArmorReinforcementScroll, 10)),   entry(Item(Etc::AccessoryReinforcementScroll, 10)),
        medal(Medal::CheatUser)};
    wadizItemData[Package::Wadiz_MasteryPackage] = {
        entry(Item(Consumable::WeaponChest_SR_Job, 1)), entry(Item(Etc::WeaponReinforcementScroll, 10)),
        entry(Item(Etc::EquipmentAmplificationStone, 200)), entry(Item(Resource::Diamond, 2500)), entry(Item(Resource::Gold, 300000)),
        entry(Item(Consumable::ArmorChest_R, 2)), entry(Item(Consumable::AccessoryChest_R, 2)), medal(Medal::Mastery)};
    wadizItemData[Package::Wadiz_TavuLegendUserPackage] = {
        entry(Item(Consumable::WeaponChest_SR_Legend_Job, 1)), entry(Item(Etc::WeaponReinforcementScroll, 10)),
        entry(Item(Etc::EquipmentAmplificationStone, 200)), entry(Item(Resource::Diamond, 400)), entry(Item(Resource::Gold, 110000)),
        entry(Item(Consumable::ArmorChest_R, 3)), entry(Item(Consumable::AccessoryChest_R, 3)), medal(Medal::Legendary)};
    // The skin is boxed as the medals are, so valueAs gives it back for CharacterSkinType and
    // nothing for another enumeration, even where the numbers agree.
    wadizItemData[Package::Wadiz_LegendBlackSmithPackage] = {
        entry(Item(Type::FixedCharacterSkin, CharacterSkinManagerTypes::CharacterSkinType::Blacksmith, 1)),
        entry(Item(Etc::WeaponReinforcementScroll, 20)), medal(Medal::BlackSmith)};
}
