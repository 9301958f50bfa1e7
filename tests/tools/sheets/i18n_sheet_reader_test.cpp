/*
 * Feeds short sheets and lists to the text tools and checks what they accept, the exact place they
 * name for a problem and the text they hand on. The translation reader gathers several sheets into
 * one table, so keys must be unique across files as well as within one. The functions for the
 * swear list and the two name lists take text with plain line feeds and write it with carriage
 * returns added, refusing input that already has them.
 */
#include "tools/sheets/i18n_sheet_reader.h"

#include <gtest/gtest.h>

namespace {

using Language = I18NManager::LanguageType;

constexpr const char* kHeader = "key\tKorean\tEnglish\n";

TEST(I18NSheetReader, ReadsGoodSheets) {
    I18NSheetReader reader;
    EXPECT_TRUE(reader.add("a.tsv", std::string(kHeader) + "QUIT_GAME\t종료\tQuit\nDAY\t일\td\n"));
    // The last row has no line end and still counts; the next sheet is a header without rows,
    // which is no error either.
    EXPECT_TRUE(reader.add("b.tsv", std::string(kHeader) + "STAT_HP\t체력\tHP"));
    EXPECT_TRUE(reader.add("c.tsv", kHeader));
    // Line ends of carriage return and line feed, blank lines and comments, as any sheet may have.
    EXPECT_TRUE(reader.add("d.tsv", "# night texts\r\nkey\tKorean\tEnglish\r\n\r\nNIGHT\t밤\tNight\r\n# NOON\t낮\tNoon\r\n"));
    EXPECT_TRUE(reader.errors().empty()) << reader.errors().front();
    // The four keys are QUIT_GAME, DAY, STAT_HP and NIGHT. NOON stands behind a "#" and must not
    // be among them.
    ASSERT_EQ(reader.table().size(), 4u);
    EXPECT_EQ(reader.table().at("QUIT_GAME").at(Language::Korean), "종료");
    EXPECT_EQ(reader.table().at("STAT_HP").at(Language::English), "HP");
    EXPECT_EQ(reader.table().at("NIGHT").at(Language::English), "Night");
}

TEST(I18NSheetReader, NamesFileAndLineOfEveryProblem) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "bad.tsv:1: empty sheet"},
        {"key\tKorean\n", "bad.tsv:1: expected the header line"},
        {"# only a note\n", "bad.tsv:2: empty sheet"},
        {std::string(kHeader) + "A\t가\rB\tA\r\n", "bad.tsv:2: carriage return inside a line"},
        {std::string(kHeader) + "A\t가\n", "bad.tsv:2: expected 3 tab-separated columns"},
        {std::string(kHeader) + "A\t가\tA\tB\n", "bad.tsv:2: expected 3 tab-separated columns"},
        {std::string(kHeader) + "A\t\tA\n", "bad.tsv:2: key A has no Korean text"},
        {std::string(kHeader) + "A\t가\t\n", "bad.tsv:2: key A has no English text"},
        {std::string(kHeader) + "lower\t가\tA\n", "bad.tsv:2: key \"lower\" is not upper snake case"},
        {std::string(kHeader) + "A\t가\tA\n\n# note\nlower\t나\tB\n", "bad.tsv:5: key \"lower\" is not upper snake case"},
        {std::string(kHeader) + "A\t가\tA\nA\t나\tB\n", "bad.tsv:3: duplicate key A (first at bad.tsv:2)"},
        {std::string(kHeader) + "A\t\xFF\tA\n", "bad.tsv:2: not UTF-8 text"},
    };
    for (const auto& c : cases) {
        // Errors stay in the reader, so each case needs a new one for the count of 1 to hold.
        I18NSheetReader reader;
        EXPECT_FALSE(reader.add("bad.tsv", c.text)) << c.error;
        ASSERT_EQ(reader.errors().size(), 1u) << c.error;
        // rfind from position 0 tests only the start, leaving the end of the message open.
        EXPECT_EQ(reader.errors()[0].rfind(c.error, 0), 0u) << reader.errors()[0];
    }
}

