// Checks the compiled text resources against the sheets in assets/texts and the keys used in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/i18n_data.h"
#include "core/swear_filter_manager.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "data/save_records.h"
#include "modes/tutorial_manager.h"
#include "support/fixture_file.h"
#include "support/headless_fixture.h"
#include "tools/sheets/i18n_sheet_reader.h"
#include "world/field_manager.h"
#include "velor_source_dir.h"

namespace {

namespace fs = std::filesystem;
using Language = I18NManager::LanguageType;

// The sheets are read from the source tree, while the compiled tables come through Resources, so
// the two can be compared.
const fs::path kTexts = fs::path(VELOR_SOURCE_DIR) / "assets" / "texts";

std::string readFile(const fs::path& path) { return test::readFixture(path); }

// Reads the main table the way readI18NData stores it. ASSERT macros cannot be used in a function
// that returns a value, so a missing or unreadable resource records a failure and yields an empty
// table; the key checks of the calling test then run against that.
I18NManager::I18NTable compiledMainTable() {
    const auto text = engine::Resources::loadText("I18NData");
    if (!text) {
        ADD_FAILURE() << "the resource I18NData was not built";
        return {};
    }
    std::string error;
    auto table = readI18NData(*text, error);
    if (!table) ADD_FAILURE() << "I18NData does not read back: " << error;
    return table.value_or(I18NManager::I18NTable{});
}

// The local table is parsed from its text by addI18NData, not by readI18NData as the main one is.
// A missing resource is recorded as a failure and then parsed as empty text.
I18NManager::I18NTable compiledLocalTable() {
    const auto text = engine::Resources::loadText("LocalI18N");
    if (!text) ADD_FAILURE() << "the resource LocalI18N was not built";
    return I18NManager::addI18NData(text.value_or(""));
}

// Checks that the key exists and has a non-empty text in Korean and in English. The ASSERTs leave
// this helper only, not the calling test, which goes on with its next key; that is why several
// loops below ask contains(key) before they read the entry with at(). The where text only serves
// the failure message.
void expectBothLanguages(const I18NManager::I18NTable& table, const std::string& key, const std::string& where) {
    const auto entry = table.find(key);
    ASSERT_NE(entry, table.end()) << key << " (" << where << ") is in no text sheet";
    for (const Language language : {Language::Korean, Language::English}) {
        const auto text = entry->second.find(language);
        ASSERT_NE(text, entry->second.end()) << key << " has no text in language " << static_cast<int>(language);
        EXPECT_FALSE(text->second.empty()) << key;
    }
}

class TextsContent : public test::HeadlessTest {};

// Compares in both directions. Each sheet key must be in the compiled table with equal texts, and
// the total must match, so a compiled key that no sheet has fails too. A key that stands in two
// sheets is counted twice: sheets of 3 and 2 keys that share one give 5 against a table of 4.
TEST_F(TextsContent, CompiledTableHoldsEverySheet) {
    const auto table = compiledMainTable();
    size_t keys = 0;
    for (const auto& entry : fs::directory_iterator(kTexts)) {
        if (entry.path().extension() != ".tsv" || entry.path().filename() == "local_i18n.tsv") continue;
        // A new reader per sheet keeps the count to that sheet's own keys.
        I18NSheetReader reader;
        ASSERT_TRUE(reader.add(entry.path().string(), readFile(entry.path()))) << reader.errors()[0];
        for (const auto& [key, texts] : reader.table()) {
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_EQ(table.at(key), texts) << key;
            ++keys;
        }
    }
    EXPECT_EQ(table.size(), keys);
}

TEST_F(TextsContent, NoStoredTextHasACarriageReturn) {
    // A sheet with CRLF line ends that is split at the line feed alone would leave a carriage
    // return at the end of its last column, where it is hard to see in a sheet. It is looked for
    // anywhere in the text, in both tables.
    for (const auto& table : {compiledMainTable(), compiledLocalTable()}) {
        for (const auto& [key, texts] : table) {
            for (const auto& [language, text] : texts) EXPECT_EQ(text.find('\r'), std::string::npos) << key;
        }
    }
}

TEST_F(TextsContent, LocalTableServesTheLoadingScreen) {
    const auto local = compiledLocalTable();
    for (int i = 1; i <= 6; ++i) expectBothLanguages(local, "LOADING_STATE_" + std::to_string(i), "local table");
    expectBothLanguages(local, "TEXT_DATA_LOAD_ERROR", "local table");
    EXPECT_FALSE(local.contains("")) << "LocalI18N has an empty line";
}

// Scans the source as plain text, so a call inside a comment counts as a use, and a key that
// reaches the call through a variable is not seen. Five patterns cover the ways a key is written;
// each match adds one to uses and is looked up in the table its function reads.
TEST_F(TextsContent, EveryKeyUsedInCodeExists) {
    const auto main = compiledMainTable();
    const auto local = compiledLocalTable();
    // The literal must be followed by a comma or a closing bracket. A call such as Get("NPC_NAME_"
    // + id) therefore does not match here, where its prefix would be reported as a missing key,
    // but falls to prefixUse.
    const std::regex mainUse(R"re(I18NManager::Get\(\s*"([A-Z0-9_]+)"\s*[,)])re");
    const std::regex localUse(R"re(GetLocalI18N\(\s*"([A-Z0-9_]+)"\s*[,)])re");
    // A key built from a prefix and a number or a name: the first numbered key, or one of the prefix, must exist.
    const std::regex prefixUse(R"re(I18NManager::Get\(\s*(?:std::string\()?"([A-Z0-9_]+_)"\)?\s*\+)re");
    // Dialogs take their text key first: a literal, or one of two literals chosen by a condition.
    const std::regex dialogUse(R"re(open(?:Simple)?Dialog\(\s*"([A-Z0-9_]+)"\s*,)re");
    // The condition may hold letters, underscores, colons, dots, round brackets and exclamation
    // marks. So openDialog(isParty() ? "A" : "B", ...) is matched and both keys are checked, while
    // a condition with a comparison such as a == b is passed over.
    const std::regex dialogChoiceUse(R"re(open(?:Simple)?Dialog\(\s*[A-Za-z_:.()!]+\s*\?\s*"([A-Z0-9_]+)"\s*:\s*"([A-Z0-9_]+)"\s*,)re");
    size_t uses = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELOR_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // The regex iterators below point into this string, so it has to be a named variable that
        // outlives the loops.
        const std::string code = readFile(entry.path());
        const std::string where = entry.path().filename().string();
        for (std::sregex_iterator it(code.begin(), code.end(), mainUse), end; it != end; ++it, ++uses) {
            expectBothLanguages(main, (*it)[1], where);
        }
        for (std::sregex_iterator it(code.begin(), code.end(), localUse), end; it != end; ++it, ++uses) {
            expectBothLanguages(local, (*it)[1], where);
        }
        for (std::sregex_iterator it(code.begin(), code.end(), prefixUse), end; it != end; ++it, ++uses) {
            // Numbered keys start at 1; a prefix followed by a name (an owner, a world) needs one key.
            const std::string prefix = (*it)[1].str();
            // With the prefix NPC_NAME_ the key tried first is NPC_NAME_1. If that is absent, one
            // key that starts with the prefix is enough. If there is none either, the key stays as
            // it was and the failure names it.
            std::string key = prefix + "1";
            if (!main.contains(key)) {
                const auto named = std::find_if(main.begin(), main.end(), [&prefix](const auto& row) { return row.first.starts_with(prefix); });
                if (named != main.end()) key = named->first;
            }
            expectBothLanguages(main, key, where);
        }
        for (std::sregex_iterator it(code.begin(), code.end(), dialogUse), end; it != end; ++it, ++uses) {
            expectBothLanguages(main, (*it)[1], where);
        }
        for (std::sregex_iterator it(code.begin(), code.end(), dialogChoiceUse), end; it != end; ++it, ++uses) {
            expectBothLanguages(main, (*it)[1], where);
            expectBothLanguages(main, (*it)[2], where);
        }
    }
    // Guards against a scan that matches nothing, for example after the text functions are
    // renamed: without it, the test would pass with no key checked.
    EXPECT_GE(uses, 4u);
}

