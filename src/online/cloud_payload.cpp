/*
 * Cuts a save text into numbered chunks with a check value, and reads a single stored value back
 * into its number and piece. None of the functions keeps state. The count passed to makeCheck has
 * to be the number of chunks makeChunks returned, or the check will not agree with the copy.
 */
#include "online/cloud_payload.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "core/velor_utils.h"

namespace CloudPayload {

std::vector<Chunk> makeChunks(const std::string& targetId, std::string_view saveText) {
    std::vector<std::string> pieces = Velor::Utils::Utils::SplitBySize(saveText, chunkSize).value_or(std::vector<std::string>{});
    // An empty text still needs a chunk to announce the count: under the id "u" it becomes "u_1"
    // with the value "1:".
    if (pieces.empty()) pieces.emplace_back();
    std::vector<Chunk> chunks;
    chunks.reserve(pieces.size());
    const std::string count = std::to_string(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // The first prefix is the total, not the chunk's own number. A text of 131061 characters
        // gives three pieces, stored as "3:...", "2@..." and "3@...".
        const std::string prefix = i == 0 ? count + ":" : number + "@";
        chunks.push_back({targetId + "_" + number, prefix + pieces[i]});
    }
    return chunks;
}

// The value holds neither ":" nor "@", so parseChunk reports it as Other.
Chunk emptiedMarker(const std::string& targetId) { return {targetId, "--"}; }

std::string checkKey(const std::string& targetId) { return targetId + "_check"; }

std::string checkValue(std::string_view saveText, int chunkCount) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : saveText) {
        // Without the cast a negative char would be sign-extended and flip the upper bits as well.
        // The multiplication below is meant to wrap at 64 bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits, zero-padded, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(chunkCount) + "#" + hex;
}

Chunk makeCheck(const std::string& targetId, std::string_view saveText, int chunkCount) {
    return {checkKey(targetId), checkValue(saveText, chunkCount)};
}

Parsed parseChunk(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (char c : value)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text.push_back(c);
    Parsed parsed;
    const std::size_t colon = text.find(':');
    const std::size_t at = text.find('@');
    std::size_t mark = std::string::npos;
    if (colon != std::string::npos) {
        parsed.kind = ChunkKind::First;
        mark = colon;
    } else if (at != std::string::npos) {
        parsed.kind = ChunkKind::Next;
        mark = at;
    } else {
        return parsed;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + mark, number);
    // The digits must reach right up to the mark: "12x:" stops early, ":" has no digits and
    // "1025:" is above maxChunks, so all three are Invalid with number 0 and no text.
    if (error != std::errc() || end != text.data() + mark || number < 1 || number > maxChunks) {
        parsed.kind = ChunkKind::Invalid;
        return parsed;
    }
    parsed.number = number;
    parsed.text = text.substr(mark + 1);
    return parsed;
}

}  // namespace CloudPayload
