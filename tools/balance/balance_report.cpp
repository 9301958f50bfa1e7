#include "tools/balance/balance_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "characters/character_skin_manager.h"
#include "characters/level_start.h"
#include "core/game_manager.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/level_manager.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "skills/skill_manager.h"
#include "tools/balance/auto_cast_model.h"
#include "units/unit_object.h"
#include "world/field_manager.h"

namespace {

using BM = BalanceManager;
using Stat = StatManager::StatType;
using MT = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;
using World = WorldManager::WorldType;
using Grade = InventoryManager::Grade;
using CT = CharacterManager::CharacterType;
using SkillType = SkillManager::SkillType;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kLastField = static_cast<int>(FieldManager::FieldType::Length) - 1;

// The mean of a draw that the game rolls with a spread, from a fixed seed so the report repeats.
double meanOf(const std::function<double()>& draw) {
    engine::Random::setSeed(22);
    double sum = 0;
    for (int i = 0; i < BalanceReport::kDraws; ++i) sum += draw();
    return sum / BalanceReport::kDraws;
}

}  // namespace

// One promotion every 30 to 40 levels.
InventoryManager::Grade BalanceReport::gearGradeAt(int level) {
    if (level >= 180) return Grade::SR;
    if (level >= 140) return Grade::R;
    if (level >= 100) return Grade::S;
    if (level >= 60) return Grade::A;
    if (level >= 30) return Grade::B;
    return Grade::C;
}

