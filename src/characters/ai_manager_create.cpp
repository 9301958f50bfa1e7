/*
 * Fills every field of the world with simulated players: it finds fields that no record covers,
 * makes a record for each and dresses it to a wanted fighting power. createNewAIData queues one
 * task per lacking field, and each task goes through createAIPlayerData, which either reworks the
 * record already bearing the name or builds a fresh one with makeNew. The steps share static
 * state: the map of records by name, the account's list of names, the lists of who stays in which
 * field, and the pool of free names. A record is therefore entered in the map before it is saved
 * by name, and its staying list is changed in step with its current field. The equipment comes
 * from passes of ever better pieces, which stop once the target is reached.
 */
#include "characters/ai_manager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/record/enum_names.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "online/server_manager.h"
#include "skills/skill_manager.h"
#include "ui/windows/ui_window_loading_ingame_scene.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Job = CharacterManagerTypes::CharacterType;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;
using Grade = InventoryManagerTypes::Grade;
using Amplification = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
using Place = AIManager::AIEquipmentType;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;
using Monster = MonsterManagerTypes::MonsterType;

constexpr int kFieldCount = static_cast<int>(Field::Length);
constexpr int kPlaceCount = static_cast<int>(Place::Length);
// Names made once the pool of free names has run out: this base and a number.
constexpr const char* kSpareNameBase = "Traveler";

// The static lives inside the function, so it exists from the first call on, even when that call
// comes from another file's static initialisation. A reader left empty means that placePiece uses
// the InventoryManager parser for that kind.
AIManager::ItemStringReaders& itemStringReaders() {
    static AIManager::ItemStringReaders readers;
    return readers;
}

const bool readersReset = engine::StaticReset::add([] { itemStringReaders() = {}; });

// Points into the account's own list, so the result must not be kept across a change of account.
// It is null without an account or list; renameRecord and makeNew use it unchecked because
// createAIPlayerData has tested it before calling them.
std::vector<std::string>* listedNames() {
    const auto& data = DataManager::currentGameData;
    return data != nullptr ? data->totalUserNPCList.get() : nullptr;
}

bool isListed(const std::string& name) {
    const auto* names = listedNames();
    return names != nullptr && std::find(names->begin(), names->end(), name) != names->end();
}

// A name no one bears, not listed, and without a file.
bool isFreeName(const std::string& name) {
    // The path check stands first, so a name unfit for a file name never reaches the lookup of a
    // file.
    return engine::Files::isSafePathComponent(name) && CharacterManager::isCanUseCharacterName(name) && !isListed(name) &&
           !AIManager::checkDataPath(name);
}

// The next name of the pool that no one bears (each one taken leaves the pool); once the pool is
// empty, the base with the first number that gives a free name.
std::string takeNewName() {
    // A reference, so each name tried is gone from the pool for later callers too, including those
    // rejected because someone bears them.
    auto& pool = CharacterManager::totalAvailableCharacterNameList;
    while (!pool.empty()) {
        std::string name = std::move(pool.front());
        pool.erase(pool.begin());
        if (CharacterManager::isCanUseCharacterName(name)) return name;
    }
    // Starts again from 1 on each call and passes over numbers in use: with Traveler1 and
    // Traveler2 taken, the result is Traveler3.
    for (std::uint64_t number = 1;; ++number) {
        std::string name = kSpareNameBase + std::to_string(number);
        if (isFreeName(name)) return name;
    }
}

// Does nothing without the loading window, and sets the label and the bar independently, so
// creation can run with either of them absent. The fill is a share from 0 to 1.
void showProgress(const std::string& text, float fill) {
    UIWindowLoadingIngameScene* window = UIWindowLoadingIngameScene::instance();
    if (window == nullptr) return;
    if (engine::ui::Text* label = window->progressText.get()) label->setText(text);
    if (engine::ui::Image* bar = window->progressBar.get()) bar->setFillAmount(fill);
}

