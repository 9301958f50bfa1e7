/*
 * Builds the dialog template and reuses its instances for questions and short notices. The static
 * open functions look for a free dialog in the shared instance list, spawn one if none is found,
 * and hand over to that instance, which sets its layout and text and opens itself as a UIWindow. A
 * button runs its stored action and closes the dialog; a notice is closed by an event at the end
 * of its clip. Closed dialogs stay in the list, which is how they are found again.
 */
#include "ui/framework/ui_window_dialog.h"

#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/util/util_scene.h"
#include "data/game_resources_manager.h"
#include "engine/core/static_reset.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/framework/window_builder.h"

namespace {
// The list and the counter are statics, so a reset has to clear them by hand; doing both together
// restarts the numbering with no dialogs listed.
const bool registered = engine::StaticReset::add([] {
    UIWindowDialog::dialogInstances().clear();
    UIWindowDialog::dialogIndex = 1;
});

std::string resolve(const std::string& text, bool isI18N) { return isI18N ? I18NManager::Get(text) : text; }

// The covering root takes every touch around a normal dialog, so nothing behind it can be pressed
// until it closes; the notice, which leaves by itself, lets touches through.
void coverScreen(UIWindowDialog& dialog, bool cover) {
    if (auto* image = dialog.gameObject().getComponent<engine::ui::Image>()) image->raycastTarget = cover;
}

// The dialog template: a covering root (clear, taking touches), the normal layout (text, value row, yes / no / OK) and the
// simple notice, which plays its clip whenever it is switched on and then closes the dialog.
void buildDialog(engine::GameObject& root) {
    WindowBuilder b(root);
    auto& window = root.addComponent<UIWindowDialog>();
    engine::ui::rectOf(root).stretchToParent();
    b.image(root, engine::Color::clear());
    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    // UIWindow plays its clips by the names Open and Close, so these must not change on their own.
    engine::ui::Clip open{"Open", 0.2f};
    // The track path has to match the name of the node made below, or the scaling finds nothing to
    // act on.
    open.track("", engine::ui::ClipProperty::Alpha, {{0, 0}, {0.2f, 1}}).track("Dialog", engine::ui::ClipProperty::ScaleX, {{0, 0.9f}, {0.2f, 1}})
        .track("Dialog", engine::ui::ClipProperty::ScaleY, {{0, 0.9f}, {0.2f, 1}});
    clips.addClip(open);
    engine::ui::Clip close{"Close", 0.15f};
    close.track("", engine::ui::ClipProperty::Alpha, {{0, 1}, {0.15f, 0}});
    clips.addClip(close);

    auto& dialog = b.node(root, "Dialog", {0, 0}, {640, 340});
    b.image(dialog, engine::Color::bytes(34, 40, 56, 240));
    auto& description = b.node(dialog, "Description", {0, 50}, {580, 180});
    b.bind(window, &UIWindowDialog::dialogDescriptionText, &b.label(description, "", 28, false), "dialogDescriptionText");
    auto& value = b.node(dialog, "Value", {0, -45}, {300, 50});
    auto& icon = b.node(value, "Icon", {-60, 0}, {40, 40});
    b.bind(window, &UIWindowDialog::valueIconImage, &b.image(icon, engine::Color::white()), "valueIconImage");
    auto& amount = b.node(value, "Amount", {40, 0}, {180, 50});
    b.bind(window, &UIWindowDialog::valueText, &b.label(amount, "", 26, false), "valueText");
    // Yes covers x -240 to -20 and No 20 to 240, while OK covers -130 to 130 in the same row. They
    // overlap, so openDialogUI shows either the pair or OK.
    Button& yes = b.button(dialog, "Yes", {-130, -120}, {220, 70}, "UI_YES");
    Button& no = b.button(dialog, "No", {130, -120}, {220, 70}, "UI_NO");
    Button& ok = b.button(dialog, "Ok", {0, -120}, {260, 70}, "UI_OK");
    yes.m_OnClick.add(&window, &UIWindowDialog::OnClickYes);
    // OK shares the Yes handler, so a dialog with only OK still runs its yes action.
    ok.m_OnClick.add(&window, &UIWindowDialog::OnClickYes);
    no.m_OnClick.add(&window, &UIWindowDialog::OnClickNo);
    b.bind(window, &UIWindowDialog::dialogObject, &dialog, "dialogObject");
    b.bind(window, &UIWindowDialog::valueObject, &value, "valueObject");
    b.bind(window, &UIWindowDialog::yesButtonObject, &yes.gameObject(), "yesButtonObject");
    b.bind(window, &UIWindowDialog::noButtonObject, &no.gameObject(), "noButtonObject");
    b.bind(window, &UIWindowDialog::okButtonObject, &ok.gameObject(), "okButtonObject");

    auto& notice = b.node(root, "SimpleDialog", {0, 200}, {760, 90});
    b.image(notice, engine::Color::bytes(20, 24, 34, 220));
    auto& noticeText = b.stretched(notice, "Description");
    b.bind(window, &UIWindowDialog::simpleDialogDescriptionText, &b.label(noticeText, "", 26, false), "simpleDialogDescriptionText");
    b.bind(window, &UIWindowDialog::simpleDialogObject, &notice, "simpleDialogObject");
    auto& noticeClips = notice.addComponent<engine::ui::ClipPlayer>();
    engine::ui::Clip show{"Notice", 2.0f};
    // The event can fire long after this function has returned, so it keeps a Ref and tests it
    // rather than holding a bare pointer.
    engine::Ref<UIWindowDialog> self(&window);
    // The notice fades in by 0.15, holds until 1.8 and is gone at 2.0, where the event closes it.
    // The isSimpleDialog test keeps the event from closing a dialog that has since been reused for
    // a question.
    show.track("", engine::ui::ClipProperty::Alpha, {{0, 0}, {0.15f, 1}, {1.8f, 1}, {2.0f, 0}}).event(2.0f, "close", [self] {
        if (UIWindowDialog* d = self.get(); d != nullptr && d->isSimpleDialog) d->close(false);
    });
    noticeClips.addClip(show);
    noticeClips.defaultClip = "Notice";
    // Switching the notice object on is what starts the clip; openSimpleDialogUI relies on this.
    noticeClips.playOnActivate = true;
}

const bool dialogTemplate = engine::Templates::add("UI/@Canvas (UI Dialog)", buildDialog) &&
                            ResourcesManager::registerPooledClass<UIWindowDialog>();
}  // namespace

