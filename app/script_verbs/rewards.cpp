// Receiving rewards: "receive-item CODE AMOUNT" (the reward an item code string names, AMOUNT read
// as a number, "nan" and "inf" too, delivered to the current character as a mail post would be;
// prints "velor: received CODE AMOUNT" or "velor: refused CODE AMOUNT"), "receive-package PACKAGE"
// (every record of a backers' package delivered in order), "grant-reward ID [L]" (one reward row of
// the balance tables granted within the slot count, L the quest level of its percent experience, 1
// unless given), "note-gains" (notes the current character's currencies) and "expect-gain TYPE N"
// (it holds exactly N more of the currency than noted).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"

namespace {

using Resource = GameResourcesManager::GameResourceType;
using script_verbs::memberNamed;

std::map<Resource, double>& notedGains() {
    static std::map<Resource, double> noted;
    return noted;
}

// A whole argument as a number; "nan", "inf" and "-inf" read too.
bool readNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string receiveItem(const std::string& args) {
    std::istringstream in(args);
    std::string code, amountText, extra;
    if (!(in >> code >> amountText) || (in >> extra)) return "receive-item needs an item code string and an amount (receive-item Gold 500)";
    double amount = 0.0;
    if (!readNumber(amountText, amount)) return "receive-item takes a number as its amount, not '" + amountText + "'";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    const auto item = ItemManager::convertStringToItemData(code, amount);
    if (item == nullptr) return "'" + code + "' names no reward";
    const bool taken = ItemManager::itemReceiveEvent(*record, *item);
    std::printf("velor: %s %s %s\n", taken ? "received" : "refused", code.c_str(), amountText.c_str());
    return {};
}

std::string receivePackage(const std::string& args) {
    const auto package = memberNamed<ItemManager::WadizProductType>(args);
    if (!package) return "no package '" + args + "'";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    const auto found = ItemManager::wadizItemData.find(*package);
    if (found == ItemManager::wadizItemData.end()) return "the package '" + args + "' holds nothing";
    for (const auto& item : found->second)
        if (item && !ItemManager::itemReceiveEvent(*record, *item)) return "a record of '" + args + "' was refused";
    return {};
}

std::string grantReward(const std::string& args) {
    std::istringstream in(args);
    std::string id, extra;
    int level = 1;
    if (!(in >> id)) return "grant-reward needs a reward id and may take a level (grant-reward DUNGEON_1_1_DIAMOND)";
    if (!in.eof() && (!(in >> level) || level < 1 || (in >> extra))) return "grant-reward takes a level of 1 or more after the id";
    const auto row = BalanceManager::getItemRewardData(id);
    if (row == nullptr) return "no reward row '" + id + "'";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    InventoryManager::itemRewardEvent(*record, *row, level, false, true);
    return {};
}

std::string noteGains(const std::string&) {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    notedGains().clear();
    for (int i = 0; i < static_cast<int>(Resource::Lenght); ++i)
        notedGains()[static_cast<Resource>(i)] = GameResourcesManager::getGameResource(*record, static_cast<Resource>(i));
    return {};
}

std::string expectGain(const std::string& args) {
    std::istringstream in(args);
    std::string name;
    double gain = 0.0;
    if (!(in >> name >> gain)) return "expect-gain needs a currency and an amount (expect-gain Gold 500)";
    const auto type = memberNamed<Resource>(name);
    if (!type) return "no currency '" + name + "'";
    const auto noted = notedGains().find(*type);
    if (noted == notedGains().end()) return "no note-gains came first";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    const double held = GameResourcesManager::getGameResource(*record, *type);
    if (std::abs(held - noted->second - gain) < 0.005) return {};
    std::ostringstream why;
    why << name << " rose by " << held - noted->second << ", not " << gain;
    return why.str();
}

}  // namespace

void ScriptVerbs::addRewardCommands() {
    engine::Script::addCommand("receive-item", receiveItem);
    engine::Script::addCommand("receive-package", receivePackage);
    engine::Script::addCommand("grant-reward", grantReward);
    engine::Script::addCommand("note-gains", noteGains);
    engine::Script::addCommand("expect-gain", expectGain);
}
