// The boss raid: "enter-raid BOSS DIFFICULTY" (the raid of that boss at that difficulty on
// BossRaid_Field), "raid-party JOB..." (simulated players join and stand before the boss),
// "sturdy-party", "raid-skill SKILL" (the raid boss casts it at once, without its wind-up),
// "raid-boss-hp PERCENT", "expect-raid-skill SKILL|none", "expect-boss-look grey|default",
// "expect-last-hit M [above] N", "expect-party-chat KEY", "expect-party dead|alive",
// "expect-party-hp SHARE" and "expect-raid-monsters N"; the raid's entry and clear:
// "raid-join NAME", "raid-join-other FILE", "start-raid BOSS", "expect-raid-deaths N",
// "expect-raid-difficulty BOSS N", "expect-raid-drops NAME N", "expect-raid playing|over",
// "expect-raid-left" and "expect-raid-text TEXT".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/resources_manager.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/app/script.h"
#include "engine/io/files.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/text.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using Job = CharacterManager::CharacterType;
using RaidSkill = MonsterManager::BossRaidSkillType;

// The playing character waits left of the raid boss's spawn point; the party stands between them.
constexpr float kPlayerX = -8.0f;
constexpr float kFirstMemberX = -3.5f;
// Each further member stands this much farther left, so three members are at -3.5, -5.0 and -6.5,
// all still to the right of the player at -8.
constexpr float kMemberSpacing = 1.5f;
// Only the height at which standAt starts to look for ground; the ground found there decides the
// final height.
constexpr float kStandY = -2.8f;
constexpr std::size_t kMostMembers = 4;
constexpr double kSturdyHP = 1e9;
// A lower bound for a member's maximum mana, not a fixed value.
constexpr double kMemberMana = 1000.0;

// The error is written only when there is no boss, so callers test the pointer and return the
// text. The pointer is borrowed from the raid manager and is fetched anew by each verb.
MonsterObject* raidBoss(std::string& error) {
    MonsterObject* boss = BossRaidManager::bossObject.get();
    if (boss == nullptr) error = "no raid boss is on the field";
    return boss;
}

void standAt(CharacterObject& unit, float x) {
    engine::Vector2 at{x, kStandY};
    // With ground at that point the unit is put on it; without any it keeps x and kStandY, so
    // placing never fails.
    if (GroundObject* ground = GroundManager::getStayingGround(at)) at = GroundManager::getStayingGroundPosition(at, ground);
    // The depth is derived from the height: at y = -2.8 it is about -0.093. Whoever changes y here
    // has to keep z in step.
    unit.transform().setPosition({at.x, at.y, at.y / 30.0f});
    // Comes after the move, so the unit works out its ground from the new place and not from the
    // old one.
    unit.updateStayingGround();
}

// One fixed name per job. As raid-party takes each job once, the names in a party differ, which
// matters because chat bubbles and drop counts are looked up by name. The default covers Wizard,
// the one other job raid-party lets through.
std::string memberName(Job job) {
    switch (job) {
        case Job::Warrior: return "Brand";
        case Job::Archer: return "Wren";
        default: return "Ember";
    }
}

// A warrior of the party can answer the heal with both of its stuns.
void giveStuns(DataManager::CharacterData& data) {
    data.jobIndex = 3;
    // An existing list is kept and only the two stuns in it are replaced; a list is made only for
    // a record that has none.
    if (data.skillDataList == nullptr)
        data.skillDataList = std::make_shared<record::OrderedMap<SkillManager::SkillType, std::shared_ptr<DataManager::SkillData>>>();
    for (const SkillManager::SkillType type : {SkillManager::SkillType::Earthquake, SkillManager::SkillType::RoarOfAnger}) {
        // A new object for each skill, since the list holds shared pointers and one object for
        // both would give them the same type.
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->level = 1;
        skill->isUnlocked = true;
        (*data.skillDataList)[type] = skill;
    }
    // Called once after both skills are in the list, so the stats are worked out from the full
    // set.
    SkillManager::refreshSkillStat(data);
}

// Gathers the live units behind the playing records. Records without a unit are skipped, and
// without a manager the result is empty. The pointers are borrowed, so they are meant for use
// within the same command only.
std::vector<CharacterObject*> playingUnits() {
    std::vector<CharacterObject*> units;
    if (const CharacterManager* characters = CharacterManager::instance())
        for (const auto& [record, unit] : characters->totalPlayingCharacterList)
            if (CharacterObject* character = unit.get()) units.push_back(character);
    return units;
}

