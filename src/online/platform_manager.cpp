/*
 * Connects the game to the platform's game services through one shared pointer, client, which
 * activatePlatform sets and a static reset clears. Sign-in passes its callback to the client, and
 * the local services are then told to deliver their answer a frame later. Achievement steps and
 * leaderboard scores first pass isReportingAccount, which also proves that client is not null.
 */
#include "online/platform_manager.h"

#include <cmath>
#include <limits>

#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/achievement_manager.h"
#include "online/server_manager.h"
#include "platform/game_services.h"

namespace {

const bool platformReset = engine::StaticReset::add([] { PlatformManager::client = nullptr; });

// The local game services answer one frame after the call, as the platform would answer later.
void scheduleLocalAnswers() {
    auto* local = dynamic_cast<platform::LocalGameServices*>(PlatformManager::client);
    // With autoDeliver off the answers stay queued until something else calls deliver.
    if (local == nullptr || !local->autoDeliver) return;
    GameManager* host = GameManager::instance();
    // Without an active GameManager the answer is delivered at once, so a login callback can run
    // before login returns.
    if (host == nullptr || !host->isActiveAndEnabled()) {
        local->deliver();
        return;
    }
    Util::waitFrame(1, [] {
        // The client is looked up again because it may have been reset or replaced during the
        // frame.
        if (auto* services = dynamic_cast<platform::LocalGameServices*>(PlatformManager::client)) services->deliver();
    });
}

// The leaderboard id of a type; empty for the types without one.
const char* leaderBoardId(PlatformManager::LeaderBoardType type) {
    return type == PlatformManager::LeaderBoardType::FightingPower ? PlatformManager::fightingPowerLeaderBoardId : "";
}

}  // namespace

void PlatformManager::onCreate() {
    (void)platformReset;
    activatePlatform();
}

void PlatformManager::activatePlatform() {
    client = &platform::GameServices::current();
    auto* local = dynamic_cast<platform::LocalGameServices*>(client);
    if (local == nullptr) return;
    local->warn = [](const std::string& message) { DebugManager::LogWarning(message); };
    local->achievements = [] {
        std::vector<std::pair<std::string, std::int64_t>> list;
        for (const auto& [type, id] : AchievementManager::achievementPlatformIds) {
            const auto row = BalanceManager::getAchievementData(type);
            // The total matches what completePlatformAchievement adds: a row with totalGrade 5
            // gives 500, reached after five grades of 100 steps. A missing row or a negative grade
            // gives 0.
            list.emplace_back(id, row ? achievementGradeSteps * std::max(0, row->totalGrade) : 0);
        }
        return list;
    };
}

void PlatformManager::login(std::function<void(bool)> callback) {
    if (client == nullptr || client->isSignedIn()) {
        if (callback) callback(client != nullptr);
        return;
    }
    client->signIn(std::move(callback));
    // Comes after signIn, so that the immediate delivery finds the request already made.
    scheduleLocalAnswers();
}

bool PlatformManager::isAuthenticated() { return client != nullptr && client->isSignedIn(); }

bool PlatformManager::logout() {
    if (!isAuthenticated()) return false;
    client->signOut();
    return true;
}

void PlatformManager::openAchievement() {
    if (isAuthenticated()) client->showAchievements();
}

void PlatformManager::openLeaderBoard() {
    if (isAuthenticated()) client->showLeaderboard(fightingPowerLeaderBoardId);
}

bool PlatformManager::isReportingAccount() {
    const auto& save = DataManager::currentGameData;
    return isAuthenticated() && !ServerManager::isGuest && save != nullptr && ServerManager::userID == save->linkedAccountId;
}

void PlatformManager::completePlatformAchievement(AchievementManagerTypes::AchievementType achievementType) {
    if (!isReportingAccount()) return;
    const auto id = AchievementManager::achievementPlatformIds.find(achievementType);
    if (id == AchievementManager::achievementPlatformIds.end()) return;
    client->incrementAchievement(id->second, achievementGradeSteps, nullptr);
}

void PlatformManager::setLeaderBoard(LeaderBoardType type, double value) {
    // NaN is turned away here because clamp would let it through and its conversion to an integer
    // is undefined.
    if (!isReportingAccount() || std::isnan(value)) return;
    // Truncated toward zero and held inside the 64-bit range.
    constexpr double kLimit = 9.2e18;
    // The limit lies just under the 64-bit maximum of about 9.22e18, so the cast can't overflow.
    // 1234.9 becomes 1234, -1.5 becomes -1, and 1e20 or infinity becomes 9.2e18.
    const auto score = static_cast<std::int64_t>(std::clamp(std::trunc(value), -kLimit, kLimit));
    client->reportScore(leaderBoardId(type), score, nullptr);
}
