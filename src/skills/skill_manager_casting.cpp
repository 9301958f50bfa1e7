// Casting: the refusals, the effect routines' starters, the registry of running casts and how casts end.
#include "skills/skill_manager.h"

#include <utility>

#include "characters/character_manager.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/achievement_manager.h"
#include "skills/buff_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/character_object.h"
#include "units/wizard_object.h"

namespace {

using SkillType = SkillManager::SkillType;

// The registry is static and would otherwise outlive a reset. The maps and the counter go
// together, so ids start again from 0 with no old entry left under them. No cast is ended through
// endCast here.
const bool castRegistryReset = engine::StaticReset::add([] {
    SkillManager::skillCoroutineIdentity = 0;
    SkillManager::totalSkillCoroutines.clear();
    SkillManager::m_lastDamageTextObjectData.clear();
});

// The success report of a cast that goes ahead: the manual-cast achievement, a wizard's ord
// energy, the cool-down and the mana worked out when it was cast.
void payForCast(const PooledRef<CharacterObject>& caster, const SkillManager::SkillDataRef& skillData, double manaCost) {
    // The routine reports success some time after the cast was asked for. If the caster is gone by
    // then, the reference gives null and nothing is counted or charged.
    CharacterObject* character = caster.get();
    if (character == nullptr || character->currentCharacterData == nullptr) return;
    const DataManager::CharacterData& data = *character->currentCharacterData;
    // Counts for the player's own character while it is not on auto play, whatever isManualInput
    // said when the cast was asked for.
    if (character->isMine && !CharacterManager::isPlayingAuto(data))
        AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::CastSkillManualy, 1.0);
    if (auto* wizard = dynamic_cast<WizardObject*>(character)) wizard->spawnOrdEnergy();
    // Set before checkAllSkillCooltime, so that the check already finds the new cool-down.
    skillData->remainCooltime = SkillManager::getSkillCooltime(data, skillData->currentSkillType);
    if (SkillManager* manager = SkillManager::instance()) manager->checkAllSkillCooltime();
    character->decreaseMana(manaCost);
}

// The registered cast, or null.
std::shared_ptr<SkillManager::SkillCoroutineData> findCast(const SkillManager::CharacterDataRef& data, std::int64_t id) {
    // Looked up with find and not with [], so that asking about a cast never leaves an empty entry
    // for the character.
    const auto character = SkillManager::totalSkillCoroutines.find(data);
    if (character == SkillManager::totalSkillCoroutines.end()) return nullptr;
    const auto cast = character->second.find(id);
    return cast != character->second.end() ? cast->second : nullptr;
}

// A cast off the registry: its objects back to their pools (those still that spawn), its routine stopped.
void endCast(const SkillManager::SkillCoroutineData& cast) {
    for (const PooledRef<engine::GameObject>& object : cast.totalSkillObjectList)
        if (engine::GameObject* spawned = object.get()) ObjectPool::Recycle(spawned);
    if (SkillManager* manager = SkillManager::instance()) manager->stopRoutine(cast.coroutine);
}

}  // namespace

