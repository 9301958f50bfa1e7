// The save file's life cycle and the data side of the cloud copy.

#include "data/data_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/nrbf/base64.h"
#include "core/nrbf/registry.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "data/save_writer.h"
#include "engine/core/static_reset.h"
#include "engine/io/atomic_write.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/prefs.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"
#include "items/item_manager.h"
#include "modes/medal_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

// A failed write is told to the player at the first one since the start, and again only after a
// write has succeeded.
constexpr const char* kWriteFailureNotice = "SAVE_COULD_NOT_BE_WRITTEN";
// The preference that holds the save time this game last wrote into a save of a newer version:
// such a save is this game's own and is not copied aside again.
constexpr const char* kOwnNewerSaveKey = "OwnWriteOfNewerSave";

struct WriteFailures {
    bool told = false;
    bool noticePending = false;
};

WriteFailures& writeFailures() {
    static WriteFailures failures;
    return failures;
}

std::unique_ptr<SaveWriter>& writerSlot() {
    static std::unique_ptr<SaveWriter> writer;
    return writer;
}

const bool saveStateReset = engine::StaticReset::add([] {
    DataManager::currentGameData = std::make_shared<DataManager::GameData>();
    DataManager::isBlockSave = true;
    DataManager::isFirstPlay = false;
    DataManager::isLoadedData = false;
    DataManager::gameDataPath = "/data";
    DataManager::gameDataName = "data";
    DataManager::persistentDataPath.clear();
    DataManager::pendingSaveNotice = DataManager::SaveNotice::None;
    DataManager::isSaveUnfinishedOnQuit = false;
    // Ending the writer finishes what it was given (bounded), so no write of a run reaches the next.
    writerSlot().reset();
    writeFailures() = {};
});

engine::DateTime deviceUtcNow() { return engine::DateTime::fromTimePoint(engine::Time::utcNow()); }

// "yyyy-MM-dd HH:mm", the moment a player reads in a dialog.
std::string dialogDateTime(const engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year(), t.month(), t.day(), t.hour(), t.minute());
    return text;
}

void closeOnlyDialog(const std::string& text, bool isI18N) {
    UIWindowDialog::openDialog(text, UIWindowDialog::DialogType::CloseUI, isI18N);
}

const char* noticeKey(DataManager::SaveNotice notice) {
    switch (notice) {
        case DataManager::SaveNotice::RestoredFromBackup: return "SAVE_RESTORED_FROM_BACKUP";
        case DataManager::SaveNotice::CouldNotBeRead: return "SAVE_COULD_NOT_BE_READ";
        case DataManager::SaveNotice::None: break;
    }
    return nullptr;
}

// The save store of the manager, made on first use for the current save path.
SaveStore& storeIn(std::shared_ptr<SaveStore>& slot) {
    if (!slot) slot = std::make_shared<SaveStore>(DataManager::getDataFolderPath(), DataManager::gameDataName + DataManager::gameDataExtension);
    return *slot;
}

}  // namespace

std::shared_ptr<DataManager::GameData> DataManager::currentGameData = std::make_shared<DataManager::GameData>();

void DataManager::setAvailableStateLoadFromCloud(bool value, CloudLoadErrorType errorType) {
    if (!currentGameData) return;
    currentGameData->isCanLoadFromCloud = value;
    currentGameData->canNotCloudLoadReasonCode = errorType;
}

void DataManager::registerSaveRecords(nrbf::Registry& registry) {
    registry.add<GameData>();
    registry.add<CharacterData>();
    registry.add<WeaponInventoryData>();
    registry.add<ArmorInventoryData>();
    registry.add<AccessoryInventoryData>();
    registry.add<ConsumableInventoryData>();
    registry.add<EtcInventoryData>();
    registry.add<ItemManager::Boxed<CharacterSkinManager::CharacterSkinType>>();
    registry.add<ItemManager::Boxed<MedalManager::MedalType>>();
}

DataManager::DataManager() = default;