namespace {

void addStats(UnitManager::StatData& to, const BM::Ptr<BM::EquipmentData>& row) {
    if (row == nullptr) return;
    if (row->statData) to = to + *row->statData;
    if (row->attributeStatData) to = to + *row->attributeStatData;
}

// The gear of a level: the first kind of every slot, without attribute, at the level's grade.
UnitManager::StatData gearStat(CT characterType, int level) {
    using WT = WeaponManager::WeaponTypeData;
    using AT = ArmorManager::ArmorTypeData;
    using AC = AccessoryManager::AccessoryTypeData;
    const Grade grade = BalanceReport::gearGradeAt(level);
    UnitManager::StatData stat;
    addStats(stat, BM::getWeaponBaseData(WT(static_cast<WT::WeaponClassType>(characterType), static_cast<WT::WeaponType>(0),
                                            WT::WeaponAttributeType::None),
                                         grade));
    for (int slot = 0; slot < static_cast<int>(AT::ArmorSlotType::Length); ++slot)
        addStats(stat, BM::getArmorBaseData(AT(static_cast<AT::ArmorSlotType>(slot), static_cast<AT::ArmorType>(0),
                                               AT::ArmorAttributeType::None),
                                            grade));
    // One necklace, two earrings, two rings.
    for (const auto slot : {AC::AccessorySlotType::Necklace, AC::AccessorySlotType::Earring, AC::AccessorySlotType::Earring,
                            AC::AccessorySlotType::Ring, AC::AccessorySlotType::Ring})
        addStats(stat, BM::getAccessoryBaseData(AC(slot, static_cast<AC::AccessoryType>(0), AC::AccessoryAttributeType::None), grade));
    return stat;
}

// Damage one basic attack of the attacker deals to the target after armour, criticals aside.
double hitDamage(const UnitManager::StatData& attacker, const UnitManager::StatData& target, bool isMiniBoss, bool isBoss) {
    const double raw = meanOf([&] { return CharacterManager::getBasicAttackDamage(attacker); });
    return UnitManager::calculatePhysicalDamage(nullptr, target, attacker, isMiniBoss, isBoss, raw, 0.0);
}

// The seconds of a boss fight on auto (the party's attackers alike).
double secondsToKill(const DataManager::CharacterData& record, const UnitManager::StatData& attacker, const AutoCastModel::Schedule& schedule,
                     const UnitManager::StatData& target, double attackers) {
    return AutoCastModel::secondsToKill(record, attacker, schedule, target, 1, true, attackers);
}

template <class Row, class Pick>
Row lastReached(const std::vector<Row>& rows, Pick level, int characterLevel) {
    Row best{};
    for (const auto& r : rows)
        if (level(r) <= characterLevel) best = r;
    return best;
}

std::string cell(double v) {
    if (std::isnan(v)) return "";
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

template <class E>
std::string name(E v) {
    return std::string(record::enumName(v));
}

}  // namespace

int BalanceReport::jobIndexAt(int level) { return LevelStart::jobIndexAt(level); }

double BalanceReport::walkSecondsPerKill(CharacterManager::CharacterType characterType) {
    return characterType == CT::Warrior ? 4.9 : 3.4;
}

FieldManager::FieldType BalanceReport::fieldAt(int level) {
    const auto field = static_cast<FieldManager::FieldType>(std::clamp(level, 1, kLastField));
    // A town has no monsters: its level hunts the first field of the town's world.
    return FieldManager::isTown(field) ? static_cast<FieldManager::FieldType>(static_cast<int>(field) + 1) : field;
}

int BalanceReport::forgeLevelAt(int level) {
    const auto& table = BM::currentBalanceData()->reinforcementData;
    const int rows = table ? static_cast<int>(table->size()) : 0;
    return std::clamp((level - 1) * rows / 200, 0, std::max(rows - 1, 0));
}

std::shared_ptr<DataManager::CharacterData> BalanceReport::characterRecord(CharacterManager::CharacterType characterType, int level,
                                                                          Outfit outfit, FieldManager::FieldType field) {
    auto record = std::make_shared<DataManager::CharacterData>(characterType, "report");
    DataManager::refreshCharacterData(*record);
    LevelStart::applyProgress(*record, level);
    if (outfit == Outfit::AsPlayed) return record;
    // The pet of the monster hunted there, and a skin of the first grade, from fixed seeds so that
    // the report repeats (a pet's stats are rolled on the record's own streams).
    engine::Random::setSeed(22);
    const auto kinds = MonsterManager::getMonsterTypeListByField(field);
    if (!kinds.empty()) {
        auto pet = std::make_shared<DataManager::PetData>();
        pet->petType = kinds.back();
        DataManager::RandomData::setSeedSource([words = std::mt19937(22)]() mutable { return static_cast<std::uint32_t>(words()); });
        PetManager::refreshPetStat(*record, *pet);
        DataManager::RandomData::setSeedSource({});
        if (record->petDataList == nullptr) record->petDataList = DataManager::CharacterData::newList<DataManager::PetData>();
        record->petDataList->push_back(pet);
        record->equippedPetType = pet->petType;
    }
    const auto skin = CharacterSkinManager::getRandomCharacterSkinData(Grade::C, static_cast<int>(characterType), false).skinType;
    CharacterSkinManager::obtainCharacterSkin(*record, skin, characterType, 1, false);
    CharacterSkinManager::equipCharacterSkin(*record, skin);
    return record;
}

UnitManager::StatData BalanceReport::characterStat(const DataManager::CharacterData& record, Outfit outfit) const {
    UnitManager::StatData stat = characters_.getCharacterStat(record);
    if (outfit == Outfit::Assumed) stat = stat + gearStat(record.characterType, static_cast<int>(record.characterLevel));
    // The auto level's perks, which the game gives a unit on the field playing by itself.
    CharacterManager::addAutoLevelPerks(record.currentAutoLevel(), true, stat);
    return stat;
}

UnitManager::StatData BalanceReport::characterStat(CharacterManager::CharacterType characterType, int level) const {
    return characterStat(*characterRecord(characterType, level, Outfit::Assumed, fieldAt(level)), Outfit::Assumed);
}

BalanceReport::LevelRow BalanceReport::levelRow(CharacterManager::CharacterType characterType, int level) const {
    return levelRow(characterType, level, fieldAt(level), Outfit::Assumed, Pace::StrongestKind);
}

BalanceReport::LevelRow BalanceReport::levelRow(CharacterManager::CharacterType characterType, int level, FieldManager::FieldType field,
                                                Outfit outfit, Pace pace) const {
    LevelRow row;
    row.characterType = characterType;
    row.level = level;
    row.jobIndex = jobIndexAt(level);
    row.field = field;
    row.world = WorldManager::getWorldType(row.field, false);
    const auto holder = characterRecord(characterType, level, outfit, field);
    const DataManager::CharacterData& record = *holder;
    UnitManager::StatData stat = characterStat(record, outfit);
    // The timed buffs count at their uptime on auto.
    const AutoCastModel::Schedule schedule = AutoCastModel::playWithBuffs(record, stat);
    row.fightingPower = UnitManager::getCalculatedFightingPower(&stat, false);
    row.attackInterval = stat.getValue(Stat::CurrentAttackSpeed);

    // The field: its last kind (the one the recommended fighting power rates), at the field's level.
    const auto kinds = MonsterManager::getMonsterTypeListByField(row.field);
    const MT kind = kinds.empty() ? MT::None : kinds.back();
    // The field's level; a spawn varies it by one either way.
    const std::int64_t monsterLevel = static_cast<std::int64_t>(row.field);
    const UnitManager::StatData monster = MonsterManager::getMonsterStat(kind, monsterLevel);
    row.damagePerHit = hitDamage(stat, monster, false, false);
    row.fieldMonsterHp = monster.getValue(Stat::BaseHp);
    row.fieldMonsterHits = row.damagePerHit > 0 ? std::ceil(row.fieldMonsterHp / row.damagePerHit) : kNaN;
    const MT fieldBoss = MonsterManager::getBossType(row.field);
    row.fieldBossSeconds = secondsToKill(record, stat, schedule, MonsterManager::getBossStat(fieldBoss, monsterLevel + 1), 1);

    // Auto-hunt over the field's kinds, which spawn alike: the monsters within reach take the casts
    // together; every kill also takes a walk.
    const double together = AutoCastModel::secondsToKill(record, stat, schedule, monster, kFieldTargets, false, 1);
    const AutoCastModel::Damage one = AutoCastModel::damage(record, stat, schedule, monster, 1, false, together);
    row.damagePerSecond = one.total();
    row.skillShare = one.total() > 0 ? one.skillPerSecond / one.total() : 0.0;
    row.castsPerMinute = schedule.castsPerMinute();
    double secondsPerKill = 0.0;
    double exp = 0.0;
    // The hour of a run hunts the kinds as they spawn; the level rows pace on the strongest kind.
    const std::vector<MT> paced = pace == Pace::SpawnedKinds || kinds.empty() ? kinds : std::vector<MT>{kinds.back()};
    for (const MT spawned : paced) {
        const UnitManager::StatData s = MonsterManager::getMonsterStat(spawned, monsterLevel);
        secondsPerKill += AutoCastModel::secondsToKill(record, stat, schedule, s, kFieldTargets, false, 1) / kFieldTargets +
                          walkSecondsPerKill(characterType);
        exp += MonsterManager::getCalculatedExpForLevelPanalty(
            monsterLevel, level, MonsterManager::getMonsterExp(spawned, monsterLevel, stat.getValue(Stat::ExtraEXP), false, false));
    }
    if (!paced.empty()) {
        secondsPerKill /= static_cast<double>(paced.size());
        exp /= static_cast<double>(paced.size());
    }
    const double killsPerHour = 3600.0 / secondsPerKill;
    row.killsPerHour = killsPerHour;
    if (level < LevelManager::getMaxLevel() && exp > 0) {
        row.killsPerLevel = LevelManager::getExpForLevelUp(level) / exp;
        row.minutesPerLevel = row.killsPerLevel * secondsPerKill / 60.0;
    } else {
        row.killsPerLevel = row.minutesPerLevel = kNaN;
    }
    // A field monster in touch with the character, one hit per invincibility.
    const double touch = meanOf([&] { return monster.getValue(Stat::PhysicalDamage) * engine::Random::range(0.9f, 1.1f); });
    row.monsterHitOnCharacter = UnitManager::calculatePhysicalDamage(nullptr, stat, monster, false, false, touch, 0.0);
    const double drain = row.monsterHitOnCharacter / CharacterManager::invincibleTime - stat.getValue(Stat::HpHeal) / UnitObject::autoHealInterval;
    row.secondsToFall = drain > 0 ? stat.getValue(Stat::BaseHp) / drain : kNaN;
    const double gold = meanOf([&] { return MonsterManager::getMonsterDropGold(monsterLevel, true); });
    row.goldPerHour = killsPerHour * gold;
    double items = 0;
    if (const auto& drops = BM::currentBalanceData()->normalMonsterItemDropChanceData)
        for (const auto& d : *drops)
            if (d && d->dropItemType && d->dropItemType->gameResourcesType == GameResourcesManager::GameResourceType::None)
                items += d->dropChance / 100.0;
    row.itemsPerHour = killsPerHour * items;

    // Dungeon: the highest the level reaches, once the mode is open.
    row.dungeonBossSeconds = row.towerBossSeconds = row.raidSoloMinutes = row.raidPartyMinutes = kNaN;
    const auto& data = *BM::currentBalanceData();
    if (level >= GameManager::getGameModeAvailableLevel(Mode::Dungeon) && data.dungeonBaseData) {
        BM::Ptr<BM::DungeonData> best;
        for (const auto& [world, byIndex] : *data.dungeonBaseData)
            for (const auto& [index, d] : *byIndex)
                if (d->bossMonsterLevel <= level && (!best || d->bossMonsterLevel > best->bossMonsterLevel)) best = d;
        if (best) {
            row.dungeonWorld = best->worldType;
            row.dungeonIndex = best->dungeonIndex;
            row.dungeonBossSeconds = secondsToKill(
                record, stat, schedule, MonsterManager::getBossStat(best->bossMonsterType, best->bossMonsterLevel, Mode::Dungeon, best->worldType,
                                                  best->dungeonIndex, -1, -1, MT::None, -1),
                1);
        }
    }
    if (level >= GameManager::getGameModeAvailableLevel(Mode::ChalangeTop) && data.chalangeTopBaseData) {
        BM::Ptr<BM::ChalangeTopData> best;
        for (const auto& [floor, t] : *data.chalangeTopBaseData)
            if (t->bossMonsterLevel <= level) best = t;
        if (best) {
            row.towerFloor = best->floor;
            row.towerBossSeconds = secondsToKill(
                record, stat, schedule, MonsterManager::getBossStat(best->bossMonsterType, best->bossMonsterLevel, Mode::ChalangeTop, World::None, -1,
                                                  best->floor, best->totalWave, MT::None, -1),
                1);
        }
    }
    // Raid: the latest boss of the chain whose level the character reaches, at the difficulty of its level.
    if (level >= GameManager::getGameModeAvailableLevel(Mode::BossRaid) && row.jobIndex >= GameManager::getGameModeAvailableJobIndex(Mode::BossRaid)) {
        for (int m = 0; m < static_cast<int>(MT::Length); ++m) {
            const auto boss = static_cast<MT>(m);
            if (MonsterManager::isBossMonster(boss) && BossRaidManager::getBossBaseLevel(boss) <= level) row.raidBoss = boss;
        }
        if (row.raidBoss != MT::None) {
            row.raidDifficulty = (level - BossRaidManager::getBossBaseLevel(row.raidBoss)) / 2;
            const auto bossStat = MonsterManager::getBossStat(row.raidBoss, BossRaidManager::getBossLevel(row.raidBoss, row.raidDifficulty),
                                                              Mode::BossRaid, World::None, -1, -1, -1, row.raidBoss, row.raidDifficulty);
            row.raidSoloMinutes = secondsToKill(record, stat, schedule, bossStat, 1) / 60.0;
            row.raidPartyMinutes = row.raidSoloMinutes / kPartySize;
        }
    }

    // Costs.
    row.forgeLevel = forgeLevelAt(level);
    const auto forge = BM::getReinforcementData(row.forgeLevel + 1);
    row.nextForgeGold = forge ? forge->reinforcementPrice : kNaN;
    row.skillPointsEarned = 50.0 * (level - 1);
    row.nextSkillGold = kNaN;
    row.skillPointsToMaxAll = 0;
    for (const SkillRow& s : skillRows()) {
        if (s.characterType != CT::None && s.characterType != characterType) continue;
        if (s.jobIndex > row.jobIndex) continue;
        row.skillPointsToMaxAll += s.pointsToMaxLevel;
        // The next one to buy: the cheapest of the newest tier.
        if (s.jobIndex == row.jobIndex && (std::isnan(row.nextSkillGold) || s.unlockPrice < row.nextSkillGold))
            row.nextSkillGold = s.unlockPrice;
    }
    return row;
}

BalanceReport::HourPrediction BalanceReport::hour(CharacterManager::CharacterType characterType, int level, FieldManager::FieldType field,
                                                 Outfit outfit) const {
    HourPrediction out;
    if (level >= LevelManager::getMaxLevel()) {
        out.killsPerHour = levelRow(characterType, level, field, outfit, Pace::SpawnedKinds).killsPerHour;
        return out;
    }
    double minutes = 60.0;
    double kills = 0.0;
    for (int at = level; at < LevelManager::getMaxLevel() && minutes > 0.0; ++at) {
        const LevelRow row = levelRow(characterType, at, field, outfit, Pace::SpawnedKinds);
        if (std::isnan(row.minutesPerLevel) || row.minutesPerLevel <= 0.0) break;
        const double share = std::min(1.0, minutes / row.minutesPerLevel);
        kills += share * row.killsPerLevel;
        out.levelsGained += share;
        minutes -= share * row.minutesPerLevel;
    }
    out.killsPerHour = kills;
    return out;
}

std::vector<BalanceReport::LevelRow> BalanceReport::levelRows() const {
    std::vector<LevelRow> rows;
    for (int c = 0; c < static_cast<int>(CT::Length); ++c)
        for (int level = 1; level <= LevelManager::getMaxLevel(); ++level) rows.push_back(levelRow(static_cast<CT>(c), level));
    return rows;
}

std::vector<BalanceReport::SkillRow> BalanceReport::skillRows() {
    std::vector<SkillRow> rows;
    for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
        const auto type = static_cast<SkillType>(t);
        const auto data = BM::getSkillData(type);
        if (!data) continue;
        SkillRow row;
        row.skillType = type;
        row.characterType = data->usingCharacterType;
        row.jobIndex = data->jobIndex;
        row.openLevel = data->jobIndex == 1 ? 1 : CharacterManager::getJobQuestRequireLevel(data->jobIndex);
        row.isActive = data->castType == SkillManager::SkillCastType::Active;
        row.cooltime = data->cooltime;
        row.buffDuration = SkillManager::getSkillBuffDuration(type);
        row.uptime = row.buffDuration > 0 && row.cooltime > 0 ? row.buffDuration / row.cooltime : 0.0;
        // The value at the highest level, through the skill rules of a character that holds it there.
        DataManager::CharacterData holder(data->usingCharacterType == CT::None ? CT::Warrior : data->usingCharacterType, "report");
        holder.jobIndex = CharacterManager::jobMaxIndex;
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->level = data->maxLevel;
        skill->isUnlocked = true;
        if (!holder.skillDataList) holder.skillDataList = std::make_shared<record::OrderedMap<SkillType, std::shared_ptr<DataManager::SkillData>>>();
        (*holder.skillDataList)[type] = skill;
        row.valueAtMaxLevel = SkillManager::getSkillValue(&holder, type, 1, true);
        row.unlockPrice = data->unlockPrice;
        row.pointsToMaxLevel = static_cast<double>(data->skillPoint) * (data->maxLevel - 1);
        rows.push_back(row);
    }
    return rows;
}

