#pragma once

#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"

class Button;
namespace engine::ui {
class Selectable;
class ScrollRect;
}  // namespace engine::ui

// The registry of every window and of the controls inside windows and pooled UI objects. Only the
// control lists are here so far; the window registry and stack come with the window framework.
class UIWindowManager : public Singleton<UIWindowManager> {
    VELOR_CLASS(UIWindowManager)
public:
    // Append to the matching list, duplicates allowed.
    static void addButton(Button& button);
    static void addSelectable(engine::ui::Selectable& selectable);
    static void addScroll(engine::ui::ScrollRect& scroll);

    static std::vector<engine::Ref<Button>>& m_totalButtonList();
    static std::vector<engine::Ref<engine::ui::Selectable>>& m_totalSelecableList();
    static std::vector<engine::Ref<engine::ui::ScrollRect>>& m_totalScrollList();
};
