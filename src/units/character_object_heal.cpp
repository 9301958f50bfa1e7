// The characters' heal behaviour: healing themselves by the auto settings, and the party's heal
// requests with their chat lines. What a Heal cast does is the skill manager's Heal routine: it
// heals every party member (or the caster alone) by the skill's share of its maxHP, and the cast is
// paid for with mana and a cool-down.
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/pooled_ref.h"
#include "core/util/util_format.h"
#include "core/util/util_serialize.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "online/server_manager.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "units/chat_manager.h"

namespace {
using Skill = SkillManager::SkillType;

// Below auto level 7 a character heals itself at half HP; from 7 on at its record's potion share.
constexpr double kDefaultSelfHealShare = 0.5;
constexpr int kOwnSelfHealShareLevel = 7;
// Above auto level 7 the self-heal always runs; from level 3 only while auto-playing.
constexpr int kAlwaysSelfHealLevel = 7;
constexpr int kAutoPlaySelfHealLevel = 3;
// A simulated player asks for a heal at this share of HP, at most once per cool-down.
constexpr double kHealRequestShare = 0.2;
constexpr double kHealRequestCooltime = 10.0;
// The healer answers after a random time in this range.
constexpr float kHealerMinDelay = 1.0f;
constexpr float kHealerMaxDelay = 4.0f;

bool canHeal(const CharacterObject* character) { return SkillManager::isCanUseSkill(character, Skill::Heal, true); }

void say(const std::string& line, CharacterObject* speaker) {
    // A line missing in the texts shows nothing rather than an empty bubble.
    if (!line.empty()) ChatManager::spawnChat(line, speaker);
}

// The healer's answer to a request, once its cast is done or refused.
void answerHealRequest(CharacterObject* healer, CharacterObject* requester, bool casted) {
    if (casted) {
        if (requester != nullptr && !requester->isDead()) say(I18NManager::Get("HEAL_THANKS"), requester);
        return;
    }
    // A healer that died while it waited does not claim a cool-down.
    if (healer == nullptr || healer->isDead() || healer->currentCharacterData == nullptr) return;
    const UnitManager::StatData noStat;
    const UnitManager::StatData& stat = healer->currentStat != nullptr ? *healer->currentStat : noStat;
    const double cost = SkillManager::getRequireMana(*healer->currentCharacterData, stat, Skill::Heal, false);
    say(healer->currentMana < cost ? I18NManager::Get("NO_MANA_FOR_HEAL") : I18NManager::Get("COOL_TIME_NOW_FOR_PARTY_HEAL"), healer);
}
}  // namespace

void CharacterObject::tryHealRequest() {
    const auto record = currentCharacterData;
    if (record == nullptr || isDead() || !(maxHP > 0.0)) return;
    const double share = currentHP / maxHP;

    if (canHeal(this)) {
        // The account's auto level for an own character, the record's own for a simulated player.
        const int autoLevel = CharacterManager::getAutoLevel(this);
        const double threshold = autoLevel >= kOwnSelfHealShareLevel ? record->autoUseHPPotionAmount : kDefaultSelfHealShare;
        if (!record->isAutoUseHeal || share > threshold) return;
        if (autoLevel > kAlwaysSelfHealLevel || (CharacterManager::isPlayingAuto(*record) && autoLevel >= kAutoPlaySelfHealLevel))
            SkillManager::castActiveSkill(this, SkillManager::getSkillData(*record, Skill::Heal), false, nullptr);
        // A character that can heal never asks others.
        return;
    }

    if (isMine || !AIManager::isInParty(*record) || share > kHealRequestShare) return;
    const engine::DateTime now = ServerManager::utcNow();
    if (Util::getDiffSeconds(now, lastHealRequestTime) < kHealRequestCooltime) return;
    // The cool-down restarts whether or not anyone can answer.
    lastHealRequestTime = now;

    std::vector<CharacterObject*> party = AIManager::getPartyCharacterList(*record);
    Util::Shuffle(party);
    const CharacterManager* characters = CharacterManager::instance();
    const CharacterObject* player = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    CharacterObject* healer = nullptr;
    for (CharacterObject* member : party) {
        // The dead cannot cast: asking them would only waste the request.
        if (member != this && member != player && !member->isDead() && canHeal(member)) {
            healer = member;
            break;
        }
    }
    if (healer == nullptr) return;
    const std::string name = healer->currentCharacterData != nullptr ? healer->currentCharacterData->characterName : std::string();
    say(Util::Format(I18NManager::Get("REQUEST_HEAL_TO_WIZARD", record->originLanguageType), name), this);
    healer->receiveHealRequest(this);
}

void CharacterObject::receiveHealRequest(CharacterObject* requester) {
    if (isMine) return;
    const PooledRef<CharacterObject> healer = this;
    const PooledRef<CharacterObject> asking = requester;
    Util::waitForSeconds(engine::Random::range(kHealerMinDelay, kHealerMaxDelay), [healer, asking] {
        CharacterObject* self = healer.get();
        if (self == nullptr || self->currentCharacterData == nullptr) return;
        SkillManager::castActiveSkill(self, SkillManager::getSkillData(*self->currentCharacterData, Skill::Heal), false,
                                      [healer, asking](bool casted) { answerHealRequest(healer.get(), asking.get(), casted); });
    });
}