// The list is chosen by the record's current field, so that field must be set before the call.
// Records are compared by pointer, which keeps a second call from listing the same one twice.
void addStaying(const AIManager::CharacterDataRef& record) {
    auto& staying = AIManager::fieldStayingData[record->currentFieldType];
    if (std::find(staying.begin(), staying.end(), record) == staying.end()) staying.push_back(record);
}

// The field is a parameter so that a caller can name the one being left. The lookup uses find,
// since indexing the map would create an empty list for a field nobody stays in.
void removeStaying(const AIManager::CharacterDataRef& record, Field field) {
    const auto found = AIManager::fieldStayingData.find(field);
    if (found == AIManager::fieldStayingData.end()) return;
    auto& staying = found->second;
    staying.erase(std::remove(staying.begin(), staying.end(), record), staying.end());
}

// Falls back to the number for a value without a name, so the error log can still tell which field
// was asked for, even an invalid one.
std::string fieldName(Field field) {
    const std::string_view name = record::enumName(field);
    return name.empty() ? std::to_string(static_cast<int>(field)) : std::string(name);
}

double fightingPower(const DataManager::CharacterData& record) {
    const UnitManager::StatData stat = CharacterManager::getCharacterStat(record);
    return UnitManager::getCalculatedFightingPower(&stat, false);
}

// A fixed player takes over the record of its name: its job, field, weapon class and skin.
void convertToFixed(const AIManager::CharacterDataRef& record, Field fieldType, Job job, Skin skin) {
    // Job and skin must be valid here; createAIPlayerData takes this path only after isJob and
    // isSkin have accepted both.
    record->characterType = job;
    if (record->currentFieldType != fieldType) {
        // The old list has to be left while currentFieldType still names it, and addStaying reads
        // the new value afterwards. In another order the record would stay listed in a field it
        // has left.
        removeStaying(record, record->currentFieldType);
        record->currentFieldType = fieldType;
        addStaying(record);
    }
    if (const auto weapon = WeaponManager::getWeaponData(*record, record->equippedWeaponDataIndex); weapon != nullptr) {
        // A descriptor of its own: the old one may be shared.
        const WeaponKind old = weapon->currentWeaponType != nullptr ? *weapon->currentWeaponType : WeaponKind{};
        // Only the weapon class follows the new job; the weapon's type and attribute are carried
        // over from the old descriptor, or take default values if there was none.
        weapon->currentWeaponType = std::make_shared<WeaponKind>(WeaponManager::getWeaponClassTypeByCharacterType(job), old.currentWeaponType,
                                                                 old.currentWeaponAttributeType);
    }
    // The skin is obtained before it is equipped, and the save comes last so that the file holds
    // the job, field, weapon and skin together.
    CharacterSkinManager::obtainCharacterSkin(*record, skin, job, 1, false);
    CharacterSkinManager::equipCharacterSkin(*record, skin);
    AIManager::saveAIPlayerData(*record);
}

// The record of a name in use moves to the first free name of the old one and "1"s; the friend
// entry of the old name follows it.
void renameRecord(const AIManager::CharacterDataRef& record, const std::string& oldName) {
    // Grows by one character for each name that is not free: "Ann" becomes "Ann1", and if that is
    // in use, "Ann11". The parameter oldName must not refer to the record's own characterName,
    // because that is overwritten below while oldName is still needed for the friend entries.
    std::string newName = oldName + "1";
    while (!isFreeName(newName)) newName += "1";
    // The caller holds its own reference to the record, so dropping the map entry does not destroy
    // it before it is entered again under the new name.
    AIManager::totalAIPlayerData.erase(oldName);
    auto& names = *listedNames();
    names.erase(std::remove(names.begin(), names.end(), oldName), names.end());
    record->characterName = newName;
    AIManager::totalAIPlayerData[newName] = record;
    if (const auto& friends = DataManager::currentGameData->friendList; friends != nullptr)
        for (const auto& entry : *friends)
            if (entry != nullptr && entry->userName == oldName) entry->userName = newName;
    // Saving goes by name, so it follows the new map entry.
    AIManager::saveAIPlayerData(newName);
    names.push_back(newName);
}

