#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Tab-separated text read line by line, with one set of rules for every table the game and its
// tools read:
// - "\n" or "\r\n" ends a line; a last line may go without;
// - a line of nothing but spaces and tabs is skipped, and so is a comment, a line that begins with
//   '#' (an empty first cell followed by "#..." is a row, not a comment);
// - any other line is split at every tab into cells, kept as they stand (a cell may be empty);
// - a carriage return inside a line is an error of that line, which is then skipped.
// Problems are told as "file:line: reason" and collected in errors().
class TsvReader {
public:
    // The text must outlive the reader; fileName only names it in the messages.
    TsvReader(std::string fileName, std::string_view text);

    // Moves to the next line that holds cells; false at the end of the text.
    bool next();

    // The current line's number (from 1), its text without the line end, and its cells.
    int lineNumber() const { return number_; }
    std::string_view line() const { return line_; }
    const std::vector<std::string_view>& cells() const { return cells_; }
    // The number after the last line: where the text ends.
    int endLine() const { return lines_ + 1; }

    // Adds "file:line: reason" to the errors, for the current line or the given one.
    void fail(std::string_view reason) { fail(number_, reason); }
    void fail(int line, std::string_view reason);
    // "file:line: reason", the one form of every message about a line of a file.
    static std::string located(std::string_view fileName, int line, std::string_view reason);

    const std::string& fileName() const { return fileName_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

private:
    std::string fileName_;
    std::string_view text_;
    std::size_t at_ = 0;
    int lines_ = 0;
    int number_ = 0;
    std::string_view line_;
    std::vector<std::string_view> cells_;
    std::vector<std::string> errors_;
};

}  // namespace engine
