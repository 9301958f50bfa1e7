#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cloud copy's stored form: the save text cut into chunks of chunkSize characters, the first
// prefixed with the chunk count and ":", chunk d > 1 with d and "@", each stored under
// "<id>_<d>". Base64 holds neither ":" nor "@", so the prefixes cannot be mistaken.
namespace CloudPayload {

constexpr int chunkSize = 65530;
// The most chunks a copy may announce (the save text reader's limit is 64 MiB).
constexpr int maxChunks = 1024;

struct Chunk {
    std::string key;
    std::string value;
};

// The chunks of a save text under the target id (an empty text still gives one chunk).
std::vector<Chunk> makeChunks(const std::string& targetId, std::string_view saveText);
// What is stored for "no record": "--" under the bare id.
Chunk emptiedMarker(const std::string& targetId);

// Beside the chunks a copy stores its check under "<id>_check": the chunk count, "#" and the
// FNV-1a 64-bit hash of the whole save text in hexadecimal. A load compares it with the text it
// assembled, so chunks of two different saves (one whose store failed half-way) are never taken
// for one copy. A copy without a check (an empty value) is taken as its chunks say.
Chunk makeCheck(const std::string& targetId, std::string_view saveText, int chunkCount);
std::string checkKey(const std::string& targetId);
// The check the assembled text and count would have ("n#hash").
std::string checkValue(std::string_view saveText, int chunkCount);

enum class ChunkKind {
    // "n:" and the first piece.
    First,
    // "d@" and piece d.
    Next,
    // A prefix whose number is not an integer in 1..maxChunks.
    Invalid,
    // Neither prefix (for example the emptied marker): ignored.
    Other,
};
struct Parsed {
    ChunkKind kind = ChunkKind::Other;
    int number = 0;
    std::string text;
};
// Reads a stored value: blanks anywhere are dropped first.
Parsed parseChunk(std::string_view value);

}  // namespace CloudPayload
