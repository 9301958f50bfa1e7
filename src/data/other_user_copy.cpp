// Another account's copy, read on its own record.

#include <exception>
#include <string>

#include "data/save_records.h"
#include "data/save_store.h"
#include "items/shop_manager.h"

std::shared_ptr<DataManager::GameData> readOtherUserCopy(std::string_view text, std::string& error) {
    using DM = DataManager;
    std::shared_ptr<DM::GameData> copy = decodeSave(text, error);
    if (!copy) return nullptr;
    if (copy->dataVersion > DM::currentDataVersion) {
        error = std::string("the copy comes from a newer version (") + std::to_string(copy->dataVersion) + ") than this game's (" +
                std::to_string(DM::currentDataVersion) + ")";
        return nullptr;
    }
    // The repairs of a load work on the live record: the copy stands in for it while they run, and
    // what they set beside the record is put back.
    const std::shared_ptr<DM::GameData> live = DM::currentGameData;
    const bool reservedReset = ShopManager::isReservedResetLimitedBuyCount;
    DM::currentGameData = copy;
    try {
        if (copy->dataVersion < DM::currentDataVersion) DM::initGameData();
        DM::refreshMyData();
        if (copy->characterDataList)
            for (const auto& [index, character] : *copy->characterDataList)
                if (character) DM::refreshCharacterData(*character);
    } catch (const std::exception& e) {
        error = std::string("the copy cannot be repaired: ") + e.what();
        copy = nullptr;
    }
    DM::currentGameData = live;
    ShopManager::isReservedResetLimitedBuyCount = reservedReset;
    if (!copy) return nullptr;
    if (copy->characterDataList)
        for (const auto& [index, character] : *copy->characterDataList)
            if (character) {
                character->isMine = false;
                character->isOtherUser = true;
            }
    return copy;
}
