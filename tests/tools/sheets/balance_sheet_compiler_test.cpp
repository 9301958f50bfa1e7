// The balance sheet compiler rejects each kind of bad sheet with its file and line. Each case
// changes one of the real sheets of assets/balance.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <algorithm>

#include "support/fixture_file.h"
#include "tools/sheets/balance_sheet_compiler.h"
#include "velor_source_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSheets = fs::path(VELOR_SOURCE_DIR) / "assets" / "balance";

// The names come from the compiler itself, so a sheet added there is read here too. Each call
// returns a new map that a case may change without touching the next one.
std::map<std::string, std::string> realSheets() {
    std::map<std::string, std::string> out;
    for (const auto& name : BalanceSheetCompiler::sheetNames()) out[name] = test::readFixture(kSheets / name);
    return out;
}

// Counts line ends, so right after a line and its line end are appended the result is that line's
// number. This needs a text that already ended with a line end; otherwise the new row would join
// the last one.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The number of the first line that starts with prefix.
size_t lineOf(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string line;
    for (size_t n = 1; std::getline(in, line); ++n)
        if (line.starts_with(prefix)) return n;
    return 0;
}

// Changes every line that starts with prefix, while lineOf gives only the first, so a prefix has
// to fit a single row for the two to agree. The result ends with a line end even if the text did
// not.
std::string replaceLine(const std::string& text, const std::string& prefix, const std::string& replacement) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.starts_with(prefix)) {
            // An empty replacement drops the row, and the rows below it move up by one.
            if (!replacement.empty()) out += replacement + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

std::vector<std::string> compile(const std::map<std::string, std::string>& sheets) {
    BalanceSheetCompiler compiler;
    // The name given here is the one the compiler puts in front of its errors, so the expected
    // strings start with "balance/" too.
    for (const auto& [name, text] : sheets) compiler.add("balance/" + name, text);
    const auto data = compiler.build();
    // Checked on each call: build gives no data exactly when it has reported an error.
    EXPECT_EQ(data == nullptr, !compiler.errors().empty());
    return compiler.errors();
}

TEST(BalanceSheetCompilerTest, TheRealSheetsCompileWithoutErrors) {
    const auto errors = compile(realSheets());
    // Each error becomes a failure of its own, so one run shows them all. The cases below build on
    // this result: if the real sheets are good, an error comes from the change made to them.
    for (const auto& e : errors) ADD_FAILURE() << e;
}

// Sheets saved with carriage return and line feed line ends build the same tables.
TEST(BalanceSheetCompilerTest, CarriageReturnLineEndsBuildTheSameTables) {
    // Builds the real sheets with either line end and returns the tables as text, so that two
    // builds can be compared by content instead of by pointer.
    const auto build = [](bool crlf) {
        BalanceSheetCompiler compiler;
        for (const auto& [name, text] : realSheets()) {
            std::string sheet;
            for (const char c : text) {
                // The carriage return goes in before the line feed is copied, so "a\n" becomes
                // "a\r\n".
                if (crlf && c == '\n') sheet += '\r';
                sheet += c;
            }
            compiler.add("balance/" + name, sheet);
        }
        const auto data = compiler.build();
        EXPECT_TRUE(data) << compiler.errors().front();
        return data ? BalanceManager::writeBalanceData(data) : std::string();
    };
    const std::string plain = build(false);
    // Two failed builds would both return an empty string and count as equal, so the first is
    // checked to hold something.
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(build(true), plain);
}

// The bad row is made from the real sheet at run time, so the expected line is worked out from the
// text and stays right when rows are added to the sheet.
TEST(BalanceSheetCompilerTest, EachKindOfBadSheetIsReportedWithFileAndLine) {
    struct Case {
        const char* what;
        const char* sheet;
        // Changes the sheet and gives the line the error must name.
        std::function<size_t(std::string&)> change;
        // A part of the message that must appear after the file and line; the rest of the wording
        // is left open.
        const char* reason;
    };
    const auto append = [](const std::string& line) {
        // The line is captured by value because the returned function runs later, when the
        // parameter is gone.
        return [line](std::string& text) {
            text += line + "\n";
            return lineCount(text);
        };
    };
    // The prefixes end with a tab so that they fit a whole key: "1\t" finds the row of key 1 but
    // not those of 10 or 121.
    const auto replace = [](const std::string& prefix, const std::string& with) {
        return [prefix, with](std::string& text) {
            // The number is taken before the text changes, while the old prefix can still be
            // found. One row takes the place of another, so the number still holds afterwards.
            const size_t at = lineOf(text, prefix);
            text = replaceLine(text, prefix, with);
            return at;
        };
    };
    // Removes a row; completeness errors name the header line.
    const auto header = [](const std::string& prefix) {
        // A removed row leaves no line to point at, so the error is expected at the header, the
        // first line not starting with "#". With two notes on top, n goes from 1 to 3.
        return [prefix](std::string& text) {
            text = replaceLine(text, prefix, "");
            std::istringstream in(text);
            std::string line;
            size_t n = 1;
            while (std::getline(in, line) && line.starts_with("#")) ++n;
            return n;
        };
    };
    // Both nan and inf are cases of their own, since number parsers commonly accept them and nan
    // compares false with either bound of a range. The chance of 100.5 tests the upper bound and
    // -1 the lower.
    const Case cases[] = {
        {"unknown enumeration name", "monsters.tsv", append("KingKong\tBaseHp=10\t5"), "unknown MonsterType name \"KingKong\""},
        {"enumeration written by number", "fevers.tsv", replace("Sweep\t", "3\t3\t15\t200"), "unknown FeverType name \"3\""},
        {"missing key", "classes.tsv", header("Archer\t"), "missing row for CharacterType Archer"},
        {"missing enumeration row", "achievements.tsv", header("WatchAds\t"), "missing row for AchievementType WatchAds"},
        {"duplicate key", "fevers.tsv", append("Sweep\t3\t15\t200"), "duplicate key (first on line"},
        {"out-of-range chance", "reinforcement.tsv", replace("3\t", "3\t2\t6540\t150\t30"), "out of range"},
        {"negative number", "promotions.tsv", replace("B\t", "B\t-5\t5000"), "must not be negative"},
        {"zero stat value", "monsters.tsv", replace("Mushroom\t", "Mushroom\tBaseHp=0\t8"), "a stat value must be above 0"},
        {"unknown stat", "monsters.tsv", replace("Mushroom\t", "Mushroom\tStrength=4;BaseHp=40\t8"), "unknown StatType name \"Strength\""},
        {"not a number", "monsters.tsv", replace("Mushroom\t", "Mushroom\tBaseHp=40\tlots"), "not a number"},
        {"dangling reward id", "quests.tsv",
         replace("1\t", "1\t1\tJuno\tMoveToField\t1\tWorld_1\tfalse\t\tField1_1\t\t\t\tQUEST_1_EXP,NO_SUCH_REWARD"),
         "dangling reward id \"NO_SUCH_REWARD\""},
        {"dangling dungeon reward", "dungeons.tsv",
         replace("Rirozu\t1\t", "Rirozu\t1\tMushroom\tKingMushroom\t2\t4\tBaseHp=60\tNOPE"), "dangling reward id \"NOPE\""},
        {"gap in dense keys", "tower.tsv", header("10\t"), "missing key 10"},
        {"cell count", "fevers.tsv", append("Sweep\t3"), "expected 4 cells, found 2"},
        {"unknown column", "awaken.tsv", replace("statType", "statType\tminValue\tmaxValue\tcolour"), "unknown column \"colour\""},
        {"bad equipment string", "rewards.tsv", append("BAD_SWORD\tWeapon\t1\t-1\t\t\tSword:Ice:None:1:0:Q:None\t\t"),
         "needs a weapon code string"},
        {"etc reward without kind", "rewards.tsv", append("BAD_ETC\tEtc\t3\t-1\t\t\t\t\t"), "needs an etcType"},
        {"hunt on the wrong field", "quests.tsv",
         replace("2\t", "2\t1\tObue\tHunt\t12\tWorld_1\tfalse\t\tField1_2\tKingSlime\t\t\tQUEST_2_EXP"), "does not live on Field1_2"},
        {"critical damage below 100", "classes.tsv",
         replace("Wizard\t", "Wizard\tPhysicalDamage=2;MagicalDamage=13;PhysicalArmor=2;MagicalArmor=5;BaseHp=100;Mana=100;"
                             "BaseAttackSpeed=1;MoveSpeed=2.9;AttackRange=5;CriticalChance=5;CriticalDamage=50;HpHeal=1.5;ManaHeal=2.5"),
         "CriticalDamage of a class must be 100 or more"},
        {"unknown equipment kind", "equipment_base.tsv", append("Weapon\tSword\tWood\tPhysicalDamage=1"), "unknown equipment kind"},
        {"missing set bonus", "armor_type_sets.tsv", header("Hero\t4\t"), "missing set bonus Hero 4 C"},
        {"drop kind", "drops_normal.tsv", append("Etc:Banana\t1"), "unknown InventoryEtcItemType name \"Banana\""},
        {"drop chance not a number", "drops_normal.tsv", append("Etc:Booty_Mushroom\tnan"), "not a number"},
        {"infinite drop chance", "drops_boss.tsv", append("Etc:Booty_Mushroom\tinf"), "not a number"},
        {"negative drop chance", "drops_mini_boss.tsv", append("Etc:Booty_Mushroom\t-1"), "out of range"},
        {"drop chance above 100", "drops_normal.tsv", append("Etc:Booty_Mushroom\t100.5"), "out of range"},
        {"raid drops of a normal monster", "raid_drops.tsv", append("Mushroom\tWeapon\t10"), "Mushroom is no raid boss"},
        {"carriage return inside a line", "fevers.tsv", append("Sweep\t3\r\t15\t200"), "carriage return inside a line"},
        {"skill tier below the first job", "skills.tsv",
         replace("Focus\t", "Focus\tNone\t0\tPassive\t2000\t30\t20\tfalse\t0\t0\t1\t0.5\t0\t0"),
         "out of range: jobIndex 0 (the job tiers are 1 to 3)"},
        {"skill tier above the last job", "skills.tsv",
         replace("Meteor\t", "Meteor\tWizard\t4\tActive\t17000\t80\t15\tfalse\t44\t11\t260\t20\t2\t0.5"),
         "out of range: jobIndex 4"},
        {"a quest of no type before the last row", "quests.tsv", replace("2\t", "2\t1\tObue\t\t12\tWorld_1\tfalse\t\t\t\t\t\tQUEST_2_EXP"),
         "missing questType (only the last row"},
        {"a closing row that pays", "quests.tsv", replace("121\t", "121\t110\tElio\t\t\tWorld_5\tfalse\t\t\t\t\t\tQUEST_2_EXP"),
         "the closing row pays nothing"},
        {"reward row nothing names", "rewards.tsv", append("UNUSED_GOLD\tGold\t100\t-1\t\t\t\t\t"),
         "reward \"UNUSED_GOLD\" is referenced by no quest, dungeon or tower floor"},
    };
    for (const Case& c : cases) {
        auto sheets = realSheets();
        // The change edits the sheet in place and returns the line to expect. The name must be one
        // of the real sheets, as the map would otherwise create an empty one.
        const size_t line = c.change(sheets[c.sheet]);
        const std::string expected = "balance/" + std::string(c.sheet) + ":" + std::to_string(line) + ": ";
        const auto errors = compile(sheets);
        bool found = false;
        // File, line and reason must meet in the same error. Other errors may stand beside it, as
        // one bad row can break several rules.
        for (const auto& e : errors) found = found || (e.starts_with(expected) && e.find(c.reason) != std::string::npos);
        EXPECT_TRUE(found) << c.what << ": expected \"" << expected << "..." << c.reason << "\", got:\n"
                           << (errors.empty() ? std::string("(no errors)") : errors.front());
    }
}

// The cases above are content with one matching error among many, so a cell reported twice would
// pass there. Here the errors are counted.
TEST(BalanceSheetCompilerTest, ABadCellIsReportedOnce) {
    struct Case {
        const char* sheet;
        const char* prefix;
        const char* replacement;
    };
    const Case cases[] = {
        {"quests.tsv", "1\t", "1\t1\tJuno\tMoveToField\tlots\tWorld_1\tfalse\t\tField1_1\t\t\t\tQUEST_1_EXP"},
        {"tower.tsv", "1\t", "1\tlots\t3\t3\tLeafSlime\tKingMushroom\t5\t7\t10\tBaseHp=63\tTOWER_1_GOLD"},
    };
    for (const Case& c : cases) {
        auto sheets = realSheets();
        // Looked up before the row is replaced, as in the replace helper above.
        const size_t line = lineOf(sheets[c.sheet], c.prefix);
        sheets[c.sheet] = replaceLine(sheets[c.sheet], c.prefix, c.replacement);
        // Ending in "column " limits the count to errors about a cell of this row; an error about
        // the row as a whole is not counted.
        const std::string expected = "balance/" + std::string(c.sheet) + ":" + std::to_string(line) + ": column ";
        const auto errors = compile(sheets);
        const auto count = std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.starts_with(expected); });
        EXPECT_EQ(count, 1) << c.sheet;
    }
}

// Both faults go into one build, so neither may keep the other from being reported.
TEST(BalanceSheetCompilerTest, AMissingOrUnknownSheetFailsTheBuild) {
    auto sheets = realSheets();
    sheets.erase("skills.tsv");
    sheets["colours.tsv"] = "name\nred\n";
    const auto errors = compile(sheets);
    // A sheet that was never added has only its bare name and no line, while the unknown one is
    // reported under the name it was added with.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "skills.tsv: missing sheet"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "balance/colours.tsv: unknown sheet (no table has this name)"), errors.end());
}

}  // namespace