// Monsters met: the soul stone, the collection entry and the pet of each kind met, then one of
// their pets worn.
void meetMonsters(DataManager::CharacterData& record, std::int64_t level) {
    // One kind opens for every four levels, in enum order and capped at the number of kinds. Level
    // 10 gives 10 / 4 = 2, so kinds 0 and 1 may be met; below level 4 there are none.
    if (level < 4) return;
    const std::int64_t kinds = std::min<std::int64_t>(level / 4, static_cast<int>(Monster::Length));
    std::vector<Monster> met;
    for (int kind = 0; kind < kinds; ++kind) {
        const auto monster = static_cast<Monster>(kind);
        // Hundredths of a percent, from 0 to 99.99. A boss is met with a chance of 70%, any other
        // monster with 95%.
        const double roll = engine::Random::range(0, 10000) / 100.0;
        if (roll >= (MonsterManager::isBossMonster(monster) ? 70.0 : 95.0)) continue;
        met.push_back(monster);
        if (const auto stone = SoulStoneManager::getMonsterSoulStoneType(monster); stone != SoulStoneManager::SoulStoneType::None) {
            const double maxLevel = static_cast<double>(SoulStoneManager::getSoulStoneMaxLevel(stone));
            // The divisor keeps most stones well below their maximum. With a maximum of 100 and a
            // divisor of 2 the upper bound is 100 / 2 + 1 = 51; the lower bound of 1 means that
            // after rounding down at least one level is added.
            const float divisor = engine::Random::range(1.3f, 4.1f);
            const float levels = engine::Random::range(1.0f, static_cast<float>(maxLevel / divisor + 1.0));
            SoulStoneManager::increaseSoulStoneLevel(record, stone, static_cast<std::int64_t>(std::floor(levels)));
        }
        MonsterCollectionManager::unlockCollection(record, monster, true);
        PetManager::obtainPet(record, monster);
    }
    if (met.empty()) return;
    // The upper bound of an integer range is exclusive, so the index stays inside the list; the
    // check for an empty list above is what makes the draw possible.
    const Monster worn = met[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(met.size())))];
    if (const auto pet = PetManager::getPetData(record, worn)) PetManager::equipPet(record, *pet);
}

// Guards values that come from a caller. One out of range counts as "not given", and makeNew then
// draws its own job or skin.
bool isJob(Job job) { return static_cast<int>(job) >= 0 && job < Job::Length; }
bool isSkin(Skin skin) { return static_cast<int>(skin) >= 0 && skin < Skin::Length; }

