#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "characters/level_start.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "support/compiled_balance_fixture.h"

namespace test {

// Character records under the game's rules without a field: the compiled balance tables, the
// character manager for the stats and the resources manager that purchases pay through.
class CharacterRulesTest : public CompiledBalanceTest {
protected:
    void SetUp() override {
        CompiledBalanceTest::SetUp();
        auto& holder = scene().createObject("Managers");
        characters = &holder.addComponent<CharacterManager>();
        holder.addComponent<GameResourcesManager>();
    }
    // A new record of the job, made as the game makes one.
    static std::shared_ptr<DataManager::CharacterData> fresh(CharacterManagerTypes::CharacterType job, const std::string& name = "Starter") {
        auto record = std::make_shared<DataManager::CharacterData>(job, name);
        DataManager::refreshCharacterData(*record);
        return record;
    }
    // The same put at a level by LevelStart.
    static std::shared_ptr<DataManager::CharacterData> startedAt(CharacterManagerTypes::CharacterType job, std::int64_t level) {
        auto record = fresh(job);
        LevelStart::apply(*record, level);
        return record;
    }

    CharacterManager* characters = nullptr;
};

}  // namespace test
