/*
 * Checks authored text line by line and goes on after a bad line, so one run can report several
 * problems. The sheet reader gathers keyed rows into a table that grows over successive add calls,
 * while the three list functions rewrite their output from scratch with CR LF line ends. Errors
 * are appended to what is already there, and the result of a call covers only the problems found
 * in that call. Good lines are kept even when others fail, so the returned flag decides whether
 * the output may be used.
 */
#include "tools/sheets/i18n_sheet_reader.h"

#include <set>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/text/utf16.h"
#include "engine/io/files.h"
#include "engine/io/tsv_reader.h"
#include "world/field_manager_types.h"

namespace {

constexpr std::string_view kHeader = "key\tKorean\tEnglish";

// Accepts ASCII capitals, digits and underscores in any order, so "ITEM_2" and "2_ITEM" pass while
// "Item_2" and an empty key do not.
bool isKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// Converts to UTF-16 and back and compares the bytes. Text that does not come back unchanged is
// refused.
bool isValidUtf8(std::string_view s) { return text::toUtf8(text::toUtf16(s)) == s; }

// The lines of a text split on line feeds; a final line feed ends the last line instead of
// starting an empty one.
std::vector<std::string_view> lines(std::string_view text) {
    // The views point into text and are valid only as long as it is. "a\n\nb\n" gives "a", "" and
    // "b": an empty line in the middle is kept, so index + 1 is the line number. An empty text
    // gives no lines.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string located(std::string_view fileName, size_t line, std::string_view reason) {
    return engine::TsvReader::located(fileName, static_cast<int>(line), reason);
}

}  // namespace

bool I18NSheetReader::add(std::string_view fileName, std::string_view text) {
    engine::TsvReader in{std::string(fileName), text};
    bool header = false;
    while (in.next()) {
        // The header counts as seen even when it is bad, so the second line is not mistaken for it
        // and gets checked as a row.
        const bool first = !header;
        header = true;
        if (!isValidUtf8(in.line())) {
            in.fail("not UTF-8 text");
            continue;
        }
        if (first) {
            if (in.line() != kHeader) in.fail("expected the header line \"key<TAB>Korean<TAB>English\"");
            continue;
        }
        const auto& parts = in.cells();
        if (parts.size() != 3) {
            in.fail("expected 3 tab-separated columns (key, Korean, English), found " + std::to_string(parts.size()));
            continue;
        }
        const std::string key(parts[0]);
        if (!isKey(key)) {
            in.fail("key \"" + key + "\" is not upper snake case");
            continue;
        }
        // Both texts are checked before the row is dropped, so a row lacking both gets two
        // messages. Its key is not recorded, and a later complete row may still use it.
        if (parts[1].empty()) in.fail("key " + key + " has no Korean text");
        if (parts[2].empty()) in.fail("key " + key + " has no English text");
        if (parts[1].empty() || parts[2].empty()) continue;
        const std::string here = std::string(fileName) + ":" + std::to_string(in.lineNumber());
        // firstSeen_ outlives the call, so a key repeated in a later sheet is caught too and the
        // message names the first sheet and line. The first row wins; the duplicate never reaches
        // table_.
        if (auto [it, fresh] = firstSeen_.emplace(key, here); !fresh) {
            in.fail("duplicate key " + key + " (first at " + it->second + ")");
            continue;
        }
        I18NManager::LanguageData& texts = table_[key];
        texts.insert(I18NManager::LanguageType::Korean, std::string(parts[1]));
        texts.insert(I18NManager::LanguageType::English, std::string(parts[2]));
    }
    if (!header && in.ok()) in.fail(in.endLine(), "empty sheet: expected the header line \"key<TAB>Korean<TAB>English\"");
    // errors_ collects the problems of successive sheets, while the result speaks for this sheet
    // alone.
    errors_.insert(errors_.end(), in.errors().begin(), in.errors().end());
    return in.ok();
}

