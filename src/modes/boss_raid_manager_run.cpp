// The boss raid's run: the ticket entry and its start sequence, deaths and revival places, the
// clear or failure step and leaving.
#include <algorithm>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_result.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"
#include "world/world_manager.h"

namespace {

using MT = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;

// Fade speeds are uneven on purpose of the flow: the cover comes in at twice the speed at which it
// goes out, on entry and on leaving alike.
constexpr float kFadeInSpeed = 2.0f;
constexpr float kFadeOutSpeed = 1.0f;
constexpr float kBannerHoldSeconds = 0.2f;

// A cover that exists but is inactive in the hierarchy counts as none, so callers test a single
// pointer before fading.
FadeUI* ingameFade() {
    CachedManager* cached = CachedManager::instance();
    FadeUI* cover = cached != nullptr ? cached->ingameFadeUI.get() : nullptr;
    return cover != nullptr && cover->gameObject().activeInHierarchy() ? cover : nullptr;
}

// Behind the in-game fade, or at once when no fade is on screen.
void behindFade(std::function<void()> action) {
    // Without a cover the action has already run when this returns, with one it may run later.
    // Callers therefore put whatever the action depends on before the call and nothing that must
    // follow the action after it.
    if (FadeUI* cover = ingameFade())
        cover->fadeIn(std::move(action), kFadeInSpeed);
    else
        action();
}

void fadeOut() {
    if (FadeUI* cover = ingameFade()) cover->fadeOut(nullptr, kFadeOutSpeed);
}

CharacterObject* playerObject() {
    CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}

}  // namespace

