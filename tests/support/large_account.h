/*
 * Grows the account from fullAccount() in place: largeAccount passes each character to fillLarge,
 * which tops up its inventory and other lists, then adds the account-wide lists and the vault
 * itself. One running item index goes by reference through all of this, starting at the account's
 * own counter and written back at the end, so the order of the steps decides which item gets which
 * index. Added values come from that index, the variant or loop counters, with no clock or random
 * draw, so the same variant gives the same additions.
 */
#pragma once

// A large account built the same way every time: the full account's six characters with full
// inventories (the slot count in items), and every list and map of the account and its characters
// holding several entries. About 2.6 times the full account's stream.

#include <cstdint>
#include <memory>
#include <string>

#include "core/record/record.h"
#include "tests/data/save_fixtures.h"

namespace large_account {

using namespace save_fixtures;

// The n-th of the enumeration's named values, in turn.
template <class E>
E nth(int n) {
    // The remainder wraps n round the list: with 5 values, n = 12 gives the one at position 2.
    // Callers count n up from 0, and the enumeration needs at least one named value, as a
    // remainder by zero is undefined.
    const auto values = record::typeDesc<E>().enumValues();
    return static_cast<E>(values[static_cast<size_t>(n) % values.size()].second);
}

// Seeds and counters derived from the item's index, so no two items of an account are alike.
template <class T>
std::shared_ptr<T> equipment(std::shared_ptr<T> item, std::int64_t index) {
    // The index is narrowed to int and multiplied by 7 for the seeds, so it has to stay below
    // about 306 million.
    const int n = static_cast<int>(index);
    item = fixed(std::move(item), index, 7 * n);
    item->currentGrade = nth<Grade>(n);
    // The remainders have different divisors, so the fields do not repeat in step. Index 12 gives
    // level 13, reinforcement 3, experience 3.0, not worn, one amplification line of value grade 1
    // and an awakening of amount 12.5.
    item->level = 1 + n % 40;
    item->reinforcementLevel = n % 9;
    item->currentExp = 0.25 * (n % 17);
    item->isEquipped = n % 11 == 0;
    // Base seeds lie 7 apart, so offsets 5 and 6 stay short of the next item's 7 * (n + 1).
    item->blackSmithProtectRandom.seed = 7 * n + 5;
    item->blackSmithSuccessRandom.seed = 7 * n + 6;
    item->currentAmplificationGradeType = nth<EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType>(n);
    // One to three lines, never none, so amplify leaves these pieces as they are.
    for (int s = 0; s < 1 + n % 3; ++s) {
        auto line = std::make_shared<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>();
        line->statType = nth<StatManagerTypes::StatType>(n + s);
        line->valueGrade = 1 + (n + s) % 4;
        item->totalAmplificationStatList->push_back(line);
    }
    if (n % 4 == 0) {
        item->awakenData = std::make_shared<DM::AwakenData>();
        item->awakenData->statType = nth<StatManagerTypes::StatType>(n + 3);
        item->awakenData->amount = 2.5 * (n % 7);
    }
    return item;
}

template <class T>
std::shared_ptr<T> countable(std::shared_ptr<T> item, std::int64_t index) {
    const int n = static_cast<int>(index);
    item = fixed(std::move(item), index, 7 * n);
    // Set after construction, so this count of 1 to 99 stays, whatever the constructor was given.
    item->count = 1 + n % 99;
    // For other item types the branch is discarded at compile time, so they need not have this
    // field.
    if constexpr (std::is_base_of_v<DM::ConsumableInventoryData, T>) item->lotteryRandomForAttribute.seed = 7 * n + 5;
    return item;
}

// The full account's own pieces get an amplification line too.
inline void amplify(DM::EquipmentInventoryData& item) {
    // A piece that already has a line is left alone, so calling this twice adds nothing.
    if (!item.totalAmplificationStatList->empty()) return;
    auto line = std::make_shared<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>();
    line->statType = nth<StatManagerTypes::StatType>(static_cast<int>(item.itemIndex));
    line->valueGrade = 1;
    item.totalAmplificationStatList->push_back(line);
}

// Returns the base type so that the vault can choose between this and consumable in one
// expression. fillLarge casts the result back, which holds because a WeaponInventoryData is made
// here. Dividing n by 3 and 2 makes the enumerations turn at different speeds.
inline std::shared_ptr<DM::InventoryData> weapon(std::int64_t i) {
    using W = WeaponManagerTypes::WeaponTypeData;
    const int n = static_cast<int>(i);
    return equipment(std::make_shared<DM::WeaponInventoryData>(nth<W::WeaponClassType>(n), nth<W::WeaponType>(n / 3),
                                                               nth<W::WeaponAttributeType>(n / 2), nth<Grade>(n)), i);
}

inline std::shared_ptr<DM::InventoryData> consumable(std::int64_t i) {
    const int n = static_cast<int>(i);
    return countable(std::make_shared<DM::ConsumableInventoryData>(nth<Consumable>(n), 1 + n % 50), i);
}

// The slot count of a character that bought the extra inventory slots.
constexpr int kSlots = 100;

// Fills every inventory list of the character up to its slot count, and grows its other lists.
inline void fillLarge(DM::CharacterData& c, int slot, std::int64_t& nextIndex) {
    // Set before the filling loop, which takes its limit from here.
    c.inventorySlotCount = kSlots;
    for (const auto& item : *c.weaponInventoryData) amplify(*item);
    for (const auto& item : *c.armorInventoryData) amplify(*item);
    for (const auto& item : *c.accessoryInventoryData) amplify(*item);
    using A = ArmorManagerTypes::ArmorTypeData;
    using Acc = AccessoryManagerTypes::AccessoryTypeData;
    // Counted once, before anything is added. A character holding 12 items gets 88 more, starting
    // with an accessory as 12 % 5 is 2; one already holding 100 or more gets none.
    const int held = static_cast<int>(c.weaponInventoryData->size() + c.armorInventoryData->size() +
                                      c.accessoryInventoryData->size() + c.consumableInventoryData->size() +
                                      c.etcInventoryData->size());
    for (int k = held; k < c.inventorySlotCount; ++k) {
        const std::int64_t i = nextIndex++;
        const int n = static_cast<int>(i);
        // Chosen by slot position and not by item index, so five slots in a row add one item to
        // each of the five lists.
        switch (k % 5) {
            case 0:
                c.weaponInventoryData->push_back(std::static_pointer_cast<DM::WeaponInventoryData>(weapon(i)));
                break;
            case 1:
                c.armorInventoryData->push_back(equipment(std::make_shared<DM::ArmorInventoryData>(
                    nth<A::ArmorSlotType>(n), nth<A::ArmorType>(n / 3), nth<A::ArmorAttributeType>(n / 2), nth<Grade>(n)), i));
                break;
            case 2:
                c.accessoryInventoryData->push_back(equipment(std::make_shared<DM::AccessoryInventoryData>(
                    nth<Acc::AccessorySlotType>(n), nth<Acc::AccessoryType>(n / 3), nth<Acc::AccessoryAttributeType>(n / 2),
                    nth<Grade>(n)), i));
                break;
            case 3:
                c.consumableInventoryData->push_back(std::static_pointer_cast<DM::ConsumableInventoryData>(consumable(i)));
                break;
            default:
                c.etcInventoryData->push_back(countable(std::make_shared<DM::EtcInventoryData>(nth<Etc>(n), 1 + n % 20, nth<Grade>(n)), i));
                break;
        }
    }
    for (int s = 0; s < 8; ++s) {
        auto skin = std::make_shared<DM::CharacterSkinData>();
        // Eight consecutive values per character: slot 0 asks for 1 to 8, slot 1 for 9 to 16,
        // wrapping when the enumeration is shorter.
        skin->skinType = nth<CharacterSkinManagerTypes::CharacterSkinType>(slot * 8 + s + 1);
        skin->characterType = c.characterType;
        skin->isEquippedJustSkin = s == 0;
        skin->count = 1 + s;
        skin->value = 0.125 * s;
        c.characterSkinDataList->push_back(skin);
    }
    for (int m = 0; m < 24; ++m) {
        // Both maps are written by key, so a monster or stone that is already there, or comes
        // round again, has its entry replaced.
        const auto monster = nth<Monster>(m + 2);
        (*c.soulStoneData)[nth<Etc>(slot + m)] = 10 + m;
        auto collection = std::make_shared<DM::MonsterCollectionData>();
        collection->huntCount = 30 * m + slot;
        collection->isUnlocked = m % 3 != 0;
        (*c.monsterCollectionData)[monster] = collection;
    }
    for (int p = 0; p < 5; ++p) {
        auto pet = std::make_shared<DM::PetData>();
        pet->petType = nth<Monster>(slot + p + 3);
        // The slot and p keep names apart within an account. With nextIndex at 600, slot 2 and p 1
        // this gives "Pet 18.2.1".
        pet->petName = "Pet " + std::to_string(nextIndex % 97) + "." + std::to_string(slot) + "." + std::to_string(p);
        pet->level = 1 + p;
        pet->exp = 10 * p;
        pet->statBonusValue = 0.5 * p;
        pet->ownBonusStatType = nth<StatManagerTypes::StatType>(p + 1);
        for (int s = 0; s < 3; ++s) pet->statDataList->push_back(nth<StatManagerTypes::StatType>(p + s + 2));
        c.petDataList->push_back(pet);
        (*c.petStatRandomData)[pet->petType] = DM::RandomData(1000 * slot + p);
    }
    for (int floor = 4; floor <= 20; ++floor) {
        auto top = std::make_shared<DM::ChalangeTopData>();
        top->floor = floor;
        // Later characters have cleared more: slot 0 floors 4 to 9, slot 5 floors 4 to 14.
        top->isClear = floor < 10 + slot;
        (*c.chalangeTopData)[floor] = top;
    }
    for (int q = 2; q <= 6; ++q) {
        auto daily = std::make_shared<DM::DailyQuestData>();
        daily->questType = nth<DailyQuestManagerTypes::DailyQuestType>(q);
        daily->value = 3.0 * q;
        daily->isClear = q % 2 == 0;
        c.dailyQuestDataList->push_back(daily);
    }
    (*c.autoSellSlotStateForBGrade)[InventoryManagerTypes::InventorySlotType::Weapon] = false;
}

inline std::shared_ptr<DM::GameData> largeAccount(int variant = 0) {
    auto data = fullAccount();
    // Six characters of 100 slots and 12 vault items use at most 612 indices, so variants 1000
    // apart share none of the added ones.
    std::int64_t nextIndex = data->currentInventoryItemIdex + 1000 * variant;
    int slot = 0;
    // slot counts characters in map order and need not equal the key.
    for (auto& [key, c] : *data->characterDataList) fillLarge(*c, slot++, nextIndex);

    for (int i = 0; i < 12; ++i) {
        auto medal = std::make_shared<DM::MedalData>();
        medal->medalType = nth<MedalManagerTypes::MedalType>(i + 1);
        medal->obtainDate = at(2019, 2, 1 + i);
        data->totalMedalList->push_back(medal);
        const std::string npc = "Bot_" + std::to_string(i);
        // The same name goes to the friend below, so each added friend is also in the simulated
        // users' list.
        data->totalUserNPCList->push_back(npc);
        auto friendData = std::make_shared<DM::FriendData>();
        friendData->userName = npc;
        friendData->targetCallTime = at(2019, 5, 5, i);
        data->friendList->push_back(friendData);
        (*data->maxNPCFighitingPowerData)[nth<FieldManagerTypes::FieldType>(i + 4)] = 1000.5 * i;
        auto vaulted = std::make_shared<DM::SafeData>();
        // Only the chosen branch runs, so one index is used per vault item: weapons on even i,
        // consumables on odd.
        vaulted->inventoryData = i % 2 == 0 ? weapon(nextIndex) : consumable(nextIndex);
        ++nextIndex;
        data->safeData->push_back(vaulted);
    }
    for (int i = 0; i < 20; ++i) {
        auto post = std::make_shared<DM::PostData>();
        post->id = 5 + i;
        post->title = "Gift " + std::to_string(i);
        post->description = "POST_DESCRIPTION_" + std::to_string(i % 4);
        // Seven of the twenty posts get a date (i = 0, 3, up to 18); the others keep the field's
        // default.
        if (i % 3 == 0) post->exqireDate = at(2019, 7, 1 + i);
        post->rewardData = std::make_shared<ItemManagerTypes::ItemData>(nth<GameResourcesManagerTypes::GameResourceType>(i + 1), 10.0 * i);
        data->totalPostBoxDataList->push_back(post);
        auto purchase = std::make_shared<DM::ShopPurchasedData>();
        purchase->productType = nth<ShopManagerTypes::ShopProductType>(i);
        purchase->paymentData = std::make_shared<ShopManagerTypes::PaymentData>(nth<ShopManagerTypes::PaymentType>(i + 1), 5.0 * i);
        purchase->purchasedDate = at(2019, 5, 3, i);
        data->totalPurchasedDataList->push_back(purchase);
        auto product = std::make_shared<DM::ShopProductData>();
        // Takes the purchase's type, so each purchase has a product entry; a repeated type
        // overwrites the earlier one.
        product->productType = purchase->productType;
        product->remainBuyCount = i % 5;
        (*data->shopProductData)[product->productType] = product;
    }
    for (int i = 0; i < 10; ++i) {
        auto achievement = std::make_shared<DM::AchievementData>();
        achievement->achievementType = nth<AchievementManagerTypes::AchievementType>(i + 3);
        achievement->value = 5.0 * i;
        achievement->grade = i % 4;
        achievement->isNoticedComplete = std::make_shared<record::OrderedMap<int, bool>>();
        achievement->isCompleted = std::make_shared<record::OrderedMap<int, bool>>();
        // Completion trails notice by one grade: at grade 2, grades 1 and 2 are noticed but only 1
        // is completed.
        for (int g = 1; g <= 3; ++g) {
            (*achievement->isNoticedComplete)[g] = g <= achievement->grade;
            (*achievement->isCompleted)[g] = g < achievement->grade;
        }
        (*data->achievementData)[achievement->achievementType] = achievement;
    }
    (*(*data->achievementData).begin()->second->isCompleted)[1] = true;
    // The weapons added above already have lines, so this changes only equipment that was in the
    // vault before. Consumables give a null piece and are skipped.
    for (const auto& place : *data->safeData) {
        if (auto piece = place->inventoryData->currentEquipmentInventoryData()) amplify(*piece);
    }
    (*data->characterSkinMixRandomData)[Grade::S] = DM::RandomData(23);
    // Has to follow the last item made, so that the counter stands past every index handed out
    // here.
    data->currentInventoryItemIdex = nextIndex;
    return data;
}

}  // namespace large_account