// Works in a fixed order: the refusals, the mana check, the routine, its start, the registration
// and, a frame later, the answer. Nothing is paid here: cool-down and mana are taken by payForCast
// once the routine reports success. A refusal tells skillCastedEvent false at once, while a
// started cast is answered from the waitFrame callback.
void SkillManager::castActiveSkill(CharacterObject* targetCharacter, std::shared_ptr<DataManager::SkillData> skillData,
                                   bool isManualInput, std::function<void(bool)> skillCastedEvent) {
    (void)castRegistryReset;
    const auto refuse = [&skillCastedEvent] {
        if (skillCastedEvent) skillCastedEvent(false);
    };
    // The null tests have to stay in front, since the later conditions read through both pointers.
    if (targetCharacter == nullptr || skillData == nullptr || targetCharacter->isDead() ||
        targetCharacter->currentState == StateManager::State::Wait || targetCharacter->isExistCCForBlockCastSkill() ||
        !isCanUseSkill(targetCharacter, skillData->currentSkillType, true) || isPassiveSkill(skillData->currentSkillType) ||
        skillData->remainCooltime > 0.0f) {
        refuse();
        return;
    }
    const CharacterDataRef data = targetCharacter->currentCharacterData;
    const SkillType skillType = skillData->currentSkillType;
    // Stands in for a unit without stats, so that the reference below has something to bind to. It
    // must live as long as that reference, hence a named local and not a temporary.
    const UnitManager::StatData noStat;
    const UnitManager::StatData& stat = targetCharacter->currentStat != nullptr ? *targetCharacter->currentStat : noStat;
    const double manaCost = getRequireMana(*data, stat, skillType, false);
    // Mana equal to the cost is enough: with a cost of 30, a character with 30 casts and one with
    // 29.5 is refused. The dialog is for the player's own character, so other casters fail
    // silently.
    if (manaCost > targetCharacter->currentMana) {
        if (targetCharacter->isMine) UIWindowDialog::openSimpleDialog("NOT_ENOUGH_MANA", true);
        refuse();
        return;
    }

    SkillManager* manager = instance();
    // The counter moves on at the end of this method, after the cast is registered. A refused cast
    // therefore uses up no id, and the next attempt gets the same number.
    const std::int64_t id = skillCoroutineIdentity;
    // The success report and the frame callback run after this call has returned, when the unit
    // may be gone, so they hold this reference and not the raw pointer.
    const PooledRef<CharacterObject> caster(targetCharacter);
    SkillRoutine routine;
    if (manager != nullptr)
        routine = manager->getSkillCoroutine(targetCharacter, skillData, id, [caster, skillData, manaCost](bool isSuccess) {
            if (isSuccess) payForCast(caster, skillData, manaCost);
        });
    // A skill without its routine yet is told false at once, so that no caller waits for an answer.
    if (!routine) {
        refuse();
        return;
    }
    // Fills the cache of skill values before the routine starts if this record has no entry yet.
    // An existing entry is left alone here; getSkillValue checks it against the skill list when it
    // is read.
    if (!m_totalSkillValueData.contains(data.get())) refreshSkillStat(*data);
    // The manager needs no test of its own: without one no routine was made, and the check above
    // has already returned.
    const engine::RoutineHandle handle = manager->startRoutine(std::move(*routine));
    if (!handle) {
        refuse();
        return;
    }
    auto cast = std::make_shared<SkillCoroutineData>();
    cast->caster = caster;
    cast->skillType = skillType;
    cast->coroutine = handle;
    // From here on findCast can see the cast, so addSkillObject can tie objects to it and
    // undoSkillCast can mark it.
    totalSkillCoroutines[data][id] = cast;
    // Started after the routine, so the routine's decision in the next frame comes first; the cast
    // is held here, as its routine may have cleared it by then.
    Util::waitFrame(1, [cast, isManualInput, skillCastedEvent = std::move(skillCastedEvent)] {
        // False when the caster is gone, when the routine undid the cast, and for ChargedSmash. In
        // the last case the cast itself still runs; the unit just gets no Skill order and the
        // caller hears false.
        const bool isCasted = cast->caster != nullptr && !cast->isUndo && !isSkipSkillCastAnimation(cast->skillType);
        if (skillCastedEvent) skillCastedEvent(isCasted);
        if (!isCasted) return;
        if (CharacterObject* character = cast->caster.get()) character->receiveOrder(CharacterManager::InputType::Skill, isManualInput);
    });
    ++skillCoroutineIdentity;
}