std::vector<BalanceReport::FeverRow> BalanceReport::feverRows() {
    using Fever = FeverManager::FeverType;
    std::vector<FeverRow> rows;
    // The cool-downs of a character of the player's own that holds every skill.
    DataManager::CharacterData holder(CT::Warrior, "report");
    holder.isMine = true;
    const Fever running = FeverManager::currentPlayingFeverType;
    for (int f = 0; f < static_cast<int>(Fever::Length); ++f) {
        const auto type = static_cast<Fever>(f);
        const auto data = BM::getFeverData(type);
        if (!data) continue;
        FeverRow row;
        row.feverType = type;
        row.value = data->feverValue;
        row.duration = data->duration;
        row.requireFeverValue = data->requireFeverValue;
        row.reduceFactor = row.freeHuntRespawnSeconds = row.longestCoolDownSeconds = kNaN;
        if (type == Fever::Sweep || type == Fever::FireBlindly) row.reduceFactor = FeverManager::getFeverReduceFactor(type);
        FeverManager::currentPlayingFeverType = type;
        if (type == Fever::Sweep) row.freeHuntRespawnSeconds = DungeonManager::monsterResapwnTime();
        if (type == Fever::FireBlindly) {
            double longest = 0.0;
            for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
                const auto skill = BM::getSkillData(static_cast<SkillType>(t));
                if (skill && skill->castType == SkillManager::SkillCastType::Active)
                    longest = std::max(longest, static_cast<double>(SkillManager::getSkillCooltime(holder, static_cast<SkillType>(t))));
            }
            row.longestCoolDownSeconds = longest;
        }
        FeverManager::currentPlayingFeverType = running;
        rows.push_back(row);
    }
    return rows;
}

