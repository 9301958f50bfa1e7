/*
 * Runs the start-up as a chain of callbacks in which each answer starts the next step: run() signs
 * in, startBackend() prepares the server and requests the game information, and
 * onGameInformation() judges the reply. A failed sign-in goes on as a guest once its dialog is
 * confirmed, while a failed backend or gate moves to Stopped. The steps share one state value,
 * which state() and isSettled() read for callers that poll.
 */
#include "scenes/online_start_up.h"

#include <optional>

#include "data/data_manager.h"
#include "engine/app/application.h"
#include "engine/core/static_reset.h"
#include "online/cs_manager.h"
#include "online/platform_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "platform/url_opener.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using Dialog = UIWindowDialog;

// A function-local static is created on first use, so the state is ready even for code that runs
// during static initialisation.
OnlineStartUp::State& currentState() {
    static OnlineStartUp::State state = OnlineStartUp::State::Running;
    return state;
}

const bool stateReset = engine::StaticReset::add([] { currentState() = OnlineStartUp::State::Running; });

// A dialog whose OK ends the application.
void fatalDialog(const char* key, Dialog::Action beforeQuit = nullptr) {
    // Set before the dialog opens, so a caller that polls sees the end at once and not only after
    // OK.
    currentState() = OnlineStartUp::State::Stopped;
    Dialog::openDialog(key, Dialog::DialogType::OkUI, [beforeQuit] {
        if (beforeQuit) beforeQuit();
        engine::Application::quit();
    }, true);
}

void openStorePage() { platform::UrlOpener::current().open(OnlineStartUp::storePageUrl); }

// The gates of the operator's record, in order.
void onGameInformation(bool loaded) {
    const ServerManager::ServerData& data = ServerManager::currentServerData;
    const std::optional<ServerManager::Version> minVersion = data.minVersion();
    const std::optional<ServerManager::Version> targetVersion = data.targetVersion();
    if (!loaded || !minVersion || !targetVersion) return fatalDialog("CANNOT_GET_GAME_INFORMATION");
    if (data.isMaintenance()) return OnlineStartUp::maintenanceDialog();
    ServerManager::addServerTimeEvent();
    // Reached only past the record and maintenance gates; a start held by either leaves this flag
    // as it was.
    DataManager::isBlockSave = false;
    const std::optional<ServerManager::Version> application = ServerManager::Version::parse(ServerManager::applicationVersion);
    // With minimum 1.2 and target 1.4, version 1.1 stops here, 1.3 starts with a suggested update,
    // and 1.4 starts without a dialog.
    if (application && *application < *minVersion) return fatalDialog("MIN_VERSION_DESCRIPTION", &openStorePage);
    currentState() = OnlineStartUp::State::Started;
    if (application && *application < *targetVersion)
        Dialog::openDialog("TARGET_VERSION_DESCRIPTION", Dialog::DialogType::DelegateOKAndCancelUI, &openStorePage, true);
}

void startBackend() {
    ServerManager* server = ServerManager::instance();
    if (server == nullptr) return fatalDialog("CANNOT_LOGIN_SERVER");
    server->initServer([](bool started) {
        if (!started) return fatalDialog("CANNOT_LOGIN_SERVER", [] { CSManager::openCS(CSManager::CSType::ServerLogin); });
        ServerManager::callAPI(ServerManager::APIType::GetGameInformation, {}, &onGameInformation, false);
    });
}

}  // namespace

void OnlineStartUp::run() {
    (void)stateReset;
    currentState() = State::Running;
    PlatformManager* platform = PlatformManager::instance();
    const auto signedIn = [](bool success) {
        if (success) return startBackend();
        // Set before the dialog, whose OK starts the backend, so the guest flag already holds by
        // then.
        ServerManager::isGuest = true;
        Dialog::openDialog("CANNOT_LOGIN_GOOGLE", Dialog::DialogType::OkUI, &startBackend, true);
    };
    if (platform == nullptr) return signedIn(false);
    platform->login(signedIn);
}

OnlineStartUp::State OnlineStartUp::state() { return currentState(); }

bool OnlineStartUp::isSettled() {
    if (currentState() != State::Running) return true;
    // While Running, an open dialog means the next step waits for the player. The result can
    // therefore turn false again once that dialog closes and the chain moves on.
    for (const auto& dialog : Dialog::dialogInstances())
        if (dialog.get() != nullptr && dialog->isOpen == true) return true;
    return false;
}

void OnlineStartUp::maintenanceDialog() {
    currentState() = State::Stopped;
    Dialog::openDialog("MAINTENANCE_NOW", Dialog::DialogType::OkUI, [] {
        PluginManager::openCommunity();
        maintenanceDialog();
    }, true);
}
