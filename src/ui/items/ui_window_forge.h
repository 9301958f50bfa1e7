#pragma once

#include <cstdint>
#include <memory>

#include "core/record/enum_names.h"
#include "core/stand_in_call_log.h"
#include "data/data_manager.h"
#include "engine/scene/game_object.h"
#include "ui/hud/stand_in_window.h"
#include "modes/tutorial_manager.h"

// The forge: levelling, promotion, reinforcement, amplification, selling, the vault, booty mixing
// and awakening, one page per kind.
class UIWindowForge : public StandInWindow<UIWindowForge> {
    VELOR_CLASS(UIWindowForge)
public:
    enum class ForgeType : std::int32_t {
        None = -1, LevelUp = 0, Promotion = 1, Reinforcement = 2, Amplification = 3, SellItem = 4, Safe = 5, MonsterBootyMix = 6,
        Awaken = 7, Length = 8,
    };

    ForgeType currentForgeType = ForgeType::None;
    // The record the page works on.
    std::shared_ptr<DataManager::InventoryData> currentInventoryData;
    // The base piece's thumbnail, whose position places the success effect. Stand-in: nothing sets
    // it yet (comes with the forge's pages).
    engine::Ref<engine::GameObject> equipmentThumbnailObject;

    // Opens the page for the record; the first opening of the growth pages and the vault starts
    // their tutorial. Stand-in: keeps both and opens (comes with the forge's pages).
    virtual void openForge(ForgeType forgeType, const std::shared_ptr<DataManager::InventoryData>& inventoryData) {
        using Tutorial = TutorialManager::TutorialType;
        switch (forgeType) {
            case ForgeType::LevelUp: TutorialManager::startFeatureTutorial(Tutorial::LevelUpEquipment); break;
            case ForgeType::Promotion: TutorialManager::startFeatureTutorial(Tutorial::PromotionEquipment); break;
            case ForgeType::Reinforcement: TutorialManager::startFeatureTutorial(Tutorial::ReinforcementEquipment); break;
            case ForgeType::Amplification: TutorialManager::startFeatureTutorial(Tutorial::AmplificationEquipment); break;
            case ForgeType::Safe: TutorialManager::startFeatureTutorial(Tutorial::Safe); break;
            default: break;
        }
        currentForgeType = forgeType;
        currentInventoryData = inventoryData;
        open();
    }
    // Redraws the page shown. Stand-in: records the call (comes with the forge's pages).
    virtual void refreshForge();
};

VELOR_ENUM(UIWindowForge::ForgeType, "UIWindowForge+ForgeType", None, LevelUp, Promotion, Reinforcement, Amplification, SellItem,
           Safe, MonsterBootyMix, Awaken, Length);

inline void UIWindowForge::refreshForge() { StandInCallLog::record("UIWindowForge::refreshForge", currentForgeType); }