// The texts a bubble may read for a key, or for every key of a family ending in "_".
std::vector<std::string> textsOf(const std::string& key) {
    if (key.empty() || key.back() != '_') return {I18NManager::Get(key)};
    std::vector<std::string> texts;
    // The numbering starts at 1 and includes the count: a family "X_" with a count of 3 yields the
    // texts of X_1, X_2 and X_3. A count of 0 yields an empty list, which no bubble can match.
    for (int n = 1; n <= I18NManager::getI18NSameTitleCount(key); ++n) texts.push_back(I18NManager::Get(key + std::to_string(n)));
    return texts;
}

// The bubble is found through the character's name, not through the unit. A missing record, bubble
// or text component leads to an empty string, so the caller needs no null checks on the way.
std::string bubbleText(const CharacterObject& unit) {
    const std::string name = unit.currentCharacterData != nullptr ? unit.currentCharacterData->characterName : std::string();
    const ChatBubbleObject* bubble = ChatManager::bubbleOf(name);
    return bubble != nullptr && bubble->chatText.get() != nullptr ? bubble->chatText->text() : std::string();
}

std::string enterRaid(const std::string& args) {
    std::istringstream in(args);
    std::string bossName;
    int difficulty = -1;
    if (!(in >> bossName >> difficulty) || difficulty < 0) return "enter-raid needs a raid boss and a difficulty from 0 (enter-raid KingSlime 0)";
    const auto boss = record::enumFromName<MonsterManager::MonsterType>(bossName);
    if (!boss || !MonsterManager::isBossMonster(*boss)) return "'" + bossName + "' is no raid boss";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "enter-raid needs a current character";
    // The difficulty is the record's clear count of that boss, which gives the boss its level.
    auto raid = BossRaidManager::getBossRaidData(*record, *boss);
    // The first raid against this boss has no entry yet, and the list itself may be missing too,
    // so it is made first. The list and raid share the entry, so the count set below reaches the
    // record as well.
    if (raid == nullptr) {
        raid = std::make_shared<DataManager::BossRaidData>();
        raid->bossType = *boss;
        if (record->totalBossRaidDataList == nullptr) record->totalBossRaidDataList = DataManager::CharacterData::newList<DataManager::BossRaidData>();
        record->totalBossRaidDataList->push_back(raid);
    }
    // This overwrites the character's own clear count for the boss, and the verb does not put the
    // old one back.
    raid->realClearCount = difficulty;
    // gameStart is told only the mode, so the boss and the playing flag have to be in place before
    // it runs, as does the clear count above.
    BossRaidManager::currentBossType = *boss;
    BossRaidManager::isPlayingBossRaid = true;
    // The running mode is ended before the raid mode starts, so the two never overlap.
    GameManager::gameEnd();
    GameManager::gameStart(GameManager::GameModeType::BossRaid);
    // Looked up after the restart and not before it, so that the unit placed below is the one that
    // plays in the raid.
    CharacterObject* player = ScriptVerbs::playingCharacter();
    if (player == nullptr) return "no character plays in the raid";
    standAt(*player, kPlayerX);
    player->setDirection(MovingObject::Direction::Right);
    // The camera is optional: a scene without a CameraFollow still gets its raid.
    if (CameraFollow* follow = CameraFollow::instance.get()) follow->setTraget(&player->gameObject(), true, false);
    std::string error;
    // The starting calls report nothing themselves, so the verb ends by looking for the boss; the
    // helper's own message is replaced by one that points at the field.
    if (raidBoss(error) == nullptr) return "the raid field brought no boss";
    return {};
}