// What was handed to the writer is on disk (or has failed) before the manager goes: a game that
// ends without its quit writes no file later, when the process is being torn down.
DataManager::~DataManager() {
    if (writerSlot()) writerSlot()->waitIdle(SaveWriter::kQuitWait);
}

std::string DataManager::getDataFolderPath() { return persistentDataPath + gameDataPath; }

std::string DataManager::getGameDataPath() { return getDataFolderPath() + "/" + gameDataName + gameDataExtension; }

bool DataManager::checkDataPath() {
    // A file, a pipe or a link where the save folder goes would fail every save or lead them
    // out of the data folder: it is moved aside.
    std::string aside;
    std::string error;
    if (!engine::Files::createPlainDirectory(getDataFolderPath(), &aside, &error))
        DebugManager::LogError("Cannot create the save folder: " + error);
    if (!aside.empty())
        DebugManager::LogWarning("Something other than a folder was where the save folder " + getDataFolderPath() +
                                 " goes; it was moved aside as " + aside);
    return engine::Files::exists(getGameDataPath());
}

void DataManager::onCreate() {
    (void)saveStateReset;
    persistentDataPath = engine::Files::dataPath();
    // The store follows the data folder just stored.
    m_store.reset();
    loadData();
    ManagerSingleton<DataManager>::onCreate();
}

void DataManager::loadData() {
    checkDataPath();
    const std::vector<std::string> removed = removeStaleTemporaries();
    if (!removed.empty()) DebugManager::Log("Removed " + std::to_string(removed.size()) + " temporary files of interrupted writes");
    SaveStore::LoadResult loaded = storeIn(m_store).load();
    for (const std::string& aside : loaded.keptAside) DebugManager::LogError("The unreadable save was kept as " + aside);
    switch (loaded.outcome) {
        case SaveStore::LoadOutcome::Loaded:
            break;
        case SaveStore::LoadOutcome::RestoredFromBackup:
            DebugManager::LogError("The save was restored from its backup: " + loaded.error);
            pendingSaveNotice = SaveNotice::RestoredFromBackup;
            break;
        case SaveStore::LoadOutcome::Unreadable:
            DebugManager::LogError("No save could be read; a new account starts: " + loaded.error);
            pendingSaveNotice = SaveNotice::CouldNotBeRead;
            break;
        case SaveStore::LoadOutcome::NoSave:
            isFirstPlay = true;
            break;
    }
    currentGameData = loaded.data ? std::move(loaded.data) : std::make_shared<GameData>();
    const bool ownWrite = engine::Prefs::getString(kOwnNewerSaveKey) == std::to_string(currentGameData->lastSaveTime);
    if (currentGameData->dataVersion > currentDataVersion && !ownWrite) {
        DebugManager::LogError("The save comes from a newer version (" + std::to_string(currentGameData->dataVersion) +
                               "); it is copied aside before the first write");
        m_keepNewerFile = true;
    }
    repairLoadedRecord();
}

void DataManager::repairLoadedRecord() {
    // A new record has the lowest version, so it goes through every migration.
    if (currentGameData->dataVersion < currentDataVersion) initGameData();
    refreshMyData();
    isLoadedData = true;
    if (currentGameData->characterDataList)
        for (const auto& [index, character] : *currentGameData->characterDataList)
            if (character) refreshCharacterData(*character);
}

bool DataManager::adoptCloudCopy(std::shared_ptr<GameData> copy, std::string& error) {
    if (!copy) {
        error = "the cloud copy holds no account record";
        return false;
    }
    // A load from disk keeps a newer save aside before writing over it; a cloud copy has no file
    // to keep, so it is not taken at all.
    if (copy->dataVersion > currentDataVersion) {
        error = "the cloud copy comes from a newer version (" + std::to_string(copy->dataVersion) + ") than this game's (" +
                std::to_string(currentDataVersion) + ")";
        return false;
    }
    const std::shared_ptr<GameData> live = currentGameData;
    currentGameData = std::move(copy);
    try {
        repairLoadedRecord();
    } catch (const std::exception& e) {
        currentGameData = live;
        error = std::string("the cloud copy cannot be repaired: ") + e.what();
        return false;
    }
    return true;
}

