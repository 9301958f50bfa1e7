/*
 * Estimates how fast a character of each class and level hunts, levels, earns and survives, and
 * prints the figures as tab-separated tables. The work centres on levelRow: it builds a seeded
 * character record, takes its stats, plays the auto schedule on them, and hands the same record,
 * stats and schedule to each fight it times. Its walking time comes from paceFit, which fits
 * measured hours from FieldPace and keeps the fits in paceFits_. On top of it, hour chains rows
 * until sixty minutes are spent, and levelRows gathers every class and level for levelTable and
 * worldTable. Seeds are set anew before random draws so that a report repeats, which also resets
 * the generator the game code shares.
 */
#include "tools/balance/balance_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "characters/level_start.h"
#include "core/game_manager.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/level_manager.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "tools/balance/auto_cast_model.h"
#include "tools/balance/field_pace.h"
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

// Marks a figure that does not apply, such as a mode not yet open. It prints as an empty column
// through cell and is passed over by Range::add, so it must not be replaced by 0, which would
// count as a real low.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Length is one past the last field, so this is the highest field number; fieldAt clamps to it.
constexpr int kLastField = static_cast<int>(FieldManager::FieldType::Length) - 1;
// A kill's experience on a field shared with the simulated players: a monster pays by damage share
// to everyone who hit it (`MonsterObject::shareExp`), so the ones the character hurt and another
// finished pay it without a kill of its own. The seeded hours measure 1.08 to 1.5 times the
// experience per counted kill, about 1.25 in the middle (docs/balance.md).
constexpr double kSharedKillExperience = 1.25;

// The mean of a draw that the game rolls with a spread, from a fixed seed so the report repeats.
double meanOf(const std::function<double()>& draw) {
    // Seeding on every call makes the mean independent of what was drawn before: the same draw
    // function gives the same mean wherever it is called. Code that needs a running random
    // sequence must not call this in between.
    engine::Random::setSeed(22);
    double sum = 0;
    for (int i = 0; i < BalanceReport::kDraws; ++i) sum += draw();
    return sum / BalanceReport::kDraws;
}

}  // namespace

// Asks LevelStart, which also outfits the record in characterRecord, so no second table of grades
// is kept here.
InventoryManager::Grade BalanceReport::gearGradeAt(int level) { return LevelStart::gearGradeAt(level); }

