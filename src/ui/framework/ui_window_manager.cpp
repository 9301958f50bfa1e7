/*
 * Keeps the shared static state of the window system: the registered windows and their lookup by
 * key, the stack of open windows, and the controls that can be blocked. onCreate registers the
 * scene's windows and schedules their first opening or closing; after that addOpendWindow and
 * removeOpendWindow maintain the stack, whose last live entry receives the back key. Entries are
 * references that can turn empty while still listed, so code using them tests each one or prunes
 * the list first.
 */
#include "ui/framework/ui_window_manager.h"

#include <algorithm>

#include "core/cached_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "core/util/util_scene.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"

namespace {
// Static lists outlive a scene, so they are emptied through the reset hook. The lookup map is
// absent here because it adds its own hook on first use.
const bool registered = engine::StaticReset::add([] {
    UIWindowManager::totalOpenWindowList().clear();
    UIWindowManager::m_totalUIWindowList().clear();
    UIWindowManager::m_totalButtonList().clear();
    UIWindowManager::m_totalSelecableList().clear();
    UIWindowManager::m_totalScrollList().clear();
    UIWindowManager::isBlockedAllButton = false;
});

template <class T>
bool contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}

template <class T>
bool listed(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

std::vector<engine::Ref<UIWindow>>& UIWindowManager::totalOpenWindowList() {
    static std::vector<engine::Ref<UIWindow>> list;
    return list;
}
std::vector<engine::Ref<UIWindow>>& UIWindowManager::m_totalUIWindowList() {
    static std::vector<engine::Ref<UIWindow>> list;
    return list;
}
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
std::map<std::string, engine::Ref<UIWindow>, std::less<>>& UIWindowManager::m_cachedTotalUIWindowDictionary() {
    static std::map<std::string, engine::Ref<UIWindow>, std::less<>> map;
    // A function-local static is initialised once, so the hook is added on the first call only,
    // however often the map is fetched.
    static const bool reset = engine::StaticReset::add([] { map.clear(); });
    (void)reset;
    return map;
}

void UIWindowManager::onCreate() {
    engine::Scene* scene = this->scene();
    if (scene != nullptr)
        for (UIWindow* w : scene->findAll<UIWindow>(true)) addTotalWindow(*w);
    initAllWindows();
}

// Registers a window under its class name. It joins the window list before the name is checked, so
// a second live window of the same class is still initialised and has its controls blocked, while
// lookup keeps returning the first.
void UIWindowManager::addTotalWindow(UIWindow& uiwindow) {
    if (uiwindow.scene() == nullptr) return;  // a template or a resource
    auto& windows = m_totalUIWindowList();
    if (contains<UIWindow>(windows, &uiwindow)) {
        DebugManager::LogError("Key already registered");
        return;
    }
    // Controls of a window with isIgnoreButtonBlock set are not collected here, so the block and
    // unblock calls pass them by.
    if (!uiwindow.isIgnoreButtonBlock) {
        for (Button* b : uiwindow.gameObject().getComponentsInChildren<Button>(true)) addButton(*b);
        for (engine::ui::Selectable* s : uiwindow.gameObject().getComponentsInChildren<engine::ui::Selectable>(true)) addSelectable(*s);
        for (engine::ui::ScrollRect* s : uiwindow.gameObject().getComponentsInChildren<engine::ui::ScrollRect>(true)) addScroll(*s);
    }
    windows.emplace_back(&uiwindow);
    const std::string key(uiwindow.className());
    auto& map = m_cachedTotalUIWindowDictionary();
    // Only a live entry holds its key. Once its reference is empty, a newly created window of the
    // same class takes the key over.
    if (auto it = map.find(key); it != map.end() && it->second) {
        DebugManager::LogError("Already registered Window. Name : " + key);
        return;
    }
    map[key] = &uiwindow;
}

// Registers under the object's name, so several windows of one class can coexist. Both checks come
// before any write: a refused window enters neither the list nor the map. Its controls are not
// collected.
void UIWindowManager::addTotalWindowWithName(UIWindow& uiwindow) {
    auto& windows = m_totalUIWindowList();
    auto& map = m_cachedTotalUIWindowDictionary();
    const std::string& name = uiwindow.gameObject().name();
    auto it = map.find(name);
    if (contains<UIWindow>(windows, &uiwindow) || (it != map.end() && it->second)) {
        DebugManager::LogError("Key already registryed");
        return;
    }
    windows.emplace_back(&uiwindow);
    map[name] = &uiwindow;
}

UIWindow* UIWindowManager::windowByKey(std::string_view key) {
    auto& map = m_cachedTotalUIWindowDictionary();
    // std::less<> lets the map compare a string_view directly, without building a std::string for
    // each lookup.
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

void UIWindowManager::addButton(Button& button) { m_totalButtonList().emplace_back(&button); }
void UIWindowManager::addSelectable(engine::ui::Selectable& selectable) { m_totalSelecableList().emplace_back(&selectable); }
void UIWindowManager::addScroll(engine::ui::ScrollRect& scroll) { m_totalScrollList().emplace_back(&scroll); }

void UIWindowManager::blockAllButton(const std::vector<Button*>& ignoreList) {
    isBlockedAllButton = true;
    // Every live button is written, not just switched off: with A, B and C listed and B in
    // ignoreList, A and C stop responding and B becomes interactable even if it was not before.
    for (auto& r : m_totalButtonList())
        if (Button* b = r.get()) b->interactable = listed(ignoreList, b);
}

void UIWindowManager::blockAllSelectable(const std::vector<engine::ui::Selectable*>& ignoreList) {
    for (auto& r : m_totalSelecableList())
        if (engine::ui::Selectable* s = r.get()) s->interactable = listed(ignoreList, s);
}

void UIWindowManager::blockAllScroll(const std::vector<engine::ui::ScrollRect*>& ignoreList) {
    for (auto& r : m_totalScrollList()) {
        engine::ui::ScrollRect* s = r.get();
        if (s == nullptr) continue;
        // The content returns to its origin before the ignore list is consulted, so views that
        // stay enabled jump back to the start too.
        if (engine::ui::RectTransform* content = s->content.get()) content->setAnchoredPosition({0, 0});
        s->setEnabled(listed(ignoreList, s));
    }
}

void UIWindowManager::unblockAllButton() {
    isBlockedAllButton = false;
    // Earlier states are not remembered. A button that was not interactable before the block comes
    // out of this interactable.
    for (auto& r : m_totalButtonList())
        if (Button* b = r.get()) b->interactable = true;
}

void UIWindowManager::unblockAllSelectable() {
    for (auto& r : m_totalSelecableList())
        if (engine::ui::Selectable* s = r.get()) s->interactable = true;
}

void UIWindowManager::unblockAllScroll() {
    for (auto& r : m_totalScrollList())
        if (engine::ui::ScrollRect* s = r.get()) s->setEnabled(true);
}

void UIWindowManager::addOpendWindow(UIWindow& uiwindow) {
    auto& stack = totalOpenWindowList();
    std::erase_if(stack, [](const engine::Ref<UIWindow>& r) { return !r; });
    // A window already on the stack keeps its place: adding A to [A, B] leaves B on top.
    if (!contains<UIWindow>(stack, &uiwindow)) stack.emplace_back(&uiwindow);
}

void UIWindowManager::removeOpendWindow(UIWindow& uiwindow) {
    std::erase_if(totalOpenWindowList(), [&uiwindow](const engine::Ref<UIWindow>& r) { return !r || r.get() == &uiwindow; });
}

void UIWindowManager::initAllWindows() {
    Util::waitFrame(1, [] {
        // The copy is taken after the wait, so windows registered during that frame are included.
        // Looping over a copy also stays valid if opening a window registers another, which could
        // reallocate the original vector.
        std::vector<engine::Ref<UIWindow>> windows = m_totalUIWindowList();
        for (auto& r : windows)
            if (UIWindow* w = r.get()) w->isOpenOnInit ? w->open(true) : w->close(true);
        // A separate second pass, so each initWindow runs after all windows in the copy have had
        // their first opening or closing.
        for (auto& r : windows)
            if (UIWindow* w = r.get()) w->initWindow();
    });
}

UIWindow* UIWindowManager::getTopUI() {
    auto& stack = totalOpenWindowList();
    // Dropping empty references first guarantees that back() is a live window.
    std::erase_if(stack, [](const engine::Ref<UIWindow>& r) { return !r; });
    return stack.empty() ? nullptr : stack.back().get();
}

bool UIWindowManager::isAnyAllBlockUIOpen() {
    for (auto& r : totalOpenWindowList())
        if (UIWindow* w = r.get(); w != nullptr && w->isAllBlockUI) return true;
    return false;
}

std::function<bool(UIWindow& top)>& UIWindowManager::backKeyFilter() {
    static std::function<bool(UIWindow& top)> filter;
    return filter;
}

void UIWindowManager::onFrame() {
    if (GameManager::isPause || !engine::Input::keyDown(engine::Key::Escape)) return;
    UIWindow* top = getTopUI();
    if (top == nullptr) return;
    // The filter is tested before it is called because invoking an empty std::function throws.
    if (backKeyFilter() && backKeyFilter()(*top)) return;
    top->onBackKey();
}

void UIWindowManager::checkPopupUI() {
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Ingame) return;
    bool found = false;
    for (auto& r : m_totalUIWindowList()) {
        UIWindow* w = r.get();
        if (w == nullptr || !w->isPopupUI) continue;
        // An isOpen that was never set counts as closed, but an active object still qualifies the
        // window.
        if (!(w->isOpen.value_or(false) || w->gameObject().activeSelf())) continue;
        engine::ui::ClipPlayer* clips = w->gameObject().getComponent<engine::ui::ClipPlayer>();
        // A window without a ClipPlayer counts at once. One with a player counts only while its
        // object is active and no clip is playing, so a pop-up in the middle of its opening clip
        // does not bring up the layer yet.
        if (clips == nullptr || (w->gameObject().activeSelf() && !clips->isPlaying())) {
            found = true;
            break;
        }
    }
    CachedManager* cached = CachedManager::instance();
    // The result is applied both ways, so this same call hides the layer when no pop-up qualifies.
    // Outside the in-game scene the early return leaves it as it was.
    if (cached != nullptr) Util::SetActiveSelf(cached->ingameScenePopupUIObject.get(), found);
}