namespace {

// The word list check of both lists; a name must also be unique and fit into a file name.
bool prepareWordList(std::string_view fileName, std::string_view text, std::string& out, std::vector<std::string>& errors,
                     bool isNameList) {
    // The caller's list may already hold errors from earlier checks, so success means that this
    // call added none.
    const size_t before = errors.size();
    out.clear();
    // Filled for both lists, but a repeat counts as an error only in the name list; a repeated
    // word in the other list is written again. The keys are views into text.
    std::unordered_map<std::string_view, size_t> firstSeen;
    const auto all = lines(text);
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string_view word = all[i];
        // Comes first so that a list saved with CR LF gets this advice and not a message about the
        // word itself. The CR LF ends are added on output.
        if (word.find('\r') != std::string_view::npos) {
            errors.push_back(located(fileName, i + 1, "carriage return (save the list with line feeds only)"));
        } else if (word.empty() || word.find_first_of(" \t") != std::string_view::npos) {
            errors.push_back(located(fileName, i + 1, "expected one word without blanks"));
        } else if (!isValidUtf8(word)) {
            errors.push_back(located(fileName, i + 1, "not UTF-8 text"));
        } else if (isNameList && !engine::Files::isSafePathComponent(word)) {
            std::string message = "\"";
            message += word;
            message += "\" cannot be part of a file name";
            errors.push_back(located(fileName, i + 1, message));
        } else if (const auto [it, fresh] = firstSeen.emplace(word, i + 1); isNameList && !fresh) {
            std::string message = "duplicate name ";
            message += word;
            message += " (first at line ";
            message += std::to_string(it->second);
            message += ")";
            errors.push_back(located(fileName, i + 1, message));
        } else {
            out.append(word);
            out.append("\r\n");
        }
    }
    return errors.size() == before;
}

}  // namespace

bool prepareSwearList(std::string_view fileName, std::string_view text, std::string& out,
                      std::vector<std::string>& errors) {
    return prepareWordList(fileName, text, out, errors, false);
}

bool prepareNameList(std::string_view fileName, std::string_view text, std::string& out, std::vector<std::string>& errors) {
    return prepareWordList(fileName, text, out, errors, true);
}

bool prepareFixedNameList(std::string_view fileName, std::string_view text, std::string_view nameList, std::string& out,
                          std::vector<std::string>& errors) {
    const size_t before = errors.size();
    out.clear();
    std::set<std::string_view> listed;
    for (std::string_view name : lines(nameList)) {
        // Allows for a name list with CR LF ends, as prepareNameList writes it. With the carriage
        // return left on, no name would match and the overlap check below would miss it.
        if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
        listed.insert(name);
    }
    // A member name other than None and Length.
    const auto member = []<class E>(std::string_view name, E) {
        // The second parameter serves only to deduce the enumeration, so callers pass an empty
        // value of the type. None and Length are real members of it but describe no usable choice.
        const auto value = record::enumFromName<E>(name);
        return value && *value != E::None && *value != E::Length;
    };
    // Both sets are filled by the checks themselves. A line that fails a later check has already
    // claimed its name, and its field if it got that far, so a following line with the same one is
    // reported as a duplicate.
    std::set<std::string_view> names;
    std::set<std::string_view> fields;
    const auto all = lines(text);
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string_view line = all[i];
        const auto fail = [&](const std::string& reason) { errors.push_back(located(fileName, i + 1, reason)); };
        std::vector<std::string_view> parts;
        // Keeps empty parts, so "a::b:c" has four parts and fails later on its empty field name,
        // while an empty line has one part and fails on the count.
        for (size_t start = 0;;) {
            const size_t colon = line.find(':', start);
            parts.push_back(line.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
        if (line.find_first_of("\r \t") != std::string_view::npos || parts.size() != 4) {
            fail("expected name:FieldType:CharacterType:CharacterSkinType without blanks");
        } else if (!isValidUtf8(parts[0]) || !engine::Files::isSafePathComponent(parts[0])) {
            // Joined piece by piece: GCC 12 takes the chained form for an overlapping copy (-Wrestrict).
            std::string reason = "\"";
            reason += parts[0];
            reason += "\" cannot be part of a file name";
            fail(reason);
        } else if (listed.contains(parts[0])) {
            fail(std::string(parts[0]) + " is in the name list too");
        } else if (!names.insert(parts[0]).second) {
            fail("duplicate name " + std::string(parts[0]));
        } else if (!member(parts[1], FieldManagerTypes::FieldType{})) {
            fail("no field " + std::string(parts[1]));
        } else if (!fields.insert(parts[1]).second) {
            fail("a second fixed simulated player on " + std::string(parts[1]));
        } else if (!member(parts[2], CharacterManagerTypes::CharacterType{})) {
            fail("no job " + std::string(parts[2]));
        } else if (!member(parts[3], CharacterSkinManagerTypes::CharacterSkinType{})) {
            fail("no skin " + std::string(parts[3]));
        } else {
            out.append(line);
            out.append("\r\n");
        }
    }
    return errors.size() == before;
}