// Checks and pays the entry, then hands over to startSequence. The playing flag is not raised
// here, so an entry turned away for want of a ticket leaves no raid running and can be tried again
// at once.
void BossRaidManager::bossRaidStart(MT bossType) {
    if (isPlayingBossRaid) return;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    // The chosen boss and the emptied drop lists are set before the ticket check, so they stand
    // even when the entry is refused.
    currentBossType = bossType;
    record->lastStartedBossType = bossType;
    m_totalDropItemList.clear();
    m_memberDropCountList.clear();
    if (InventoryManager::getEtcItemCount(*record, InventoryManager::InventoryEtcItemType::BossRaidTicket) < 1) {
        UIWindowDialog::openDialog("NOT_ENOUGH_BOSS_RAID_TICKET", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    // Exactly one ticket is taken, and only after the count check above has passed; nothing
    // between this and startSequence can turn the entry away.
    InventoryManager::consumeEtcItem(*record, InventoryManager::InventoryEtcItemType::BossRaidTicket, 1, false);
    startSequence();
}

// First half of the entry, run while the old field is still loaded. It stores what endAfterFadeIn
// gives back, so it has to finish before startAfterFadeIn ends that game.
void BossRaidManager::startSequence() {
    GameManager::setPause(true);
    isPlayingBossRaid = true;
    remainDeathCount = maxDeathCount();
    if (CharacterObject* character = playerObject()) {
        // HP and mana are the unit's own current values, not shares of a maximum, and the position
        // is read before the move to the portal below; reading it later would bring the character
        // back to the portal instead.
        m_prevCharacterHP = character->currentHP;
        m_prevCharacterMana = character->currentMana;
        m_prevCharacterPosition = character->transform().position();
        if (const engine::GameObject* portal = FieldManager::inPortal()) {
            const engine::Vector3 at = portal->transform().position();
            // Only x and y come from the portal. The character keeps its own z.
            character->transform().setPosition({at.x, at.y, character->transform().position().z});
        }
    }
    CharacterManager::isAutoPlayOn(false);
    FieldManager::clearWaitFadeRoutine();
    // The old party is emptied before the cover comes in, because startAfterFadeIn fills the party
    // again from bossRaidPartyList.
    AIManager::clearParty();
    behindFade(startAfterFadeIn);
}

// Second half of the entry, behind the cover if there is one. The raid mode is started before the
// members join, so they join the raid and not the field that was just ended.
void BossRaidManager::startAfterFadeIn() {
    GameManager::gameEnd();
    GameManager::gameStart(Mode::BossRaid);

    // A copy: a member's spawn never changes the raid party, but the walk stays safe either way.
    const std::vector<CharacterDataRef> members = bossRaidPartyList;
    for (const CharacterDataRef& member : members) {
        if (member == nullptr) continue;
        // Another user's character is put into the party list directly and then refreshed, while
        // the rest go through requestParty. Each such member also moves the next join time to now
        // plus the interval; with several of them the last write stands.
        if (member->isOtherUser) {
            if (DataManager::currentGameData != nullptr)
                DataManager::currentGameData->targetOtherUserBossPartyJoinTime =
                    ServerManager::utcNow().addHours(bossRaidOtherUserJounInterval).ticks();
            AIManager::currentPartyCharacterList.push_back(member);
            if (AIManager* ai = AIManager::instance()) ai->refreshAICharacter(member, false);
        } else {
            AIManager::requestParty(member, true);
        }
    }

    if (UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance()) entry->close(false);
    if (UIWindowDungeonEntry* dungeonEntry = UIWindowDungeonEntry::instance()) dungeonEntry->close(false);
    if (UIWindowIngame* hud = UIWindowIngame::instance()) {
        const std::string title = Util::plantColorTag(I18NManager::Get("BOSS_RAID_TITLE"), "#FFC600") + "\n" +
                                  Util::plantSizeTag(MonsterManager::getMonsterName(currentBossType), 18);
        hud->openNewFieldEntry(WorldManager::getFieldThumbnailImageSprite(WorldManager::WorldType::ChalangeTop), title);
        hud->refreshBossRaidObject();
    }
    // The cover stays up a little longer while the field banner opens. The routine's handle is
    // emptied before the fade starts, so it no longer stands for a wait that has finished.
    FieldManager::waitFadeOutRoutine = Util::waitForSeconds(kBannerHoldSeconds, [] {
        FieldManager::waitFadeOutRoutine = {};
        fadeOut();
    });
}

// Counts one death against the allowance. With an allowance of 3 the count goes 2, 1, 0, and the
// third death ends the raid as a failure. Deaths after the end are ignored because clearBossRaid
// drops the playing flag.
void BossRaidManager::dieEvent() {
    if (!isPlayingBossRaid) return;
    --remainDeathCount;
    if (remainDeathCount < 1) clearBossRaid(false);
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshBossRaidObject();
}

// Picks a random place on a random ground of the current field for a revival. The effect and the
// sound follow even when no ground was found, at the place where the object already stands.
void BossRaidManager::setCharacterPosition(CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr) return;
    FieldManager* fields = FieldManager::instance();
    const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    std::vector<GroundObject*> grounds;
    GroundObject* bottom = nullptr;
    if (field != nullptr)
        for (const auto& ref : field->totalGroundObjectList)
            if (GroundObject* ground = ref.get()) {
                // Only the first ground marked as bottom is held back; a further one would join
                // the candidates like an ordinary platform.
                if (bottom == nullptr && ground->isBottomGround)
                    bottom = ground;
                else
                    grounds.push_back(ground);
            }
    // A field whose only ground is the bottom one places there; without any the object stays.
    if (grounds.empty() && bottom != nullptr) grounds.push_back(bottom);
    if (!grounds.empty()) {
        // The list size is passed as the upper bound, so the index relies on the integer range
        // leaving that bound out.
        GroundObject* ground = grounds[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(grounds.size())))];
        const engine::Vector2 left = ground->leftTopPosition();
        const engine::Vector2 right = ground->rightTopPosition();
        // The two corners are ordered by x first, so the draw gets a proper range even if the
        // ground is mirrored and its left corner lies further right.
        const float x = engine::Random::range(std::min(left.x, right.x), std::max(left.x, right.x));
        // The height is that of the left corner wherever x falls, which fits grounds with a level
        // top. The ground the character stands on is looked up again after the move.
        targetCharacter->transform().setPosition({x, left.y, targetCharacter->transform().position().z});
        targetCharacter->updateStayingGround();
    }
    ObjectPool::Spawn<engine::GameObject>("@Effect_Rebirth", targetCharacter->transform().position());
    if (targetCharacter->isMine) AudioManager::playEffectSound("fx_rebirth", 1.0f);
}