TEST(I18NSheetReader, DuplicatesAcrossSheets) {
    I18NSheetReader reader;
    EXPECT_TRUE(reader.add("a.tsv", std::string(kHeader) + "A\t가\tA\n"));
    // One bad row makes add return false, yet the good row B is kept, and A keeps the text of the
    // first sheet.
    EXPECT_FALSE(reader.add("b.tsv", std::string(kHeader) + "B\t나\tB\nA\t다\tC\n"));
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_EQ(reader.errors()[0], "b.tsv:3: duplicate key A (first at a.tsv:2)");
    EXPECT_EQ(reader.table().at("A").at(Language::Korean), "가");
    EXPECT_TRUE(reader.table().contains("B"));
}

TEST(I18NSheetReader, SwearListGetsCarriageReturns) {
    std::string out;
    std::vector<std::string> errors;
    EXPECT_TRUE(prepareSwearList("w.txt", "abc\n바보\n", out, errors));
    EXPECT_EQ(out, "abc\r\n바보\r\n");
    EXPECT_FALSE(prepareSwearList("w.txt", "abc\r\nok\n\ntwo words\n", out, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("w.txt:1: carriage return", 0), 0u);
    EXPECT_EQ(errors[1].rfind("w.txt:3:", 0), 0u);
    EXPECT_EQ(errors[2].rfind("w.txt:4:", 0), 0u);
}

TEST(I18NSheetReader, NameListRefusesRepeatsAndNamesThatCannotBeFileNames) {
    std::string out;
    std::vector<std::string> errors;
    EXPECT_TRUE(prepareNameList("n.txt", "Aren\n바람\n", out, errors));
    EXPECT_EQ(out, "Aren\r\n바람\r\n");
    EXPECT_FALSE(prepareNameList("n.txt", "Aren\nA/B\n..\nAren\naren\n", out, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "n.txt:2: \"A/B\" cannot be part of a file name");
    EXPECT_EQ(errors[1].rfind("n.txt:3:", 0), 0u);
    EXPECT_EQ(errors[2], "n.txt:4: duplicate name Aren (first at line 1)");
}

TEST(I18NSheetReader, FixedNameListRefusesWhatTheReaderWouldSkipOrMisread) {
    std::string out;
    std::vector<std::string> errors;
    EXPECT_TRUE(prepareFixedNameList("f.txt", "Velka:Field1_3:Archer:Normal\nOrrin:Field2_1:Wizard:Zeus\n", "Aren\r\n", out, errors));
    EXPECT_EQ(out, "Velka:Field1_3:Archer:Normal\r\nOrrin:Field2_1:Wizard:Zeus\r\n");
    struct Case {
        const char* line;
        const char* reason;
    };
    for (const Case& c : {
             Case{"Velka:Field1_3:Archer", "expected name:FieldType:CharacterType:CharacterSkinType without blanks"},
             Case{"Velka:Field1_3:Archer:Normal\r", "expected name:FieldType:CharacterType:CharacterSkinType without blanks"},
             Case{"Velka :Field1_3:Archer:Normal", "expected name:FieldType:CharacterType:CharacterSkinType without blanks"},
             Case{"..:Field1_3:Archer:Normal", "\"..\" cannot be part of a file name"},
             Case{"Aren:Field1_3:Archer:Normal", "Aren is in the name list too"},
             Case{"Orrin:Field1_4:Archer:Normal", "duplicate name Orrin"},
             Case{"Velka:Field1_99:Archer:Normal", "no field Field1_99"},
             Case{"Velka:Field2_1:Archer:Normal", "a second fixed simulated player on Field2_1"},
             Case{"Velka:Field1_3:archer:Normal", "no job archer"},
             Case{"Velka:Field1_3:None:Normal", "no job None"},
             Case{"Velka:Field1_3:Archer:Length", "no skin Length"},
         }) {
        SCOPED_TRACE(c.line);
        errors.clear();
        EXPECT_FALSE(prepareFixedNameList("f.txt", std::string("Orrin:Field2_1:Wizard:Zeus\n") + c.line + "\n", "Aren\r\n", out, errors));
        // The whole list is compared, so each bad line must give exactly one error.
        EXPECT_EQ(errors, (std::vector<std::string>{std::string("f.txt:2: ") + c.reason}));
    }
}

}  // namespace