// "raid-party JOB...": simulated players of those jobs join the party and stand between the
// playing character and the boss, the first nearest to it; a warrior has Earthquake and RoarOfAnger.
std::string placeRaidParty(const std::string& args) {
    CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return "raid-party needs the in-game screen";
    std::istringstream in(args);
    std::vector<Job> jobs;
    // The whole list is read and checked before the party is touched, so one wrong job leaves the
    // present party list as it was.
    for (std::string name; in >> name;) {
        const auto job = record::enumFromName<Job>(name);
        // The job enum also holds members that are no party job, so finding the name is not enough
        // and the three jobs are tested one by one.
        if (!job || (*job != Job::Warrior && *job != Job::Archer && *job != Job::Wizard)) return "no job named '" + name + "'";
        if (std::find(jobs.begin(), jobs.end(), *job) != jobs.end()) return "raid-party takes each job once";
        jobs.push_back(*job);
    }
    if (jobs.empty() || jobs.size() > kMostMembers) return "raid-party needs one to four jobs (raid-party Warrior Archer)";
    // The new party replaces the list of the earlier one instead of adding to it.
    AIManager::currentPartyCharacterList.clear();
    float x = kFirstMemberX;
    for (const Job job : jobs) {
        auto record = std::make_shared<DataManager::CharacterData>(job, memberName(job));
        record->originLanguageType = I18NManager::currentLanguage;
        // The record is filled before the stuns go in, and both happen before the spawn, so the
        // unit starts out with a finished record.
        DataManager::refreshCharacterData(*record);
        if (job == Job::Warrior) giveStuns(*record);
        CharacterObject* unit = characters->spawnCharacter(record, false);
        if (unit == nullptr) return "no " + record->characterName;
        standAt(*unit, x);
        unit->initUnit();
        unit->setDirection(MovingObject::Direction::Right);
        // Mana is raised to at least 1000 and then filled: a maximum of 300 becomes 1000, while
        // one of 1400 stays 1400.
        unit->maxMana = std::max(unit->maxMana, kMemberMana);
        unit->currentMana = unit->maxMana;
        AIManager::currentPartyCharacterList.push_back(record);
        x -= kMemberSpacing;
    }
    return {};
}

// The drops each party member got in this raid, by name (the player's are the raid's own list).
std::size_t memberDropCount(const std::string& name) {
    // A name without an entry counts as 0 drops, so "expect-raid-drops NAME 0" also passes for a
    // name that is not in the party.
    const auto& drops = BossRaidManager::m_memberDropCountList;
    const auto it = drops.find(name);
    return it != drops.end() ? it->second : 0;
}

std::string readOtherUser(const std::string& path) {
    if (path.empty()) return "raid-join-other needs a save file (raid-join-other tests/fixtures/saves/small_account.b64)";
    const auto text = engine::Files::readAll(path, 16u << 20);
    if (!text) return "cannot read " + path;
    std::string error;
    const auto copy = readOtherUserCopy(*text, error);
    if (copy == nullptr) return path + " is no save: " + error;
    std::shared_ptr<DataManager::CharacterData> record;
    if (copy->characterDataList != nullptr) {
        // The character that the save was playing is preferred. If its index is not in the list,
        // the first entry is taken; with an empty or missing list the record stays null and the
        // verb reports that below.
        if (const auto it = copy->characterDataList->find(copy->currentPlayingCharacterIndex); it != copy->characterDataList->end())
            record = it->second;
        else if (!copy->characterDataList->empty())
            record = copy->characterDataList->begin()->second;
    }
    if (record == nullptr) return path + " holds no character";
    // An empty result from this verb means that the save was read and the request made, not that
    // the character is already in the party.
    BossRaidManager::joinOtherUserToRaidParty(record);
    std::printf("velor: raid-join-other: %s (level %lld)\n", record->characterName.c_str(), static_cast<long long>(record->characterLevel));
    return {};
}

}  // namespace