// A new simulated player of the field under that name.
AIManager::CharacterDataRef makeNew(Field fieldType, bool isSave, const std::string& aiName, Job givenJob, Skin givenSkin) {
    // Integer division turns 0 to 299 into job 0, 1 or 2 with equal chances: 257 / 100 gives 2.
    const Job job = isJob(givenJob) ? givenJob : static_cast<Job>(engine::Random::range(0, 300) / 100);
    auto record = std::make_shared<DataManager::CharacterData>(job, aiName);
    DataManager::refreshCharacterData(*record);

    // The field's monsters set the level, and the level in turn sets the resources, job tier and
    // monsters met below.
    const std::int64_t level = MonsterManager::getMonsterLevel(fieldType, false);
    record->characterLevel = level;
    // Removes any practical limit on slots, so the monsters' rewards and the equipment passes
    // cannot run out of room.
    record->inventorySlotCount = INT_MAX;
    // Both amounts grow with the level: level 20 brings 1000 skill points and 200000 gold.
    GameResourcesManager::increaseResource(*record, GameResourcesManager::GameResourceType::SkillPoint, static_cast<double>(level) * 50.0,
                                           false);
    GameResourcesManager::increaseResource(*record, GameResourcesManager::GameResourceType::Gold, static_cast<double>(level) * 10000.0,
                                           false);

    // The higher requirement is tested first, since a level that meets tier 3 would otherwise stop
    // at tier 2. Below both, jobIndex keeps the value the record was constructed with.
    if (level >= CharacterManager::getJobQuestRequireLevel(3))
        record->jobIndex = 3;
    else if (level >= CharacterManager::getJobQuestRequireLevel(2))
        record->jobIndex = 2;
    // Tiers add up: a record at job index 3 also gets the skills of tiers 1 and 2.
    for (int tier = 1; tier <= record->jobIndex; ++tier)
        for (const auto skill : SkillManager::getCharacterTotalSkillType(job, tier, true)) SkillManager::unlockSkill(*record, skill, true);

    meetMonsters(*record, level);

    if (isSkin(givenSkin)) {
        CharacterSkinManager::obtainCharacterSkin(*record, givenSkin, job, 1, false);
        CharacterSkinManager::equipCharacterSkin(*record, givenSkin);
    } else if (const double roll = engine::Random::range(0, 10000000) / 100000.0; roll > 30.0) {
        // Only a roll above 30 arrives here, so about 30% of the players get no drawn skin, 40%
        // one of grade C, 20% of B and 10% of A. A roll of 85, for instance, gives B.
        const Grade grade = roll <= 70.0 ? Grade::C : roll <= 90.0 ? Grade::B : Grade::A;
        const Skin drawn = CharacterSkinManager::getRandomCharacterSkinData(grade, static_cast<int>(job), false).skinType;
        CharacterSkinManager::obtainCharacterSkin(*record, drawn, job, 1, false);
        CharacterSkinManager::equipCharacterSkin(*record, drawn);
    }

    DataManager::refreshCharacterData(*record);
    record->originLanguageType = I18NManager::currentLanguage;
    // Stays the field asked for even when the start below differs, because getLackingFieldList
    // judges coverage by createdField and not by where the player is.
    record->createdField = fieldType;

    Field start = fieldType;
    // Players without a given skin do not begin in these two fields but are split evenly between
    // Field1_2 and Field1_3. A fixed player, whose skin is given, keeps its field.
    if ((fieldType == Field::World_1 || fieldType == Field::Field1_1) && !isSkin(givenSkin))
        start = engine::Random::range(0, 100) % 2 == 1 ? Field::Field1_3 : Field::Field1_2;
    FieldManager::changeField(*record, start);
    record->setCurrentAutoLevel(16);

    // Between 40% and 80% of the start field's recommended power, raised to the account's value
    // for that field if there is one. With 1000 recommended and a factor of 0.5 the target is 500;
    // a stored 650 would win.
    double target = FieldManager::getFieldRecommandFightingPower(start) * engine::Random::range(0.4f, 0.8f);
    if (const auto& floors = DataManager::currentGameData->maxNPCFighitingPowerData; floors != nullptr)
        if (const auto found = floors->find(start); found != floors->end()) target = std::max(found->second, target);
    AIManager::createAIEquipment(*record, target);

    // Read once, so the three times agree exactly.
    const engine::DateTime now = ServerManager::utcNow();
    record->lastSaveTime = now;
    record->lastBackgroundHuntTime = now;
    record->lastSeenTime = now;

    // This function registers the record only now that it is complete; an exception in the steps
    // above leaves no entry here or in the name list. The save by name needs this entry, so it
    // comes after.
    AIManager::totalAIPlayerData[aiName] = record;
    AIManager::saveAIPlayerData(aiName);
    // A listed name whose file was unreadable keeps its one place in the list.
    if (!isListed(aiName)) listedNames()->push_back(aiName);
    // Needs the field change above to be done, since the list is picked by currentFieldType.
    addStaying(record);
    if (isSave) DataManager::saveData(true);
    return record;
}

// ---- equipment ----

// The properties every place's piece is made with in a pass.
struct PieceProperties {
    int level = 1;
    int reinforcement = 0;
    Grade grade = Grade::C;
    Amplification amplification = Amplification::None;
};

// Relies on the enum keeping the armour places contiguous, from Helmet to Boots.
bool isArmourPlace(Place place) { return place >= Place::Helmet && place <= Place::Boots; }
bool isWeaponPlace(Place place) { return place == Place::Weapon; }

