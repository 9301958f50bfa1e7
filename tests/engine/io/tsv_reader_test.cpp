/*
 * Checks how tab separated text is split into numbered lines and cells, and how problems are
 * reported. The readAll helper drives next() to the end and turns each row into one string, so
 * numbers and cells are compared together. Skipped lines still count, so a row keeps its line
 * number in the file. Errors gather in the reader and do not stop the reading.
 */
#include "engine/io/tsv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TsvReader;

// Each line read, as "<number>:<cell>|<cell>|...".
std::vector<std::string> readAll(TsvReader& in) {
    std::vector<std::string> rows;
    while (in.next()) {
        std::string row = std::to_string(in.lineNumber()) + ":";
        // The bar goes before each cell but the first, so empty cells stay visible: "\ta\t\t" has
        // the cells "", "a", "" and "" and becomes "1:|a||".
        for (std::size_t i = 0; i < in.cells().size(); ++i) row += (i ? "|" : "") + std::string(in.cells()[i]);
        rows.push_back(row);
    }
    return rows;
}

TEST(TsvReader, LinesCellsAndWhatIsSkipped) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
        int endLine;
    } cases[] = {
        {"empty", "", {}, 1},
        {"last line without a line feed", "a\tb\nc", {"1:a|b", "2:c"}, 3},
        {"line feeds", "a\tb\nc\n", {"1:a|b", "2:c"}, 3},
        {"carriage return and line feed", "a\tb\r\nc\r\n", {"1:a|b", "2:c"}, 3},
        {"carriage return at the very end", "a\r", {"1:a"}, 2},
        {"empty cells kept", "\ta\t\t\n", {"1:|a||"}, 2},
        {"blank lines", "\n \t \r\n\t\na\n", {"4:a"}, 5},
        {"comments", "# note\r\n#\tx\nb\t# kept\n", {"3:b|# kept"}, 4},
        {"an indented '#' is a cell", " #\tx\n", {"1: #|x"}, 2},
        {"spaces stay in the cells", " a \t b\n", {"1: a | b"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TsvReader in("t.tsv", c.text);
        EXPECT_EQ(readAll(in), c.rows);
        EXPECT_TRUE(in.errors().empty());
        EXPECT_EQ(in.endLine(), c.endLine);
        // Asking again after the end stays false.
        EXPECT_FALSE(in.next());
    }
}

TEST(TsvReader, ACarriageReturnInsideALineIsToldAndTheLineSkipped) {
    TsvReader in("t.tsv", "a\r\nb\rc\td\ne\n");
    EXPECT_EQ(readAll(in), (std::vector<std::string>{"1:a", "3:e"}));
    ASSERT_EQ(in.errors().size(), 1u);
    // rfind with position 0 matches only at the start of the message.
    EXPECT_EQ(in.errors()[0].rfind("t.tsv:2: carriage return inside a line", 0), 0u) << in.errors()[0];
    EXPECT_FALSE(in.ok());
}

TEST(TsvReader, ProblemsAreToldAsFileLineReason) {
    TsvReader in("sheets/a.tsv", "h\nrow\n");
    ASSERT_TRUE(in.next());
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.line(), "row");
    // Without a number, the problem belongs to the line read last, here 2. The number in the next
    // call is taken as given, even though the text has only two lines.
    in.fail("bad row");
    in.fail(7, "elsewhere");
    EXPECT_EQ(TsvReader::located("b.tsv", 1, "why"), "b.tsv:1: why");
    EXPECT_EQ(in.errors(), (std::vector<std::string>{"sheets/a.tsv:2: bad row", "sheets/a.tsv:7: elsewhere"}));
    EXPECT_EQ(in.fileName(), "sheets/a.tsv");
}

}  // namespace