// The keys of field travel, the party gate before a move, and the heal requests between party members.
TEST_F(TextsContent, TravelPartyAndHealKeysExist) {
    const auto main = compiledMainTable();
    // The keys are spelled as in the sheets, AWAKY included. A spelling changed here alone makes
    // the test fail.
    for (const char* key : {"CANNOT_WARP", "ALREADY_HERE", "CAN_NOT_WARP_TO_NEVER_BEEN_FIELD", "NOT_ENOUGH_WARP_SCROLL",
                            "NOT_ENOUGH_TOWN_SCROLL", "DIALOG_CHANGE_FIELD_FOR_PARTY", "DIALOG_PARTY_BREAK_AWAKY_FOR_CHANGE_MODE",
                            "REQUEST_HEAL_TO_WIZARD", "HEAL_THANKS", "NO_MANA_FOR_HEAL", "COOL_TIME_NOW_FOR_PARTY_HEAL"})
        expectBothLanguages(main, key, "travel and party");
    // The heal request names its healer.
    for (const Language language : {Language::Korean, Language::English})
        EXPECT_NE(main.at("REQUEST_HEAL_TO_WIZARD").at(language).find("{0}"), std::string::npos);
}

// The own characters' keys: the job names by class and job, the deletion question that names the
// character, the select window's refusals and the teleport's notices.
TEST_F(TextsContent, OwnCharacterAndTeleportKeysExist) {
    const auto main = compiledMainTable();
    // Three classes with three jobs each give nine keys, WARRIOR_1 to WIZARD_3; the job number
    // starts at 1.
    for (const char* job : {"WARRIOR_", "ARCHER_", "WIZARD_"})
        for (int index = 1; index <= 3; ++index) expectBothLanguages(main, job + std::to_string(index), "job names");
    for (const char* key : {"DELETE_CHARACTER_DESCRIPTION", "CANNOT_CREATE_CHARACTER", "NO_SELECTED_ANY_CHARACTER_FOR_DELETE",
                            "CANNOT_TELEPORT", "CANNOT_LEVEL_UP_TELEPORT_2"})
        expectBothLanguages(main, key, "own characters and teleport");
    for (const Language language : {Language::Korean, Language::English})
        EXPECT_NE(main.at("DELETE_CHARACTER_DESCRIPTION").at(language).find("{0}"), std::string::npos);
}

