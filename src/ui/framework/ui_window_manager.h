#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "ui/framework/ui_window.h"

class Button;
namespace engine::ui {
class Selectable;
class ScrollRect;
}  // namespace engine::ui

// The registry of every window (one per class, dialogs by object name), the stack of open windows,
// the back key, the dim layer behind pop-ups, and the lists of controls the tutorial blocks.
class UIWindowManager : public Singleton<UIWindowManager> {
    VELOR_CLASS(UIWindowManager)
public:
    // Registers every window of the loaded scene, then their first opening or closing.
    void onCreate() override;
    // The back key.
    void onFrame() override;
    // Shows the dim layer while a pop-up window is open (in the in-game scene only).
    void checkPopupUI();

    static void addTotalWindow(UIWindow& uiwindow);
    static void addTotalWindowWithName(UIWindow& uiwindow);
    // Append to the matching list, duplicates allowed.
    static void addButton(Button& button);
    static void addSelectable(engine::ui::Selectable& selectable);
    static void addScroll(engine::ui::ScrollRect& scroll);
    static void blockAllButton(const std::vector<Button*>& ignoreList);
    static void blockAllSelectable(const std::vector<engine::ui::Selectable*>& ignoreList);
    static void blockAllScroll(const std::vector<engine::ui::ScrollRect*>& ignoreList);
    static void unblockAllButton();
    static void unblockAllSelectable();
    static void unblockAllScroll();
    static void addOpendWindow(UIWindow& uiwindow);
    static void removeOpendWindow(UIWindow& uiwindow);
    // The registered window of class T, or nullptr.
    template <class T>
    static T* GetInstance() {
        return dynamic_cast<T*>(windowByKey(T::staticClassName()));
    }
    // One frame later: the forced first opening or closing of every window, then initWindow on each.
    static void initAllWindows();
    static UIWindow* getTopUI();
    // True when a window on the open-window stack is full-screen.
    static bool isAnyAllBlockUIOpen();
    // Asked first when the back key is pressed, with the top window; true when it answered the
    // key, so the window is not asked. Game code (the tutorial) sets it.
    static std::function<bool(UIWindow& top)>& backKeyFilter();

    static inline bool isBlockedAllButton = false;
    static std::vector<engine::Ref<UIWindow>>& totalOpenWindowList();
    static std::vector<engine::Ref<UIWindow>>& m_totalUIWindowList();
    static std::vector<engine::Ref<Button>>& m_totalButtonList();
    static std::vector<engine::Ref<engine::ui::Selectable>>& m_totalSelecableList();
    static std::vector<engine::Ref<engine::ui::ScrollRect>>& m_totalScrollList();

private:
    static UIWindow* windowByKey(std::string_view key);
    static std::map<std::string, engine::Ref<UIWindow>, std::less<>>& m_cachedTotalUIWindowDictionary();
};
