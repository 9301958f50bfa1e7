#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "engine/time/date_time.h"
#include "items/inventory_manager_types.h"
#include "units/unit_stat_data.h"

class CharacterObject;
class MonsterObject;

// Character skins: owning, wearing and sending them, their grade and own stats, their texts, the
// snow of the snow knight, and the worn skin's effects on basic hits and kills.
class CharacterSkinManager : public Singleton<CharacterSkinManager> {
    VELOR_CLASS(CharacterSkinManager)
public:
    using CharacterSkinType = CharacterSkinManagerTypes::CharacterSkinType;
    using CharacterType = CharacterManagerTypes::CharacterType;
    using Grade = InventoryManagerTypes::Grade;

    static constexpr int characterSkinLotteryPrice = 100;
    static constexpr int characterSkin10TimesLotteryPrice = 900;
    static constexpr int skinMixRequireCount = 4;

    // One background per grade, C first.
    std::vector<std::shared_ptr<const engine::Sprite>> characterSkinBackgroundSpriteList;
    // The snow over the field, shown while a character on it wears the snow knight.
    engine::Ref<engine::GameObject> snowObject;

    // When each record's skins last set off their cooled-down effect, in server UTC time; not saved.
    static inline std::map<const DataManager::CharacterData*, std::map<CharacterSkinType, engine::DateTime>>
        m_lastCastedCharacterSkinSkillTimeData;

