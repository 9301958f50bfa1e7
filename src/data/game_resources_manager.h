#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "data/game_resources_manager_types.h"
#include "engine/render/sprite.h"

// The currencies and point pools of the characters and the account: reading, earning, spending
// and the check-and-pay of every purchase.
class GameResourcesManager : public ManagerSingleton<GameResourcesManager> {
    VELOR_CLASS(GameResourcesManager)
public:
    using GameResourceType = GameResourcesManagerTypes::GameResourceType;

    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    using UseEndAction = std::function<void(bool)>;

    // The most gold a character holds.
    static constexpr double goldMaxValue = 100000000.0;

    // The amount of a currency for the record: diamonds and mileage of an own record are the
    // account's; Exp, the item-backed types and a simulated player's mileage read 0.
    static double getGameResource(DataManager::CharacterData& record, GameResourceType type);
    // Credits a currency (gold up to the cap, the others truncated to whole numbers) and shows the
    // gain for an own record. A negative or non-finite value changes nothing.
    static void increaseResource(DataManager::CharacterData& record, GameResourceType type, double value, bool withSaveData);
    // Takes a currency, never below 0; the mileage ledger counts only what was taken. A negative or
    // non-finite value changes nothing.
    static void decreaseResource(DataManager::CharacterData& record, GameResourceType type, double value, bool withSaveData);
    // Pays requireValue when there is enough and reports true; otherwise, for an own record, opens
    // the not-enough dialog and reports false at once. A mileage payment on a broken ledger stops
    // without a report.
    static void useGameResourceAction(DataManager::CharacterData& record, GameResourceType type, double requireValue,
                                      UseEndAction useEndAction);
    // The translated name of Exp, Gold, Diamond and SkillPoint; "" for the others.
    static std::string getGameResourcesName(GameResourceType type);
    // The currency's icon, or nullptr for Exp and None.
    static SpriteRef getGameResourcesIconSprite(GameResourceType type);

    // The record the properties act on: the target of the last operation.
    DataManager::CharacterData* focusedCharacterData() const { return m_focusedCharacterData; }

    // Properties on the focused record (0 and no change without one).
    double gold() const;
    void setGold(double value);
    std::int64_t diamond() const;
    void setDiamond(std::int64_t value);
    std::int64_t skillPoint() const;
    void setSkillPoint(std::int64_t value);
    int weaponReinforcementScroll() const;
    int armorReinforcementScroll() const;
    int accessoryReinforcementScroll() const;
    int weaponPromotionStone() const;
    int armorPromotionStone() const;
    int accessoryPromotionStone() const;
    int bossRaidTicket() const;

private:
    static void focus(DataManager::CharacterData& record);

    DataManager::CharacterData* m_focusedCharacterData = nullptr;
};