std::vector<engine::Ref<UIWindowDialog>>& UIWindowDialog::dialogInstances() {
    // Built on the first call, so the list is ready whatever the order of static initialisation.
    static std::vector<engine::Ref<UIWindowDialog>> list;
    return list;
}

void UIWindowDialog::openDialog(const std::string& i18NTitleName, DialogType dialogType, bool isI18NDialog) {
    // With both actions empty the buttons only close the dialog.
    openDialog(i18NTitleName, dialogType, {}, {}, GameResourceType::None, "", isI18NDialog);
}

void UIWindowDialog::openDialog(const std::string& i18NTitleName, DialogType dialogType, Action yesAction, bool isI18NDialog) {
    openDialog(i18NTitleName, dialogType, std::move(yesAction), {}, GameResourceType::None, "", isI18NDialog);
}

void UIWindowDialog::openDialog(const std::string& i18NTitleName, DialogType dialogType, Action yesAction,
                                GameResourceType valueDialogType, const std::string& value, bool isI18NDialog) {
    openDialog(i18NTitleName, dialogType, std::move(yesAction), {}, valueDialogType, value, isI18NDialog);
}

void UIWindowDialog::openDialog(const std::string& i18NTitleName, DialogType dialogType, Action yesAction, Action noAction,
                                GameResourceType valueDialogType, const std::string& value, bool isI18NDialog) {
    UIWindowDialog* target = nullptr;
    // A dialog still playing its Close clip counts as free, since isOpen is already false; opening
    // it stops the pending closing. A question on screen is not taken over, so a second one gets
    // its own dialog.
    for (auto& r : dialogInstances())
        if (UIWindowDialog* d = r.get(); d != nullptr && d->isOpen == false) {
            target = d;
            break;
        }
    if (target == nullptr) target = spawnDialog();
    if (target != nullptr) target->openDialogUI(i18NTitleName, dialogType, std::move(yesAction), std::move(noAction), valueDialogType, value, isI18NDialog);
}

void UIWindowDialog::openSimpleDialog(const std::string& i18NTitleName, bool isI18NDialog) {
    UIWindowDialog* target = nullptr;
    // A notice may also take over one that is showing, so notices replace each other instead of
    // piling up.
    for (auto& r : dialogInstances())
        if (UIWindowDialog* d = r.get(); d != nullptr && (d->isOpen == false || (d->isOpen == true && d->isSimpleDialog))) {
            target = d;
            break;
        }
    if (target == nullptr) target = spawnDialog();
    if (target != nullptr) target->openSimpleDialogUI(i18NTitleName, isI18NDialog);
}

UIWindowDialog* UIWindowDialog::spawnDialog() {
    UIWindowDialog* dialog = ObjectPool::Spawn<UIWindowDialog>(kPoolName);
    if (dialog == nullptr) return nullptr;
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* canvas = cached == nullptr ? nullptr : cached->staticUICanvasRectTransform.get();
    if (canvas != nullptr) dialog->gameObject().setParent(&canvas->gameObject(), false);
    auto& rect = engine::ui::rectOf(dialog->gameObject());
    // Offsets, position and scale are relative to the parent, so they are set after the move to
    // the canvas. Zero offsets make the stretched root fill it.
    rect.setOffsetMin({0, 0});
    rect.setOffsetMax({0, 0});
    dialog->transform().setLocalPosition({0, 0, 0});
    dialog->transform().setLocalScale({1, 1, 1});
    rect.applyLayout();
    dialogInstances().emplace_back(dialog);
    return dialog;
}

