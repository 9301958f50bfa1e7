#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/io/files.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"
#include "platform/game_services.h"
#include "platform/local_backend_service.h"
#include "support/headless_fixture.h"
#include "support/recording_dialog.h"
#include "support/temp_folder.h"
#include "ui/windows/ui_window_loading.h"

namespace test {

// Game services whose sign-in answers as told, inside the call.
class FakeGameServices : public platform::GameServices {
public:
    void signIn(std::function<void(bool)> done) override {
        signedIn = signInWorks;
        if (done) done(signedIn);
    }
    bool isSignedIn() const override { return signedIn; }
    std::string userId() const override { return signedIn ? id : std::string(); }
    std::string userName() const override { return signedIn ? "Tester" : std::string(); }
    void signOut() override { signedIn = false; }
    void showAchievements() override {}
    void showLeaderboard(const std::string&) override {}
    void incrementAchievement(const std::string&, std::int64_t, std::function<void(bool)>) override {}
    void reportScore(const std::string&, std::int64_t, std::function<void(bool)>) override {}

    bool signInWorks = true;
    bool signedIn = false;
    std::string id = "player-1";
};

// The server manager on "Managers" with a GameManager and a new account's save, the busy overlay,
// a recording dialog, an in-memory backend whose answers come at the end of each frame, and fake
// game services, in a data folder of the test's own.
class ServerOnlineTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Files::setDataPath(folder.path());
        platform::GameServices::setCurrent(&services);
        service = std::make_unique<platform::LocalBackendService>(":memory:");
        client = std::make_unique<platform::BackendClient>(*service);
        platform::BackendClient::setCurrent(client.get());
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        server = &managers.addComponent<ServerManager>();
        // A new account's save in the data folder.
        managers.addComponent<DataManager>();
        loading = &scene().createObject("Loading").addComponent<UIWindowLoading>();
        dialog = &scene().createObject("Dialog").addComponent<RecordingDialog>();
        dialog->install();
    }
    void TearDown() override {
        platform::BackendClient::setCurrent(nullptr);
        platform::GameServices::setCurrent(nullptr);
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }
    // The services' player is signed in and the backend connection started as that player.
    void startSignedIn() {
        services.signIn(nullptr);
        bool started = false;
        server->initServer([&started](bool ok) { started = ok; });
        frames(2);
        ASSERT_TRUE(started);
    }
    void store(const std::string& key, const std::string& value) {
        std::string error;
        ASSERT_TRUE(service->put(key, value, error)) << error;
    }
    bool overlayOpen() const { return loading->isOpen == true; }

    TempFolder folder;
    FakeGameServices services;
    std::unique_ptr<platform::LocalBackendService> service;
    std::unique_ptr<platform::BackendClient> client;
    ServerManager* server = nullptr;
    UIWindowLoading* loading = nullptr;
    RecordingDialog* dialog = nullptr;
};

}  // namespace test
