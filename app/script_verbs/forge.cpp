// The forge's growth of the current character's pieces: "set-piece N level|exp|reinforcement
// VALUE" (sets the field as a save would hold it), "level-up-piece BASE MATERIAL..." (feeds the
// material pieces to the base as the forge's button does), "promote-piece N", "reinforce-piece N
// [protect]" (one try; prints "velor: reinforcement N: BEFORE -> AFTER success|fail"),
// "awaken-piece N", "reset-awaken N" (opens the question; answer-dialog answers it),
// "expect-piece N grade|level|exp|reinforcement|awaken VALUE" (exp within 0.005; awaken: the stat's
// name, awakened for any stat, or none) and "expect-posts N" (the account's saved local posts are
// exactly N). A refused operation shows its message and the verb still passes. Pieces are
// numbered as the equipment verbs number them, at the time each verb runs.
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"
#include "ui/items/ui_window_equipment_result.h"

namespace {

using Character = DataManager::CharacterData;
using PiecePtr = std::shared_ptr<DataManager::EquipmentInventoryData>;

// The verb's words after the piece number.
struct PieceArgs {
    // Both pointers are shared, so the record and the piece stay alive until the verb returns,
    // even if the operation drops the piece from the character's inventory.
    std::shared_ptr<Character> me;
    PiecePtr piece;
    // Kept as typed, because the messages name the piece by it.
    int number = 0;
    // readPieceArgs fills this without checking how many words there are; each verb tests the
    // count or the words itself.
    std::vector<std::string> rest;
};

// Reads "N WORD..." for the current character; the failure's words, or empty.
std::string readPieceArgs(const std::string& verb, const std::string& args, PieceArgs& out) {
    // For "1 level 30" this gives number 1 and rest {"level", "30"}. Empty arguments, or a first
    // word that does not begin with a number, fail at the first read.
    std::istringstream in(args);
    if (!(in >> out.number)) return verb + " needs a piece number (" + verb + " 1)";
    for (std::string word; in >> word;) out.rest.push_back(word);
    out.me = CharacterManager::currentCharacterRecord();
    if (out.me == nullptr) return "no character plays";
    out.piece = script_verbs::pieceNumbered(*out.me, out.number);
    // Callers rely on this check and on the one for the character: after an empty return they
    // dereference me and piece without testing them again.
    if (out.piece == nullptr) return "the character holds no piece " + std::to_string(out.number);
    return {};
}

// A verb of one piece and no further words.
template <class Run>
engine::Script::GameCommand onePieceVerb(const std::string& verb, Run run) {
    // The verb's name and the callable are captured by copy because the returned command runs long
    // after onePieceVerb has ended.
    return [verb, run](const std::string& args) -> std::string {
        PieceArgs read;
        if (std::string error = readPieceArgs(verb, args, read); !error.empty()) return error;
        // Extra words are refused before run is called, so a mistyped line such as "awaken-piece 1
        // 2" changes nothing.
        if (!read.rest.empty()) return verb + " takes only a piece number";
        run(*read.me, read.piece);
        return {};
    };
}

// Writes straight into the character's piece without going through the forge's operations. Each
// failure returns before the assignment, so a refused line leaves the piece as it was.
std::string setPiece(const std::string& args) {
    PieceArgs read;
    if (std::string error = readPieceArgs("set-piece", args, read); !error.empty()) return error;
    if (read.rest.size() != 2) return "set-piece needs a piece number, a field and a value (set-piece 1 level 30)";
    const std::string& field = read.rest[0];
    double value = 0.0;
    // exp has no range test further down, so this is where an infinite or NaN value is stopped for
    // it.
    if (!(std::istringstream(read.rest[1]) >> value) || !std::isfinite(value)) return "set-piece needs a number, not " + read.rest[1];
    // Handled before the whole-number test because experience may have a fraction: "set-piece 1
    // exp 12.5" stores 12.5, while "set-piece 1 level 12.5" is refused below.
    if (field == "exp") {
        read.piece->currentExp = value;
        return {};
    }
    if (value != std::floor(value)) return "set-piece " + field + " needs a whole number, not " + read.rest[1];
    // The range is tested on the double, so the cast to int only sees a whole number within the
    // limits. Levels start at 1, reinforcement at 0.
    if (field == "level" && value >= 1 && value <= InventoryManager::getEquipmentMaxLevel()) {
        read.piece->level = static_cast<int>(value);
        return {};
    }
    if (field == "reinforcement" && value >= 0 && value <= InventoryManager::getReinforcementMaxLevel()) {
        read.piece->reinforcementLevel = static_cast<int>(value);
        return {};
    }
    // A known field gets here only when its value failed the range test; an unknown one falls
    // through to the last message.
    if (field == "level" || field == "reinforcement") return "set-piece " + field + " " + read.rest[1] + " is out of range";
    return "set-piece sets level, exp or reinforcement, not " + field;
}

std::string levelUpPiece(const std::string& args) {
    std::istringstream in(args);
    std::vector<int> numbers;
    for (std::string word; in >> word;) {
        int number = 0;
        if (!(std::istringstream(word) >> number)) return "level-up-piece needs piece numbers, not " + word;
        numbers.push_back(number);
    }
    if (numbers.empty()) return "level-up-piece needs a base piece and material pieces (level-up-piece 1 2)";
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    std::vector<PiecePtr> pieces;
    // Every number is turned into a piece before any is fed, so the numbers all refer to the same
    // numbering, and one missing piece stops the verb with nothing spent.
    for (const int number : numbers) {
        auto piece = script_verbs::pieceNumbered(*me, number);
        if (piece == nullptr) return "the character holds no piece " + std::to_string(number);
        pieces.push_back(std::move(piece));
    }
    // The first piece is the base: "level-up-piece 1 2 3" feeds 2 and 3 to 1. The list is known to
    // hold at least one piece here, so begin() + 1 is valid; with a base alone the material is
    // empty and the call is still made.
    const InventoryManager::InventoryDataList material(pieces.begin() + 1, pieces.end());
    InventoryManager::levelUpEquipment(*me, pieces.front(), material);
    return {};
}

std::string reinforcePiece(const std::string& args) {
    PieceArgs read;
    if (std::string error = readPieceArgs("reinforce-piece", args, read); !error.empty()) return error;
    const bool protect = read.rest.size() == 1 && read.rest[0] == "protect";
    if (!read.rest.empty() && !protect) return "reinforce-piece ends with 'protect' or nothing";
    // Read before the try, since the operation works on this same shared piece and the old level
    // could not be read afterwards.
    const int before = read.piece->reinforcementLevel;
    // A false return passes the verb without printing a result line.
    if (!InventoryManager::reinforcementEquipment(*read.me, read.piece, protect, false)) return {};
    // The outcome as the result window was given it.
    const UIWindowEquipmentResult* result = UIWindowEquipmentResult::instance();
    // Nothing here waits a frame, so the result window has to exist by the time
    // reinforcementEquipment returns.
    if (result == nullptr) return "no result window showed the try";
    const bool success = result->m_isSuccess;
    // A failed try is printed too and the verb still passes. Piece 2 going from 3 to 4 prints
    // "velor: reinforcement 2: 3 -> 4 success".
    std::printf("velor: reinforcement %d: %d -> %d %s\n", read.number, before, read.piece->reinforcementLevel, success ? "success" : "fail");
    return {};
}

// Most fields are turned into text and compared with the wanted word at the end, so the match is
// exact: "03" does not match level 3, and enum names must agree in case.
std::string expectPiece(const std::string& args) {
    PieceArgs read;
    if (std::string error = readPieceArgs("expect-piece", args, read); !error.empty()) return error;
    if (read.rest.size() != 2) return "expect-piece needs a piece number, a field and a value (expect-piece 1 level 3)";
    const std::string& field = read.rest[0];
    const std::string& want = read.rest[1];
    const auto& piece = *read.piece;
    std::string found;
    if (field == "grade") {
        found = record::enumName(piece.currentGrade);
    } else if (field == "level") {
        found = std::to_string(piece.level);
    } else if (field == "reinforcement") {
        found = std::to_string(piece.reinforcementLevel);
    } else if (field == "awaken") {
        // awakenData is read only once isAwakenOn has said yes; otherwise the word is "none".
        found = InventoryManager::isAwakenOn(&piece) ? std::string(record::enumName(piece.awakenData->statType)) : "none";
        if (want == "awakened" && found != "none") return {};
    } else if (field == "exp") {
        double expected = 0.0;
        if (!(std::istringstream(want) >> expected)) return "expect-piece exp needs a number, not " + want;
        // Experience is compared as a number: for 12.35, a held 12.354 passes and 12.356 does not.
        if (std::abs(piece.currentExp - expected) < 0.005) return {};
        return "piece " + std::to_string(read.number) + " has " + Util::Format("{0:0.###}", piece.currentExp) + " experience, not " + want;
    } else {
        return "expect-piece checks grade, level, exp, reinforcement or awaken, not " + field;
    }
    if (found == want) return {};
    return "piece " + std::to_string(read.number) + " has " + field + " " + found + ", not " + want;
}

std::string expectPosts(const std::string& args) {
    long expected = 0;
    if (!(std::istringstream(args) >> expected)) return "expect-posts needs a number of posts (expect-posts 1)";
    const auto& account = DataManager::currentGameData;
    if (account == nullptr) return "no save is loaded";
    // An account without a post list counts as holding none, so "expect-posts 0" passes for it.
    const long held = account->totalPostBoxDataList != nullptr ? static_cast<long>(account->totalPostBoxDataList->size()) : 0;
    if (held == expected) return {};
    return "the account holds " + std::to_string(held) + " posts, not " + std::to_string(expected);
}

}  // namespace

void ScriptVerbs::addForgeCommands() {
    engine::Script::addCommand("set-piece", setPiece);
    engine::Script::addCommand("level-up-piece", levelUpPiece);
    engine::Script::addCommand("promote-piece", onePieceVerb("promote-piece", [](Character& me, const PiecePtr& piece) {
                                   InventoryManager::promotionEquipment(me, piece);
                               }));
    engine::Script::addCommand("reinforce-piece", reinforcePiece);
    engine::Script::addCommand("awaken-piece", onePieceVerb("awaken-piece", [](Character& me, const PiecePtr& piece) {
                                   InventoryManager::awakenEquipment(me, piece);
                               }));
    // The verb returns with the question still open, so a check of the awakening belongs after the
    // answer.
    engine::Script::addCommand("reset-awaken", onePieceVerb("reset-awaken", [](Character& me, const PiecePtr& piece) {
                                   InventoryManager::resetAwaken(me, piece);
                               }));
    engine::Script::addCommand("expect-piece", expectPiece);
    engine::Script::addCommand("expect-posts", expectPosts);
}
