// The boss raid's rankings: "set-raid-difficulty BOSS N" (the current character's difficulty of
// that boss), "record-raid-rank BOSS" (the entry window shows the boss and reloads its rankings:
// the record of the difficulty, the top list and the own rank), "expect-raid-rank BOSS N" (the
// account's stored rank, 0 for none), "expect-raid-top BOSS N" (the entry window shows that boss's
// top list with N rows, numbered from 1), "refresh-raid-ranks" (the periodic refresh now) and
// "expect-dialog-lines KEY..." (an open dialog shows one line per key, each the key's text with any
// text in its {0}, {1}...).
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_boss_raid_entry.h"

namespace {

using MT = MonsterManager::MonsterType;

// Yields an empty optional with the reason in error on two grounds: the name is no monster type at
// all, or it is one whose world type is None. On success error is left untouched, so callers test
// the optional and not the text.
std::optional<MT> raidBossNamed(const std::string& name, std::string& error) {
    const auto boss = record::enumFromName<MT>(name);
    if (!boss || BossRaidManager::getWorldTypeFromBoss(*boss) == WorldManagerTypes::WorldType::None) {
        error = "'" + name + "' is no raid boss";
        return std::nullopt;
    }
    return boss;
}

// "BOSS N" with N a whole number.
bool bossAndNumber(const std::string& args, std::optional<MT>& boss, int& n, std::string& error) {
    std::istringstream in(args);
    std::string name, rest;
    // The second read must fail, which refuses trailing text. "BOSS 3 4" is refused, and so is
    // "BOSS 3.5", because the integer read stops at 3 and ".5" lands in rest.
    if (!(in >> name >> n) || (in >> rest)) return false;
    // An unknown boss still returns true: the result only says that the arguments were well
    // formed. Callers therefore check the result first and then the optional, whose reason is in
    // error.
    boss = raidBossNamed(name, error);
    return true;
}

// A text's pattern: its {n} stand for any text, the rest literal.
std::regex linePattern(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex hole(R"(\\\{[0-9]+\\\})");
    // Escaping comes first, so a {0} is already \{0\} when hole looks for it, and the .* put in
    // afterwards stays a wildcard. "Rank {0} (max)" becomes "Rank \{0\} \(max\)" and then "Rank .*
    // \(max\)". A hole may also stand for no text.
    const std::string literal = std::regex_replace(text, special, R"(\$&)");
    return std::regex(std::regex_replace(literal, hole, ".*"));
}

std::vector<std::string> linesOf(const std::string& text) {
    // Starting with one empty line means an empty text gives one line, not none, and "a\n" gives
    // two, the second empty.
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

}  // namespace

// Each handler returns an empty string when it succeeds and otherwise the reason as text.
void ScriptVerbs::addRaidRankingCommands() {
    engine::Script::addCommand("set-raid-difficulty", [](const std::string& args) -> std::string {
        std::optional<MT> boss;
        int difficulty = 0;
        std::string error;
        if (!bossAndNumber(args, boss, difficulty, error)) return "set-raid-difficulty takes BOSS N";
        if (!boss) return error;
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // Null here means that the character has no entry for this boss yet; one is then made,
        // along with the list itself if that is null too.
        auto raid = BossRaidManager::getBossRaidData(*record, *boss);
        if (raid == nullptr) {
            if (record->totalBossRaidDataList == nullptr)
                record->totalBossRaidDataList = DataManager::CharacterData::newList<DataManager::BossRaidData>();
            raid = std::make_shared<DataManager::BossRaidData>();
            raid->bossType = *boss;
            // The list and raid share the same object, so the difficulty written below reaches the
            // stored entry.
            record->totalBossRaidDataList->push_back(raid);
        }
        // Overwrites the count with N instead of adding to it.
        raid->realClearCount = difficulty;
        return {};
    });
    engine::Script::addCommand("record-raid-rank", [](const std::string& name) -> std::string {
        std::string error;
        const auto boss = raidBossNamed(name, error);
        if (!boss) return error;
        UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance();
        if (entry == nullptr) return "the scene has no boss raid entry window";
        // Set before the refresh, so that refreshUI runs with this boss already chosen.
        entry->shownBossType = *boss;
        entry->refreshUI(true, false);
        return {};
    });
    engine::Script::addCommand("expect-raid-rank", [](const std::string& args) -> std::string {
        std::optional<MT> boss;
        int want = 0;
        std::string error;
        if (!bossAndNumber(args, boss, want, error)) return "expect-raid-rank takes BOSS N";
        if (!boss) return error;
        const auto& data = DataManager::currentGameData;
        if (data == nullptr) return "no account";
        // Stays 0 when the ranking map is null or has no entry for the boss, so "BOSS 0" passes in
        // both cases.
        int found = 0;
        if (data->bossRaidMyRankingData != nullptr)
            if (const auto it = data->bossRaidMyRankingData->find(*boss); it != data->bossRaidMyRankingData->end()) found = it->second;
        // Parsing kept only the enum value, so the message takes the boss's name from the raw
        // arguments.
        return found == want ? std::string() : args.substr(0, args.find(' ')) + " ranks " + std::to_string(found) + ", not " + std::to_string(want);
    });
    engine::Script::addCommand("expect-raid-top", [](const std::string& args) -> std::string {
        std::optional<MT> boss;
        int want = 0;
        std::string error;
        if (!bossAndNumber(args, boss, want, error)) return "expect-raid-top takes BOSS N";
        if (!boss) return error;
        const UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance();
        if (entry == nullptr) return "the scene has no boss raid entry window";
        // Nothing is loaded here: the window must already show this boss, with its list visible,
        // for instance after record-raid-rank.
        if (entry->shownBossType != *boss) return "the entry window shows another boss";
        if (!entry->isRankingListShown) return "the entry window's ranking list is not shown";
        const auto& rows = entry->shownRankingList;
        // Rankings must run 1, 2, 3 without ties or gaps: 1, 1, 3 stops with "row 2 ranks 1". This
        // comes before the count, so a misnumbered row is reported first. An empty list passes
        // through to the count and satisfies N = 0.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].ranking != static_cast<int>(i) + 1) return "row " + std::to_string(i + 1) + " ranks " + std::to_string(rows[i].ranking);
        if (static_cast<int>(rows.size()) != want)
            return "the top list has " + std::to_string(rows.size()) + " rows, not " + std::to_string(want);
        return {};
    });
    engine::Script::addCommand("refresh-raid-ranks", [](const std::string& args) -> std::string {
        if (!args.empty()) return "refresh-raid-ranks takes no arguments";
        BossRaidManager::updateForRefreshRanking(true);
        return {};
    });
    engine::Script::addCommand("expect-dialog-lines", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::vector<std::string> keys;
        for (std::string key; in >> key;) keys.push_back(key);
        if (keys.empty()) return "expect-dialog-lines takes one or more text keys";
        std::string shown;
        for (const auto& ref : UIWindowDialog::dialogInstances()) {
            const UIWindowDialog* dialog = ref.get();
            if (dialog == nullptr || dialog->isOpen != true) continue;
            const std::string text = script_verbs::dialogText(*dialog);
            const std::vector<std::string> lines = linesOf(text);
            // Equal counts are required first, which also keeps lines[i] in range below. The loop
            // ends at the first line that fails, and regex_match needs the whole line to fit, not
            // a part of it.
            bool matches = lines.size() == keys.size();
            for (std::size_t i = 0; matches && i < keys.size(); ++i) matches = std::regex_match(lines[i], linePattern(I18NManager::Get(keys[i])));
            // One matching dialog is enough, whatever other dialogs are open.
            if (matches) return {};
            shown += (shown.empty() ? "'" : ", '") + text + "'";
        }
        // Every open dialog that failed to match added at least its quotes to shown, even with an
        // empty text, so an empty shown means that none was open.
        return "no open dialog shows the lines " + args + (shown.empty() ? "; none is open" : "; the open ones show " + shown);
    });
}