    // The skeleton skin name: the job's name and "01" for the normal skin, else the skin's name,
    // in lower case.
    static std::string getCharacterSkinNameForSpine(CharacterType characterType, CharacterSkinType skinType);
    // The record's entry of that skin for that job, or null.
    static std::shared_ptr<DataManager::CharacterSkinData> getCharacterSkinData(const DataManager::CharacterData& targetCharacterData,
                                                                                CharacterSkinType skinType,
                                                                                CharacterType targetCharacterType);
    // Adds count copies of the skin to the record, creating the entry; with withSave the record is saved.
    static void obtainCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType, CharacterType targetCharacterType,
                                    int count, bool withSave);
    // Takes count copies away when the entry holds that many (an emptied entry goes); fewer copies
    // or no entry change and save nothing.
    static void removeCharacterSkin(DataManager::CharacterData& record, CharacterType targetCharacterType, CharacterSkinType skinType,
                                    int count, bool withSave);
    // Clears both flags on every entry.
    static void unEquipCharactersSkin(DataManager::CharacterData& record);
    // Wears the skin of the record's own job fully (look, stats and effects), then updates its unit
    // on the field and the snow.
    static void equipCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType);
    // Shows the skin's look only; the fully worn skin keeps its stats and effects.
    static void equipJustSkin(DataManager::CharacterData& record, CharacterSkinType skinType);
    // The snow shown exactly while a character on the field wears or shows the snow knight, and
    // every monster's slow checked again.
    static void refreshAllSnowNightSkin();
    // Whether a character on the field wears or shows the snow-knight skin.
    static bool isExistSnowKnightSkin();
    // One copy moves between two of the player's own characters; the save is forced.
    static void sendSkin(DataManager::CharacterData& from, DataManager::CharacterData& to, const DataManager::CharacterSkinData& skin,
                         int count);

    // A fixed effect number of the skin: value 1 for index 1, value 2 for any other; 0 for Normal
    // and unknown kinds.
    static double getCharacterSkinValue(CharacterSkinType skinType, int valueIndex);
    // The skin's grade; None for Normal and unknown kinds.
    static Grade getCharacterSkinGrade(CharacterSkinType skinType);
    // The grade bonus of a skin (percent main stats, attack speed and criticals); empty without a grade.
    static UnitStatData getCharacterSkinGradeStat(CharacterSkinType skinType);
    // The special stat the record's skin of that job gives (Fat, Chairman, Dino); empty unless owned.
    static UnitStatData getCharacterSkinStat(const DataManager::CharacterData& targetCharacterData, CharacterType characterType,
                                             CharacterSkinType skinType);
    static double getDinoMaxHP() { return 2000.0; }

    // Skin cards and mixing. Every draw takes the account's stored streams, so a reloaded save
    // draws the same again.
    // A card's grade chance in percent, from the normal or the special card's table.
    static double getCharacterSkinGradeAppearChance(Grade grade, bool isSpecialChest);
    // A card's grade: the first grade whose running chance exceeds the roll; C when none does.
    static Grade getCharacterSkinRandomGrade(bool isSpecialChest);
    // A new entry of a kind of that grade, for the job or (-1) a drawn one; the special, normal or
    // (absent) the none streams.
    static DataManager::CharacterSkinData getRandomCharacterSkinData(Grade targetGrade, int characterType,
                                                                     std::optional<bool> isSpecialChest = std::nullopt);
    // A new entry of a fixed kind, for the job or (-1) one drawn from the none stream.
    static DataManager::CharacterSkinData getCharacterSkinData(int characterType, CharacterSkinType skinType);
    // count copies of a fixed kind.
    static void lotteryCharacterSkin(DataManager::CharacterData& record, int characterType, CharacterSkinType skinType, int count);
    // count draws of a grade.
    static void lotteryCharacterSkin(DataManager::CharacterData& record, int characterType, Grade targetGrade, int count);
    // count skin card draws.
    static void lotteryCharacterSkin(DataManager::CharacterData& record, int count, bool isSpecialChest);
    // The mixes the listed copies of a grade give, and the copies missing for the next one.
    static int getSkinMixAvailableCount(const std::vector<DataManager::CharacterSkinData>& skins, Grade grade, int& requireCount);
    // The chance in percent that a mix of the grade yields the next one.
    static double getNextGradeChance(Grade grade);
    // Mixes every four listed copies of a grade into one skin of that grade or, rarely, the next.
    // Refuses with a dialog and changes nothing when an R skin is listed, a grade's copies are no
    // multiple of four, or the record does not hold every listed copy.
    static void trySkinMix(DataManager::CharacterData& record, const std::vector<DataManager::CharacterSkinData>& skins);

    // The skin's name in its grade colour, with the job's name first when withJobText.
    static std::string getCharacterSkinNameText(CharacterType characterType, CharacterSkinType skinType, bool withJobText);
    static std::string getCharacterSkinNameText(CharacterSkinType skinType);
    // The skin's description with its two numbers (and the Dino's current and largest HP) filled in.
    static std::string getCharacterSkinDescriptionText(const DataManager::CharacterData& targetCharacterData, CharacterType characterType,
                                                       CharacterSkinType skinType);
    static std::string getCharacterSkinDescriptionText(const DataManager::CharacterData& targetCharacterData,
                                                       const DataManager::CharacterSkinData& skin);
    // The grade's colour tag text; "" for a value that is no grade.
    static std::string getCharacterSkinColorTag(Grade grade);
    // The grade's background, or null.
    std::shared_ptr<const engine::Sprite> getGradeBackgroundSprite(Grade grade) const;

    // The worn skin's effect of one basic hit on a monster, before the hit's own damage.
    static void normalAttackEvent(const DataManager::CharacterData& targetCharacterData, CharacterObject* caster,
                                  MonsterObject* targetMonster, double physicalDamage, double magicalDamage, bool isCritical,
                                  bool isSuperCritical);
    // The worn Dino's kill counter.
    static void killEvent(const DataManager::CharacterData& targetCharacterData, CharacterObject* caster, MonsterObject* targetMonster);

private:
    // Whether the record's cooled-down effect of the skin may go off now; stamps the time when it does.
    static bool tryCooltime(const DataManager::CharacterData& record, CharacterSkinType skinType, double seconds);
    // The unit, stats, HUD portrait and snow after a change of what the record wears.
    static void refreshWorn(DataManager::CharacterData& record, CharacterSkinType skinType, bool wasSnowKnight);
    // Whether the record wears or shows the snow knight.
    static bool isWearingSnowKnight(const DataManager::CharacterData& record);
    // The record's save: forced for an own record, its own file for a simulated player's.
    static void saveRecord(const DataManager::CharacterData& record);
};