// The item string's first field for a place.
std::string pieceKindName(Place place) {
    // The default serves Boots, the one place left, as dress passes only values below kPlaceCount.
    switch (place) {
        case Place::Weapon: return "MyWeapon";
        case Place::Ring1:
        case Place::Ring2: return "Ring";
        case Place::Earring1:
        case Place::Earring2: return "Earring";
        case Place::Necklace: return "Necklace";
        case Place::Helmet: return "Helmet";
        case Place::Armor: return "Armor";
        case Place::Cape: return "Cape";
        default: return "Boots";
    }
}

template <class E>
std::string nameOf(int value) {
    return std::string(record::enumName(static_cast<E>(value)));
}

// Equips one record in passes: each pass makes a piece for the places in turn with shared
// properties, and the properties improve between passes. It remembers the pieces it made so that a
// better one can take the earlier one's place in the inventory.
class Dresser {
public:
    using Draw = std::function<int(int, int)>;

    Dresser(DataManager::CharacterData& record, const Draw& random) : record_(record), random_(random) {}

    // Changes nothing if the record already has the target power. Otherwise it ends when the
    // target is reached, when the properties cannot improve further, or after kMaxEquipmentPasses,
    // so the result may fall short of the target.
    void dress(double target) {
        double power = fightingPower(record_);
        // About 2% of the players wear Legend types everywhere. This is rolled once per player,
        // not per piece, so it holds through all the passes.
        isAllLegend_ = draw(0, 10000) / 100.0 <= 2.0;
        // About 15% get one armour type for all armour places and another 15% one armour
        // attribute; the rest get mixed armour. The value -1 in the two fields means "not fixed".
        const double armourRoll = draw(0, 10000) / 100.0;
        if (armourRoll < 15.0)
            armourType_ = draw(0, 5);
        else if (armourRoll < 30.0)
            armourAttribute_ = draw(0, 4);
        for (int pass = 0; power < target && pass < AIManager::kMaxEquipmentPasses; ++pass) {
            for (int place = 0; place < kPlaceCount; ++place) {
                // Past the target the remaining places of the pass are skipped, so the overshoot
                // is no more than what the last piece brought.
                if (power > target) continue;
                // The power is worked out again from the whole record, and only after a piece was
                // really worn.
                if (placePiece(static_cast<Place>(place))) power = fightingPower(record_);
            }
            if (isAtTheTop()) break;
            // Comes after the places, so the first pass uses the starting properties: level 1, no
            // reinforcement, grade C.
            advance();
        }
    }

private:
    // A supplied function replaces the engine's generator for every roll in this class, which
    // makes the outcome repeatable. It must treat max as exclusive, as the engine does.
    int draw(int min, int max) const { return random_ ? random_(min, max) : engine::Random::range(min, max); }

    // Legend by the first roll, the fixed armour type, a rare Legend, or one of the others.
    int pieceType(Place place) {
        // Accessories take the armour enum's number for Legend as well, so AccessoryType has to
        // give Legend the same number.
        const int legend = isWeaponPlace(place) ? static_cast<int>(WeaponKind::WeaponType::Legend) : static_cast<int>(ArmorKind::ArmorType::Legend);
        if (isAllLegend_) return legend;
        if (isArmourPlace(place) && armourType_ >= 0) return armourType_;
        if (draw(0, 10000) / 100.0 <= 5.0) return legend;
        const int count = isWeaponPlace(place) ? 4 : 5;
        // Legend is drawn again, not accepted, so that its share comes from the roll above alone.
        int type = draw(0, count);
        while (type == legend) type = draw(0, count);
        return type;
    }