// The support mails' subjects and bodies, each body naming the six facts support needs, and the
// sign-in notices.
TEST_F(TextsContent, SupportMailAndSignInKeysExist) {
    const auto main = compiledMainTable();
    for (const char* key : {"CS_SUBJECT", "SUGGEST_TRANSLATE_MAIL_SUBJECT", "CS_LOGIN_SUBJECT", "CS_SERVER_LOGIN_SUBJECT",
                            "CANNOT_LOGIN_GOOGLE", "LOGIN_SUCCESS", "LOGIN_FAIL"})
        expectBothLanguages(main, key, "support mail and sign-in");
    for (const char* key : {"CS_BODY", "SUGGEST_TRANSLATE_MAIL_BODY", "CS_LOGIN_BODY", "CS_SERVER_LOGIN_BODY"}) {
        expectBothLanguages(main, key, "support mail");
        // A missing key was already reported by the line above. Skipping it keeps at() from
        // throwing, so the other bodies are still checked.
        if (!main.contains(key)) continue;
        for (const Language language : {Language::Korean, Language::English}) {
            // The mail placeholders are names, not numbers, and are searched for letter by letter,
            // platformlogedin included. A translation that alters one inside the braces fails
            // here.
            for (const char* placeholder :
                 {"{appinformation}", "{language}", "{userid}", "{os}", "{devicemodel}", "{platformlogedin}"})
                EXPECT_NE(main.at(key).at(language).find(placeholder), std::string::npos) << key << " " << placeholder;
        }
    }
}

// One unique name a line, each fit for a file name, well more than there are fields.
TEST_F(TextsContent, NameListHasAFreshNameForEveryField) {
    const auto list = engine::Resources::loadText("AINameList");
    ASSERT_TRUE(list.has_value()) << "the resource AINameList was not built";
    std::set<std::string> names;
    std::istringstream in(*list);
    for (std::string line; std::getline(in, line);) {
        // Must come before back(), which is undefined on an empty string. A line feed at the very
        // end of the list gives no extra empty line, because getline stops there.
        ASSERT_FALSE(line.empty());
        // The list ends its lines with CRLF and getline removes only the line feed, so the
        // carriage return has to be there on the last line too. It is dropped before the name is
        // checked and stored.
        ASSERT_EQ(line.back(), '\r') << line;
        line.pop_back();
        EXPECT_TRUE(engine::Files::isSafePathComponent(line)) << line;
        EXPECT_TRUE(names.insert(line).second) << line << " twice";
    }
    // A simulated player per field, with spares for the names an own character takes.
    EXPECT_GE(names.size(), static_cast<std::size_t>(FieldManager::FieldType::Length) + 40);
}