// Ends the running raid once and opens the result window; the field comes back only in
// bossRaidEnd. Counters, drops and the save belong to a clear, while a failure just shows the
// result.
void BossRaidManager::clearBossRaid(bool isClear) {
    if (!isPlayingBossRaid) return;
    // Dropped before anything else, so a second call, or a death reported meanwhile, finds no
    // running raid and books nothing twice.
    isPlayingBossRaid = false;
    const auto record = CharacterManager::currentCharacterRecord();
    if (isClear && record != nullptr) {
        auto raid = currentBossRaidData();
        // The first clear of a boss creates its entry, and only for a type that counts as a boss.
        // For another type without an entry just the overall counter below goes up.
        if (raid == nullptr && MonsterManager::isBossMonster(currentBossType)) {
            raid = std::make_shared<DataManager::BossRaidData>();
            raid->bossType = currentBossType;
            if (record->totalBossRaidDataList == nullptr) record->totalBossRaidDataList = DataManager::CharacterData::newList<DataManager::BossRaidData>();
            record->totalBossRaidDataList->push_back(raid);
        }
        if (raid != nullptr) ++raid->realClearCount;
        ++record->totalBossRaidClearCount;
        for (const CharacterDataRef& member : AIManager::currentPartyCharacterList) {
            if (member == nullptr) continue;
            ++member->totalBossRaidClearCount;
            // Only a simulated player has a file; another user's character is never saved.
            if (!member->isOtherUser && AIManager::getAIPlayerData(*member) != nullptr) AIManager::saveAIPlayerData(*member);
        }
        // Drops still on the ground are collected before the forced save, so whatever collecting
        // adds to the record is part of that save.
        if (DropItemManager* drops = DropItemManager::instance()) drops->collectAllItems();
        DataManager::saveData(true);
    }
    if (UIWindowResult* result = UIWindowResult::instance())
        result->openResultUI(m_totalDropItemList, I18NManager::Get("BOSS_RAID_CLEAR_DESCRIPTION"), isClear);
}

// Tears the raid down and leads back to the field. It does not depend on clearBossRaid having run,
// so it drops the playing flag itself.
void BossRaidManager::bossRaidEnd() {
    GameManager::setPause(true);
    if (CharacterManager* characters = CharacterManager::instance()) {
        std::vector<CharacterObject*> units;
        for (const auto& [record, unit] : characters->totalPlayingCharacterList)
            if (CharacterObject* character = unit.get()) units.push_back(character);
        // The units were copied out of the playing list first, so recycling one cannot disturb the
        // walk even if it changes that list.
        for (CharacterObject* unit : units) {
            if (unit->currentCharacterData != nullptr && unit->currentCharacterData->isOtherUser) {
                characters->recycleCharacter(unit);
                continue;
            }
            unit->setStateLock(false);
            unit->setState(StateManager::State::Wait);
        }
    }
    isPlayingBossRaid = false;
    currentBossType = MT::None;
    // Another user's character was placed like a simulated player; it leaves every field list.
    for (const CharacterDataRef& member : bossRaidPartyList)
        if (member != nullptr && member->isOtherUser)
            for (auto& [fieldType, staying] : AIManager::fieldStayingData) std::erase(staying, member);
    // The raid's own party list is emptied only after the walk above, which needs it to find the
    // other users' characters.
    AIManager::clearParty();
    bossRaidPartyList.clear();
    behindFade(endAfterFadeIn);
}

// Mirrors startAfterFadeIn: ends the raid mode, starts the field and puts back what startSequence
// stored.
void BossRaidManager::endAfterFadeIn() {
    GameManager::gameEnd();
    GameManager::gameStart(Mode::Field);
    if (UIWindowResult* result = UIWindowResult::instance()) result->close(false);
    if (CharacterObject* character = playerObject()) {
        character->initUnit();
        // The stored values go in after initUnit, so the unit's initialisation cannot overwrite
        // them. A stored HP of 0 is skipped, which leaves the HP that initUnit gave; mana is put
        // back even at 0.
        if (m_prevCharacterHP > 0.0) character->currentHP = m_prevCharacterHP;
        character->currentMana = m_prevCharacterMana;
        character->transform().setPosition(m_prevCharacterPosition);
        character->updateStayingGround();
    }
    // Cleared once used, so the HP check above cannot pick up this raid's value on a later return.
    m_prevCharacterHP = 0.0;
    m_prevCharacterMana = 0.0;
    fadeOut();
    if (UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance()) entry->openBossRaidUI();
}
