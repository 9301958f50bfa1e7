/*
 * Gives the script verbs common steps for placing monsters, finding equipment, parsing arguments
 * and reading dialogs. spawnMonster passes its point through onGround before it takes an object
 * from the pool, and its result joins the field's shared monster list. The other helpers stand
 * alone and change no game state. A failed lookup comes back as null, false or an empty string, so
 * the calling verb decides what to report.
 */
#include "app/script_verbs/verb_support.h"

#include "app/script_verbs/script_verbs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/text.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/server_manager.h"
#include "scenes/ingame_scene.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "units/ord_energy_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"


namespace script_verbs {

engine::Vector2 onGround(engine::Vector2 near) {
    if (GroundObject* ground = GroundManager::getStayingGround(near)) return GroundManager::getStayingGroundPosition(near, ground);
    return near;
}

MonsterObject* spawnMonster(MonsterManager::MonsterType kind, std::int64_t level, bool isMiniBoss, bool isBoss, engine::Vector2 near) {
    const engine::Vector2 at = onGround(near);
    // The null check comes before any setup, so a failed spawn leaves the field's list untouched;
    // the monster is listed only after both init calls have run.
    auto* monster = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {at.x, at.y, 0.0f});
    if (monster == nullptr) return nullptr;
    monster->initMonster(kind, level, isMiniBoss, isBoss);
    monster->initUnit();
    MonsterManager::totalCurrentFieldMonsterList.emplace_back(monster);
    return monster;
}

std::shared_ptr<DataManager::EquipmentInventoryData> pieceNumbered(const DataManager::CharacterData& record, int number) {
    // A missing list counts as empty, so the later lists' numbers move up. With two weapons and
    // one armour piece, 3 is the armour and 4 gives null.
    std::vector<std::shared_ptr<DataManager::EquipmentInventoryData>> pieces;
    if (record.weaponInventoryData) pieces.insert(pieces.end(), record.weaponInventoryData->begin(), record.weaponInventoryData->end());
    if (record.armorInventoryData) pieces.insert(pieces.end(), record.armorInventoryData->begin(), record.armorInventoryData->end());
    if (record.accessoryInventoryData)
        pieces.insert(pieces.end(), record.accessoryInventoryData->begin(), record.accessoryInventoryData->end());
    // The test for less than 1 comes first, so zero or a negative number never reaches the
    // unsigned cast.
    if (number < 1 || static_cast<std::size_t>(number) > pieces.size()) return nullptr;
    return pieces[static_cast<std::size_t>(number - 1)];
}

bool splitText(const std::string& args, std::string& text, std::string& rest) {
    // The quoted form lets a text hold blanks: "a b" 3 gives the text a b and the rest 3. There is
    // no escape for a quote inside it, and an unclosed text returns before either output is
    // written.
    if (!args.empty() && args[0] == '"') {
        const std::size_t close = args.find('"', 1);
        if (close == std::string::npos) return false;
        text = args.substr(1, close - 1);
        rest = args.substr(close + 1);
    } else {
        // With no blank, substr takes the npos count as "to the end", so the whole argument
        // becomes the text. A leading blank gives an empty text and so false.
        const std::size_t blank = args.find(' ');
        text = args.substr(0, blank);
        rest = blank == std::string::npos ? std::string() : args.substr(blank + 1);
    }
    // When nothing but blanks is left, find_first_not_of gives npos and erase clears the whole
    // string.
    rest.erase(0, rest.find_first_not_of(' '));
    return !text.empty();
}

std::string dialogText(const UIWindowDialog& dialog) {
    const engine::ui::Text* label = dialog.isSimpleDialog ? dialog.simpleDialogDescriptionText.get() : dialog.dialogDescriptionText.get();
    return label != nullptr ? label->text() : std::string();
}

UIWindowDialog* newestOpenDialog() {
    const auto& dialogs = UIWindowDialog::dialogInstances();
    // The walk runs from the back of the list and skips null entries, closed dialogs and simple
    // ones.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (UIWindowDialog* dialog = it->get(); dialog != nullptr && dialog->isOpen == true && !dialog->isSimpleDialog) return dialog;
    return nullptr;
}

}  // namespace script_verbs