    std::string itemString(Place place) {
        const int type = pieceType(place);
        // A fixed attribute uses up no roll, so a supplied random function sees fewer calls for
        // such a player.
        const int attribute = isArmourPlace(place) && armourAttribute_ >= 0 ? armourAttribute_ : draw(0, 4);
        // Appended piece by piece (GCC 12 warns falsely on chained string sums here).
        std::vector<std::string> parts{pieceKindName(place)};
        if (isWeaponPlace(place)) {
            parts.push_back(nameOf<WeaponKind::WeaponType>(type));
            parts.push_back(nameOf<WeaponKind::WeaponAttributeType>(attribute));
        } else if (isArmourPlace(place)) {
            parts.push_back(nameOf<ArmorKind::ArmorType>(type));
            parts.push_back(nameOf<ArmorKind::ArmorAttributeType>(attribute));
        } else {
            parts.push_back(nameOf<AccessoryKind::AccessoryType>(type));
            parts.push_back(nameOf<AccessoryKind::AccessoryAttributeType>(attribute));
        }
        // The order of the fields is the format the readers parse. A helmet in a pass at level 8
        // without reinforcement reads Helmet:type:attribute:8:0:grade:amplification, with the enum
        // names in those places.
        parts.push_back(std::to_string(properties_.level));
        parts.push_back(std::to_string(properties_.reinforcement));
        parts.emplace_back(record::enumName(properties_.grade));
        parts.emplace_back(record::enumName(properties_.amplification));
        std::string text = parts.front();
        for (std::size_t i = 1; i < parts.size(); ++i) {
            text += ':';
            text += parts[i];
        }
        return text;
    }

    // Makes the place's piece, puts it in place of the one made before for the place and wears it;
    // false when the item string gives no piece.
    bool placePiece(Place place) {
        const std::string text = itemString(place);
        const auto& readers = itemStringReaders();
        if (isWeaponPlace(place)) {
            auto weapon = readers.weapon ? readers.weapon(record_.characterType, text)
                                         : InventoryManager::calculateWeaponRewardDataFromString(record_.characterType, text);
            // Returning before replace leaves the piece of an earlier pass worn and in the
            // inventory; the same holds for armour and accessories below.
            if (weapon == nullptr) return false;
            replace(place, weapon);
            WeaponManager::obtainWeapon(record_, weapon, true);
            WeaponManager::equipWeapon(record_, weapon);
            return true;
        }
        if (isArmourPlace(place)) {
            auto armour = readers.armor ? readers.armor(text) : InventoryManager::calculateArmorRewardDataFromString(text);
            if (armour == nullptr) return false;
            replace(place, armour);
            ArmorManager::obtainArmor(record_, armour, true);
            // The slot is the distance from Helmet, so ArmorSlotType must list its slots in the
            // same order as the places.
            ArmorManager::equipArmor(record_, static_cast<ArmorKind::ArmorSlotType>(static_cast<int>(place) - static_cast<int>(Place::Helmet)),
                                     armour);
            return true;
        }
        auto accessory = readers.accessory ? readers.accessory(text) : InventoryManager::calculateAccessoryRewardDataFromString(text);
        if (accessory == nullptr) return false;
        replace(place, accessory);
        AccessoryManager::obtainAccessory(record_, accessory, true);
        using Slot = AccessoryKind::AccessorySlotType;
        switch (place) {
            // Rings and earrings come in pairs told apart by index 1 and 2; the necklace has a
            // single slot and passes 0.
            case Place::Ring1: AccessoryManager::equipAccessory(record_, Slot::Ring, accessory, 1); break;
            case Place::Ring2: AccessoryManager::equipAccessory(record_, Slot::Ring, accessory, 2); break;
            case Place::Earring1: AccessoryManager::equipAccessory(record_, Slot::Earring, accessory, 1); break;
            case Place::Earring2: AccessoryManager::equipAccessory(record_, Slot::Earring, accessory, 2); break;
            default: AccessoryManager::equipAccessory(record_, Slot::Necklace, accessory, 0); break;
        }
        return true;
    }

    // The piece made earlier for the place leaves the inventory.
    void replace(Place place, std::shared_ptr<DataManager::EquipmentInventoryData> piece) {
        // Holds only pieces this object made. On the first pass it is null, so whatever the record
        // owned before stays in its inventory.
        auto& earlier = placed_[static_cast<std::size_t>(place)];
        if (earlier != nullptr) InventoryManager::removeInventoryData(record_, earlier, false);
        earlier = std::move(piece);
    }

    // All four properties must be at their highest; until then a further pass can still bring a
    // better piece.
    bool isAtTheTop() const {
        return properties_.level >= InventoryManager::getEquipmentMaxLevel() && properties_.grade == Grade::SR &&
               properties_.reinforcement >= InventoryManager::getReinforcementMaxLevel() &&
               properties_.amplification == Amplification::Legendary;
    }