void DataManager::saveData(bool force) {
    if (DataManager* manager = instance()) manager->writeSave(force);
}

void DataManager::writeSave(bool force) {
    collectWrites();
    if (!currentGameData) return;
    if (isBlockSave && !force) return;
    GameData& data = *currentGameData;
    const engine::DateTime now = deviceUtcNow();
    const std::int64_t sinceLast = now.ticks() - data.lastSaveTime;
    if (!force && sinceLast >= 0 && sinceLast < engine::TimeSpan::TicksPerSecond * 5) return;

    SaveStore& store = storeIn(m_store);
    if (m_keepNewerFile) {
        saveWriter().waitIdle(SaveWriter::kQuitWait);
        std::string error;
        const std::string suffix = ".v" + std::to_string(data.dataVersion) + "-" + std::to_string(now.ticks());
        if (!store.copyAside(suffix, &error)) {
            DebugManager::LogError("The save from a newer version could not be copied aside, so it is not replaced: " + error);
            return;
        }
        m_keepNewerFile = false;
    }
    const std::int64_t previousSaveTime = data.lastSaveTime;
    data.lastSaveTime = now.ticks();
    if (data.dataVersion > currentDataVersion) engine::Prefs::setString(kOwnNewerSaveKey, std::to_string(data.lastSaveTime));
    // The snapshot is the byte form; the writer encodes, verifies and writes it (making the save
    // folder when it is missing).
    std::vector<std::uint8_t> snapshot;
    try {
        snapshot = encodeSaveBytes(currentGameData);
    } catch (const std::exception& e) {
        data.lastSaveTime = previousSaveTime;
        DebugManager::LogError(std::string("The save could not be written: ") + e.what());
        return;
    }
    m_lastTicket = saveWriter().submit(
        store.savePath(),
        [store = m_store, snapshot = std::move(snapshot)](std::string& error) { return store->write(nrbf::toBase64(snapshot), &error); },
        [](const SaveWriter::Outcome& outcome) {
            if (DataManager* manager = instance()) manager->takeSaveOutcome(outcome);
        });
    m_ticketSaveTime = data.lastSaveTime;
    m_ticketPreviousSaveTime = previousSaveTime;
    m_lastSavedDataAfterTime = 0.0f;
}

void DataManager::takeSaveOutcome(const SaveWriter::Outcome& outcome) {
    WriteFailures& failures = writeFailures();
    if (outcome.written) {
        failures.told = false;
        m_failedWritesInRow = 0;
        return;
    }
    // Each reason is told once until a write succeeds again; the player's notice as before.
    if (outcome.isNewFailure) DebugManager::LogError("The save could not be written: " + outcome.error);
    m_failedWritesInRow = outcome.failuresInRow;
    m_lastWriteError = outcome.error;
    if (!failures.told) {
        failures.noticePending = true;
        failures.told = true;
    }
    // The old file stays. Unless a newer save is on its way, the next request tries again,
    // the automatic one after 5 seconds.
    if (outcome.ticket != m_lastTicket) return;
    if (currentGameData && currentGameData->lastSaveTime == m_ticketSaveTime) currentGameData->lastSaveTime = m_ticketPreviousSaveTime;
    m_lastSavedDataAfterTime = autoSaveInterval - 5.0f;
}

SaveWriter& DataManager::saveWriter() {
    (void)saveStateReset;
    std::unique_ptr<SaveWriter>& writer = writerSlot();
    if (!writer) {
        // The record descriptions the writes read are made first, so that they outlive the writer
        // (statics end in the reverse order of their making).
        registerSaveRecords(nrbf::Registry::game());
        writer = std::make_unique<SaveWriter>();
    }
    return *writer;
}