std::string BalanceReport::feverTable(const std::vector<FeverRow>& rows) {
    std::ostringstream out;
    out << "fever\tvalue\tduration\trequireFeverValue\treduceFactor\tfreeHuntRespawnSeconds\tlongestCoolDownSeconds\n";
    for (const FeverRow& r : rows)
        out << name(r.feverType) << '\t' << cell(r.value) << '\t' << cell(r.duration) << '\t' << r.requireFeverValue << '\t'
            << cell(r.reduceFactor) << '\t' << cell(r.freeHuntRespawnSeconds) << '\t' << cell(r.longestCoolDownSeconds) << '\n';
    return out.str();
}

std::string BalanceReport::levelTable(const std::vector<LevelRow>& rows) {
    std::ostringstream out;
    out << "class\tlevel\tjob\tworld\tfield\tfightingPower\tdamagePerHit\tattackInterval\tfieldMonsterHp\tfieldMonsterHits\tdamagePerSecond\tskillShare\tcastsPerMinute\tkillsPerHour"
           "\tmonsterHitOnCharacter\tsecondsToFall\tfieldBossSeconds"
           "\tdungeon\tdungeonBossSeconds\ttowerFloor\ttowerBossSeconds\traidBoss\traidDifficulty\traidSoloMinutes"
           "\traidPartyMinutes\tkillsPerLevel\tminutesPerLevel\tgoldPerHour\titemsPerHour\tforgeLevel\tnextForgeGold"
           "\tnextSkillGold\tskillPointsEarned\tskillPointsToMaxAll\n";
    for (const LevelRow& r : rows) {
        out << name(r.characterType) << '\t' << r.level << '\t' << r.jobIndex << '\t' << name(r.world) << '\t' << name(r.field) << '\t'
            << cell(r.fightingPower) << '\t' << cell(r.damagePerHit) << '\t' << cell(r.attackInterval) << '\t'
            << cell(r.fieldMonsterHp) << '\t' << cell(r.fieldMonsterHits) << '\t' << cell(r.damagePerSecond) << '\t'
            << cell(r.skillShare) << '\t' << cell(r.castsPerMinute) << '\t' << cell(r.killsPerHour) << '\t'
            << cell(r.monsterHitOnCharacter) << '\t' << cell(r.secondsToFall) << '\t' << cell(r.fieldBossSeconds) << '\t'
            << (r.dungeonIndex > 0 ? name(r.dungeonWorld) + " " + std::to_string(r.dungeonIndex) : std::string()) << '\t'
            << cell(r.dungeonBossSeconds) << '\t' << (r.towerFloor > 0 ? std::to_string(r.towerFloor) : std::string()) << '\t'
            << cell(r.towerBossSeconds) << '\t' << (r.raidBoss != MT::None ? name(r.raidBoss) : std::string()) << '\t'
            << (r.raidBoss != MT::None ? std::to_string(r.raidDifficulty) : std::string()) << '\t' << cell(r.raidSoloMinutes) << '\t'
            << cell(r.raidPartyMinutes) << '\t' << cell(r.killsPerLevel) << '\t' << cell(r.minutesPerLevel) << '\t'
            << cell(r.goldPerHour) << '\t' << cell(r.itemsPerHour) << '\t' << r.forgeLevel << '\t' << cell(r.nextForgeGold) << '\t'
            << cell(r.nextSkillGold) << '\t' << cell(r.skillPointsEarned) << '\t' << cell(r.skillPointsToMaxAll) << '\n';
    }
    return out.str();
}

