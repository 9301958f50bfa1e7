/*
 * Masks listed words in chat text even when separators split them. initSwearList stores the words
 * in upper case with their shortest and longest length; filterChat upper-cases the script, takes
 * the separators out, looks up every piece of a listed length, masks the hits, then puts
 * separators and letter case back. The list and both lengths are static and must change together,
 * as the lengths bound the search.
 */
#include "core/swear_filter_manager.h"

#include <climits>
#include <map>
#include <vector>

#include "core/text/utf16.h"
#include "engine/core/static_reset.h"
#include "engine/resources/resources.h"

namespace {

constexpr char16_t kKoreanConsonants[] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                          0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                          0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
constexpr char16_t kKoreanVowels[] = {0x314F, 0x3151, 0x3154, 0x3155, 0x3157, 0x315B, 0x315C, 0x3160, 0x3161, 0x3163};

// Digits belong only to the set of characters skipped while matching. In the other set, whose
// members are reported on sight, they would flag any message containing a number.
std::unordered_set<char16_t> makeSet(bool withDigits) {
    std::unordered_set<char16_t> set{u'>'};
    if (withDigits) {
        for (char16_t c = u'0'; c <= u'9'; ++c) set.insert(c);
    }
    set.insert(std::begin(kKoreanConsonants), std::end(kKoreanConsonants));
    set.insert(std::begin(kKoreanVowels), std::end(kKoreanVowels));
    return set;
}

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x3000; }

// Replaces every occurrence of word in text, left to right, by asterisks.
void mask(std::u16string& text, const std::u16string& word) {
    // An empty word would be found at the same place again and again, and the loop would never
    // end.
    if (word.empty()) return;
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + word.size())) {
        // One asterisk per unit keeps the length, which filterChat needs to put separators and
        // case back by position.
        text.replace(at, word.size(), word.size(), u'*');
    }
}

const bool kResetRegistered = engine::StaticReset::add([] { SwearFilterManager::reset(); });

}  // namespace

std::unordered_set<std::u16string> SwearFilterManager::m_totalSwearList;
// With these start values the first word sets both lengths, and with an empty list the search loop
// in filterChat runs zero times.
int SwearFilterManager::m_swearMinLength = INT_MAX;
int SwearFilterManager::m_swearMaxLength = INT_MIN;
const std::unordered_set<char16_t> SwearFilterManager::m_delimiters = makeSet(true);
const std::unordered_set<char16_t> SwearFilterManager::m_blockedDelimeters = makeSet(false);

void SwearFilterManager::onCreate() { initSwearList(); }

bool SwearFilterManager::initSwearList() {
    const auto list = engine::Resources::loadText("ChatSwearList");
    initSwearList(list ? std::string_view(*list) : std::string_view{});
    // The list has been replaced by now even on failure: a missing resource leaves it empty.
    return list.has_value();
}

void SwearFilterManager::initSwearList(std::string_view listText) {
    m_totalSwearList.clear();
    m_swearMinLength = INT_MAX;
    m_swearMaxLength = INT_MIN;
    // Upper case here matches the upper-cased script in filterChat; both must use the same
    // conversion.
    const std::u16string upper = text::toUpper(text::toUtf16(listText));
    size_t start = 0;
    // Pieces end at CR. In "cat\r\ndog" the second piece is "\ndog", and the trim below removes
    // the LF. Blank lines become empty pieces and are dropped, so no empty word enters the list.
    while (start <= upper.size()) {
        size_t end = upper.find(u'\r', start);
        if (end == std::u16string::npos) end = upper.size();
        std::u16string piece = upper.substr(start, end - start);
        std::erase(piece, u'\r');
        size_t first = 0;
        size_t last = piece.size();
        while (first < last && isSpace(piece[first])) ++first;
        while (last > first && isSpace(piece[last - 1])) --last;
        piece = piece.substr(first, last - first);
        if (!piece.empty()) {
            const int length = static_cast<int>(piece.size());
            if (length > m_swearMaxLength) m_swearMaxLength = length;
            if (length < m_swearMinLength) m_swearMinLength = length;
            m_totalSwearList.insert(std::move(piece));
        }
        start = end + 1;
    }
}

std::string SwearFilterManager::filterChat(std::string_view script, bool& isIncludingSpanWord) {
    isIncludingSpanWord = false;
    const std::u16string original = text::toUtf16(script);
    const std::u16string upper = text::toUpper(original);

    // Traced with the word BAD and the script "b1Ad": removed holds 1 -> '1', compact is "BAD",
    // masking makes it "***", and putting the digit back gives "*1**".
    std::vector<bool> wasUpper(original.size());
    std::map<size_t, char16_t> removed;
    std::u16string compact;
    for (size_t p = 0; p < original.size(); ++p) {
        wasUpper[p] = text::isUpper(original[p]);
        if (m_delimiters.contains(upper[p])) {
            removed.emplace(p, upper[p]);
        } else {
            compact.push_back(upper[p]);
        }
    }

    std::vector<std::u16string> found;
    const int length = static_cast<int>(compact.size());
    // Only lengths that occur between the shortest and longest word are tried, and none longer
    // than the text. Hits are collected first and masked later, so the text stays unchanged during
    // the search.
    for (int n = m_swearMinLength; n <= m_swearMaxLength && n <= length; ++n) {
        for (int s = 0; s + n <= length; ++s) {
            std::u16string candidate = compact.substr(static_cast<size_t>(s), static_cast<size_t>(n));
            if (m_totalSwearList.contains(candidate)) {
                isIncludingSpanWord = true;
                found.push_back(std::move(candidate));
            }
        }
    }
    // A blocked character sets the flag even when no word was found, but it is not masked.
    for (const char16_t c : original) {
        if (m_blockedDelimeters.contains(c)) {
            isIncludingSpanWord = true;
            break;
        }
    }

    for (const auto& word : found) mask(compact, word);
    // The map runs in ascending position, so everything before each insertion point is already
    // restored and the original index fits. Another order would misplace characters.
    for (const auto& [position, c] : removed) compact.insert(compact.begin() + static_cast<std::ptrdiff_t>(position), c);
    for (size_t p = 0; p < compact.size(); ++p) {
        // compact is as long as original again, so wasUpper lines up unit by unit.
        compact[p] = wasUpper[p] ? text::toUpper(compact[p]) : text::toLower(compact[p]);
    }
    return text::toUtf8(compact);
}

std::string SwearFilterManager::filterChat(std::string_view script) {
    bool found = false;
    return filterChat(script, found);
}

// Runs the full filter and drops the masked text, so it is also true for a lone blocked character.
bool SwearFilterManager::isIncludingSwear(std::string_view script) {
    bool found = false;
    filterChat(script, found);
    return found;
}

void SwearFilterManager::reset() {
    m_totalSwearList.clear();
    m_swearMinLength = INT_MAX;
    m_swearMaxLength = INT_MIN;
}
