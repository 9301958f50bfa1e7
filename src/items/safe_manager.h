#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "items/inventory_manager_types.h"

// The account's vault, shared by all its characters: a gold balance and item slots in the account
// record. Deposits cost a gold fee and need level 80 (items also the third job); withdrawals are
// free. Every operation acts on the current character and asks first; each OK checks again what
// was checked before the question, since the game runs on while it waits.
class SafeManager : public Singleton<SafeManager> {
    VELOR_CLASS(SafeManager)
public:
    // The slots of a new vault, and the slots one extension adds.
    static constexpr int minSafeCount = 6;
    // Diamonds per extension.
    static constexpr int saveExtensionPrice = 100;
    // The character level a deposit needs.
    static constexpr int pushRequireLevel = 80;
    // The most slots a load keeps; an extension past it is refused before payment.
    static constexpr int maxSafeCount = 1000000;

    // Asks to deposit the gold for a tenth of it as fee; OK takes the whole amount from the
    // character and adds the rest to the vault. Nothing for gold that is not finite and above 0.
    static void pushToSafe(double gold);
    // Asks to deposit count units of the character's stack (1 for a piece) for getSafeFee; OK pays
    // the fee and moves the item. Nothing for a count below 1.
    static void pushToSafe(const std::shared_ptr<DataManager::InventoryData>& inventoryData, int count);
    // Moves the gold to the character, as much as fits under the gold cap; the rest stays. Nothing
    // for gold that is not finite and above 0 or more than the vault holds.
    static void pullFromSafe(double gold);
    // Asks to withdraw count units of the vault entry (the piece itself for equipment); OK moves
    // them when the character has room. Nothing for a count below 1.
    static void pullFromSafe(const std::shared_ptr<DataManager::SafeData>& safeData, int count);
    // Offers count more slots for saveExtensionPrice diamonds with the text of i18nTitle ({0} the
    // count).
    static void extensionSafe(int count, const std::string& i18nTitle);

    // A tenth of the gold.
    static double getSafeFee(double gold);
    // The fee of count units: the sell price x 10, plus 1,500,000 for an awakened piece; a fixed
    // fee per unit for the goddess tears, the rice cake soup and the boss raid difficulty items.
    static double getSafeFee(const DataManager::InventoryData& inventoryData, int count);
    // False only for an etc stack of a type the vault refuses.
    static bool isCanPushToSafe(const DataManager::InventoryData& inventoryData);
    // Whether etc items of the type may go into the vault: the tickets, the job-change stone, the
    // lunar ingredients and the awakening scroll may not.
    static bool isCanPushToSafe(InventoryManagerTypes::InventoryEtcItemType etcItemType);
    // The vault's entry of the same consumable or etc type; null for equipment or without one.
    static std::shared_ptr<DataManager::SafeData> getSafeData(const DataManager::InventoryData& inventoryData);
};