// The fixed simulated players as the game reads them: every line a known field, job and skin, one
// a field, and no name the free names could give again; and the refund mail's texts.
TEST_F(TextsContent, FixedNameListReadsAsKnownFieldsJobsAndSkinsAndTheRefundMailHasTexts) {
    const auto main = compiledMainTable();
    for (const char* key : {"FRIEND_REMOVE_TITLE", "FRIEND_REMOVE_DESCRIPTION"}) expectBothLanguages(main, key, "friend refund");
    const auto list = engine::Resources::loadText("FixedAINameList");
    ASSERT_TRUE(list.has_value()) << "the resource FixedAINameList was not built";
    const auto free = engine::Resources::loadText("AINameList");
    ASSERT_TRUE(free.has_value());
    // The count and the search below both rely on the carriage return that ends a line, so the
    // CRLF form is checked first.
    EXPECT_NE(list->find("\r\n"), std::string::npos);
    auto& ai = scene().createObject("AI").addComponent<AIManager>();
    ai.setFixedSkinData();
    // There is one carriage return per line of the list. An entry dropped while reading makes the
    // loaded list shorter than that count.
    EXPECT_EQ(AIManager::totalFixedAIDataList.size(),
              static_cast<std::size_t>(std::count(list->begin(), list->end(), '\r'))) << "a line lost";
    for (const auto& [field, fixed] : AIManager::totalFixedAIDataList) {
        SCOPED_TRACE(fixed.name);
        EXPECT_NE(field, FieldManager::FieldType::None);
        EXPECT_NE(fixed.characterType, CharacterManagerTypes::CharacterType::None);
        EXPECT_NE(fixed.skinType, CharacterSkinManagerTypes::CharacterSkinType::None);
        // The carriage return ties the search to the end of a line: a fixed name Rex is not found
        // in a free name Rexon, but is found in the line Rex.
        EXPECT_EQ(free->find(fixed.name + "\r"), std::string::npos) << "also a free name";
    }
}

// Every skill's name and description, whose only placeholders are its two values, and the skill dialogs.
TEST_F(TextsContent, SkillKeysExist) {
    const auto main = compiledMainTable();
    // The numbers 1 to 42 must all have texts, and 43 is checked to be absent after the loop. A
    // skill added to the sheet therefore fails the test until this bound is raised, and the new
    // texts cannot go unchecked.
    for (int skill = 1; skill <= 42; ++skill) {
        expectBothLanguages(main, "SKILL_NAME_" + std::to_string(skill), "skills");
        const std::string key = "SKILL_DESCRIPTION_" + std::to_string(skill);
        expectBothLanguages(main, key, "skills");
        if (!main.contains(key)) continue;
        for (const auto& [language, text] : main.at(key)) {
            std::string rest = text;
            // Removes every occurrence of both allowed placeholders from a copy of the text; 8 is
            // the length of each, braces included. Any brace still open afterwards belongs to
            // something else, such as {value3}. A description need not use both values, or either.
            for (const char* placeholder : {"{value1}", "{value2}"})
                for (std::size_t at = rest.find(placeholder); at != std::string::npos; at = rest.find(placeholder)) rest.erase(at, 8);
            EXPECT_EQ(rest.find('{'), std::string::npos) << key << ": " << text;
        }
    }
    EXPECT_FALSE(main.contains("SKILL_NAME_43"));
    for (const char* key : {"DIALOG_CANNOT_SKILL_LEVEL_UP_ANYMORE", "NO_RESET_SKILLS", "SKILL_RESET_DESCRIPTION"})
        expectBothLanguages(main, key, "skills");
    // The reset names its refund.
    for (const Language language : {Language::Korean, Language::English})
        EXPECT_NE(main.at("SKILL_RESET_DESCRIPTION").at(language).find("{0}"), std::string::npos);
}

// Every consumable and etc kind's name and description, the tab names, the potion headers, the
// no-room line and the item gain line; the placeholders the descriptions are filled with.
TEST_F(TextsContent, NPCNamesAndIdleLinesExist) {
    const auto main = compiledMainTable();
    // Names and idle lines must cover the same numbers, 1 to 40. With 41 required to be absent
    // from both, a text added for one more NPC shows up here.
    for (const char* prefix : {"NPC_NAME_", "NPC_DEFAULT_CONVERSATION_"}) {
        for (int npc = 1; npc <= 40; ++npc) expectBothLanguages(main, prefix + std::to_string(npc), "npcs");
        EXPECT_FALSE(main.contains(prefix + std::to_string(41))) << prefix;
    }
}

