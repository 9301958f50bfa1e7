/*
 * Starts the simulated players and keeps their saves rolling. Startup reads the fixed players from
 * a text resource, loads the records, and then sets the flag that lets the per-frame work begin.
 * From then on a timer picks one player at a time, grows it, saves it and checks its background
 * hunt, while travel is updated on each frame that is not held back. The position in that cycle is
 * kept in the game data, not in this class.
 */
#include "characters/ai_manager.h"

#include <exception>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"

namespace {

// The line feed belongs here because the text is cut at carriage returns: in a text with both, the
// line feed is left at the start of the next line and trimmed away.
constexpr std::string_view kBlanks = " \t\n\v\f";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // A line of blanks only has no first character to keep, and substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The piece of a ':' line at that place, or nothing past its end.
std::string_view piece(std::string_view line, int index) {
    // Each turn drops one piece and its colon. For "a:b:c" and index 1, "a:" is removed and the
    // text up to the next colon, "b", is returned.
    for (int i = 0; i < index; ++i) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return {};
        line.remove_prefix(colon + 1);
    }
    return line.substr(0, line.find(':'));
}

}  // namespace

void AIManager::onStart() {
    // A second call returns here, so the records are not loaded twice and a second hunt time
    // routine is not started.
    if (m_isStartedUp) return;
    m_isStartedUp = true;
    for (int field = 0; field < static_cast<int>(FieldManagerTypes::FieldType::Length); ++field)
        fieldStayingData[static_cast<FieldManagerTypes::FieldType>(field)].clear();
    setFixedSkinData();
    loadAllAIPlayerData();
    CharacterManager::setTotalCharacterNameList();
    // Set after the loading calls, because onFrame does nothing until this flag is true.
    isLoadedAllUserNPCData = true;
    huntTimeUpdate();
}

// Each line holds a name, a field, a character type and a skin type, separated by colons. Blank
// lines are skipped, and a missing resource leaves the list as it is.
void AIManager::setFixedSkinData() {
    const auto text = engine::Resources::loadText("FixedAINameList");
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        // The last line may have no carriage return; find then gives npos, and the minimum turns
        // that into the end of the text.
        const std::size_t end = std::min(rest.find('\r'), rest.size());
        const std::string_view line = trimmed(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) continue;
        FixedAIData fixed;
        fixed.name = std::string(piece(line, 0));
        fixed.fieldType = Util::ToEnum(piece(line, 1), FieldManagerTypes::FieldType::None);
        fixed.characterType = Util::ToEnum(piece(line, 2), CharacterManagerTypes::CharacterType::None);
        fixed.skinType = Util::ToEnum(piece(line, 3), CharacterSkinManagerTypes::CharacterSkinType::None);
        if (!engine::Files::isSafePathComponent(fixed.name)) {
            DebugManager::LogError("The fixed simulated player '" + fixed.name + "' has a name that cannot be a file name: skipped");
            continue;
        }
        // The list is keyed by field, and emplace keeps the entry already there, so the first line
        // for a field wins.
        if (!totalFixedAIDataList.emplace(fixed.fieldType, fixed).second)
            DebugManager::LogWarning("The field of the fixed simulated player " + fixed.name + " has one already: skipped");
    }
}

void AIManager::onFrame() {
    if (GameManager::isPause || !BalanceManager::isLoaded || !DataManager::isLoadedData || !isLoadedAllUserNPCData) return;
    m_timerForSaveAIPlayerData += GameManager::deltaTime();
    // A long frame is made up for. With an interval of 5 seconds and 12 gathered, two players are
    // saved and 2 seconds stay on the timer.
    while (m_timerForSaveAIPlayerData >= autoSaveIntervalTime) {
        m_timerForSaveAIPlayerData -= autoSaveIntervalTime;
        saveNextAIPlayer();
    }
    updateTravel();
}

void AIManager::saveNextAIPlayer() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return;
    const auto& names = *data->totalUserNPCList;
    int& index = data->lastSavedAIPlayerIndex;
    // Past the end, this turn only goes back to the start and saves nobody. It also catches an
    // index left too high by a list that has become shorter.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        index = 0;
        return;
    }
    const std::string name = names[static_cast<std::size_t>(index)];
    if (const CharacterDataRef record = getAIPlayerData(name)) {
        // One bad record must not stop the cycle.
        try {
            refreshAIData(*record);
            saveAIPlayerData(name);
            checkBackgroundHunt(*record, nullptr, false, true);
        } catch (const std::exception& e) {
            DebugManager::LogError("The rolling save of the simulated player " + name + " failed: " + e.what());
        }
    }
    // The index advances after a failed or missing record too, so the next turn goes on to the
    // following player.
    ++index;
}
