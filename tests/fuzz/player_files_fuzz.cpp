// libFuzzer target for the simulated players' files: every text must fail cleanly or give a
// character record. A record that reads is written back as file text, read again and must give the
// same text; then the load's repairs run on it and what they leave must still write and read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "characters/ai_manager.h"
#include "core/record/record.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "player_files_fuzz: %s\n", what);
    std::abort();
}

// Empties the record's graph, so that reference cycles in it free.
void releaseRecord(const AIManager::CharacterDataRef& record) {
    if (record) record::release(*record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::StaticReset::resetAll();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const AIManager::CharacterDataRef record = AIManager::decodePlayerFile(text, reason);
    if (!record) return 0;

    const std::string first = AIManager::encodePlayerFile(record);
    const AIManager::CharacterDataRef again = AIManager::decodePlayerFile(first, reason);
    if (!again) fail("a record that was read cannot read its own written text");
    if (AIManager::encodePlayerFile(again) != first) fail("a record written, read and written again changed");
    releaseRecord(again);

    // As a load repairs a simulated player's record: one that is not in the account.
    DataManager::refreshCharacterData(*record);
    const AIManager::CharacterDataRef repaired = AIManager::decodePlayerFile(AIManager::encodePlayerFile(record), reason);
    if (!repaired) fail("the repaired record cannot be read back");
    releaseRecord(repaired);
    releaseRecord(record);
    engine::StaticReset::resetAll();
    return 0;
}