// The boss raid ranking messages fill every placeholder the check passes, in both languages: a
// missing {2} would drop the new rank from the line.
TEST_F(TextsContent, BossRaidRankingTextsHoldTheirPlaceholders) {
    const auto main = compiledMainTable();
    const struct {
        const char* key;
        // How many numbered placeholders the text holds, counted from {0}: 2 means that {0} and
        // {1} are there and {2} and {3} are not.
        int placeholders;
    } texts[] = {{"BOSS_RAID_RANKING_UP_FIRST", 2}, {"BOSS_RAID_RANKING_UP", 3}, {"BOSS_RAID_RANKING_DOWN", 3}, {"BOSS_RAID_BUFF_STARTED", 1},
                 {"BOSS_RAID_BUFF_CHANGED", 2}, {"BOSS_RAID_BUFF_DELETED", 0}, {"BOSS_RAID_RANKING_REWARD_PUSHED", 0},
                 {"POST_BOSS_RAID_REWARD_TITLE", 1}, {"POST_BOSS_RAID_REWARD_DESCRIPTION", 0}, {"FAILED_CONNECTION_BOSS_RAID_RANKING", 0}};
    for (const auto& t : texts) {
        expectBothLanguages(main, t.key, "boss raid rankings");
        if (!main.contains(t.key)) continue;
        // Two truth values are compared, so a placeholder too many fails as well as one too few.
        // For a count of 0, none of {0} to {3} may appear.
        for (const Language language : {Language::Korean, Language::English})
            for (int n = 0; n <= 3; ++n)
                EXPECT_EQ(main.at(t.key).at(language).find("{" + std::to_string(n) + "}") != std::string::npos, n < t.placeholders)
                    << t.key << " {" << n << "}";
    }
}

// The nine fever kinds' names and descriptions (filled with the duration and the strength), the
// lottery's count choice and its question with the count.
TEST_F(TextsContent, FeverKeysExist) {
    const auto main = compiledMainTable();
    for (int kind = 1; kind <= 9; ++kind) {
        expectBothLanguages(main, "FEVER_NAME_" + std::to_string(kind), "fevers");
        const std::string description = "FEVER_DESCRIPTION_" + std::to_string(kind);
        expectBothLanguages(main, description, "fevers");
        // Both slots are required in each language, since a translation can lose one while the
        // other language keeps it.
        for (const Language language : {Language::Korean, Language::English})
            for (const char* slot : {"{0}", "{1}"}) EXPECT_NE(main.at(description).at(language).find(slot), std::string::npos) << description;
    }
    EXPECT_FALSE(main.contains("FEVER_NAME_10"));
    for (const char* key : {"SELECT_FEVER_COUNT", "FEVER_PURCHASE_QUESTION", "KOREAN_COUNT"}) expectBothLanguages(main, key, "fevers");
    for (const Language language : {Language::Korean, Language::English})
        EXPECT_NE(main.at("FEVER_PURCHASE_QUESTION").at(language).find("{0}"), std::string::npos);
}

// The nine daily quest kinds' names and descriptions (the goal in {0}) and the play-time track's texts.
TEST_F(TextsContent, DailyQuestAndRewardTrackKeysExist) {
    const auto main = compiledMainTable();
    for (int kind = 1; kind <= 9; ++kind) {
        expectBothLanguages(main, "DAILY_QUEST_NAME_" + std::to_string(kind), "daily");
        expectBothLanguages(main, "DAILY_QUEST_DESCRIPTION_" + std::to_string(kind), "daily");
    }
    EXPECT_FALSE(main.contains("DAILY_QUEST_NAME_10"));
    for (const char* key : {"RECEIVED_MATERIAL_CHEST_BY_DAILY_QUEST", "DAILY_REWARD_POST_BOX_DESCRIPTION", "DAILY_REWARD_PUSH_TO_POST_BOX", "GET_REWARD",
                            "DAILY_REWARD_POST_BOX_TITLE", "DAILY_REWARD_POST_BOX_TITLE_2"})
        expectBothLanguages(main, key, "daily");
    // The eleven texts that must hold {0}: the two post box titles and the nine quest
    // descriptions. The quest names and the other reward texts are checked for existence only.
    std::vector<std::string> numbered{"DAILY_REWARD_POST_BOX_TITLE", "DAILY_REWARD_POST_BOX_TITLE_2"};
    for (int kind = 1; kind <= 9; ++kind) numbered.push_back("DAILY_QUEST_DESCRIPTION_" + std::to_string(kind));
    for (const std::string& key : numbered)
        for (const Language language : {Language::Korean, Language::English})
            EXPECT_NE(main.at(key).at(language).find("{0}"), std::string::npos) << key;
}

