/*
 * Builds the text-entry window as a template and runs one round of typing. openEditText stores the
 * caller's action and preset text and opens the window; OnClickOk reads the field, answers
 * unusable text with a notice, and otherwise hands the text over and closes. Each opening
 * overwrites the stored action, preset and flag, so the window serves one caller at a time.
 */
#include "ui/framework/ui_window_edit_text.h"

#include "core/i18n_manager.h"
#include "core/swear_filter_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/window_builder.h"

namespace {
// The text-entry window: title, one input field, OK.
void buildEditText(engine::GameObject& root) {
    WindowBuilder b(root);
    auto& window = root.addComponent<UIWindowEditText>();
    auto& panel = b.node(root, "Panel", {0, 0}, {640, 320});
    b.image(panel, engine::Color::bytes(34, 40, 56, 240));
    auto& title = b.node(panel, "Title", {0, 100}, {580, 70});
    b.bind(window, &UIWindowEditText::titleText, &b.label(title, "", 28, false), "titleText");
    auto& fieldNode = b.node(panel, "InputField", {0, 10}, {520, 64});
    b.image(fieldNode, engine::Color::bytes(230, 232, 238));
    auto& field = fieldNode.addComponent<engine::ui::InputField>();
    auto& shown = b.stretched(fieldNode, "Text");
    auto& shownText = b.label(shown, "", 26, false);
    shownText.color = engine::Color::bytes(30, 30, 30);
    field.textComponent = &shownText;
    b.bind(window, &UIWindowEditText::inputField, &field, "inputField");
    Button& ok = b.button(panel, "Ok", {0, -100}, {260, 70}, "UI_OK");
    ok.m_OnClick.add(&window, &UIWindowEditText::OnClickOk);
    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    engine::ui::Clip open{"Open", 0.2f};
    // The pairs are time and value: alpha is 0 at time 0 and reaches 1 at 0.2, the same figure the
    // clip is created with. Close mirrors it over 0.15.
    open.track("", engine::ui::ClipProperty::Alpha, {{0, 0}, {0.2f, 1}});
    clips.addClip(open);
    engine::ui::Clip close{"Close", 0.15f};
    close.track("", engine::ui::ClipProperty::Alpha, {{0, 1}, {0.15f, 0}});
    clips.addClip(close);
}

const bool registered = engine::Templates::add("UI/UIWindowEditText", buildEditText);
}  // namespace

void UIWindowEditText::openEditText(const std::string& title, const std::string& baseString,
                                    std::function<void(const std::string&)> afterTypingAction, bool allowBaseString) {
    m_allowBaseString = allowBaseString;
    m_afterTypingAction = std::move(afterTypingAction);
    if (engine::ui::Text* t = titleText.get()) t->setText(I18NManager::Get(title));
    m_baseString = baseString;
    if (engine::ui::InputField* field = inputField.get()) field->setText(baseString);
    open(false);
}

void UIWindowEditText::OnClickOk() {
    engine::ui::InputField* field = inputField.get();
    // A missing field reads as empty text, so it ends in the notice below and never reaches the
    // action.
    const std::string text = field == nullptr ? std::string() : field->text();
    if (SwearFilterManager::isIncludingSwear(text)) {
        UIWindowDialog::openSimpleDialog("TYPING_AGAIN", true);
        return;
    }
    // The comparison is exact. With preset "Bob" and allowBaseString false, "Bob" is refused but
    // "Bob " counts as changed; with allowBaseString true, "Bob" is accepted.
    const bool unchanged = !m_allowBaseString && text == m_baseString;
    if (text.empty() || unchanged) {
        UIWindowDialog::openSimpleDialog("TYPING_AGAIN", true);
        return;
    }
    // The refusals above return early, leaving the window open with the typed text still in the
    // field. On success the action runs first, while the window is still open.
    if (m_afterTypingAction) m_afterTypingAction(text);
    close(false);
}