// The lambdas capture nothing and ask the managers each time a verb runs, so the verbs can be
// registered before there is a raid, a boss or a character.
void ScriptVerbs::addRaidCommands() {
    // "raid-join NAME": a befriended simulated player joins the raid party.
    engine::Script::addCommand("raid-join", [](const std::string& name) -> std::string {
        // The whole argument is the name, not just its first word.
        const auto record = AIManager::getAIPlayerData(name);
        if (record == nullptr) return "no simulated player named '" + name + "'";
        if (AIManager::getFriendData(name) == nullptr) return name + " is no friend";
        BossRaidManager::addToRaidParty(record);
        return {};
    });
    // "raid-join-other FILE": the save text in FILE read as another user's; its character is asked
    // into the raid party (the questions are answered with answer-dialog).
    engine::Script::addCommand("raid-join-other", readOtherUser);
    engine::Script::addCommand("start-raid", [](const std::string& name) -> std::string {
        const auto boss = record::enumFromName<MonsterManager::MonsterType>(name);
        if (!boss || !MonsterManager::isBossMonster(*boss)) return "'" + name + "' is no raid boss";
        // Leaves the entry to the raid manager, unlike enter-raid, which sets the difficulty and
        // places the player itself. The verb does not check that a raid began; expect-raid does.
        BossRaidManager::bossRaidStart(*boss);
        return {};
    });
    engine::Script::addCommand("expect-raid-deaths", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int want = 0;
        if (!(in >> want)) return "expect-raid-deaths needs a count (expect-raid-deaths 9)";
        const int left = BossRaidManager::remainDeathCount;
        return left == want ? std::string() : std::to_string(left) + " deaths are left, not " + std::to_string(want);
    });
    engine::Script::addCommand("expect-raid-difficulty", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int want = 0;
        if (!(in >> name >> want)) return "expect-raid-difficulty needs a boss and a difficulty (expect-raid-difficulty KingMushroom 1)";
        const auto boss = record::enumFromName<MonsterManager::MonsterType>(name);
        if (!boss || !MonsterManager::isBossMonster(*boss)) return "'" + name + "' is no raid boss";
        const int difficulty = BossRaidManager::getDifficulty(*boss);
        return difficulty == want ? std::string() : name + " has difficulty " + std::to_string(difficulty);
    });
    // "expect-raid-drops NAME N": that member (or the current character) got N drops in this raid.
    engine::Script::addCommand("expect-raid-drops", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::size_t want = 0;
        if (!(in >> name >> want)) return "expect-raid-drops needs a name and a count (expect-raid-drops Velka 23)";
        const auto me = CharacterManager::currentCharacterRecord();
        // The counts come from two places: the current character's is the size of the raid's own
        // drop list, any other name goes through memberDropCount. With no current character, every
        // name takes the second way.
        const std::size_t got = me != nullptr && me->characterName == name ? BossRaidManager::m_totalDropItemList.size() : memberDropCount(name);
        return got == want ? std::string() : name + " got " + std::to_string(got) + " drops";
    });
    // "expect-raid playing|over": the raid mode runs, with its fight under way or after its end.
    engine::Script::addCommand("expect-raid", [](const std::string& want) -> std::string {
        if (want != "playing" && want != "over") return "expect-raid needs playing or over";
        // The mode is tested first, so "over" means a raid that has ended but has not been left;
        // back in the field, both words fail.
        if (GameManager::currentGameMode != GameManager::GameModeType::BossRaid) return "the game is not in the raid mode";
        if (BossRaidManager::isPlayingBossRaid != (want == "playing")) return std::string("the raid is ") + (want == "playing" ? "over" : "playing");
        return {};
    });
    // "expect-raid-left": back in the field mode, both parties empty, the character alive where it
    // stood at the start.
    engine::Script::addCommand("expect-raid-left", [](const std::string&) -> std::string {
        if (GameManager::currentGameMode != GameManager::GameModeType::Field) return "the game is not in the field mode";
        // The raid's own list and the one the simulated players use are separate, and both have to
        // be empty.
        if (!BossRaidManager::bossRaidPartyList.empty() || !AIManager::currentPartyCharacterList.empty()) return "a party is left";
        const CharacterObject* player = ScriptVerbs::playingCharacter();
        if (player == nullptr) return "no character plays";
        const engine::Vector3 at = player->transform().position();
        const engine::Vector3 was = BossRaidManager::m_prevCharacterPosition;
        // Only x and y are compared, each within 0.01: a character that stood at x = 2.00 and is
        // now at 2.02 fails.
        if (std::abs(at.x - was.x) > 0.01f || std::abs(at.y - was.y) > 0.01f) return "the character does not stand where it stood";
        if (player->isDead()) return "the character came back dead";
        return {};
    });
    // "expect-raid-text": the HUD's raid panel tells the deaths left.
    engine::Script::addCommand("expect-raid-text", [](const std::string& want) -> std::string {
        const UIWindowIngame* hud = UIWindowIngame::instance();
        if (hud == nullptr) return "no HUD in the scene";
        return hud->bossRaidDescriptionText == want ? std::string() : "the raid panel reads '" + hud->bossRaidDescriptionText + "'";
    });
    engine::Script::addCommand("enter-raid", enterRaid);
    engine::Script::addCommand("raid-party", placeRaidParty);
    // Every playing character gets HP enough to outlive the boss's monsters (the heal's end still kills).
    engine::Script::addCommand("sturdy-party", [](const std::string&) -> std::string {
        // The assignment runs from right to left, so the maximum is set first and the current HP
        // gets the same value: every unit ends at full HP.
        for (CharacterObject* unit : playingUnits()) unit->currentHP = unit->maxHP = kSturdyHP;
        return {};
    });
    engine::Script::addCommand("raid-skill", [](const std::string& name) -> std::string {
        const auto skill = record::enumFromName<RaidSkill>(name);
        // None and Length are members of the enum too, so their names would be found; neither is a
        // skill to cast.
        if (!skill || *skill == RaidSkill::None || *skill == RaidSkill::Length) return "raid-skill needs SpawnMonster, Heal or Roar";
        std::string error;
        MonsterObject* boss = raidBoss(error);
        if (boss == nullptr) return error;
        MonsterManager::castBossRaidSkill(boss, *skill);
        // The cast is confirmed by asking the manager straight afterwards, so a skill the boss did
        // not take up becomes a failure of the verb.
        return MonsterManager::isCastingBossRaidSkill(boss, *skill) ? std::string() : "the boss did not cast " + name;
    });
    engine::Script::addCommand("raid-boss-hp", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        double percent = 0.0;
        // 0 is refused, so this verb cannot take the boss's last HP. With a maximum of 2000, 50
        // sets 1000 and 100 fills the boss up again.
        if (!(in >> percent) || percent <= 0.0 || percent > 100.0) return "raid-boss-hp needs a percent above 0 (raid-boss-hp 50)";
        std::string error;
        MonsterObject* boss = raidBoss(error);
        if (boss == nullptr) return error;
        boss->currentHP = boss->maxHP * percent / 100.0;
        return {};
    });
    engine::Script::addCommand("expect-raid-skill", [](const std::string& name) -> std::string {
        std::string error;
        const MonsterObject* boss = raidBoss(error);
        if (boss == nullptr) return error;
        if (name == "none") {
            // The skills are listed by hand, so a new raid skill has to be added here or "none"
            // would pass while the boss casts it.
            for (const RaidSkill skill : {RaidSkill::SpawnMonster, RaidSkill::Heal, RaidSkill::Roar})
                if (MonsterManager::isCastingBossRaidSkill(boss, skill)) return "the boss still casts " + std::string(record::enumName(skill));
            return {};
        }
        const auto skill = record::enumFromName<RaidSkill>(name);
        if (!skill || *skill == RaidSkill::None || *skill == RaidSkill::Length) return "expect-raid-skill needs SpawnMonster, Heal, Roar or none";
        return MonsterManager::isCastingBossRaidSkill(boss, *skill) ? std::string() : "the boss does not cast " + name;
    });
    engine::Script::addCommand("expect-boss-look", [](const std::string& want) -> std::string {
        if (want != "grey" && want != "default") return "expect-boss-look needs grey or default";
        std::string error;
        const MonsterObject* boss = raidBoss(error);
        if (boss == nullptr) return error;
        const engine::WorldSkeleton* view = boss->cachedSkeleton.get();
        if (view == nullptr) return "the boss has no skeleton";
        const auto type = want == "grey" ? ResourcesManager::ShaderType::GrayScale : ResourcesManager::ShaderType::Default;
        // The look is judged by the shader's name on the boss's skeleton, compared with the one
        // the resources manager gives for the wanted type.
        return view->shader == *ResourcesManager::getShader(type) ? std::string() : "the boss is drawn with " + view->shader + ", not " + want;
    });
    // "expect-last-hit M N" / "expect-last-hit M above N": the monster's last hit took exactly (or more than) N HP.
    engine::Script::addCommand("expect-last-hit", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string place;
        std::string word;
        if (!(in >> place >> word)) return "expect-last-hit needs a monster and an amount (expect-last-hit 1 1, expect-last-hit 1 above 1)";
        // The second word is read as text because it may be either "above" or the amount. After
        // "above" the next word takes its place, so from here on word holds the amount as typed,
        // ready for the message.
        const bool above = word == "above";
        if (above && !(in >> word)) return "expect-last-hit above needs an amount";
        double amount = 0.0;
        if (!(std::istringstream(word) >> amount)) return "expect-last-hit needs an amount";
        std::string error;
        const MonsterObject* monster = ScriptVerbs::scriptMonster(place, error);
        if (monster == nullptr) return error;
        if (monster->lastAttackerData == nullptr) return "monster " + place + " has not been hit";
        const double took = monster->lastAttackerData->damage;
        // Without "above" the doubles have to be equal, so a hit of 12.5 matches 12.5 but not 12.
        // With it the comparison is strict: a hit of 1 fails "above 1".
        if (above ? took > amount : took == amount) return {};
        return "the last hit on monster " + place + " took " + std::to_string(took) + ", not " + (above ? "above " : "") + word;
    });
    // "expect-party-chat KEY": a playing character's bubble reads the key's text (for a key ending
    // in "_", one of that family's texts).
    engine::Script::addCommand("expect-party-chat", [](const std::string& key) -> std::string {
        if (key.empty()) return "expect-party-chat needs a text key (expect-party-chat NO_STUN_IN_PARTY)";
        const std::vector<std::string> texts = textsOf(key);
        for (const CharacterObject* unit : playingUnits()) {
            const std::string shown = bubbleText(*unit);
            // A bubble shows the speaker before the text, so a unit named Brand saying "Help" has
            // to read "Brand : Help" in full.
            const std::string prefix = unit->currentCharacterData->characterName + " : ";
            // Empty texts are skipped; otherwise a key without a text would match a bubble that
            // holds nothing but the name and the colon.
            for (const std::string& text : texts)
                if (!text.empty() && shown == prefix + text) return {};
        }
        return "no one of the party says " + key;
    });
    engine::Script::addCommand("expect-party", [](const std::string& want) -> std::string {
        if (want != "dead" && want != "alive") return "expect-party needs dead or alive";
        const std::vector<CharacterObject*> units = playingUnits();
        // With no units the loop below would find no objection and pass for "dead" and "alive"
        // alike.
        if (units.empty()) return "no character plays";
        for (const CharacterObject* unit : units)
            if (unit->isDead() != (want == "dead")) return unit->currentCharacterData->characterName + " is not " + want;
        return {};
    });
    // "expect-party-hp SHARE": every playing character is at that share of its HP (within 1e-6).
    engine::Script::addCommand("expect-party-hp", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        double share = 0.0;
        if (!(in >> share)) return "expect-party-hp needs a share of HP (expect-party-hp 0.001)";
        // The negated test turns away a maximum of 0 before the division, and NaN with it. After
        // sturdy-party the maximum is 1e9, so a share of 0.001 means 1e6 HP and the tolerance of
        // 1e-6 allows 1000 HP either way.
        for (const CharacterObject* unit : playingUnits())
            if (!(unit->maxHP > 0.0) || std::abs(unit->currentHP / unit->maxHP - share) > 1e-6)
                return unit->currentCharacterData->characterName + " has " + std::to_string(unit->currentHP) + " of " +
                       std::to_string(unit->maxHP) + " HP";
        return {};
    });
    // "expect-raid-monsters N": N monsters besides the boss, all at its level and of its world.
    engine::Script::addCommand("expect-raid-monsters", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::size_t want = 0;
        if (!(in >> want)) return "expect-raid-monsters needs a count (expect-raid-monsters 15)";
        std::string error;
        const MonsterObject* boss = raidBoss(error);
        if (boss == nullptr) return error;
        const auto world = MonsterManager::getTotalMonsterList(BossRaidManager::getWorldTypeFromBoss(boss->currentMonsterType));
        std::size_t count = 0;
        // The list may hold references whose monster is gone, and it can hold the boss itself;
        // neither is counted.
        for (const auto& ref : MonsterManager::totalCurrentFieldMonsterList) {
            const MonsterObject* monster = ref.get();
            if (monster == nullptr || monster == boss) continue;
            ++count;
            // Level and world are checked during the count, so a wrong monster is reported first,
            // even when the number would have been right.
            if (monster->unitLevel != boss->unitLevel) return "a monster of level " + std::to_string(monster->unitLevel) + " came";
            if (std::find(world.begin(), world.end(), monster->currentMonsterType) == world.end())
                return std::string(record::enumName(monster->currentMonsterType)) + " is not of the boss's world";
        }
        return count == want ? std::string() : std::to_string(count) + " monsters besides the boss, not " + std::to_string(want);
    });
}
