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
#include "skills/skill_manager.h"
#include "units/wizard_object.h"

bool CharacterManager::isMovingToPrevMap = false;
bool CharacterManager::isMovingToNextMap = false;
FieldManager::FieldType CharacterManager::targetMovingField = FieldManager::FieldType::None;
FieldManager::FieldType CharacterManager::dieBeforeField = FieldManager::FieldType::None;
double CharacterManager::decreasedExpPercent = 0.0;

namespace {

const bool characterReset = engine::StaticReset::add([] {
    CharacterManager::isMovingToPrevMap = false;
    CharacterManager::isMovingToNextMap = false;
    CharacterManager::targetMovingField = FieldManager::FieldType::None;
    CharacterManager::dieBeforeField = FieldManager::FieldType::None;
    CharacterManager::decreasedExpPercent = 0.0;
    CharacterManager::totalOrdEnergySpriteList.clear();
});

// The OrdMastery1 skill's value 1 for the record, 0 while it is not learned.
double ordMasteryValue(const DataManager::CharacterData* record) {
    return SkillManager::getSkillValue(record, SkillManager::SkillType::OrdMastery1, 1, true);
}

}  // namespace

std::shared_ptr<const DataManager::CharacterData> CharacterManager::currentCharacterGameData() {
    (void)characterReset;
    static const auto blank = std::make_shared<const DataManager::CharacterData>();
    if (auto record = currentCharacterRecord()) return record;
    return blank;
}

std::shared_ptr<DataManager::CharacterData> CharacterManager::currentCharacterRecord() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->characterDataList == nullptr) return nullptr;
    const auto it = data->characterDataList->find(data->currentPlayingCharacterIndex);
    return it != data->characterDataList->end() ? it->second : nullptr;
}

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
    unit->refreshCharacterData(characterData);
    unit->isMine = isMine;
    totalPlayingCharacterList[characterData] = unit;
    unit->initUnit();
    return unit;
}

void CharacterManager::recycleCharacter(CharacterObject* characterObject) {
    if (characterObject == nullptr) return;
    stopAutoHunt(characterObject);
    stopPathFind(characterObject);
    characterObject->deInit();
    ObjectPool::Recycle(characterObject);
    if (characterObject->currentCharacterData != nullptr) totalPlayingCharacterList.erase(characterObject->currentCharacterData);
}

void CharacterManager::startGame() {
    CharacterObject* character = currentCharacterObject();
    // Without a current record (or with one of no job) nothing is spawned.
    if (character == nullptr) character = spawnCharacter(currentCharacterRecord(), true);
    if (character == nullptr) return;
    if (character->initialGameMode != GameManager::currentGameMode) character->initUnit();
    character->updateStayingGround();
    character->setStateLock(false);
    character->setState(StateManager::State::Idle);
    if (CameraFollow* follow = CameraFollow::instance.get()) follow->setTraget(&character->gameObject(), true, false);
    if (AIManager* ai = AIManager::instance()) ai->refreshAICharacter(true);
}

void CharacterManager::endGame() {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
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
    totalPlayingCharacterList.clear();
}

CharacterObject* CharacterManager::getCharacterObjectByData(const DataManager::CharacterData& characterData) {
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) return nullptr;
    for (CharacterObject* character : scene->findAll<CharacterObject>(false))
        if (character->currentCharacterData.get() == &characterData) return character;
    return nullptr;
}

double CharacterManager::getPassiveSkillValue(const DataManager::CharacterData* targetCharacterData,
                                              PassiveSkillType passiveType, int valueIndex, bool isCalculatedDescription) {
    if (valueIndex == 1) {
        switch (passiveType) {
            case PassiveSkillType::DeathSword: return 15.0;
            case PassiveSkillType::AnIronWill: return 30.0;
            case PassiveSkillType::Targeting: return 40.0;
            case PassiveSkillType::Amplification: return 35.0;
            case PassiveSkillType::OrdEnergy: return 5.0;
            case PassiveSkillType::OrdOfExplosion: {
                const double mastery = isCalculatedDescription ? ordMasteryValue(targetCharacterData) : 0.0;
                return mastery > 0.0 ? mastery : 30.0;
            }
            default: return 0.0;
        }
    }
    if (valueIndex == 2) {
        switch (passiveType) {
            case PassiveSkillType::DeathSword:
            case PassiveSkillType::AnIronWill: return 200.0;
            case PassiveSkillType::OrdEnergy:
                return isCalculatedDescription && targetCharacterData != nullptr ? targetCharacterData->jobIndex + 1.0 : 2.0;
            case PassiveSkillType::OrdOfExplosion: {
                const double mastery = isCalculatedDescription ? ordMasteryValue(targetCharacterData) : 0.0;
                return mastery > 0.0 ? mastery - 30.0 : 0.0;
            }
            default: return 0.0;
        }
    }
    return 0.0;
}