void DataManager::collectWrites() {
    if (writerSlot()) writerSlot()->takeOutcomes();
}

bool DataManager::waitForSaves(std::chrono::milliseconds timeout) {
    if (!writerSlot()) return true;
    const bool idle = writerSlot()->waitIdle(timeout);
    collectWrites();
    return idle;
}

bool DataManager::holdsSave(const std::string& dataFolder) {
    return SaveStore(dataFolder + gameDataPath, gameDataName + gameDataExtension).holdsAnyFile();
}

std::vector<std::string> DataManager::removeStaleTemporaries() {
    // Only the holder of the data folder's lock knows that no other game is writing there.
    if (!engine::FolderLock::isHeld(persistentDataPath)) return {};
    using Name = engine::AtomicWrite::TemporaryName;
    const SaveStore store(getDataFolderPath(), gameDataName + gameDataExtension);
    std::vector<std::string> removed = engine::AtomicWrite::removeStaleTemporaries(
        getDataFolderPath(), [&store](const Name& name) { return store.isOwnTarget(name) || (name.hidden && AIManager::isPlayerFileName(name.target)); });
    for (std::string& path : engine::AtomicWrite::removeStaleTemporaries(
             persistentDataPath, [](const Name& name) { return name.hidden && name.target == engine::Prefs::kFileName; }))
        removed.push_back(std::move(path));
    return removed;
}

void DataManager::onFrame() {
    collectWrites();
    m_lastSavedDataAfterTime += engine::Time::unscaledDeltaTime();
    if (m_lastSavedDataAfterTime >= autoSaveInterval) saveData(false);
    if (pendingSaveNotice != SaveNotice::None && ObjectPool::IsExistCreatedPool(UIWindowDialog::kPoolName)) {
        closeOnlyDialog(noticeKey(pendingSaveNotice), true);
        pendingSaveNotice = SaveNotice::None;
    }
    if (writeFailures().noticePending && ObjectPool::IsExistCreatedPool(UIWindowDialog::kPoolName)) {
        closeOnlyDialog(kWriteFailureNotice, true);
        writeFailures().noticePending = false;
    }
}

// The game may be stopped at any moment once in the background, and ends after quitting: both wait
// (bounded) for the save to be on disk.
void DataManager::onFocus(bool hasFocus) {
    if (!hasFocus && isLoadedData) {
        saveData(true);
        waitForSaves(SaveWriter::kQuitWait);
    }
}

void DataManager::onQuit() {
    if (isLoadedData) saveData(true);
    const bool finished = waitForSaves(SaveWriter::kQuitWait);
    // The failures were told once each; the quit says whether the last save is on disk after all.
    if (finished && m_failedWritesInRow > 0)
        DebugManager::LogError("The game quits with its save not written: " + std::to_string(m_failedWritesInRow) +
                               " tries in a row failed, the last: " + m_lastWriteError);
    if (finished) return;
    isSaveUnfinishedOnQuit = true;
    DebugManager::LogError("The game quits before its last save is on disk (still writing after " +
                           std::to_string(SaveWriter::kQuitWait.count() / 1000) + " s); that save may be lost");
}

void DataManager::startGame() { saveData(true); }

void DataManager::endGame() { saveData(true); }

// ---- cloud copy ----

std::shared_ptr<DataManager::GameData> DataManager::getTempCloneData() {
    std::string error;
    std::shared_ptr<GameData> copy = decodeSave(encodeSave(currentGameData), error);
    if (!copy) DebugManager::LogError("The account record could not be copied: " + error);
    return copy;
}