TEST_F(TextsContent, ItemKeysExist) {
    const auto main = compiledMainTable();
    // The prefix, spelled as in the sheets, is joined with the part and the number, as in
    // INVENOTRY_CONSUMABLE_NAME_1. That makes 240 consumable keys and 262 etc keys, and the name
    // after each range must be absent.
    for (const auto& [prefix, count] : std::vector<std::pair<std::string, int>>{{"INVENOTRY_CONSUMABLE_", 120}, {"INVENOTRY_ETC_", 131}}) {
        for (int kind = 1; kind <= count; ++kind)
            for (const char* part : {"NAME_", "DESCRIPTION_"}) expectBothLanguages(main, prefix + part + std::to_string(kind), "items");
        EXPECT_FALSE(main.contains(prefix + "NAME_" + std::to_string(count + 1)));
    }
    for (int slot = 1; slot <= 5; ++slot) expectBothLanguages(main, "INVENTORY_SLOT_" + std::to_string(slot), "items");
    for (const char* key : {"POTION_COOLTIME", "NO_COOLTIME", "DIALOG_CANNOT_OBTAIN_INVENTORY_ITEM", "GAIN_DESCRIPTION_2"})
        expectBothLanguages(main, key, "items");
    // The potions and foods show their percent, the goddess tears their range and total.
    struct Placeholders {
        std::string key;
        // The text must hold {0} up to this number less one, and none of the rest up to {2}: 1
        // asks for {0} alone, 3 for all three.
        int count;
    };
    std::vector<Placeholders> filled = {{"POTION_COOLTIME", 1}, {"GAIN_DESCRIPTION_2", 1}};
    for (const int potion : {1, 2, 3, 4, 5, 6, 93, 94, 95, 96, 97, 98, 99, 100})
        filled.push_back({"INVENOTRY_CONSUMABLE_DESCRIPTION_" + std::to_string(potion), 1});
    for (int tear = 105; tear <= 109; ++tear) filled.push_back({"INVENOTRY_CONSUMABLE_DESCRIPTION_" + std::to_string(tear), 3});
    for (const auto& [key, count] : filled) {
        // Nothing is hidden by skipping here: the loops above have already reported each of these
        // keys if it is missing.
        if (!main.contains(key)) continue;
        for (const auto& [language, text] : main.at(key))
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(text.find("{" + std::to_string(i) + "}") != std::string::npos, i < count) << key << ": " << text;
    }
}

