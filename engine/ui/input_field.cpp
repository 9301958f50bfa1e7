/*
 * Edits one line of text at its end, for whichever field holds the focus shared through
 * focusedField. Each frame onFrame applies backspaces and typed text through setText, which
 * filters the result, updates the label and reports a change. Text still being composed is only
 * displayed and never enters text_ from here. Return, a press elsewhere, deactivation or another
 * field taking the focus ends the edit through deactivateInputField.
 */
#include "engine/ui/input_field.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
Ref<InputField>& focusedField() {
    static Ref<InputField> f;
    return f;
}

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// Splits UTF-8 into whole code points, dropping malformed bytes.
std::vector<std::string_view> codePoints(std::string_view text) {
    // The views point into the caller's text, which must outlive them. A bad sequence advances by
    // one byte only, so valid text after it survives: 'a', 0xE2, 0x82, 'b' gives "a" and "b".
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        bool ok = i + n <= text.size() && (n > 1 || static_cast<unsigned char>(text[i]) < 0x80);
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok) out.push_back(text.substr(i, n));
        i += ok ? n : 1;
    }
    return out;
}
}  // namespace

std::string InputField::filtered(std::string_view text) const {
    std::string out;
    int count = 0;
    for (std::string_view cp : codePoints(text)) {
        // Only kept characters count towards the limit: with integers and a limit of 3, "1a234"
        // becomes "123".
        if (characterLimit > 0 && count >= characterLimit) break;
        if (cp == "\n" || cp == "\r") continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
            // The minus must be the first character kept, so "12-3" becomes "123", while "a-5"
            // becomes "-5".
            const bool sign = cp == "-" && out.empty();
            if (!digit && !sign) continue;
        }
        out += cp;
        ++count;
    }
    return out;
}

void InputField::setText(std::string text) {
    std::string next = filtered(text);
    // Compared after filtering, so input that is rejected entirely fires no event.
    if (next == text_) return;
    text_ = std::move(next);
    showText();
    onValueChanged.invoke(text_);
}

void InputField::showText() {
    Text* label = textComponent.get();
    if (label == nullptr) return;
    std::string shown = escapeMarkup(text_);
    if (focused_ && !shownComposition_.empty()) shown += "<color=#EDC942>" + escapeMarkup(shownComposition_) + "</color>";
    label->setText(shown);
}

void InputField::activateInputField() {
    if (!isInteractable()) return;
    // The other field ends its edit, onEndEdit included, before this one takes the focus.
    if (InputField* other = focusedField().get(); other != nullptr && other != this) other->deactivateInputField();
    focused_ = true;
    focusedField() = this;
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (!shownComposition_.empty()) {
        shownComposition_.clear();
        showText();
    }
    // The focus is given up before onEndEdit runs, so a handler can focus another field without
    // that being undone here.
    if (focusedField().get() == this) focusedField().reset();
    onEndEdit.invoke(text_);
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onFrame() {
    if (!focused_) return;
    const std::string& typed = Input::typedText();
    int erase = Input::backspaces();
    if (!typed.empty() || erase > 0) {
        // Backspaces remove whole code points and apply before the new text: "ab" with one
        // backspace and "c" typed gives "ac". The pieces are views into text_, so the result is
        // built before setText replaces it.
        auto cps = codePoints(text_);
        while (erase-- > 0 && !cps.empty()) cps.pop_back();
        std::string next;
        for (auto cp : cps) next += cp;
        setText(next + typed);
    }
    // The syllable being composed shows after the text, marked, until the input method commits it.
    const std::string& composing = Input::compositionText();
    if (composing != shownComposition_) {
        shownComposition_ = composing;
        showText();
    }
    // Checked after the typed text, so characters from the same frame are part of what onEndEdit
    // reports.
    if (Input::keyDown(Key::Return)) {
        deactivateInputField();
        return;
    }
    // A press that lands outside the field ends the edit.
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        GameObject* hit = raycast(t.position);
        if (hit == nullptr || (hit != &gameObject() && !hit->isChildOf(gameObject()))) deactivateInputField();
    }
}

void InputField::onDeactivate() {
    if (focused_) deactivateInputField();
}

InputField* InputField::focused() { return focusedField().get(); }

}  // namespace engine::ui