int CharacterManager::getJobQuestRequireLevel(int jobIndex) {
    switch (jobIndex) {
        case 2: return 30;
        case 3: return 80;
        default: return 500;
    }
}

bool CharacterManager::isAutoPlaying() {
    const CharacterManager* manager = instance();
    const CharacterObject* character = manager != nullptr ? manager->currentCharacterObject() : nullptr;
    return character != nullptr && (character->isAutoHuntPlaying || character->isPathFindPlaying);
}

bool CharacterManager::isPlayingAuto(const DataManager::CharacterData& characterData) {
    const CharacterObject* character = getCharacterObjectByData(characterData);
    return character != nullptr && (character->isAutoHuntPlaying || character->isPathFindPlaying);
}

int CharacterManager::getAutoLevel(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || targetCharacter->currentCharacterData == nullptr) return 1;
    return targetCharacter->currentCharacterData->autoLevel;
}

int CharacterManager::getOrdEnergyMaxCount(const DataManager::CharacterData& data) {
    return static_cast<int>(getPassiveSkillValue(&data, PassiveSkillType::OrdEnergy, 2, true));
}

void CharacterManager::setDefaultSprites() {
    using Skin = CharacterSkinManager::CharacterSkinType;
    totalOrdEnergySpriteList.assign(static_cast<std::size_t>(Skin::Length), nullptr);
    for (std::size_t i = 0; i < totalOrdEnergySpriteList.size(); ++i) {
        std::string name = "OrdEnergy_";
        name += record::enumName(static_cast<Skin>(i));
        totalOrdEnergySpriteList[i] = engine::Sprites::find(name);
    }
}

std::shared_ptr<const engine::Sprite> CharacterManager::getOrdEnergySprite(int skinType) {
    if (skinType < 0 || static_cast<std::size_t>(skinType) >= totalOrdEnergySpriteList.size()) return nullptr;
    return totalOrdEnergySpriteList[static_cast<std::size_t>(skinType)];
}

