// The challenge tower: "enter-tower" (the entry window opens and its start button is pressed),
// "expect-tower-floor N" (the current character's target floor), "expect-tower-wave N" (a floor is
// being played, at that wave),
// "expect-tower-remaining N" (the floor's monsters not yet killed), "clear-tower-floors N" (set-up:
// floors 1 to N cleared on the current character, the account's best floor at least N),
// "note-tower-return" (keeps the character's place and HP share) and "expect-tower-return" (back in
// the field mode, the character stands there again with that HP share).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/math/vector.h"
#include "modes/chalange_top_manager.h"
#include "ui/windows/ui_window_chalange_top_entry.h"
#include "units/character_object.h"

namespace {

using Tower = ChalangeTopManager;

// How far the character may stand from its noted place, and how far its HP share may be off.
constexpr float kPlaceTolerance = 0.05f;
constexpr double kShareTolerance = 0.5;

engine::Vector3 notedPlace;
double notedShare = -1.0;

double hpShare(const CharacterObject& c) { return c.maxHP > 0.0 ? c.currentHP / c.maxHP * 100.0 : 0.0; }

// A whole number of at least min from a verb's arguments.
bool readCount(const std::string& args, int min, int& value) {
    std::istringstream in(args);
    std::string rest;
    return static_cast<bool>(in >> value) && !(in >> rest) && value >= min;
}

std::string expectCount(const char* what, const std::string& args, int actual) {
    int want = 0;
    if (!readCount(args, 0, want)) return std::string("expect-tower-") + what + " needs a number";
    if (actual == want) return {};
    return std::string("the tower's ") + what + " is " + std::to_string(actual) + ", not " + std::to_string(want);
}

}  // namespace

int ScriptVerbs::towerKills() {
    if (GameManager::currentGameMode != GameManager::GameModeType::ChalangeTop) return 0;
    return std::max(0, Tower::totalMonsterCount - Tower::currentRemainMonsterCount);
}

void ScriptVerbs::addTowerCommands() {
    engine::Script::addCommand("enter-tower", [](const std::string& args) -> std::string {
        if (!args.empty()) return "enter-tower takes nothing";
        UIWindowChalangeTopEntry* entry = UIWindowChalangeTopEntry::instance();
        if (entry == nullptr || Tower::instance() == nullptr) return "no tower entry window or tower in the scene";
        entry->openChalangeTopEntryUI();
        entry->onClickStart();
        return {};
    });
    engine::Script::addCommand("expect-tower-floor", [](const std::string& args) -> std::string {
        const auto record = CharacterManager::currentCharacterGameData();
        if (record == nullptr) return "no current character";
        int want = 0;
        if (!readCount(args, 0, want)) return "expect-tower-floor needs a floor (expect-tower-floor 1)";
        const int target = Tower::getTargetChalangeTopFloor(*record);
        if (target == want) return {};
        return "the target floor is " + std::to_string(target) + ", not " + std::to_string(want);
    });
    engine::Script::addCommand("expect-tower-wave", [](const std::string& args) -> std::string {
        if (!Tower::isPlayingChalangeTop) return "no tower floor is being played";
        return expectCount("wave", args, Tower::currentWave);
    });
    engine::Script::addCommand("expect-tower-remaining",
                               [](const std::string& args) { return expectCount("remaining", args, Tower::currentRemainMonsterCount); });
    engine::Script::addCommand("clear-tower-floors", [](const std::string& args) -> std::string {
        int floors = 0;
        if (!readCount(args, 0, floors) || floors > Tower::topMaxFloor())
            return "clear-tower-floors needs a number of floors from 0 to " + std::to_string(Tower::topMaxFloor());
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr || DataManager::currentGameData == nullptr) return "no current character";
        Tower::refreshChalangeTopData(*record);
        for (int floor = 1; floor <= floors; ++floor) Tower::getChalangeTopData(*record, floor)->isClear = true;
        auto& best = DataManager::currentGameData->maxChalangeTopClearIndex;
        best = std::max(best, floors);
        return {};
    });
    engine::Script::addCommand("note-tower-return", [](const std::string& args) -> std::string {
        if (!args.empty()) return "note-tower-return takes nothing";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        notedPlace = c->transform().position();
        notedShare = hpShare(*c);
        return {};
    });
    engine::Script::addCommand("expect-tower-return", [](const std::string& args) -> std::string {
        if (!args.empty()) return "expect-tower-return takes nothing";
        if (notedShare < 0.0) return "expect-tower-return needs note-tower-return first";
        if (GameManager::currentGameMode != GameManager::GameModeType::Field) return "the game is not back in the field mode";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        const engine::Vector3 p = c->transform().position();
        const double share = hpShare(*c);
        if (std::abs(p.x - notedPlace.x) <= kPlaceTolerance && std::abs(p.y - notedPlace.y) <= kPlaceTolerance &&
            std::abs(share - notedShare) <= kShareTolerance)
            return {};
        std::ostringstream out;
        out << "the character stands at (" << p.x << ", " << p.y << ") with " << share << " % HP, not at (" << notedPlace.x << ", "
            << notedPlace.y << ") with " << notedShare << " %";
        return out.str();
    });
}
