#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/i18n_manager.h"

// Reads authored text sheets (engine::TsvReader's rules: a header line, then key, Korean and
// English) into one table, checking every line. Each problem is reported as "file:line: reason".
class I18NSheetReader {
public:
    // Adds the sheet's rows; false when any line of it is bad (the good rows are still added).
    bool add(std::string_view fileName, std::string_view text);

    const I18NManager::I18NTable& table() const { return table_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    I18NManager::I18NTable table_;
    std::unordered_map<std::string, std::string> firstSeen_;
    std::vector<std::string> errors_;
};

// Checks the authored word list (one word per line) and gives it with CR LF line ends, the form the
// text filter reads; false with "file:line: reason" entries in errors when a line is bad.
bool prepareSwearList(std::string_view fileName, std::string_view text, std::string& out,
                      std::vector<std::string>& errors);
// Checks the authored name list (one name a line, each unique and fit to be part of a file name)
// and gives it with CR LF line ends, as the word list.
bool prepareNameList(std::string_view fileName, std::string_view text, std::string& out, std::vector<std::string>& errors);
// Checks the authored fixed simulated players (name:FieldType:CharacterType:CharacterSkinType a
// line, member names of the three enumerations, one line a field, names unique, fit to be part of
// a file name and none of the name list's) and gives them with CR LF line ends.
bool prepareFixedNameList(std::string_view fileName, std::string_view text, std::string_view nameList, std::string& out,
                          std::vector<std::string>& errors);
