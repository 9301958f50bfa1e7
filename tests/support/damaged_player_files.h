#pragma once

// A data folder whose account lists simulated players whose files are each damaged in their own
// way, for the start's scenario test and its benchmark. Each case says what the start must tell
// about the player, once.

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/nrbf/base64.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "data/save_store.h"

namespace damaged_player_files {

struct Player {
    std::string name;
    // What the one line about the player holds.
    std::string told;
};

inline std::shared_ptr<DataManager::CharacterData> record(const std::string& name) {
    auto r = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Archer, name);
    r->currentFieldType = FieldManagerTypes::FieldType::Field1_3;
    r->createdField = FieldManagerTypes::FieldType::Field1_3;
    return r;
}

inline void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Fills dataFolder (the persistent data folder) with the account save and the players' entries;
// returns the players, and the account save's text in accountText. copies makes that many players
// of each kind (copies > 1 for the benchmark's larger folders).
inline std::vector<Player> make(const std::string& dataFolder, std::string& accountText, int copies = 1) {
    namespace fs = std::filesystem;
    DataManager::registerSaveRecords(nrbf::Registry::game());
    const std::string saves = dataFolder + DataManager::gameDataPath;
    fs::create_directories(saves);
    const std::string outside = dataFolder + "/outside.tavudata";
    std::vector<Player> players;
    auto account = std::make_shared<DataManager::GameData>();
    account->dataVersion = DataManager::currentDataVersion;
    const auto file = [&saves](const std::string& name) { return saves + "/ai_user" + name + DataManager::gameDataExtension; };
    for (int copy = 0; copy < copies; ++copy) {
        const std::string n = copies > 1 ? std::to_string(copy) : "";
        const auto add = [&](const std::string& name, const std::string& told) {
            players.push_back({name + n, told});
            account->totalUserNPCList->push_back(name + n);
        };
        add("NotBase64", "not Base64 text");
        writeText(file("NotBase64" + n), "*** not Base64 ***");
        add("Garbage", "kept as");
        writeText(file("Garbage" + n), nrbf::toBase64(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        add("Other", "the file holds the record of 'Cora'");
        writeText(file("Other" + n), Util::SerializeToText(record("Cora")));
        add("Account", "the stored object is not a character record");
        writeText(file("Account" + n), encodeSave(std::make_shared<DataManager::GameData>()));
        add("Huge", "the file is larger than any record");
        writeText(file("Huge" + n), "");
        fs::resize_file(file("Huge" + n), std::uintmax_t{64} << 20);
        add("Dangling", "a link to nothing, not a plain file");
        fs::create_symlink(outside + ".gone", file("Dangling" + n));
        add("LinkOut", "a link, not a plain file");
        fs::create_symlink(outside, file("LinkOut" + n));
        // A write through this one would land in the account's save.
        add("LinkToSave", "a link, not a plain file");
        fs::create_symlink(saves + "/" + DataManager::gameDataName + DataManager::gameDataExtension, file("LinkToSave" + n));
        add("Folder", "a folder, not a plain file");
        fs::create_directories(file("Folder" + n) + "/inside");
        add("Pipe", "a pipe, not a plain file");
        ::mkfifo(file("Pipe" + n).c_str(), 0600);
        // The superuser opens any file.
        if (::geteuid() != 0) {
            add("Locked", "Permission denied");
            writeText(file("Locked" + n), Util::SerializeToText(record("Locked" + n)));
            ::chmod(file("Locked" + n).c_str(), 0);
        }
        add("Astray", "holds currentFieldType 9999, bestHighFieldType -9: brought back into range, it stands on Field1_3");
        auto astray = record("Astray" + n);
        astray->currentFieldType = static_cast<FieldManagerTypes::FieldType>(9999);
        astray->bestHighFieldType = static_cast<FieldManagerTypes::FieldType>(-9);
        writeText(file("Astray" + n), Util::SerializeToText(astray));
        add("Hoarder", "holds a skin count of 2147483647, a skin count of -2147483648: brought back into range");
        auto hoarder = record("Hoarder" + n);
        CharacterSkinManager::obtainCharacterSkin(*hoarder, CharacterSkinManagerTypes::CharacterSkinType::Zeus,
                                                  CharacterManagerTypes::CharacterType::Archer, 1, false);
        CharacterSkinManager::obtainCharacterSkin(*hoarder, CharacterSkinManagerTypes::CharacterSkinType::Fat,
                                                  CharacterManagerTypes::CharacterType::Archer, 1, false);
        (*hoarder->characterSkinDataList)[0]->count = INT_MAX;
        (*hoarder->characterSkinDataList)[1]->count = INT_MIN;
        writeText(file("Hoarder" + n), Util::SerializeToText(hoarder));
        // Listed twice; the second listing is dropped with a word.
        account->totalUserNPCList->push_back("Astray" + n);
        // Listed without a file: counted in one line.
        account->totalUserNPCList->push_back("Missing" + n);
    }
    writeText(outside, Util::SerializeToText(record("LinkOut")));
    accountText = encodeSave(account);
    writeText(saves + "/" + DataManager::gameDataName + DataManager::gameDataExtension, accountText);
    return players;
}

}  // namespace damaged_player_files