std::string BalanceReport::skillTable(const std::vector<SkillRow>& rows) {
    std::ostringstream out;
    out << "skill\tclass\tjob\topenLevel\tactive\tcooltime\tbuffDuration\tuptime\tvalueAtMaxLevel\tunlockPrice\tpointsToMaxLevel\n";
    for (const SkillRow& r : rows)
        out << name(r.skillType) << '\t' << name(r.characterType) << '\t' << r.jobIndex << '\t' << r.openLevel << '\t'
            << (r.isActive ? "yes" : "no") << '\t' << cell(r.cooltime) << '\t' << cell(r.buffDuration) << '\t' << cell(r.uptime)
            << '\t' << cell(r.valueAtMaxLevel) << '\t' << cell(r.unlockPrice) << '\t' << cell(r.pointsToMaxLevel) << '\n';
    return out.str();
}

std::string BalanceReport::worldTable(const std::vector<LevelRow>& rows) {
    struct Range {
        double low = kNaN, high = kNaN;
        void add(double v) {
            if (std::isnan(v)) return;
            low = std::isnan(low) ? v : std::min(low, v);
            high = std::isnan(high) ? v : std::max(high, v);
        }
    };
    struct Modes {
        Range levels, hits, fieldBoss, dungeon, tower, raidParty, minutes;
    };
    std::map<std::pair<int, int>, Modes> byWorld;
    for (const LevelRow& r : rows) {
        Modes& m = byWorld[{static_cast<int>(r.characterType), static_cast<int>(r.world)}];
        m.levels.add(r.level);
        m.hits.add(r.fieldMonsterHits);
        m.fieldBoss.add(r.fieldBossSeconds);
        m.dungeon.add(r.dungeonBossSeconds);
        m.tower.add(r.towerBossSeconds);
        m.raidParty.add(r.raidPartyMinutes);
        m.minutes.add(r.minutesPerLevel);
    }
    std::ostringstream out;
    out << "class\tworld\tmode\tfigure\tlevels\tlow\thigh\n";
    for (const auto& [key, m] : byWorld) {
        const std::string head = name(static_cast<CT>(key.first)) + '\t' + name(static_cast<World>(key.second)) + '\t';
        const std::string levels = cell(m.levels.low) + "-" + cell(m.levels.high);
        const auto line = [&](const char* mode, const char* figure, const Range& range) {
            out << head << mode << '\t' << figure << '\t' << levels << '\t' << cell(range.low) << '\t' << cell(range.high) << '\n';
        };
        line("Field", "monsterHits", m.hits);
        line("Field", "bossSeconds", m.fieldBoss);
        line("Field", "minutesPerLevel", m.minutes);
        line("Dungeon", "bossSeconds", m.dungeon);
        line("ChalangeTop", "bossSeconds", m.tower);
        line("BossRaid", "partyMinutes", m.raidParty);
    }
    return out.str();
}
