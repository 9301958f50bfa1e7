#include "data/data_manager.h"

#include "engine/core/static_reset.h"

std::shared_ptr<DataManager::GameData> DataManager::currentGameData = std::make_shared<DataManager::GameData>();

namespace {

const bool dataReset = engine::StaticReset::add([] { DataManager::currentGameData = std::make_shared<DataManager::GameData>(); });

}  // namespace

void DataManager::saveData(bool force) {
    (void)dataReset;
    if (DataManager* manager = instance()) manager->writeSave(force);
}

bool DataManager::isCanSaveToCloud(bool /*isChangeAccount*/, bool /*withDialog*/) {
    return false;
}
