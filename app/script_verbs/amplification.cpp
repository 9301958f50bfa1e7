// Equipment amplification of the current character's pieces: "amplify-piece N" (one try on piece N
// with the stones held, as the forge's button makes it; without a stone the question opens and the
// verb still passes) and "report-amplification N" (prints "velor: amplification N: GRADE STAT:GRADE
// ...", the piece's grade and each line's stat and value grade in order). Pieces are numbered as the
// equipment verbs number them.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/equipment_amplification_manager.h"

namespace {

using Amplification = EquipmentAmplificationManager;

// The current character (me) and its piece named by the verb's argument (number), or null with the
// failure in error.
std::shared_ptr<DataManager::EquipmentInventoryData> scriptPiece(const std::string& verb, const std::string& args,
                                                                 std::shared_ptr<DataManager::CharacterData>& me, int& number,
                                                                 std::string& error) {
    std::istringstream in(args);
    if (!(in >> number)) {
        error = verb + " needs a piece number (" + verb + " 1)";
        return nullptr;
    }
    me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) {
        error = "no character plays";
        return nullptr;
    }
    auto piece = script_verbs::pieceNumbered(*me, number);
    if (piece == nullptr) error = "the character holds no piece " + std::to_string(number);
    return piece;
}

}  // namespace

void ScriptVerbs::addAmplificationCommands() {
    engine::Script::addCommand("amplify-piece", [](const std::string& args) -> std::string {
        std::shared_ptr<DataManager::CharacterData> me;
        int number = 0;
        std::string error;
        const auto piece = scriptPiece("amplify-piece", args, me, number, error);
        if (piece == nullptr) return error;
        Amplification::tryAmplification(*me, piece, Amplification::EquipmentAmplicationGradeType::None);
        return {};
    });
    engine::Script::addCommand("report-amplification", [](const std::string& args) -> std::string {
        std::shared_ptr<DataManager::CharacterData> me;
        int number = 0;
        std::string error;
        const auto piece = scriptPiece("report-amplification", args, me, number, error);
        if (piece == nullptr) return error;
        std::string line = "velor: amplification ";
        line += std::to_string(number);
        line += ": ";
        line += record::enumName(piece->currentAmplificationGradeType);
        if (piece->totalAmplificationStatList != nullptr)
            for (const auto& stat : *piece->totalAmplificationStatList) {
                if (stat == nullptr) continue;
                line += ' ';
                line += record::enumName(stat->statType);
                line += ':';
                line += std::to_string(stat->valueGrade);
            }
        std::printf("%s\n", line.c_str());
        return {};
    });
}
