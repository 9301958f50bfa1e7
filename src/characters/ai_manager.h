#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/game_manager_types.h"
#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "world/field_manager_types.h"

class CharacterObject;

// The simulated players and the party.
class AIManager : public ManagerSingleton<AIManager> {
    VELOR_CLASS(AIManager)
public:
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;

    // The simulated player that a field always has.
    struct FixedAIData {
        std::string name;
        FieldManagerTypes::FieldType fieldType = FieldManagerTypes::FieldType::None;
        CharacterManagerTypes::CharacterType characterType = CharacterManagerTypes::CharacterType::None;
        CharacterSkinManagerTypes::CharacterSkinType skinType = CharacterSkinManagerTypes::CharacterSkinType::None;
    };

    // Every loaded simulated player by its name. Stays empty until the simulated players' files
    // are read.
    static inline std::map<std::string, CharacterDataRef, std::less<>> totalAIPlayerData;
    // The fixed simulated player of each field. Stays empty until the fixed list is read.
    static inline std::map<FieldManagerTypes::FieldType, FixedAIData> totalFixedAIDataList;

    // The simulated players in the party, in joining order.
    static std::vector<CharacterDataRef> currentPartyCharacterList;
    // For each party member (by record identity), the seconds it would walk to the player.
    static std::map<CharacterDataRef, float> characterPartyDistanceData;

    // Empties the party and the distance map.
    static void clearParty();
    // Removes one member from the party.
    static void removeParty(const CharacterDataRef& member);
    // Removes every member who is not the player's friend.
    static void removeFromPartyWhoNoFriend();
    // The player's friend with that name, or nullptr.
    static std::shared_ptr<DataManager::FriendData> getFriendData(std::string_view userName);
    // True when the party is not empty and the record is a member or the player's current character.
    static bool isInParty(const DataManager::CharacterData& record);
    // The gate before the player's character changes field (or mode, with isChangeMode): runs
    // endAction at once with an empty party or one of friends only; otherwise asks first, and OK
    // drops the non-friends (the whole party for a mode change) before endAction.
    static void OnChangeField(std::function<void()> endAction, bool isChangeMode);
    // A simulated player's job change check after a level-up.
    // Stand-in: does nothing yet (comes with the simulated players), like the five below.
    static void tryChangeJob(DataManager::CharacterData& /*targetCharacterData*/) {}
    // The spawned party members and the player's current character when the record is in the
    // party; otherwise empty.
    static std::vector<CharacterObject*> getPartyCharacterList(const DataManager::CharacterData& record);
    // A simulated player's death: its revival or its trip to town. Stand-in: does nothing yet.
    static void dieAction(const DataManager::CharacterData& /*characterData*/, GameManagerTypes::GameModeType /*gameMode*/) {}
    // Re-places one simulated player after its record changed field. Stand-in: does nothing yet.
    virtual void refreshAICharacter(const CharacterDataRef& /*record*/, bool /*isCalledFromFieldChanged*/) {}
    // Stamps the refresh time and re-places every simulated player of the account.
    // Stand-in: does nothing yet.
    virtual void refreshAICharacter(bool /*isCalledFromFieldChanged*/) {}
    // Moves the simulated players whose walking time has run out one field on.
    // Stand-in: does nothing yet.
    static void refreshAITimeData() {}
    // Writes the file of every simulated player. Stand-in: does nothing yet.
    static void saveAllAIPlayerData() {}
    // Writes the file of the simulated player of that name. Stand-in: does nothing yet (comes with
    // the simulated players' files); a test's call log records it.
    static void saveAIPlayerData(const std::string& userName);
};