// Only builds the routine; castActiveSkill starts it. The starter takes the id along so that the
// routine can name its own cast in later calls such as addSkillObject, undoSkillCast or
// clearSkillCoroutine.
SkillManager::SkillRoutine SkillManager::getSkillCoroutine(CharacterObject* targetCharacter, SkillDataRef skillData,
                                                           std::int64_t coroutineID, CastSuccessAction castSuccessAction) {
    using Starter = SkillRoutine (*)(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    // Built once, on the first call. A skill without an entry gives no routine, and
    // castActiveSkill then refuses it, so a new active skill needs a line here before it can be
    // cast.
    static const std::map<SkillType, Starter> starters = {
        {SkillType::PrudentCounterattack, &PrudentCounterattack}, {SkillType::Earthquake, &Earthquake},
        {SkillType::Slice, &Slice}, {SkillType::ChainExplosion, &ChainExplosion},
        {SkillType::MercyStroke, &MercyStroke}, {SkillType::RoarOfAnger, &RoarOfAnger},
        {SkillType::LightFalls, &LightFalls}, {SkillType::Hack, &Hack},
        {SkillType::ChargedSmash, &ChargedSmash}, {SkillType::WeakPoint, &WeakPoint},
        {SkillType::SpeedyAttack, &SpeedyAttack}, {SkillType::Piercing, &Piercing},
        {SkillType::ArrowRain, &ArrowRain}, {SkillType::CarpetBombing, &CarpetBombing},
        {SkillType::Fear, &Fear}, {SkillType::BowTurret, &BowTurret},
        {SkillType::ArrowImpact, &ArrowImpact}, {SkillType::AdditionalBlow, &AdditionalBlow},
        {SkillType::EnergyBolt, &EnergyBolt}, {SkillType::ThunderBolt, &ThunderBolt},
        {SkillType::ElectricField, &ElectricField}, {SkillType::Heal, &Heal},
        {SkillType::BlassOfOrd, &BlassOfOrd}, {SkillType::Meteor, &Meteor},
        {SkillType::ChargingFireBolt, &ChargingFireBolt}, {SkillType::Blizzard, &Blizzard},
        {SkillType::EnergyBomber, &EnergyBomber},
    };
    if (skillData == nullptr) return std::nullopt;
    const auto starter = starters.find(skillData->currentSkillType);
    if (starter == starters.end()) return std::nullopt;
    return starter->second(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction));
}


// Sets a mark and nothing more: the routine goes on and the cast stays registered until it is
// cleared. The mark counts if it is set before the frame callback of castActiveSkill reads it;
// then the caller is told false and no Skill order is given.
void SkillManager::undoSkillCast(const CharacterObject* targetCharacter, const SkillDataRef& /*skillData*/, std::int64_t id) {
    if (targetCharacter == nullptr) return;
    if (const auto cast = findCast(targetCharacter->currentCharacterData, id)) cast->isUndo = true;
}

// Hands the object over to the cast, which returns it to its pool when it ends. An object that
// arrives when the cast is already cleared, or when the record has no unit, goes back at once, as
// nothing would recycle it later. The caller must not recycle it as well.
void SkillManager::addSkillObject(const CharacterDataRef& data, std::int64_t id, engine::GameObject* targetObject) {
    if (targetObject == nullptr) return;
    if (data != nullptr && CharacterManager::getCharacterObjectByData(*data) != nullptr)
        if (const auto cast = findCast(data, id)) {
            cast->totalSkillObjectList.emplace_back(targetObject);
            return;
        }
    ObjectPool::Recycle(targetObject);
}

void SkillManager::clearSkillCoroutine(const CharacterDataRef& data, std::int64_t id) {
    // Off the registry first: what the objects or the routine do as they end finds the cast gone.
    std::shared_ptr<SkillCoroutineData> cast;
    if (const auto character = totalSkillCoroutines.find(data); character != totalSkillCoroutines.end()) {
        if (const auto found = character->second.find(id); found != character->second.end()) {
            cast = found->second;
            character->second.erase(found);
        }
        // An emptied inner map is dropped along with its last cast, so that characters without
        // casts do not pile up in the registry.
        if (character->second.empty()) totalSkillCoroutines.erase(character);
    }
    // Runs even if no cast was found, so calling this twice for one id does no harm: the second
    // call erases nothing and ends nothing.
    m_lastDamageTextObjectData.erase(id);
    if (cast != nullptr) endCast(*cast);
    if (BuffManager* buffs = BuffManager::instance()) buffs->refreshBuffSlot();
}