    void advance() {
        const int maxLevel = InventoryManager::getEquipmentMaxLevel();
        const int maxReinforcement = InventoryManager::getReinforcementMaxLevel();
        auto& p = properties_;
        // Adds 7 to 10 levels. If the maximum were 20, going from 15 to 23 would raise the grade
        // by one and start the level again at 1 to 6; at grade SR the level stays at 20 and the
        // reinforcement grows by 1 to 3 instead.
        p.level += draw(7, 11);
        if (p.level <= maxLevel) {
            // While the level is within its limit, reinforcement rises in only about one pass in
            // ten, by 1 or 2.
            if (draw(0, 10000) / 100.0 <= 10.0) p.reinforcement = std::min(p.reinforcement + draw(1, 3), maxReinforcement);
        } else if (p.grade < Grade::SR) {
            p.grade = static_cast<Grade>(static_cast<int>(p.grade) + 1);
            p.level = draw(1, 7);
        } else {
            p.reinforcement = std::min(p.reinforcement + draw(1, 4), maxReinforcement);
            p.level = maxLevel;
        }
        // Amplification climbs at most one step per pass, and each step is less likely than the
        // one before. At the top the chance stays 0, which no roll is below, so the increment
        // cannot leave the enum.
        const double roll = draw(0, 1000000) / 10000.0;
        double chance = 0.0;
        switch (p.amplification) {
            case Amplification::None: chance = 60.0; break;
            case Amplification::Rare: chance = 20.0; break;
            case Amplification::Epic: chance = 10.0; break;
            case Amplification::Unique: chance = 5.0; break;
            default: break;
        }
        if (roll < chance) p.amplification = static_cast<Amplification>(static_cast<int>(p.amplification) + 1);
    }

    DataManager::CharacterData& record_;
    // Only a reference: the function must outlive this object. createAIEquipment ensures that by
    // using a temporary within one statement.
    const Draw& random_;
    bool isAllLegend_ = false;
    int armourType_ = -1;
    int armourAttribute_ = -1;
    PieceProperties properties_;
    std::array<std::shared_ptr<DataManager::EquipmentInventoryData>, kPlaceCount> placed_{};
};

}  // namespace

void AIManager::setItemStringReaders(ItemStringReaders readers) {
    (void)readersReset;
    // Replaces all the readers at once; passing an empty set brings back the InventoryManager
    // parsers.
    itemStringReaders() = std::move(readers);
}

// A field without a fixed player is covered by any record created for it. One with a fixed player
// needs the name, job and worn skin to match, so a record that differs in one of them makes the
// field count as lacking.
bool AIManager::isCoveringCreatedField(const DataManager::CharacterData& record) {
    const auto fixed = totalFixedAIDataList.find(record.createdField);
    if (fixed == totalFixedAIDataList.end()) return true;
    return record.characterName == fixed->second.name && record.characterType == fixed->second.characterType &&
           record.currentEquippedSkin() == fixed->second.skinType;
}

std::vector<FieldManagerTypes::FieldType> AIManager::getLackingFieldList() {
    std::vector<bool> covered(kFieldCount, false);
    for (const auto& [name, record] : totalAIPlayerData) {
        if (record == nullptr) continue;
        const int field = static_cast<int>(record->createdField);
        // The range test protects the index, as createdField comes from the record and may hold a
        // value outside the enum's fields.
        if (field >= 0 && field < kFieldCount && isCoveringCreatedField(*record)) covered[static_cast<std::size_t>(field)] = true;
    }
    std::vector<Field> lacking;
    for (int field = 0; field < kFieldCount; ++field)
        if (!covered[static_cast<std::size_t>(field)]) lacking.push_back(static_cast<Field>(field));
    return lacking;
}

bool AIManager::isShouldCreateAIData() { return !getLackingFieldList().empty(); }