UnitManager::StatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData) const {
    using Stat = StatManager::StatType;
    const auto baseRow = BalanceManager::getCharacterBaseStatData(targetCharacterData.characterType);
    const UnitManager::StatData base = baseRow != nullptr ? *baseRow : UnitManager::StatData{};
    UnitManager::StatData stat(base);
    const auto scale = [&stat](Stat type, double factor) { stat.setValue(type, stat.getValue(type) * factor); };
    const auto add = [&stat](Stat type, double value) { stat.setValue(type, stat.getValue(type) + value); };

    // Level.
    const double level = static_cast<double>(targetCharacterData.characterLevel - 1);
    for (const Stat type : {Stat::PhysicalDamage, Stat::MagicalDamage, Stat::PhysicalArmor, Stat::MagicalArmor, Stat::HpHeal})
        scale(type, 1.0 + 0.55 * level);
    scale(Stat::BaseHp, 1.0 + 0.13 * level);
    for (const Stat type : {Stat::Mana, Stat::ManaHeal}) scale(type, 1.0 + 0.05 * level);

    // The percentage on the main stats.
    const double mainPercent = StatManager::getTotalTearOfGoddessValue(targetCharacterData);
    for (const Stat type : {Stat::PhysicalDamage, Stat::MagicalDamage, Stat::PhysicalArmor, Stat::MagicalArmor, Stat::BaseHp, Stat::Mana})
        scale(type, 1.0 + mainPercent / 100.0);

    // The warrior's iron will.
    if (targetCharacterData.characterType == CharacterType::Warrior) {
        add(Stat::CriticalChance, getPassiveSkillValue(&targetCharacterData, PassiveSkillType::AnIronWill, 1, true));
        add(Stat::CriticalDamage, getPassiveSkillValue(&targetCharacterData, PassiveSkillType::AnIronWill, 2, true));
    }

    // The extra percentages, in this order.
    static constexpr std::pair<Stat, Stat> kExtras[] = {
        {Stat::PhysicalDamage, Stat::ExtraPhysicalDamage}, {Stat::MagicalDamage, Stat::ExtraMagicalDamage},
        {Stat::CriticalDamage, Stat::ExtraCriticalDamage}, {Stat::AttackRange, Stat::ExtraAttackRange},
        {Stat::HpHeal, Stat::ExtraHPHeal},                 {Stat::ManaHeal, Stat::ExtraManaHeal},
        {Stat::BaseHp, Stat::ExtraHP},                     {Stat::Mana, Stat::ExtraMana},
        {Stat::PhysicalArmor, Stat::ExtraPhysicalArmor},   {Stat::MagicalArmor, Stat::ExtraMagicalArmor},
        {Stat::MoveSpeed, Stat::ExtraMoveSpeed},
    };
    for (const auto& [type, extra] : kExtras) scale(type, 1.0 + stat.getValue(extra) / 100.0);

    // The seconds between two basic attacks.
    stat.setValue(Stat::CurrentAttackSpeed, stat.getValue(Stat::BaseAttackSpeed) / (1.0 + stat.getValue(Stat::ExtraAttackSpeed) / 100.0));

    // The caps.
    const std::pair<Stat, double> caps[] = {
        {Stat::CriticalChance, 100.0},
        {Stat::CCIgnore, 100.0},
        {Stat::AbsoluteArmor, StatManager::maxAbsoluteArmor},
        {Stat::SkillCooltimeDecrease, StatManager::maxSkillCooltimeDecrease},
        {Stat::SkillManaConsumptionDecrease, StatManager::maxSkillManaConsumptionDecrease},
        {Stat::ArmorPenetration, StatManager::maxArmorPenetration},
        {Stat::Evade, StatManager::maxEvade},
        {Stat::LifeSteal, StatManager::maxLifeSteal},
        {Stat::SlowValue, StatManager::maxSlowValue},
        {Stat::Fear, StatManager::maxFearValue},
        {Stat::MoveSpeed, StatManager::maxMoveSpeedRatio * base.getValue(Stat::MoveSpeed)},
    };
    for (const auto& [type, cap] : caps) stat.setValue(type, std::min(stat.getValue(type), cap));
    return stat;
}

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter) {
    if (targetCharacter != nullptr) targetCharacter->isAutoHuntPlaying = true;
}

void CharacterManager::stopAutoHunt(CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr) return;
    targetCharacter->isAutoHuntPlaying = false;
    stopPathFind(targetCharacter);
}

void CharacterManager::stopPathFind(AutoPlayableUnitObject* targetCharacter) {
    if (targetCharacter == nullptr || !targetCharacter->isPathFindPlaying) return;
    targetCharacter->receiveOrder(InputType::NoMoveInput, false);
    targetCharacter->isPathFindPlaying = false;
}

void CharacterManager::orderToCharacter(InputType inputType, bool isManualInput) {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    if (isManualInput && inputType == InputType::NoMoveInput && (character->isAutoHuntPlaying || character->isPathFindPlaying))
        return;
    character->receiveOrder(inputType, isManualInput);
}

double CharacterManager::getBasicAttackDamage(const UnitManager::StatData& statData) {
    using Stat = StatManager::StatType;
    return statData.getValue(Stat::PhysicalDamage) * static_cast<double>(engine::Random::range(0.9f, 1.1f)) * 2.0 *
           statData.getValue(Stat::BaseAttackSpeed);
}

double CharacterManager::getBasicAttackDamage(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || targetCharacter->currentStat == nullptr) return 0.0;
    return getBasicAttackDamage(*targetCharacter->currentStat);
}

double CharacterManager::getWizardBasicAttackManaCost(const CharacterObject* caster) {
    if (caster == nullptr) return 0.6;
    const float decrease =
        caster->currentStat == nullptr
            ? 0.0f
            : std::min(static_cast<float>(caster->currentStat->getValue(StatManager::StatType::SkillManaConsumptionDecrease)),
                       static_cast<float>(StatManager::maxSkillManaConsumptionDecrease));
    double cost = 0.6f / (1.0f + decrease / 100.0f);
    if (const auto* wizard = dynamic_cast<const WizardObject*>(caster))
        cost *= 1.0 + 3.0 / 100.0 * static_cast<double>(wizard->totalOrdEnergyList.size());
    return cost;
}