bool DataManager::isCanSaveToCloud(bool isChangeAccount, bool withDialog) {
    const GameData& data = *currentGameData;
    const engine::DateTime last(std::clamp(data.lastCloudSavedTime, engine::DateTime::MinTicks, engine::DateTime::MaxTicks));
    const double hours = (ServerManager::now() - last).totalHours();
    if (hours < cloudSaveInterval && !ServerManager::isGuest) {
        const char* key = isChangeAccount ? "CANNOT_SAVE_TO_CLOUD_FOR_SAVE_INTERVAL_CHANGE_ACCOUNT" : "CANNOT_SAVE_TO_CLOUD_FOR_SAVE_INTERVAL";
        const std::string minutes = Util::Format("{0:N0}", static_cast<int>(cloudSaveInterval * 60));
        const std::string allowedFrom = dialogDateTime(last.addHours(cloudSaveInterval));
        const std::string text = Util::Format(I18NManager::Get(key), minutes, allowedFrom);
        if (withDialog) closeOnlyDialog(text, false);
        return false;
    }
    if (ServerManager::isGuest && withDialog) closeOnlyDialog("CANNOT_SAVE_DATA_FOR_QUEST", true);
    return hours >= cloudSaveInterval;
}

void DataManager::cloudSaveData(std::function<void(bool)> response) {
    // Without a copy the upload would clear the cloud copy: refuse and leave the cloud state alone.
    std::shared_ptr<GameData> copy = getTempCloneData();
    if (!copy) {
        DebugManager::LogError("The cloud save is refused: the account record could not be copied");
        if (response) response(false);
        return;
    }
    cloudSaveData(currentGameData->linkedAccountId, std::move(copy), std::move(response), false);
}

void DataManager::cloudSaveData(const std::string& targetId, std::shared_ptr<GameData> data,
                                std::function<void(bool)> response, bool ignoreAccount) {
    if (!ignoreAccount) {
        // A guest has no linked account, so this also keeps guests from saving.
        if (currentGameData->linkedAccountId != ServerManager::userID || ServerManager::isGuest) {
            closeOnlyDialog("CANNOT_CLOUD_SAVE_FOR_NO_LINKED_ACCOUNT", true);
            return;
        }
        if (!isCanSaveToCloud(false, true)) return;
    }
    if (data) {
        data->isCanLoadFromCloud = true;
        data->canNotCloudLoadReasonCode = CloudLoadErrorType::None;
        data->lastCloudSavedTime = ServerManager::now().ticks();
    }
    ServerManager::callAPI(ServerManager::APIType::CloudSave, ServerManager::CloudSaveParameter{targetId, std::move(data)},
                           [response = std::move(response)](bool isSuccess) {
                               if (response) response(isSuccess);
                               if (!isSuccess) return;
                               setAvailableStateLoadFromCloud(true, CloudLoadErrorType::None);
                               currentGameData->lastCloudSavedTime = ServerManager::now().ticks();
                               saveData(true);
                           },
                           true);
}

void DataManager::cloudLoadData(std::function<void(bool)> response) {
    if (ServerManager::isGuest) {
        closeOnlyDialog("CANNOT_SAVE_DATA_FOR_QUEST", true);
        return;
    }
    if (!currentGameData->isCanLoadFromCloud) {
        const int reason = static_cast<int>(currentGameData->canNotCloudLoadReasonCode);
        closeOnlyDialog(Util::Format(I18NManager::Get("CANNOT_LOAD_FROM_CLOUD_AFTER_LOTTERY"), reason), false);
        return;
    }
    // The copy replaces the local save: keep the local one, as it is now, beside it first.
    saveData(true);
    waitForSaves(SaveWriter::kQuitWait);
    if (DataManager* manager = instance()) {
        std::string error;
        if (!storeIn(manager->m_store).copyAside(".before-cloudload", &error)) {
            DebugManager::LogError("The local save could not be copied aside, so the cloud copy is not loaded: " + error);
            if (response) response(false);
            return;
        }
    }
    ServerManager::callAPI(ServerManager::APIType::CloudLoad, 1,
                           [response = std::move(response)](bool isSuccess) {
                               if (response) response(isSuccess);
                           },
                           true);
}

// The one build of these records' descriptions (their header declares them extern).
VELOR_RECORD_DESCRIPTION(DataManager::RandomData);
VELOR_RECORD_DESCRIPTION(DataManager::SerializableVector3);
