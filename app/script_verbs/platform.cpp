// The game services and the support mail: "sign-in" (a check for wait-until: starts one sign-in and
// passes once it is answered, printing the answer), "sign-out", "expect-signed-in yes|no",
// "report-achievement TYPE" (a completed grade of that achievement), "expect-platform-achievement
// TYPE STEPS" (the local services hold that many steps), "expect-leaderboard SCORE|fighting-power|none"
// (the fighting-power leaderboard's best; fighting-power: the playing character's, truncated),
// "open-cs KIND" (a support mail of that kind) and "expect-outbox TEXT" (the newest mail holds TEXT).
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/record/enum_names.h"
#include "engine/app/script.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "modes/achievement_manager.h"
#include "online/cs_manager.h"
#include "online/platform_manager.h"
#include "platform/game_services.h"
#include "platform/mail_outbox.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

using Achievement = AchievementManager::AchievementType;

// The answer of the sign-in the sign-in check started; nothing while it is awaited.
struct SignInWait {
    bool started = false;
    std::shared_ptr<std::optional<bool>> answer;
};

SignInWait& signInWait() {
    static SignInWait wait;
    static const bool registered = engine::StaticReset::add([] { signInWait() = {}; });
    (void)registered;
    return wait;
}

platform::LocalGameServices* localServices() { return dynamic_cast<platform::LocalGameServices*>(PlatformManager::client); }

std::optional<Achievement> achievementNamed(const std::string& name) {
    const auto type = record::enumFromName<Achievement>(name);
    if (!type || !AchievementManager::achievementPlatformIds.contains(*type)) return std::nullopt;
    return type;
}

}  // namespace

void ScriptVerbs::addPlatformCommands() {
    // "sign-in": a check for wait-until. Its first run starts one sign-in; it passes once the answer
    // came, printing it.
    engine::Script::addCommand("sign-in", [](const std::string& args) -> std::string {
        if (!args.empty()) return "sign-in takes nothing";
        PlatformManager* manager = PlatformManager::instance();
        if (manager == nullptr) return "no platform manager in the scene";
        SignInWait& wait = signInWait();
        if (!wait.started) {
            wait.started = true;
            wait.answer = std::make_shared<std::optional<bool>>();
            manager->login([answer = wait.answer](bool isSuccess) { *answer = isSuccess; });
        }
        if (!wait.answer->has_value()) return "the sign-in is not answered yet";
        std::printf("velor: sign-in answered %s\n", **wait.answer ? "yes" : "no");
        wait = {};
        return {};
    });
    engine::Script::addCommand("sign-out", [](const std::string& args) -> std::string {
        if (!args.empty()) return "sign-out takes nothing";
        if (!PlatformManager::logout()) return "sign-out expected a signed-in user, found none";
        return {};
    });
    engine::Script::addCommand("expect-signed-in", [](const std::string& args) -> std::string {
        if (args != "yes" && args != "no") return "expect-signed-in takes yes or no";
        const bool signedIn = PlatformManager::isAuthenticated();
        if (signedIn != (args == "yes")) return std::string("expected signed-in ") + args + ", found " + (signedIn ? "yes" : "no");
        return {};
    });
    engine::Script::addCommand("report-achievement", [](const std::string& args) -> std::string {
        const auto type = achievementNamed(args);
        if (!type) return "report-achievement needs an achievement type (report-achievement WatchAds), found '" + args + "'";
        PlatformManager::completePlatformAchievement(*type);
        return {};
    });
    // "expect-platform-achievement TYPE STEPS": the local services' signed-in player holds exactly
    // STEPS steps of that achievement (0 without sign-in).
    engine::Script::addCommand("expect-platform-achievement", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        long long steps = 0;
        if (!(in >> name >> steps)) return "expect-platform-achievement needs a type and steps (expect-platform-achievement WatchAds 200)";
        const auto type = achievementNamed(name);
        if (!type) return "no achievement type '" + name + "'";
        const platform::LocalGameServices* services = localServices();
        if (services == nullptr) return "the game services are not the local ones";
        const auto found = services->achievementSteps(AchievementManager::achievementPlatformIds.at(*type));
        if (found != steps) return "expected " + std::to_string(steps) + " steps of " + name + ", found " + std::to_string(found);
        return {};
    });
    // "expect-leaderboard SCORE|fighting-power|none": the fighting-power leaderboard's best score.
    engine::Script::addCommand("expect-leaderboard", [](const std::string& args) -> std::string {
        const platform::LocalGameServices* services = localServices();
        if (services == nullptr) return "the game services are not the local ones";
        const auto best = services->bestScore(PlatformManager::fightingPowerLeaderBoardId);
        const std::string found = best ? std::to_string(*best) : "none";
        std::string expected = args;
        if (args == "fighting-power") {
            CharacterObject* character = playingCharacter();
            if (character == nullptr || character->currentStat == nullptr) return "no character plays";
            expected = std::to_string(static_cast<long long>(std::trunc(UnitManager::getCalculatedFightingPower(character->currentStat, false))));
        } else if (args.empty()) {
            return "expect-leaderboard needs a score, fighting-power or none";
        }
        if (found != expected) return "expected the leaderboard's best " + expected + ", found " + found;
        return {};
    });
    engine::Script::addCommand("open-cs", [](const std::string& args) -> std::string {
        const auto kind = record::enumFromName<CSManager::CSType>(args);
        if (!kind || *kind == CSManager::CSType::None) return "open-cs needs a mail kind (NormalCS, Translate, PlatformLogin, ServerLogin), found '" + args + "'";
        CSManager::openCS(*kind);
        return {};
    });
    engine::Script::addCommand("expect-outbox", [](const std::string& args) -> std::string {
        if (args.empty()) return "expect-outbox needs a text";
        const auto newest = platform::MailOutbox::newest();
        if (!newest) return "expected a mail holding '" + args + "', found an empty outbox";
        const auto text = engine::Files::readAll(*newest, 1 << 20);
        if (!text || text->find(args) == std::string::npos)
            return "expected the newest mail to hold '" + args + "', found:\n" + text.value_or("(unreadable)");
        return {};
    });
}
