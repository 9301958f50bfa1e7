#include "tools/sheets/i18n_sheet_reader.h"

#include "core/text/utf16.h"

namespace {

constexpr std::string_view kHeader = "key\tKorean\tEnglish";

bool isKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool isValidUtf8(std::string_view s) { return text::toUtf8(text::toUtf16(s)) == s; }

// The lines of a text split on line feeds; a final line feed ends the last line instead of
// starting an empty one.
std::vector<std::string_view> lines(std::string_view text) {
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

std::vector<std::string_view> cells(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

std::string located(std::string_view fileName, size_t line, std::string_view reason) {
    return std::string(fileName) + ":" + std::to_string(line) + ": " + std::string(reason);
}

}  // namespace

void I18NSheetReader::fail(std::string_view fileName, size_t line, std::string_view reason) {
    errors_.push_back(located(fileName, line, reason));
}

bool I18NSheetReader::add(std::string_view fileName, std::string_view text) {
    const size_t before = errors_.size();
    const auto all = lines(text);
    if (all.empty()) {
        fail(fileName, 1, "empty sheet: expected the header line \"key<TAB>Korean<TAB>English\"");
        return false;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const size_t number = i + 1;
        const std::string_view line = all[i];
        if (line.find('\r') != std::string_view::npos) {
            fail(fileName, number, "carriage return (save the sheet with line feeds only)");
            continue;
        }
        if (!isValidUtf8(line)) {
            fail(fileName, number, "not UTF-8 text");
            continue;
        }
        if (i == 0) {
            if (line != kHeader) fail(fileName, number, "expected the header line \"key<TAB>Korean<TAB>English\"");
            continue;
        }
        if (line.empty()) {
            fail(fileName, number, "empty line");
            continue;
        }
        const auto parts = cells(line);
        if (parts.size() != 3) {
            fail(fileName, number, "expected 3 tab-separated columns (key, Korean, English), found " +
                                       std::to_string(parts.size()));
            continue;
        }
        const std::string key(parts[0]);
        if (!isKey(key)) {
            fail(fileName, number, "key \"" + key + "\" is not upper snake case");
            continue;
        }
        if (parts[1].empty()) fail(fileName, number, "key " + key + " has no Korean text");
        if (parts[2].empty()) fail(fileName, number, "key " + key + " has no English text");
        if (parts[1].empty() || parts[2].empty()) continue;
        const std::string here = std::string(fileName) + ":" + std::to_string(number);
        if (auto [it, fresh] = firstSeen_.emplace(key, here); !fresh) {
            fail(fileName, number, "duplicate key " + key + " (first at " + it->second + ")");
            continue;
        }
        I18NManager::LanguageData& texts = table_[key];
        texts.insert(I18NManager::LanguageType::Korean, std::string(parts[1]));
        texts.insert(I18NManager::LanguageType::English, std::string(parts[2]));
    }
    return errors_.size() == before;
}

bool prepareSwearList(std::string_view fileName, std::string_view text, std::string& out,
                      std::vector<std::string>& errors) {
    const size_t before = errors.size();
    out.clear();
    const auto all = lines(text);
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string_view word = all[i];
        if (word.find('\r') != std::string_view::npos) {
            errors.push_back(located(fileName, i + 1, "carriage return (save the list with line feeds only)"));
        } else if (word.empty() || word.find_first_of(" \t") != std::string_view::npos) {
            errors.push_back(located(fileName, i + 1, "expected one word without blanks"));
        } else if (!isValidUtf8(word)) {
            errors.push_back(located(fileName, i + 1, "not UTF-8 text"));
        } else {
            out.append(word);
            out.append("\r\n");
        }
    }
    return errors.size() == before;
}
