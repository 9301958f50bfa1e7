/*
 * Keeps the link between saved character records and the units that stand for them on the field.
 * The record is looked up in DataManager::currentGameData by the current slot key, and
 * totalPlayingCharacterList then leads from that shared record to its pooled unit, so the record's
 * address is its identity throughout. startGame spawns or revives the current unit, endGame
 * freezes it, and recycleCharacter or clearAllCharacter takes units off again after stopping their
 * running jobs. Sprite lists, order forwarding and the basic-attack formulas sit on top of the
 * same lookups.
 */
#include "characters/character_manager.h"

#include <algorithm>
#include <string>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "engine/scene/scene.h"
#include "monsters/pet_object.h"
#include "skills/skill_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/wizard_object.h"

bool CharacterManager::isMovingToPrevMap = false;
bool CharacterManager::isMovingToNextMap = false;
FieldManager::FieldType CharacterManager::targetMovingField = FieldManager::FieldType::None;
FieldManager::FieldType CharacterManager::dieBeforeField = FieldManager::FieldType::None;
std::weak_ptr<const DataManager::CharacterData> CharacterManager::dieBeforeCharacter;
double CharacterManager::decreasedExpPercent = 0.0;

namespace {

// Registered while statics are initialised, so no caller has to do it. The values repeat the
// definitions above and must change with them. Once the sprite lists are emptied,
// getOrdEnergySprite answers nullptr until setDefaultSprites fills them again.
const bool characterReset = engine::StaticReset::add([] {
    CharacterManager::isMovingToPrevMap = false;
    CharacterManager::isMovingToNextMap = false;
    CharacterManager::targetMovingField = FieldManager::FieldType::None;
    CharacterManager::dieBeforeField = FieldManager::FieldType::None;
    CharacterManager::dieBeforeCharacter.reset();
    CharacterManager::decreasedExpPercent = 0.0;
    CharacterManager::totalOrdEnergySpriteList.clear();
    CharacterManager::totalPassiveSpriteList.clear();
});

}  // namespace

std::shared_ptr<const DataManager::CharacterData> CharacterManager::currentCharacterGameData() {
    (void)characterReset;
    // Built on the first call and shared by later ones. It is never listed on the field, so
    // looking up its unit finds nothing.
    static const auto blank = std::make_shared<const DataManager::CharacterData>(CharacterType::None, "N/A");
    if (auto record = currentCharacterRecord()) return record;
    return blank;
}

// Returns the very pointer held in the save's list, not a copy: writes reach the game data, and
// the pointer serves as key for totalPlayingCharacterList. The index is a slot key, not a
// position, so gaps between slots do no harm.
std::shared_ptr<DataManager::CharacterData> CharacterManager::currentCharacterRecord() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->characterDataList == nullptr) return nullptr;
    const auto it = data->characterDataList->find(data->currentPlayingCharacterIndex);
    return it != data->characterDataList->end() ? it->second : nullptr;
}

// The result can be null even for a listed record, because the entry is a pooled reference and not
// an owner.
CharacterObject* CharacterManager::currentCharacterObject() const {
    const auto record = currentCharacterRecord();
    if (record == nullptr) return nullptr;
    const auto it = totalPlayingCharacterList.find(record);
    return it != totalPlayingCharacterList.end() ? it->second.get() : nullptr;
}

CharacterObject* CharacterManager::spawnCharacter(const CharacterDataRef& characterData, bool isMine) {
    if (characterData == nullptr) return nullptr;
    const std::string_view job = record::enumName(characterData->characterType);
    const DataManager::SerializableVector3& at = characterData->currentPosition;
    // Appended rather than "@" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    std::string templateName = "@";
    templateName += job;
    auto* unit = job.empty() ? nullptr : ObjectPool::Spawn<CharacterObject>(templateName, {at.x, at.y, 0.0f});
    if (unit == nullptr) return nullptr;
    // The record, isMine and the list entry are all set before initUnit, so whatever runs during
    // initialisation can already find this unit by its record. The assignment to the list drops an
    // earlier entry without recycling its unit, which is why startGame looks for an existing unit
    // first.
    unit->refreshCharacterData(characterData);
    unit->isMine = isMine;
    totalPlayingCharacterList[characterData] = unit;
    unit->initUnit();
    return unit;
}

