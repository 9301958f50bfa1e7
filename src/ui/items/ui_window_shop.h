#pragma once

#include "core/stand_in_call_log.h"
#include "items/shop_manager.h"
#include "ui/hud/stand_in_window.h"

// The shop window.
class UIWindowShop : public StandInWindow<UIWindowShop> {
    VELOR_CLASS(UIWindowShop)
public:
    // The tab shown, None until the first opening.
    ShopManager::ShopCategoryType currentCategoryType = ShopManager::ShopCategoryType::None;

    // Opens the shop on a tab, clearing the new-product mark first. Stand-in: keeps the tab,
    // records the call and opens without the cards (comes with the shop window).
    virtual void openUI(ShopManager::ShopCategoryType initialType) {
        ShopManager::setShopIndicator(false);
        StandInCallLog::record("UIWindowShop::openUI", initialType);
        currentCategoryType = initialType;
        open();
    }
    // Rebuilds the cards of the tab shown, back at the start of the list with
    // isContentPositionReset. Stand-in: records the call (comes with the shop window).
    virtual void refreshUI(bool isContentPositionReset) { StandInCallLog::record("UIWindowShop::refreshUI", isContentPositionReset); }
};