void UIWindowDialog::openDialogUI(const std::string& i18NTitleName, DialogType dialogType, Action yesAction, Action noAction,
                                  GameResourceType valueDialogType, const std::string& value, bool isI18NDialog) {
    // The same instance may have served as a notice last time, so the flag, the touch cover and
    // both layouts are set on each opening.
    isSimpleDialog = false;
    coverScreen(*this, true);
    Util::SetActiveSelf(dialogObject.get(), true);
    Util::SetActiveSelf(simpleDialogObject.get(), false);
    m_currentDialogType = dialogType;
    // All three go off first, so no button is carried over from the previous type. A type the
    // switch does not name shows none.
    Util::SetActiveSelf(yesButtonObject.get(), false);
    Util::SetActiveSelf(noButtonObject.get(), false);
    Util::SetActiveSelf(okButtonObject.get(), false);
    switch (dialogType) {
        case DialogType::CloseUI:
        case DialogType::OkUI:
        case DialogType::ValueCloseUI: Util::SetActiveSelf(okButtonObject.get(), true); break;
        case DialogType::DelegateOKAndCancelUI:
        case DialogType::ValueDelegateOKAndCancelUI:
            Util::SetActiveSelf(yesButtonObject.get(), true);
            Util::SetActiveSelf(noButtonObject.get(), true);
            break;
        default: break;
    }
    if (dialogType == DialogType::ValueDelegateOKAndCancelUI || dialogType == DialogType::ValueCloseUI) {
        if (engine::ui::Text* t = valueText.get()) t->setText(value);
        Util::SetActiveSelf(valueObject.get(), true);
        if (engine::ui::Image* icon = valueIconImage.get()) {
            // -1 marks a resource type with no scale of its own, for which the icon's scale is not
            // touched; Diamond, for example, gets 1.2.
            float scale = -1;
            switch (valueDialogType) {
                case GameResourceType::Gold: scale = 1.0f; break;
                case GameResourceType::Diamond:
                case GameResourceType::SkillPoint: scale = 1.2f; break;
                case GameResourceType::EquipmentAmplification:
                case GameResourceType::JewelryResources: scale = 0.7f; break;
                default: break;
            }
            if (scale > 0) icon->transform().setLocalScale({scale, scale, scale});
            if (auto sprite = GameResourcesManager::getGameResourcesIconSprite(valueDialogType)) Util::setSprite(*icon, sprite, true);
        }
    } else {
        Util::SetActiveSelf(valueObject.get(), false);
    }
    if (engine::ui::Text* t = dialogDescriptionText.get()) t->setText(resolve(i18NTitleName, isI18NDialog));
    // Both are replaced on each opening, so an empty action clears one left from an earlier use.
    m_yesAction = std::move(yesAction);
    m_noAction = std::move(noAction);
    // Forced because a newly spawned dialog has no isOpen value yet, and open without force would
    // return at once.
    open(true);
}

void UIWindowDialog::openSimpleDialogUI(const std::string& i18NTitleName, bool isI18NDialog) {
    isSimpleDialog = true;
    coverScreen(*this, false);
    Util::SetActiveSelf(dialogObject.get(), false);
    // Off and then on again, because the clip plays on activation: a notice already showing starts
    // its two seconds anew.
    Util::SetActiveSelf(simpleDialogObject.get(), false);
    Util::SetActiveSelf(simpleDialogObject.get(), true);
    const std::string text = resolve(i18NTitleName, isI18NDialog);
    engine::ui::Text* label = simpleDialogDescriptionText.get();
    // New text goes through open again, which also brings the window to the front. The same text
    // on a notice that is still open only restarts the clip.
    if (label != nullptr && label->text() != text) {
        label->setText(text);
        open(true);
    } else if (isOpen != true) {
        open(true);
    }
}

void UIWindowDialog::OnClickYes() {
    // The action is taken out before it runs, so a second press cannot run it again. The dialog is
    // still open meanwhile, so a dialog opened by the action uses another instance and is not shut
    // by the close below.
    Action action = std::move(m_yesAction);
    // A moved-from callable need not be empty, so it is cleared explicitly.
    m_yesAction = nullptr;
    if (action) action();
    close(false);
}

void UIWindowDialog::OnClickNo() {
    // Taken out before the call for the same reason as in OnClickYes; with no action set, No
    // simply closes.
    Action action = std::move(m_noAction);
    m_noAction = nullptr;
    if (action) action();
    close(false);
}

void UIWindowDialog::OnBeforeOpen() {
    // This hook runs at each opening, but an instance is numbered and registered only at its
    // first.
    if (m_isAddedUIWindowManagerList) return;
    // Spawned copies come from one template, so the number is added before the manager registers
    // the window by name.
    gameObject().setName(gameObject().name() + std::to_string(dialogIndex));
    ++dialogIndex;
    UIWindowManager::addTotalWindowWithName(*this);
    m_isAddedUIWindowManagerList = true;
}
