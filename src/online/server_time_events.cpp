// The ties of the network-time client to saving, the busy overlay and the pause.

#include <cstdint>

#include "core/game_manager.h"
#include "core/server_time_manager.h"
#include "core/util/util_timer.h"
#include "data/data_manager.h"
#include "engine/app/application.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

namespace {

// A new time request: saves wait, and after a second without an answer the overlay shows.
void onStartToGetServerTime() {
    ServerManager::m_isUpdatedTime = false;
    DataManager::isBlockSave = true;
    Util::waitForSeconds(1.0f, [] {
        if (ServerManager::m_isUpdatedTime) return;
        if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->openLoadingUI();
    });
}

// A time request ended: saves go on, or without network time the game stops with only a way out.
void onTimeReceive(bool success, std::uint64_t /*time*/) {
    ServerAnswer::closeLoadingUI();
    ServerManager::m_isUpdatedTime = true;
    if (success) {
        DataManager::isBlockSave = false;
        return;
    }
    GameManager::timeScale = 0.0f;
    GameManager::isPause = true;
    UIWindowDialog::openDialog("SERVER_CONNECTION_ERROR", UIWindowDialog::DialogType::OkUI, [] { engine::Application::quit(); }, true);
}

}  // namespace

void ServerManager::addServerTimeEvent() {
    Velor::Utils::ServerTimeManager* time = Velor::Utils::ServerTimeManager::existingInstance();
    if (time == nullptr) return;
    time->OnStartToGetServerTime.remove(&onStartToGetServerTime);
    time->onTimeReceive.remove(&onTimeReceive);
    time->OnStartToGetServerTime.add(&onStartToGetServerTime);
    time->onTimeReceive.add(&onTimeReceive);
    // A client that lost the time before the handlers joined stops the game as a later loss would.
    if (time->failed && time->isUpdating && time->trycount >= time->maxRetryCount) onTimeReceive(false, 0);
}