namespace {

// Damage one basic attack of the attacker deals to the target after armour, criticals aside.
double hitDamage(const UnitManager::StatData& attacker, const UnitManager::StatData& target, bool isMiniBoss, bool isBoss) {
    // The spread of the roll is averaged first and armour is applied once to that mean, not to
    // each draw.
    const double raw = meanOf([&] { return CharacterManager::getBasicAttackDamage(attacker); });
    return UnitManager::calculatePhysicalDamage(nullptr, target, attacker, isMiniBoss, isBoss, raw, 0.0);
}

// The seconds of a boss fight on auto (the party's attackers alike).
double secondsToKill(const DataManager::CharacterData& record, const UnitManager::StatData& attacker, const AutoCastModel::Schedule& schedule,
                     const UnitManager::StatData& target, double attackers) {
    // Fixes one target and the boss flag. Every call in levelRow passes one attacker; the party's
    // raid time is derived there by division.
    return AutoCastModel::secondsToKill(record, attacker, schedule, target, 1, true, attackers);
}

template <class Row, class Pick>
Row lastReached(const std::vector<Row>& rows, Pick level, int characterLevel) {
    Row best{};
    for (const auto& r : rows)
        if (level(r) <= characterLevel) best = r;
    return best;
}

// Formats a figure for a table. NaN and infinity give an empty string, so the column stays but
// holds nothing. Six significant digits are kept, so 1234567 prints as 1.23457e+06.
std::string cell(double v) {
    if (!std::isfinite(v)) return "";
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

// Returns a std::string of its own, so that callers can join it with + to tabs and other text.
template <class E>
std::string name(E v) {
    return std::string(record::enumName(v));
}

}  // namespace

int BalanceReport::jobIndexAt(int level) { return LevelStart::jobIndexAt(level); }

// The walk assumed when a field has no measured run with kills; otherwise fieldPaceFit works the
// walk out of the run itself.
double BalanceReport::walkSecondsPerKill(CharacterManager::CharacterType characterType) {
    return characterType == CT::Warrior ? 4.9 : 3.4;
}

// Fits seconds per kill = fightShare * fight + walkSeconds to the measured hours of one class on
// one field. Without a usable run the share is 1 and the walk is the class default. With one hour
// the share stays 1 and the walk is what the fight leaves over. With two hours both come from the
// line through the two points.
BalanceReport::PaceFit BalanceReport::fieldPaceFit(CharacterManager::CharacterType characterType, FieldManager::FieldType field) const {
    const std::pair<int, int> key{static_cast<int>(characterType), static_cast<int>(field)};
    // Each fight time needs a whole character record and a played schedule, so a fit is worked out
    // once per class and field. The default fit is kept as well.
    if (const auto found = paceFits_.find(key); found != paceFits_.end()) return found->second;
    PaceFit fit{1.0, walkSecondsPerKill(characterType)};
    if (const FieldPace::Run* run = FieldPace::find(field, characterType); run != nullptr && run->kills > 0) {
        // Kills in one hour turned into seconds per kill: 360 kills give 10 s. The test for kills
        // above 0 guards this division.
        const double seconds = 3600.0 / run->kills;
        // Uses the level the run was measured at, not the level being reported, because the walk
        // is the gap between that hour's pace and that character's fight.
        const double fight = fightSecondsPerKill(characterType, run->level, field);
        // With 10 s per kill and a 4 s fight the walk is 6 s. A computed fight longer than the
        // measured time gives a walk of 0, never a negative one.
        fit = {1.0, std::max(0.0, seconds - fight)};
        // Through both hours when the higher level's fight is shorter: the line of seconds over fight.
        if (run->highKills > 0 && run->highLevel > run->level) {
            const double highSeconds = 3600.0 / run->highKills;
            const double highFight = fightSecondsPerKill(characterType, run->highLevel, field);
            // The fights must differ by more than 0.05 s, or dividing by the gap would blow a
            // small measuring error up into a huge share. The second test keeps the share from
            // going below 0. If either fails, the one-hour fit above stands.
            if (fight - highFight > 0.05 && seconds >= highSeconds) {
                // Example: 10 s per kill with a 4 s fight, and 6 s with a 2 s fight at the higher
                // level, give a share of (10 - 6) / (4 - 2) = 2 and a walk of 10 - 2 * 4 = 2 s.
                // The line then meets both hours: 2 * 2 + 2 = 6.
                const double share = (seconds - highSeconds) / (fight - highFight);
                fit = {share, std::max(0.0, seconds - share * fight)};
            }
        }
    }
    paceFits_[key] = fit;
    return fit;
}

// Chooses between a field's own fit and a mean over its neighbours. SpawnedKinds, used for a
// predicted hour, takes the field's own fit unless its run stopped hunting; the other pace goes
// straight to the mean.
BalanceReport::PaceFit BalanceReport::paceFit(CharacterManager::CharacterType characterType, FieldManager::FieldType field, Pace pace) const {
    if (pace == Pace::SpawnedKinds) {
        // A run that stopped hunting after a death stands in for no pace: the fields about it do.
        const FieldPace::Run* run = FieldPace::find(field, characterType);
        // A field without a run also returns here, with the class default walk, instead of
        // borrowing from its neighbours.
        if (run == nullptr || !FieldPace::stoppedHunting(*run)) return fieldPaceFit(characterType, field);
    }
    // A level row stands for the fields about its level: the mean fit of the field and the two on
    // either side in its world, so one hour's spread does not make the curve jump from level to level.
    const World world = WorldManager::getWorldType(field, false);
    // Starts from zeros, not from the usual share of 1, because both parts are summed below.
    PaceFit mean{0.0, 0.0};
    int count = 0;
    // The window runs over field numbers and is cut at both ends: field 1 tries -1 to 3 and skips
    // -1.
    for (int f = static_cast<int>(field) - 2; f <= static_cast<int>(field) + 2; ++f) {
        if (f < 0 || f >= static_cast<int>(FieldManager::FieldType::Length)) continue;
        const auto each = static_cast<FieldManager::FieldType>(f);
        const FieldPace::Run* run = FieldPace::find(each, characterType);
        // Towns, fields of another world, fields without a run and runs that stopped hunting are
        // left out before their fit is asked for, so the default walk of an unmeasured field does
        // not water down the measured ones.
        if (FieldManager::isTown(each) || WorldManager::getWorldType(each, false) != world || run == nullptr || FieldPace::stoppedHunting(*run))
            continue;
        const PaceFit fit = fieldPaceFit(characterType, each);
        mean.fightShare += fit.fightShare;
        mean.walkSeconds += fit.walkSeconds;
        ++count;
    }
    // Nothing usable in the window: falls back to the field's own fit and avoids dividing by zero.
    if (count == 0) return fieldPaceFit(characterType, field);
    // Divides by the fields that counted, not by five: walks of 3, 4 and 5 s from three fields
    // give 12 / 3 = 4 s.
    return {mean.fightShare / count, mean.walkSeconds / count};
}

// The mean fighting time per kill over the field's kinds, without any walk. Each kind is fought as
// a group of kFieldTargets that falls together, so the group's time is divided by its size.
// levelRow times its fights the same way; the two must stay alike, or the walk fitted from this
// one no longer matches the fights it is added to.
double BalanceReport::fightSecondsPerKill(CharacterManager::CharacterType characterType, int level, FieldManager::FieldType field) const {
    const auto holder = characterRecord(characterType, level);
    UnitManager::StatData stat = characterStat(*holder);
    // Changes stat to the buffed one, so it has to come before the fights below, which need the
    // stats and the schedule to agree.
    const AutoCastModel::Schedule schedule = AutoCastModel::playWithBuffs(*holder, stat);
    const auto kinds = MonsterManager::getMonsterTypeListByField(field);
    // A field without monsters takes no fighting time; returning here also avoids dividing by zero
    // kinds.
    if (kinds.empty()) return 0.0;
    double seconds = 0.0;
    for (const MT kind : kinds)
        seconds += AutoCastModel::secondsToKill(*holder, stat, schedule, MonsterManager::getMonsterStat(kind, static_cast<std::int64_t>(field)),
                                                kFieldTargets, false, 1) /
                   kFieldTargets;
    return seconds / static_cast<double>(kinds.size());
}

// The character's level doubles as the field number, held between 1 and kLastField: level 0 hunts
// field 1, and levels past the last field stay on the last. Stepping over a town relies on the
// next number being a hunting field.
FieldManager::FieldType BalanceReport::fieldAt(int level) {
    const auto field = static_cast<FieldManager::FieldType>(std::clamp(level, 1, kLastField));
    // A town has no monsters: its level hunts the first field of the town's world.
    return FieldManager::isTown(field) ? static_cast<FieldManager::FieldType>(static_cast<int>(field) + 1) : field;
}

int BalanceReport::forgeLevelAt(int level) { return LevelStart::reinforcementLevelAt(level); }

// Builds a new record on each call. The same class and level give the same character, since both
// random sources are set from fixed seeds before the level's start is applied.
std::shared_ptr<DataManager::CharacterData> BalanceReport::characterRecord(CharacterManager::CharacterType characterType, int level) {
    auto record = std::make_shared<DataManager::CharacterData>(characterType, "report");
    DataManager::refreshCharacterData(*record);
    // The player's own character: the repair tops up the potions of one outside the account, as
    // of a simulated player, which a new account's character does not hold.
    for (const auto type : {record->currentHPPotionType, record->currentManaPotionType})
        InventoryManager::consumeConsumableItem(*record, type, InventoryManager::getConsumableItemCount(*record, type), false);
    // From fixed seeds, so that the report repeats (the pieces roll on the record's own streams).
    engine::Random::setSeed(22);
    // The lambda owns its generator and hands out the next word at each call, so streams seeded
    // from it differ from one another yet come out the same in every report.
    DataManager::RandomData::setSeedSource([words = std::mt19937(22)]() mutable { return static_cast<std::uint32_t>(words()); });
    // Comes after the potions are emptied, so nothing it adds is consumed, and between the two
    // setSeedSource calls, so its rolls repeat.
    LevelStart::apply(*record, level);
    // Takes the fixed source out again, so that records made elsewhere afterwards do not draw from
    // it.
    DataManager::RandomData::setSeedSource({});
    // Owned after the start, whose purchases would save an own record.
    record->isMine = true;
    return record;
}

UnitManager::StatData BalanceReport::characterStat(const DataManager::CharacterData& record) const {
    // These stats do not hold the timed buffs yet; callers add those through playWithBuffs, which
    // needs the record and the stats together.
    UnitManager::StatData stat = characters_.getCharacterStat(record);
    // The auto level's perks, which the game gives a unit on the field playing by itself.
    CharacterManager::addAutoLevelPerks(record.currentAutoLevel(), true, stat);
    return stat;
}

// For callers that need the stats alone. The fight estimates also take the record, so levelRow and
// fightSecondsPerKill build that first and use the other overload.
UnitManager::StatData BalanceReport::characterStat(CharacterManager::CharacterType characterType, int level) const {
    return characterStat(*characterRecord(characterType, level));
}

// The row of a level on its own field. The longer overload lets hour keep one field while the
// level rises.
BalanceReport::LevelRow BalanceReport::levelRow(CharacterManager::CharacterType characterType, int level) const {
    return levelRow(characterType, level, fieldAt(level), Pace::StrongestKind);
}

// Fills one row from a single character. The order matters: playWithBuffs changes stat, and every
// figure after it reads the buffed stats along with the schedule played for them. The field is
// given apart from the level, so the experience penalty and the monsters' level follow the field
// while the modes follow the character.
BalanceReport::LevelRow BalanceReport::levelRow(CharacterManager::CharacterType characterType, int level, FieldManager::FieldType field,
                                                Pace pace) const {
    LevelRow row;
    row.characterType = characterType;
    row.level = level;
    row.jobIndex = jobIndexAt(level);
    row.field = field;
    row.world = WorldManager::getWorldType(row.field, false);
    // The shared pointer keeps the record alive; record below is only a reference into it.
    const auto holder = characterRecord(characterType, level);
    const DataManager::CharacterData& record = *holder;
    UnitManager::StatData stat = characterStat(record);
    // The timed buffs count at their uptime on auto.
    const AutoCastModel::Schedule schedule = AutoCastModel::playWithBuffs(record, stat);
    // Read after the buffs are in, so the fighting power and the attack interval are means over
    // time, not the values at rest.
    row.fightingPower = UnitManager::getCalculatedFightingPower(&stat, false);
    row.attackInterval = stat.getValue(Stat::CurrentAttackSpeed);

    // The field: its last kind (the one the recommended fighting power rates), at the field's level.
    const auto kinds = MonsterManager::getMonsterTypeListByField(row.field);
    // The kinds are taken to be listed from weakest to strongest, so the last one stands for the
    // field.
    const MT kind = kinds.empty() ? MT::None : kinds.back();
    // The field's level; a spawn varies it by one either way.
    const std::int64_t monsterLevel = static_cast<std::int64_t>(row.field);
    const UnitManager::StatData monster = MonsterManager::getMonsterStat(kind, monsterLevel);
    row.damagePerHit = hitDamage(stat, monster, false, false);
    row.fieldMonsterHp = monster.getValue(Stat::BaseHp);
    // Whole hits by basic attacks alone: 100 health at 30 a hit is 3.33, so 4 hits. Without damage
    // there is no answer, hence NaN and not a division by zero.
    row.fieldMonsterHits = row.damagePerHit > 0 ? std::ceil(row.fieldMonsterHp / row.damagePerHit) : kNaN;
    const MT fieldBoss = MonsterManager::getBossType(row.field);
    // The field's boss stands one level above its monsters: on field 12 it is taken at level 13.
    row.fieldBossSeconds = secondsToKill(record, stat, schedule, MonsterManager::getBossStat(fieldBoss, monsterLevel + 1), 1);

    // Auto-hunt over the field's kinds, which spawn alike: the monsters within reach take the casts
    // together; every kill also takes a walk.
    const double together = AutoCastModel::secondsToKill(record, stat, schedule, monster, kFieldTargets, false, 1);
    // Asked for one target, so the figure is the damage on a single monster, but with the length
    // of the group fight, which limits how much of a long damage-over-time cast counts.
    const AutoCastModel::Damage one = AutoCastModel::damage(record, stat, schedule, monster, 1, false, together);
    row.damagePerSecond = one.total();
    row.skillShare = one.total() > 0 ? one.skillPerSecond / one.total() : 0.0;
    row.castsPerMinute = schedule.castsPerMinute();
    double secondsPerKill = 0.0;
    double exp = 0.0;
    const PaceFit fit = paceFit(characterType, row.field, pace);
    // The hour of a run hunts the kinds as they spawn; the level rows pace on the strongest kind.
    const std::vector<MT> paced = pace == Pace::SpawnedKinds || kinds.empty() ? kinds : std::vector<MT>{kinds.back()};
    for (const MT spawned : paced) {
        const UnitManager::StatData s = MonsterManager::getMonsterStat(spawned, monsterLevel);
        // The walk is added once for each kind and averaged with the fight below, so it still
        // counts once per kill. With scaled fights of 2 and 4 s and a walk of 3 s, the sum 5 + 7
        // over two kinds gives 6 s per kill, or 600 kills an hour.
        secondsPerKill += fit.fightShare * AutoCastModel::secondsToKill(record, stat, schedule, s, kFieldTargets, false, 1) / kFieldTargets +
                          fit.walkSeconds;
        // Experience after the penalty for the gap between monster and character level, with the
        // character's own bonus experience in it.
        exp += MonsterManager::getCalculatedExpForLevelPanalty(
            monsterLevel, level, MonsterManager::getMonsterExp(spawned, monsterLevel, stat.getValue(Stat::ExtraEXP), false, false));
    }
    // Both sums become means per kill. With no kinds exp stays 0, and the levelling figures below
    // become NaN.
    if (!paced.empty()) {
        secondsPerKill /= static_cast<double>(paced.size());
        exp /= static_cast<double>(paced.size());
    }
    // Raises the experience per counted kill, not the kill count. At 100 experience a kill it
    // becomes 125, so a level of 10000 takes 80 kills instead of 100.
    exp *= kSharedKillExperience;
    const double killsPerHour = 3600.0 / secondsPerKill;
    row.killsPerHour = killsPerHour;
    // The highest level has no next one to pay for, and without experience the kills needed have
    // no bound; both cases give NaN.
    if (level < LevelManager::getMaxLevel() && exp > 0) {
        row.killsPerLevel = LevelManager::getExpForLevelUp(level) / exp;
        // 80 kills at 6 s each are 480 s, or 8 minutes.
        row.minutesPerLevel = row.killsPerLevel * secondsPerKill / 60.0;
    } else {
        row.killsPerLevel = row.minutesPerLevel = kNaN;
    }
    // A field monster in touch with the character, one hit per invincibility.
    const double touch = meanOf([&] { return monster.getValue(Stat::PhysicalDamage) * engine::Random::range(0.9f, 1.1f); });
    // The roles are turned round here: the character is the target and the monster the attacker,
    // so it is the character's armour that counts.
    row.monsterHitOnCharacter = UnitManager::calculatePhysicalDamage(nullptr, stat, monster, false, false, touch, 0.0);
    const double drainPerSecond = row.monsterHitOnCharacter / CharacterManager::invincibleTime;
    // Only natural recovery is set, which makes secondsToFall the figure without potions. The
    // healing per tick is spread over the tick's interval to set it against the drain per second.
    Healing regenOnly;
    regenOnly.maxHp = stat.getValue(Stat::BaseHp);
    regenOnly.regenPerSecond = stat.getValue(Stat::HpHeal) / UnitObject::autoHealInterval;
    row.secondsToFall = secondsToFall(regenOnly, drainPerSecond);
    // A field monster is in touch for a share of each kill's fight; the walk to the next is out of reach.
    row.touchSecondsPerKill = std::max(secondsPerKill - fit.walkSeconds, 0.0) * touchShare(characterType);
    // The last argument is the part of a kill's time out of touch, walk included: 10 - 3 = 7 s in
    // the example above.
    addSurvival(row, record, stat, drainPerSecond, secondsPerKill - row.touchSecondsPerKill);

    // Dungeon: the highest the level reaches, once the mode is open.
    row.dungeonBossSeconds = row.towerBossSeconds = row.raidSoloMinutes = row.raidPartyMinutes = kNaN;
    const auto& data = *BM::currentBalanceData();
    if (level >= GameManager::getGameModeAvailableLevel(Mode::Dungeon) && data.dungeonBaseData) {
        BM::Ptr<BM::DungeonData> best;
        // Searches all worlds for the highest boss level not above the character's: of 10, 20 and
        // 30, level 25 takes 20. The strict comparison keeps the first of equal ones.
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
        // Keeps the last floor whose boss is within reach, so it relies on the floors coming in
        // rising order with boss levels that rise along with them.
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
        // The last match wins, so the order of the monster enum is the order of the raid chain;
        // inserting a raid boss out of order would change the one picked here.
        for (int m = 0; m < static_cast<int>(MT::Length); ++m) {
            const auto boss = static_cast<MT>(m);
            if (MonsterManager::isBossMonster(boss) && BossRaidManager::getBossBaseLevel(boss) <= level) row.raidBoss = boss;
        }
        if (row.raidBoss != MT::None) {
            // One step of difficulty for every two levels above the boss's base, rounded down:
            // level 37 on a base of 30 gives 3. It cannot be negative, since the loop only takes
            // bosses whose base the level reaches.
            row.raidDifficulty = (level - BossRaidManager::getBossBaseLevel(row.raidBoss)) / 2;
            const auto bossStat = MonsterManager::getBossStat(row.raidBoss, BossRaidManager::getBossLevel(row.raidBoss, row.raidDifficulty),
                                                              Mode::BossRaid, World::None, -1, -1, -1, row.raidBoss, row.raidDifficulty);
            row.raidSoloMinutes = secondsToKill(record, stat, schedule, bossStat, 1) / 60.0;
            // Assumes members of equal strength: the solo time is divided by the party size
            // instead of timing a second fight.
            row.raidPartyMinutes = row.raidSoloMinutes / kPartySize;
        }
    }

    // Gets the same kinds the pace was made from, so that income and kill rate speak of the same
    // monsters.
    addIncome(row, record, stat, paced, monsterLevel);
    // Skills.
    row.skillPointsEarned = 50.0 * (level - 1);
    // NaN means no price found yet, so the first skill of the newest tier is taken whatever it
    // costs, and a tier without skills leaves the column empty.
    row.nextSkillGold = kNaN;
    row.skillPointsToMaxAll = 0;
    for (const SkillRow& s : skillRows()) {
        // A skill with class None is open to every class, so it counts for this one too.
        if (s.characterType != CT::None && s.characterType != characterType) continue;
        if (s.jobIndex > row.jobIndex) continue;
        // Adds up every tier reached so far, whereas the next price looks at the newest tier
        // alone.
        row.skillPointsToMaxAll += s.pointsToMaxLevel;
        // The next one to buy: the cheapest of the newest tier.
        if (s.jobIndex == row.jobIndex && (std::isnan(row.nextSkillGold) || s.unlockPrice < row.nextSkillGold))
            row.nextSkillGold = s.unlockPrice;
    }
    return row;
}

// Predicts one hour on a fixed field, moving to a new row whenever the character levels up. With
// 40 minutes for the first level and 50 for the second, the first counts in full and the second
// for 20 / 50 = 0.4, so 1.4 levels are gained and the second row's kills and deaths weigh 0.4 of
// its level.
BalanceReport::HourPrediction BalanceReport::hour(CharacterManager::CharacterType characterType, int level, FieldManager::FieldType field) const {
    HourPrediction out;
    // At the highest level minutesPerLevel is NaN, so the loop below could not share out the hour;
    // the hourly figures of one row are taken as they are.
    if (level >= LevelManager::getMaxLevel()) {
        const LevelRow row = levelRow(characterType, level, field, Pace::SpawnedKinds);
        out.killsPerHour = row.killsPerHour;
        out.deaths = row.deathsPerHour;
        out.potionsDrunk = row.hpPotionsDrunkPerHour + row.mpPotionsDrunkPerHour;
        return out;
    }
    double minutes = 60.0;
    double kills = 0.0;
    for (int at = level; at < LevelManager::getMaxLevel() && minutes > 0.0; ++at) {
        const LevelRow row = levelRow(characterType, at, field, Pace::SpawnedKinds);
        // Has to come before the division: NaN would slip into every sum, and a level of no length
        // would never use up the time.
        if (std::isnan(row.minutesPerLevel) || row.minutesPerLevel <= 0.0) break;
        const double share = std::min(1.0, minutes / row.minutesPerLevel);
        // Turns the part of this level into hours, because deaths and potions are rates per hour
        // while kills are counted per level.
        const double hours = share * row.minutesPerLevel / 60.0;
        kills += share * row.killsPerLevel;
        out.levelsGained += share;
        out.deaths += hours * row.deathsPerHour;
        out.potionsDrunk += hours * (row.hpPotionsDrunkPerHour + row.mpPotionsDrunkPerHour);
        minutes -= share * row.minutesPerLevel;
    }
    // The sum covers the whole hour, so the count is already a rate per hour.
    out.killsPerHour = kills;
    return out;
}

// Rows come class by class with the level rising. The earned forge levels are filled in over the
// whole list at the end, so a row taken from levelRow alone has not been through that step.
std::vector<BalanceReport::LevelRow> BalanceReport::levelRows() const {
    std::vector<LevelRow> rows;
    for (int c = 0; c < static_cast<int>(CT::Length); ++c)
        for (int level = 1; level <= LevelManager::getMaxLevel(); ++level) rows.push_back(levelRow(static_cast<CT>(c), level));
    addEarnedForgeLevels(rows);
    return rows;
}

// One row for each skill type that has balance data; the others are skipped, so a row's place in
// the list is not its enum number.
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
        // Skills of the first job are open from the start; those of later jobs open at the level
        // their job quest asks for.
        row.openLevel = data->jobIndex == 1 ? 1 : CharacterManager::getJobQuestRequireLevel(data->jobIndex);
        row.isActive = data->castType == SkillManager::SkillCastType::Active;
        row.cooltime = data->cooltime;
        row.buffDuration = SkillManager::getSkillBuffDuration(type);
        // Share of time the buff runs if cast whenever it is ready: 10 s on a 40 s cool-down is
        // 0.25. Skills without a buff or a cool-down get 0.
        row.uptime = row.buffDuration > 0 && row.cooltime > 0 ? row.buffDuration / row.cooltime : 0.0;
        // The value at the highest level, through the skill rules of a character that holds it there.
        DataManager::CharacterData holder(data->usingCharacterType == CT::None ? CT::Warrior : data->usingCharacterType, "report");
        holder.jobIndex = CharacterManager::jobMaxIndex;
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->level = data->maxLevel;
        skill->isUnlocked = true;
        // A new record may come without a skill list, so one is made before writing into it.
        if (!holder.skillDataList) holder.skillDataList = std::make_shared<record::OrderedMap<SkillType, std::shared_ptr<DataManager::SkillData>>>();
        (*holder.skillDataList)[type] = skill;
        row.valueAtMaxLevel = SkillManager::getSkillValue(&holder, type, 1, true);
        row.unlockPrice = data->unlockPrice;
        // The first level costs no points here: 3 points a step up to level 10 is 3 * 9 = 27. The
        // cast comes before the product, so the multiplication is done in double.
        row.pointsToMaxLevel = static_cast<double>(data->skillPoint) * (data->maxLevel - 1);
        rows.push_back(row);
    }
    return rows;
}

