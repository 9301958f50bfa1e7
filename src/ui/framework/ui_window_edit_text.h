#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_manager.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

// The text-entry window: a title, one input field and an OK button that checks the text and hands
// it to the caller.
class UIWindowEditText : public UIWindow {
    VELOR_CLASS(UIWindowEditText)
public:
    static UIWindowEditText* instance() { return UIWindowManager::GetInstance<UIWindowEditText>(); }

    // Opens the window with a title key and a preset text; the accepted text reaches afterTypingAction.
    void openEditText(const std::string& title, const std::string& baseString, std::function<void(const std::string&)> afterTypingAction,
                      bool allowBaseString);
    void OnClickOk();

    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::InputField> inputField;

private:
    std::string m_baseString;
    std::function<void(const std::string&)> m_afterTypingAction;
    bool m_allowBaseString = false;
};