// Only queues the work and returns. With no lacking field nothing is queued and endAction is not
// called.
void AIManager::createNewAIData(std::function<void()> endAction) {
    const std::vector<Field> fields = getLackingFieldList();
    if (fields.empty()) return;
    currentProgress = 0;
    totalProgress = static_cast<int>(fields.size());
    stopCreate = false;
    // The tasks run later, so they hold this reference instead of a bare pointer and give up if
    // the manager is gone by then.
    const engine::Ref<AIManager> self(this);
    for (const Field field : fields) {
        MultiTaskingManager::addTask([self, field] {
            AIManager* ai = self.get();
            if (ai == nullptr) return;
            const std::string title = I18NManager::Get("NEW_AI_USER_CREATING");
            // Set once a player could not be made: the tasks still queued then only fill the bar,
            // while the final one saves and calls endAction.
            if (ai->stopCreate) {
                showProgress(title, 1.0f);
                return;
            }
            // Capped before adding, so the counter cannot overflow. The third of eight fields
            // gives 3 / 8 = 0.375, shown as 38%, and the maximum with 1 below rules out a division
            // by zero.
            ai->currentProgress = std::min(ai->currentProgress, INT_MAX - 1) + 1;
            const double ratio = static_cast<double>(ai->currentProgress) / std::max(ai->totalProgress, 1);
            showProgress(title + " " + std::to_string(std::lround(ratio * 100.0)) + "%", static_cast<float>(ratio));
            std::string name;
            Job job = Job::None;
            Skin skin = Skin::None;
            if (const auto fixed = totalFixedAIDataList.find(field); fixed != totalFixedAIDataList.end()) {
                name = fixed->second.name;
                job = fixed->second.characterType;
                skin = fixed->second.skinType;
            } else {
                // Taken when the task runs, not when it is queued, so the names used by tasks
                // before it are already known.
                name = takeNewName();
            }
            if (createAIPlayerData(field, true, name, job, skin) == nullptr) ai->stopCreate = true;
        });
    }
    // Queued behind the field tasks. It uses static members only, so it also finishes when the
    // manager no longer exists.
    MultiTaskingManager::addTask([endAction = std::move(endAction)] {
        DataManager::saveData(true);
        isLoadedAllUserNPCData = true;
        if (endAction) endAction();
    });
}

// Failures are logged and come back as null; no exception leaves the function, which the queued
// tasks rely on. A name already in use returns the existing record after reworking it, so the
// result may bear another name than aiName.
AIManager::CharacterDataRef AIManager::createAIPlayerData(FieldManagerTypes::FieldType fieldType, bool isSave, const std::string& aiName,
                                                         CharacterManagerTypes::CharacterType targetCharacterType,
                                                         CharacterSkinManagerTypes::CharacterSkinType skinType) {
    try {
        if (DataManager::currentGameData == nullptr || listedNames() == nullptr) throw std::runtime_error("there is no account");
        if (static_cast<int>(fieldType) < 0 || static_cast<int>(fieldType) >= kFieldCount) throw std::runtime_error("no such field");
        if (!engine::Files::isSafePathComponent(aiName)) throw std::runtime_error("the name '" + aiName + "' cannot be a file name");
        if (const CharacterDataRef known = getAIPlayerData(aiName)) {
            // Set ahead of the branches because both of them save the record.
            known->createdField = fieldType;
            if (isJob(targetCharacterType) && isSkin(skinType))
                convertToFixed(known, fieldType, targetCharacterType, skinType);
            else
                renameRecord(known, aiName);
            return known;
        }
        return makeNew(fieldType, isSave, aiName, targetCharacterType, skinType);
    } catch (const std::exception& e) {
        DebugManager::LogError("The simulated player " + aiName + " of " + fieldName(fieldType) + " could not be made: " + e.what());
    } catch (...) {
        DebugManager::LogError("The simulated player " + aiName + " of " + fieldName(fieldType) + " could not be made");
    }
    return nullptr;
}

void AIManager::createAIEquipment(DataManager::CharacterData& record, double targetFightingPower,
                                  const std::function<int(int min, int max)>& random) {
    // An empty random function means the engine's generator.
    Dresser(record, random).dress(targetFightingPower);
}