// Reads the fever effects by setting each fever in turn as the one being played and asking the
// game's own rules. The type playing before is put back after each row.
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
        // These three apply to some fevers only; the rest keep NaN and print as empty columns.
        row.reduceFactor = row.freeHuntRespawnSeconds = row.longestCoolDownSeconds = kNaN;
        if (type == Fever::Sweep || type == Fever::FireBlindly) row.reduceFactor = FeverManager::getFeverReduceFactor(type);
        // The respawn time and the cool-downs are asked for without naming a fever, so the running
        // one has to be set before either call.
        FeverManager::currentPlayingFeverType = type;
        if (type == Fever::Sweep) row.freeHuntRespawnSeconds = DungeonManager::monsterResapwnTime();
        if (type == Fever::FireBlindly) {
            double longest = 0.0;
            for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
                const auto skill = BM::getSkillData(static_cast<SkillType>(t));
                if (skill && skill->castType == SkillManager::SkillCastType::Active)
                    longest = std::max(longest, static_cast<double>(SkillManager::getSkillCooltime(holder, static_cast<SkillType>(t))));
            }
            // The longest cool-down left among active skills while this fever runs: 30, 45 and 12
            // s give 45.
            row.longestCoolDownSeconds = longest;
        }
        // No return or continue may be added between setting the type and this line, or the fever
        // under test would stay on for the code that follows.
        FeverManager::currentPlayingFeverType = running;
        rows.push_back(row);
    }
    return rows;
}

