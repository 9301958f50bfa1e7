#include "ui/framework/ui_window_manager.h"

#include "engine/core/static_reset.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui/framework/button.h"

namespace {
const bool registered = engine::StaticReset::add([] {
    UIWindowManager::m_totalButtonList().clear();
    UIWindowManager::m_totalSelecableList().clear();
    UIWindowManager::m_totalScrollList().clear();
});
}  // namespace

std::vector<engine::Ref<Button>>& UIWindowManager::m_totalButtonList() {
    static std::vector<engine::Ref<Button>> list;
    return list;
}

std::vector<engine::Ref<engine::ui::Selectable>>& UIWindowManager::m_totalSelecableList() {
    static std::vector<engine::Ref<engine::ui::Selectable>> list;
    return list;
}

std::vector<engine::Ref<engine::ui::ScrollRect>>& UIWindowManager::m_totalScrollList() {
    static std::vector<engine::Ref<engine::ui::ScrollRect>> list;
    return list;
}

void UIWindowManager::addButton(Button& button) { m_totalButtonList().emplace_back(&button); }
void UIWindowManager::addSelectable(engine::ui::Selectable& selectable) { m_totalSelecableList().emplace_back(&selectable); }
void UIWindowManager::addScroll(engine::ui::ScrollRect& scroll) { m_totalScrollList().emplace_back(&scroll); }
