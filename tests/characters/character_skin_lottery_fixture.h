#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "data/save_records.h"
#include "online/plugin_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_dialog.h"
#include "support/recording_saves.h"
#include "ui/items/ui_window_character_skin.h"
#include "ui/items/ui_window_character_skin_result.h"

namespace test {

// An account with one own archer, fresh seeds from a fixed sequence, saves and dialogs recorded,
// and the skin window and the result window on hand.
class SkinLotteryTest : public HeadlessTest {
protected:
    using Skin = CharacterSkinManager::CharacterSkinType;
    using Job = CharacterSkinManager::CharacterType;
    using Grade = CharacterSkinManager::Grade;
    using Random = DataManager::RandomData;

    // Seeds whose first draw of getRandomValue (0, 100) is the roll in the name.
    static constexpr int kRoll0 = 121285;
    static constexpr int kRoll49_999 = 30553;
    static constexpr int kRoll50 = 19263;
    static constexpr int kRoll60_149 = 108187;
    static constexpr int kRoll60_15 = 62031;
    static constexpr int kRoll80_04 = 86567;
    static constexpr int kRoll80_05 = 119188;
    static constexpr int kRoll98_899 = 143084;
    static constexpr int kRoll98_9 = 62110;
    static constexpr int kRoll99_8 = 120698;
    static constexpr int kRoll99_999 = 91519;

    void SetUp() override {
        HeadlessTest::SetUp();
        Random::setSeedSource([word = 0u]() mutable { return word += 0x9E3779B9u; });
        scene().createObject("Managers").addComponent<CharacterManager>();
        saves = &scene().createObject("Saves").addComponent<RecordingSaves>();
        dialog = &scene().createObject("Dialog").addComponent<RecordingDialog>();
        dialog->install();
        result = &scene().createObject("SkinResult").addComponent<UIWindowCharacterSkinResult>();
        skinWindow = &scene().createObject("SkinWindow").addComponent<UIWindowCharacterSkin>();
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        me = std::make_shared<DataManager::CharacterData>(Job::Archer, "Me");
        me->isMine = true;
        PluginManager::startEventLog();  // the draws and mixes are told through analytics events
    }
    void TearDown() override {
        DataManager::currentGameData.reset();
        HeadlessTest::TearDown();
    }

    DataManager::GameData& game() { return *DataManager::currentGameData; }

    // The copies of the kind for the job the record holds.
    static int copies(const DataManager::CharacterData& record, Skin skin, Job job) {
        const auto entry = CharacterSkinManager::getCharacterSkinData(record, skin, job);
        return entry ? entry->count : 0;
    }
    // Every copy the record holds but its Normal skins.
    static int allCopies(const DataManager::CharacterData& record) {
        int total = 0;
        for (const auto& skin : *record.characterSkinDataList)
            if (skin->skinType != Skin::Normal) total += skin->count;
        return total;
    }
    // The labels of the sent analytics events of the type, in order.
    static std::vector<std::string> events(PluginManager::EventType type) {
        std::vector<std::string> labels;
        for (const auto& event : PluginManager::loggedEvents)
            if (event.action == record::enumName(type)) labels.push_back(event.label);
        return labels;
    }
    // A listed selection entry: copies of a kind for a job.
    static DataManager::CharacterSkinData pick(Skin skin, Job job, int count) {
        DataManager::CharacterSkinData entry;
        entry.skinType = skin;
        entry.characterType = job;
        entry.count = count;
        return entry;
    }
    // The roll a stream of that seed gives first, the stream itself left as it is.
    static double firstRoll(int seed) { return Random(seed).getRandomValue(0, 100); }

    RecordingSaves* saves = nullptr;
    RecordingDialog* dialog = nullptr;
    UIWindowCharacterSkinResult* result = nullptr;
    UIWindowCharacterSkin* skinWindow = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

}  // namespace test