void CharacterManager::recycleCharacter(CharacterObject* characterObject) {
    if (characterObject == nullptr) return;
    // Jobs are stopped while the unit is still whole, since ending a path-finding job gives the
    // unit a last order. The pet has a job under its own key, which stopping its owner does not
    // end.
    stopAutoHunt(characterObject);
    stopPathFind(characterObject);
    if (PetObject* pet = characterObject->currentFollowingPet.get()) stopPathFind(pet);
    characterObject->deInit();
    ObjectPool::Recycle(characterObject);
    if (characterObject->currentCharacterData != nullptr) totalPlayingCharacterList.erase(characterObject->currentCharacterData);
}

// These three values describe one walk back and are cleared together; decreasedExpPercent is left
// as it is.
void CharacterManager::clearWalkBack() {
    isMovingToMapBeforeDie = false;
    dieBeforeField = FieldManager::FieldType::None;
    dieBeforeCharacter.reset();
}

void CharacterManager::startGame() {
    // The way back belongs to the character that died, not to the one starting now.
    if (const auto died = dieBeforeCharacter.lock(); died == nullptr || died != currentCharacterRecord()) clearWalkBack();
    CharacterObject* character = currentCharacterObject();
    // Without a current record (or with one of no job) nothing is spawned.
    if (character == nullptr) character = spawnCharacter(currentCharacterRecord(), true);
    if (character == nullptr) return;
    // A unit left on the field from an earlier game is set up again only if it was initialised for
    // another mode.
    if (character->initialGameMode != GameManager::currentGameMode) character->initUnit();
    character->updateStayingGround();
    // endGame leaves the state locked, so the lock comes off before Idle is set.
    character->setStateLock(false);
    character->setState(StateManager::State::Idle);
    if (CameraFollow* follow = CameraFollow::instance.get()) follow->setTraget(&character->gameObject(), true, false);
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshCharacterInformation();
    std::vector<CharacterDataRef> timed{currentCharacterRecord()};
    for (const auto& [name, record] : AIManager::totalAIPlayerData) timed.push_back(record);
    for (const CharacterDataRef& record : timed) {
        // try_emplace leaves an existing timer alone: a record that has counted 3.5 seconds keeps
        // them when the next game starts, and only a new record begins at 0.
        m_autoHPPotionUseCooltimeData.try_emplace(record, 0.0f);
        m_autoManaPotionUseCooltimeData.try_emplace(record, 0.0f);
    }
    if (AIManager* ai = AIManager::instance()) ai->refreshAICharacter(true);
}

void CharacterManager::endGame() {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    // Unlocked first because an earlier call may have left the lock on; the lock goes back on only
    // after Wait is set. Simulated players are not touched.
    character->setStateLock(false);
    character->setState(StateManager::State::Wait);
    character->setStateLock(true);
}

void CharacterManager::clearAllCharacter() {
    // A copy: recycling leaves the entries in place, but nothing may change the list under the walk.
    const PlayingCharacterList units = totalPlayingCharacterList;
    for (const auto& [record, unit] : units) {
        CharacterObject* character = unit.get();
        if (character == nullptr) continue;
        stopAutoHunt(character);
        stopPathFind(character);
        character->stopMove();
        character->stopJump();
        ObjectPool::Recycle(character);
    }
    // The pets' jobs too; copies, since a stopped job may still be mid-step.
    const auto hunts = m_autoHuntCoroutines;
    for (const auto& [unit, hunt] : hunts)
        if (hunt.coroutine) stopRoutine(hunt.coroutine);
    const auto jobs = m_pathFindingCoroutines;
    for (const auto& [unit, job] : jobs) {
        // Set before the routine is stopped, so that the end action of a jump still in the air
        // finds the job stopped and changes nothing.
        job->isStopped = true;
        if (job->coroutine) stopRoutine(job->coroutine);
    }
    m_autoHuntCoroutines.clear();
    m_pathFindingCoroutines.clear();
    // The loop above recycles units without erasing their entries, unlike recycleCharacter, so the
    // list is emptied here.
    totalPlayingCharacterList.clear();
}