void SkillManager::clearSkillCoroutine(const CharacterObject* targetCharacter, std::int64_t id) {
    if (targetCharacter != nullptr) clearSkillCoroutine(targetCharacter->currentCharacterData, id);
}

// Ends all casts of one character. The inner map is moved out and its entry erased before the
// first cast ends, so a nested clear set off by endCast finds nothing and cannot disturb the loop.
void SkillManager::clearSkillCoroutine(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr) return;
    const auto character = totalSkillCoroutines.find(targetCharacter->currentCharacterData);
    if (character == totalSkillCoroutines.end()) return;
    const auto casts = std::move(character->second);
    totalSkillCoroutines.erase(character);
    for (const auto& [id, cast] : casts) {
        m_lastDamageTextObjectData.erase(id);
        if (cast != nullptr) endCast(*cast);
    }
    // The casts' slots went back to their pool: the bar closes up as it does for one cast.
    if (BuffManager* buffs = BuffManager::instance()) buffs->refreshBuffSlot();
}

// Names the casts that startGame ends. The ones left out, such as ChargedSmash, WeakPoint or
// ElectricField, run on into the new field, and so does a new skill until it is added here.
bool SkillManager::isDestroySkillOnChangeField(SkillType skillType) {
    switch (skillType) {
        case SkillType::Earthquake:
        case SkillType::Slice:
        case SkillType::ChainExplosion:
        case SkillType::MercyStroke:
        case SkillType::RoarOfAnger:
        case SkillType::LightFalls:
        case SkillType::Hack:
        case SkillType::Piercing:
        case SkillType::ArrowRain:
        case SkillType::CarpetBombing:
        case SkillType::Fear:
        case SkillType::BowTurret:
        case SkillType::ArrowImpact:
        case SkillType::EnergyBolt:
        case SkillType::ThunderBolt:
        case SkillType::Heal:
        case SkillType::Meteor:
        case SkillType::Blizzard:
        case SkillType::EnergyBomber: return true;
        default: return false;
    }
}

// A skill named here is cast without the Skill order to the unit, and its skillCastedEvent
// receives false although its routine runs.
bool SkillManager::isSkipSkillCastAnimation(SkillType skillType) { return skillType == SkillType::ChargedSmash; }

// The slot is the key of the button map, so the first button is 1 and not 0. Empty buttons are
// ignored. A skill the record does not hold comes back as null from getSkillData and is refused by
// castActiveSkill.
void SkillManager::OnClickCastSkill(int slotIndex) {
    const auto record = CharacterManager::currentCharacterRecord();
    const CharacterManager* characters = CharacterManager::instance();
    if (record == nullptr || characters == nullptr) return;
    const auto button = getSkillButtonData(*record, slotIndex);
    if (button == nullptr || button->currentSkillType == SkillType::None) return;
    castActiveSkill(characters->currentCharacterObject(), getSkillData(*record, button->currentSkillType), true, nullptr);
}

void SkillManager::startGame() {
    refreshSkillStat(*CharacterManager::currentCharacterGameData());
    // The casts are collected first and cleared in a second loop, because clearSkillCoroutine
    // erases from the very maps that are being walked here.
    std::vector<std::pair<CharacterDataRef, std::int64_t>> ending;
    for (const auto& [data, casts] : totalSkillCoroutines)
        for (const auto& [id, cast] : casts)
            if (cast != nullptr && isDestroySkillOnChangeField(cast->skillType)) ending.emplace_back(data, id);
    for (const auto& [data, id] : ending) clearSkillCoroutine(data, id);
}

// Ends casts whose unit has gone back to its pool without clearing them, so their objects and
// routines do not linger. It collects before it clears, for the same reason as startGame.
void SkillManager::onFrame() {
    std::vector<std::pair<CharacterDataRef, std::int64_t>> orphaned;
    for (const auto& [data, casts] : totalSkillCoroutines)
        for (const auto& [id, cast] : casts)
            if (cast == nullptr || cast->caster == nullptr) orphaned.emplace_back(data, id);
    for (const auto& [data, id] : orphaned) clearSkillCoroutine(data, id);
}