TEST_F(TextsContent, EquipmentKeysExist) {
    const auto main = compiledMainTable();
    struct Numbered {
        std::string prefix;
        int count;
        bool isFormat;  // the text fills {0} with the class or slot name
    };
    // Each row is a key prefix, the highest number in use and whether the text is a format.
    // WEAPON_CLASS_ with 3 asks for WEAPON_CLASS_1 to WEAPON_CLASS_3 and requires WEAPON_CLASS_4
    // to be absent.
    for (const Numbered& n : std::vector<Numbered>{{"WEAPON_CLASS_", 3, false}, {"WEAPON_TYPE_", 4, true}, {"WEAPON_ATTRIBUTE_", 4, false},
                                                   {"ARMOR_CLASS_", 4, false}, {"ARMOR_ATTRIBUTE_", 4, false}, {"ACCESSORY_CLASS_", 3, false},
                                                   {"ACCESSORY_TYPE_", 5, true}, {"ACCESSORY_ATTRIBUTE_", 4, false},
                                                   {"ARMOR_TYPE_SET_EFFECT_NAME_", 5, false}, {"ACCESSORY_SET_EFFECT_NAME_", 5, false}}) {
        for (int value = 1; value <= n.count; ++value) {
            const std::string key = n.prefix + std::to_string(value);
            expectBothLanguages(main, key, "equipment");
            if (!main.contains(key)) continue;
            // Checked both ways: a format without {0} would lose the inserted name, and a plain
            // name that holds {0} fails too.
            for (const auto& [language, text] : main.at(key)) EXPECT_EQ(text.find("{0}") != std::string::npos, n.isFormat) << key << ": " << text;
        }
        EXPECT_FALSE(main.contains(n.prefix + std::to_string(n.count + 1))) << n.prefix;
    }
    // Armour names are keyed by words, not numbers: five types by four slots give 20 keys, such as
    // ARMOR_NAME_DEMON_HELMET. The std::string comes first in the sum because two character
    // pointers cannot be added.
    for (const char* type : {"DEMON", "ANGEL", "KING", "HERO", "LEGEND"})
        for (const char* slot : {"HELMET", "ARMOR", "CAPE", "BOOTS"})
            expectBothLanguages(main, std::string("ARMOR_NAME_") + type + "_" + slot, "equipment");
    expectBothLanguages(main, "CANNOT_EQUIP_WEAPON", "equipment");
    // The attribute set's name is a format of the attribute's name.
    expectBothLanguages(main, "ATTRIBUTE_SET_EFFECT_NAME", "equipment sets");
    if (main.contains("ATTRIBUTE_SET_EFFECT_NAME")) {
        for (const auto& [language, text] : main.at("ATTRIBUTE_SET_EFFECT_NAME")) {
            EXPECT_NE(text.find("{0}"), std::string::npos) << text;
        }
    }
}

// The four amplification grades' names (Rare to Legendary, none for a fifth) and the missing
// stone's question.
TEST_F(TextsContent, AmplificationKeysExist) {
    const auto main = compiledMainTable();
    for (int grade = 1; grade <= 4; ++grade) expectBothLanguages(main, "AMPLIFICATION_GRADE_NAME_" + std::to_string(grade), "amplification");
    EXPECT_FALSE(main.contains("AMPLIFICATION_GRADE_NAME_5"));
    // With 0 and 5 both absent, the grade names are held to exactly 1 to 4.
    EXPECT_FALSE(main.contains("AMPLIFICATION_GRADE_NAME_0"));
    expectBothLanguages(main, "NOT_ENOUGH_EQUIPMENT_AMPLIFICATION_STONE", "amplification");
}

TEST_F(TextsContent, WordListUsesCarriageReturns) {
    const auto list = engine::Resources::loadText("ChatSwearList");
    ASSERT_TRUE(list.has_value());
    EXPECT_NE(list->find("\r\n"), std::string::npos);
    // The filter has to load its list before swearCount() is read. The count must equal the
    // carriage returns in the resource, so a word lost while loading is noticed.
    ASSERT_TRUE(SwearFilterManager::initSwearList());
    EXPECT_EQ(SwearFilterManager::swearCount(),
              static_cast<size_t>(std::count(list->begin(), list->end(), '\r')));
}

// Every line of every tutorial script, the job lines of all three jobs included, has both languages.
TEST_F(TextsContent, EveryTutorialLineExists) {
    const auto main = compiledMainTable();
    // A set, because a line shared by several jobs comes up in more than one round and should
    // count once.
    std::set<std::string> keys;
    auto& tutorials = scene().createObject("Tutorials").addComponent<TutorialManager>();
    for (const auto job : {CharacterManager::CharacterType::Warrior, CharacterManager::CharacterType::Archer,
                           CharacterManager::CharacterType::Wizard}) {
        // The loaded flag and the data are static, so they are reset before each job; otherwise
        // keys from the round before could be taken for this job's.
        TutorialManager::isLoaded = false;
        TutorialManager::totalTutorialActionData.clear();
        // The job comes from the character being played, so a new record goes into slot 0 and is
        // made current before the scripts are built.
        auto record = std::make_shared<DataManager::CharacterData>(job, "Reader");
        (*DataManager::currentGameData->characterDataList)[0] = record;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        tutorials.setTutorialData();
        for (const auto& [type, steps] : TutorialManager::totalTutorialActionData)
            for (const auto& step : steps) keys.insert(step.conversationI18NTitle);
    }
    // The number of distinct lines over the three jobs. It has to be updated when a script gains
    // or loses a line; a wrong count does not stop the text checks below.
    EXPECT_EQ(keys.size(), 195u);
    for (const std::string& key : keys) expectBothLanguages(main, key, "tutorial scripts");
}

}  // namespace
