#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/scene/behaviour.h"

// Finds words of the forbidden-word list in typed text, also when digits, single Korean letters or
// ">" break them up, and masks them with asterisks. Positions and lengths count UTF-16 units.
class SwearFilterManager : public engine::Behaviour {
    VELOR_CLASS(SwearFilterManager)
public:
    void onCreate() override;

    // Loads the word list from the resource "ChatSwearList"; false (and an empty list) when the
    // resource is missing.
    static bool initSwearList();
    // Replaces the word list by the words of a text (one per line, CR or CR LF line ends).
    static void initSwearList(std::string_view listText);

    // The script with every forbidden word masked; isIncludingSpanWord tells whether a word or a
    // blocked letter was found.
    static std::string filterChat(std::string_view script, bool& isIncludingSpanWord);
    static std::string filterChat(std::string_view script);
    static bool isIncludingSwear(std::string_view script);

    static int swearMinLength() { return m_swearMinLength; }
    static int swearMaxLength() { return m_swearMaxLength; }
    static size_t swearCount() { return m_totalSwearList.size(); }

    // Back to the state before any list was loaded.
    static void reset();

private:
    static std::unordered_set<std::u16string> m_totalSwearList;
    static int m_swearMinLength;
    static int m_swearMaxLength;
    static const std::unordered_set<char16_t> m_delimiters;
    static const std::unordered_set<char16_t> m_blockedDelimeters;
};