CharacterObject* CharacterManager::getCharacterObjectByData(const DataManager::CharacterData& characterData) {
    // Without a loaded scene there is no manager to ask.
    if (engine::Scene::current() == nullptr) return nullptr;
    const CharacterManager* manager = instance();
    if (manager == nullptr) return nullptr;
    // The list is keyed by the shared record; an owner-less alias finds the entry of that address.
    const CharacterDataRef key(std::shared_ptr<void>(), const_cast<DataManager::CharacterData*>(&characterData));
    // Hash and equality look at the address alone, so a copy of a record with equal contents finds
    // nothing. The key owns nothing and must not be stored.
    const auto it = manager->totalPlayingCharacterList.find(key);
    return it != manager->totalPlayingCharacterList.end() ? it->second.get() : nullptr;
}

int CharacterManager::getOrdEnergyMaxCount(const DataManager::CharacterData& data) {
    return static_cast<int>(getPassiveSkillValue(&data, PassiveSkillType::OrdEnergy, 2, true));
}

namespace {

// The atlas sprite prefix + the member's name for every member of the enumeration, by member.
template <class Enum>
void fillFromAtlas(std::vector<std::shared_ptr<const engine::Sprite>>& list, const char* prefix) {
    // Relies on the members running from 0 up to Length, because the member's value is the index
    // the getters use. Old entries are dropped first.
    list.assign(static_cast<std::size_t>(Enum::Length), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string name = prefix;
        name += record::enumName(static_cast<Enum>(i));
        list[i] = engine::Sprites::find(name);
    }
}

}  // namespace

void CharacterManager::setDefaultSprites() {
    fillFromAtlas<CharacterSkinManager::CharacterSkinType>(totalOrdEnergySpriteList, "OrdEnergy_");
    fillFromAtlas<PassiveSkillType>(totalPassiveSpriteList, "PassiveSkill_");
    fillFromAtlas<CharacterType>(totalCharacterMarkSpriteList, "CharacterMark_");
}

std::shared_ptr<const engine::Sprite> CharacterManager::getOrdEnergySprite(int skinType) {
    if (skinType < 0 || static_cast<std::size_t>(skinType) >= totalOrdEnergySpriteList.size()) return nullptr;
    return totalOrdEnergySpriteList[static_cast<std::size_t>(skinType)];
}

void CharacterManager::orderToCharacter(InputType inputType, bool isManualInput) {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    // Only this one manual order is held back. Other manual orders, and a NoMoveInput that is not
    // manual, still reach the unit during automatic play.
    if (isManualInput && inputType == InputType::NoMoveInput && (character->isAutoHuntPlaying || character->isPathFindPlaying))
        return;
    character->receiveOrder(inputType, isManualInput);
}

double CharacterManager::getBasicAttackDamage(const UnitManager::StatData& statData) {
    using Stat = StatManager::StatType;
    // With PhysicalDamage 100 and BaseAttackSpeed 1.5 the result lies between 270 and 330. The
    // factor is rolled on each call, so keep the result when one hit needs it twice.
    return statData.getValue(Stat::PhysicalDamage) * static_cast<double>(engine::Random::range(0.9f, 1.1f)) * 2.0 *
           statData.getValue(Stat::BaseAttackSpeed);
}

double CharacterManager::getBasicAttackDamage(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || targetCharacter->currentStat == nullptr) return 0.0;
    return getBasicAttackDamage(*targetCharacter->currentStat);
}

double CharacterManager::getWizardBasicAttackManaCost(const CharacterObject* caster) {
    if (caster == nullptr) return 0.6;
    // The decrease is capped from above before it enters the formula.
    const float decrease =
        caster->currentStat == nullptr
            ? 0.0f
            : std::min(static_cast<float>(caster->currentStat->getValue(StatManager::StatType::SkillManaConsumptionDecrease)),
                       static_cast<float>(StatManager::maxSkillManaConsumptionDecrease));
    // The decrease divides instead of being subtracted: 50 gives 0.6 / 1.5 = 0.4, and the cap of
    // 80 gives about 0.33, so the cost never falls to zero through it.
    double cost = 0.6f / (1.0f + decrease / 100.0f);
    // Each ord energy held adds 3 % of the reduced cost: with three of them 0.4 becomes 0.4 x 1.09
    // = 0.436. Other units keep the plain cost.
    if (const auto* wizard = dynamic_cast<const WizardObject*>(caster))
        cost *= 1.0 + 3.0 / 100.0 * static_cast<double>(wizard->totalOrdEnergyList.size());
    return cost;
}
