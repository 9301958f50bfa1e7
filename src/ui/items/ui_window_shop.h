#pragma once

#include "items/shop_manager.h"
#include "ui/hud/stand_in_window.h"

// The shop window.
class UIWindowShop : public StandInWindow<UIWindowShop> {
    VELOR_CLASS(UIWindowShop)
public:
    // Opens the shop on a tab.
    virtual void openUI(ShopManager::ShopCategoryType /*initialType*/) { open(); }
};
