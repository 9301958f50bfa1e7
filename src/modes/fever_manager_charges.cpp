/*
 * Keeps the charges of the special fevers, sells them through the lottery and supplies the icons
 * and texts of the kinds. Charges sit in the current character's record, and the count changes go
 * through getFeverData, so without a character or an entry for the kind they do nothing.
 * lotteryFever takes the gold first, then adds its draws through increaseFeverCount, shows the
 * result rows and saves.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/render/sprite.h"
#include "engine/util/random.h"
#include "modes/fever_manager.h"
#include "core/record/enum_names.h"
#include "ui/items/ui_window_item_result.h"
#include "ui/windows/ui_window_fever.h"

namespace {

using Fever = FeverManager::FeverType;

void refreshOpenWindow() {
    // isOpen may hold no value yet, which counts as closed.
    if (UIWindowFever* window = UIWindowFever::instance(); window != nullptr && window->isOpen.value_or(false)) window->refreshUI();
}

// The key of the kind's numbered text: prefix + (kind + 1).
std::string numberedKey(const char* prefix, Fever feverType) { return prefix + std::to_string(static_cast<int>(feverType) + 1); }

}  // namespace

void FeverManager::setDefaultSprites() {
    feverIconSpriteList.clear();
    // One entry is pushed per kind in the order of their values, because getFeverIconSprite uses
    // the kind as the index. Skipping a kind would shift the icons after it.
    for (int kind = 0; kind < static_cast<int>(Fever::Length); ++kind)
        feverIconSpriteList.push_back(engine::Sprites::find("FeverIcon_" + std::string(record::enumName(static_cast<Fever>(kind)))));
}

std::shared_ptr<DataManager::FeverData> FeverManager::getFeverData(FeverType feverType) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr || me->feverData == nullptr) return nullptr;
    // Looks the kind up without inserting, so asking for a missing kind does not add an empty
    // record to the save.
    const auto found = me->feverData->find(feverType);
    return found != me->feverData->end() ? found->second : nullptr;
}

void FeverManager::increaseFeverCount(FeverType feverType, int count) {
    if (feverType == Fever::NormalFever) return;
    const auto record = getFeverData(feverType);
    if (record == nullptr) return;
    // Added as long long and capped: 2147483640 plus 10 gives 2147483647 instead of wrapping to a
    // negative count.
    record->count = static_cast<int>(std::min<long long>(static_cast<long long>(record->count) + count, INT_MAX));
    refreshOpenWindow();
}

void FeverManager::decreaseFeverCount(FeverType feverType, int count) {
    if (feverType == Fever::NormalFever) return;
    const auto record = getFeverData(feverType);
    if (record == nullptr) return;
    // Taking 5 from 3 leaves 0. The result does not tell the caller that there were too few, so
    // playFeverEvent checks for a charge beforehand.
    record->count = static_cast<int>(std::max<long long>(static_cast<long long>(record->count) - count, 0));
    refreshOpenWindow();
}

bool FeverManager::lotteryFever(int lotteryCount) {
    if (lotteryCount < 1 || lotteryCount > feverLotteryMaxCount) return false;
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return false;
    // Stays false unless the callback reports success. The callback writes to this local by
    // reference and the result is read straight after the call, so it has to run before
    // useGameResourceAction returns. Three draws ask for 3 * 3000 = 9000 gold in one payment.
    bool paid = false;
    GameResourcesManager::useGameResourceAction(*me, GameResourcesManager::GameResourceType::Gold, lotteryCount * feverLotteryPrice,
                                                [&paid](bool success) { paid = success; });
    if (!paid) return false;
    std::vector<UIWindowItemResult::ResultData> rows;
    for (int draw = 0; draw < lotteryCount; ++draw) {
        // Draws are independent: the same kind drawn twice gets both amounts and shows as two
        // rows.
        const auto feverType = static_cast<Fever>(engine::Random::range(1, 9));
        const int amount = engine::Random::range(5, 11);
        increaseFeverCount(feverType, amount);
        UIWindowItemResult::ResultData row;
        if (FeverManager* self = instance()) row.iconSprite = self->getFeverIconSprite(feverType);
        row.grade = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Unique;
        row.count = amount;
        row.nameString = Util::Format(I18NManager::Get("KOREAN_COUNT"), getFeverName(feverType), amount);
        rows.push_back(std::move(row));
    }
    if (UIWindowItemResult* result = UIWindowItemResult::instance()) result->openItemLottery(rows);
    // Saved once after the loop, when the charges of all draws are in the record.
    DataManager::saveData(true);
    return true;
}

std::shared_ptr<const engine::Sprite> FeverManager::getFeverIconSprite(FeverType feverType) const {
    const int index = static_cast<int>(feverType);
    // Covers a negative kind and a list that setDefaultSprites has not filled yet.
    if (index < 0 || index >= static_cast<int>(feverIconSpriteList.size())) return nullptr;
    return feverIconSpriteList[static_cast<std::size_t>(index)];
}

std::string FeverManager::getFeverName(FeverType feverType) { return I18NManager::Get(numberedKey("FEVER_NAME_", feverType)); }

std::string FeverManager::getFeverDescription(FeverType feverType) {
    const std::string duration = Util::plantColorTag(Util::Format("{0}", getFeverDuration(feverType)), "#EDC942");
    const std::string value = Util::plantColorTag(Util::Format("{0:N0}", getFeverValue(feverType)), "#EDC942");
    // The translated text receives the duration as its first argument and the value as its second,
    // so translations must keep that numbering.
    return Util::Format(I18NManager::Get(numberedKey("FEVER_DESCRIPTION_", feverType)), duration, value);
}