// One line per fever under a header. The header and the stream below list the columns separately,
// so a new column has to go into both at the same place.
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
    // The names must follow the order of the values streamed below; nothing checks that the two
    // agree, and one value out of place shifts each column after it.
    out << "class\tlevel\tjob\tworld\tfield\tfightingPower\tdamagePerHit\tattackInterval\tfieldMonsterHp\tfieldMonsterHits\tdamagePerSecond\tskillShare\tcastsPerMinute\tkillsPerHour"
           "\tmonsterHitOnCharacter\tsecondsToFall\tfieldBossSeconds"
           "\tdungeon\tdungeonBossSeconds\ttowerFloor\ttowerBossSeconds\traidBoss\traidDifficulty\traidSoloMinutes"
           "\traidPartyMinutes\tkillsPerLevel\tminutesPerLevel\tgoldPerHour\titemsPerHour\tforgeLevel\tnextForgeGold"
           "\tnextSkillGold\tskillPointsEarned\tskillPointsToMaxAll"
           "\ttouchSecondsPerKill\tpotionHealPerSecond\tsecondsToFallWithPotions\tdeathsPerHour\thpPotion\thpPotionStack\tmpPotion"
           "\tmpPotionStack\thpPotionsDrunkPerHour\tmpPotionsDrunkPerHour\thpPotionsDroppedPerHour\tmpPotionsDroppedPerHour"
           "\tpotionsBoughtPerHour\tpotionShortfallPerHour\tpiecesPerHour\tsoldGoldPerHour\tincomePerHour\tbootyPerHour"
           "\tsoulStonesPerHour\tscrollsPerHour\tpromotionStonesPerHour\tdailyQuestGold\tdungeonRunsPerDay\tdungeonGoldPerDay"
           "\ttowerFloorsPerDay\ttowerGoldPerDay\trewardsShareOfDay\tnextForgeScrolls\thoursToNextForge\tnextGradeGold\thoursToNextGrade"
           "\tearnedForgeLevel\tearnedArmorForgeLevel\tearnedAccessoryForgeLevel\n";
    // A row without a potion of that sort gives an empty column, not the name of the None value.
    const auto potion = [](InventoryManager::InventoryConsumableItemType type) {
        return type != InventoryManager::InventoryConsumableItemType::None ? name(type) : std::string();
    };
    for (const LevelRow& r : rows) {
        // A dungeon index or tower floor of 0 or less and a raid boss of None mean that the mode
        // was not reached. Their columns are then empty, but the tabs are still written, so later
        // columns keep their places.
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
            << cell(r.nextSkillGold) << '\t' << cell(r.skillPointsEarned) << '\t' << cell(r.skillPointsToMaxAll) << '\t'
            << cell(r.touchSecondsPerKill) << '\t' << cell(r.potionHealPerSecond) << '\t' << cell(r.secondsToFallWithPotions) << '\t'
            << cell(r.deathsPerHour) << '\t' << potion(r.hpPotion) << '\t' << cell(r.hpPotionStack) << '\t' << potion(r.mpPotion) << '\t'
            << cell(r.mpPotionStack) << '\t' << cell(r.hpPotionsDrunkPerHour) << '\t' << cell(r.mpPotionsDrunkPerHour) << '\t'
            << cell(r.hpPotionsDroppedPerHour) << '\t' << cell(r.mpPotionsDroppedPerHour) << '\t' << cell(r.potionsBoughtPerHour) << '\t'
            << cell(r.potionShortfallPerHour) << '\t' << cell(r.piecesPerHour) << '\t' << cell(r.soldGoldPerHour) << '\t'
            << cell(r.incomePerHour) << '\t' << cell(r.bootyPerHour) << '\t' << cell(r.soulStonesPerHour) << '\t'
            << cell(r.scrollsPerHour) << '\t' << cell(r.promotionStonesPerHour) << '\t' << cell(r.dailyQuestGold) << '\t'
            << cell(r.dungeonRunsPerDay) << '\t' << cell(r.dungeonGoldPerDay) << '\t' << cell(r.towerFloorsPerDay) << '\t'
            << cell(r.towerGoldPerDay) << '\t' << cell(r.rewardsShareOfDay) << '\t' << cell(r.nextForgeScrolls) << '\t'
            << cell(r.hoursToNextForge) << '\t' << cell(r.nextGradeGold) << '\t' << cell(r.hoursToNextGrade) << '\t'
            << r.earnedForgeLevel << '\t' << r.earnedArmorForgeLevel << '\t' << r.earnedAccessoryForgeLevel << '\n';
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

// Folds the level rows into the lowest and highest figure per class and world. A row belongs to
// the world of the field it hunts, also for its dungeon, tower and raid figures.
std::string BalanceReport::worldTable(const std::vector<LevelRow>& rows) {
    // Starts as NaN on both ends, meaning nothing seen yet. Adding NaN, 12, 7 and 20 gives 7 to
    // 20, and a range that only met NaN prints as two empty columns.
    struct Range {
        double low = kNaN, high = kNaN;
        void add(double v) {
            if (std::isnan(v)) return;
            // The NaN test is needed because comparisons with NaN are false, so std::min could
            // keep the empty start value for good.
            low = std::isnan(low) ? v : std::min(low, v);
            high = std::isnan(high) ? v : std::max(high, v);
        }
    };
    struct Modes {
        Range levels, hits, fieldBoss, dungeon, tower, raidParty, minutes;
    };
    // Keyed by the enum numbers of class and world, so the map's order puts the lines out by class
    // and then by world.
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
        // The levels actually met in this world, such as 1-20, repeated on each of its lines.
        const std::string levels = cell(m.levels.low) + "-" + cell(m.levels.high);
        const auto line = [&](const char* mode, const char* figure, const Range& range) {
            out << head << mode << '\t' << figure << '\t' << levels << '\t' << cell(range.low) << '\t' << cell(range.high) << '\n';
        };
        // Every world gets the same six lines, also for a mode none of its levels reaches, whose
        // low and high are then empty.
        line("Field", "monsterHits", m.hits);
        line("Field", "bossSeconds", m.fieldBoss);
        line("Field", "minutesPerLevel", m.minutes);
        line("Dungeon", "bossSeconds", m.dungeon);
        line("ChalangeTop", "bossSeconds", m.tower);
        line("BossRaid", "partyMinutes", m.raidParty);
    }
    return out.str();
}
