#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "data/game_resources_manager_types.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "ui/framework/ui_window.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// Every message, question and error shown to the player: a pooled window with a text, up to two
// buttons with the caller's actions and, for prices, a currency row. The simple notice is a second
// layout of the same window: one line, no buttons. Several dialogs can be open at once.
class UIWindowDialog : public UIWindow {
    VELOR_CLASS(UIWindowDialog)
public:
    enum class DialogType : std::int32_t {
        None = -1,
        CloseUI = 0,
        OkUI = 1,
        DelegateOKAndCancelUI = 2,
        ValueDelegateOKAndCancelUI = 3,
        ValueCloseUI = 4,
        Length = 5,
    };
    using Action = std::function<void()>;
    using GameResourceType = GameResourcesManagerTypes::GameResourceType;

    static constexpr const char* kPoolName = "@Canvas (UI Dialog)";

    static void openDialog(const std::string& i18NTitleName, DialogType dialogType, bool isI18NDialog);
    static void openDialog(const std::string& i18NTitleName, DialogType dialogType, Action yesAction, bool isI18NDialog);
    static void openDialog(const std::string& i18NTitleName, DialogType dialogType, Action yesAction,
                           GameResourceType valueDialogType, const std::string& value, bool isI18NDialog);
    static void openDialog(const std::string& i18NTitleName, DialogType dialogType, Action yesAction, Action noAction,
                           GameResourceType valueDialogType, const std::string& value, bool isI18NDialog);
    static void openSimpleDialog(const std::string& i18NTitleName, bool isI18NDialog);

    // A new instance from the pool, covering the static UI canvas.
    static UIWindowDialog* spawnDialog();
    virtual void openDialogUI(const std::string& i18NTitleName, DialogType dialogType, Action yesAction, Action noAction,
                              GameResourceType valueDialogType, const std::string& value, bool isI18NDialog);
    virtual void openSimpleDialogUI(const std::string& i18NTitleName, bool isI18NDialog);
    void OnClickYes();
    void OnClickNo();
    void OnBeforeOpen() override;

    // Every spawned dialog, in spawn order.
    static std::vector<engine::Ref<UIWindowDialog>>& dialogInstances();
    static inline int dialogIndex = 1;

    bool isSimpleDialog = false;
    engine::Ref<engine::GameObject> dialogObject;
    engine::Ref<engine::GameObject> simpleDialogObject;
    engine::Ref<engine::ui::Text> dialogDescriptionText;
    engine::Ref<engine::ui::Text> simpleDialogDescriptionText;
    engine::Ref<engine::GameObject> valueObject;
    engine::Ref<engine::ui::Image> valueIconImage;
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::GameObject> yesButtonObject;
    engine::Ref<engine::GameObject> noButtonObject;
    engine::Ref<engine::GameObject> okButtonObject;
    DialogType currentDialogType() const { return m_currentDialogType; }

private:
    Action m_yesAction;
    Action m_noAction;
    DialogType m_currentDialogType = DialogType::None;
    bool m_isAddedUIWindowManagerList = false;
};

VELOR_ENUM(UIWindowDialog::DialogType, "UIWindowDialog+DialogType", None, CloseUI, OkUI, DelegateOKAndCancelUI,
           ValueDelegateOKAndCancelUI, ValueCloseUI, Length);
