#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "modes/fever_manager_types.h"

class CharacterObject;
class FadeUI;
namespace engine::ui {
class Image;
}

// Fever time: kills of the player's own characters fill the gauge; a full gauge starts a fever of
// the equipped kind, which runs for its duration with its effect. Special kinds use a charge each,
// bought in the fever lottery. Definitions: the gauge, starts and ends in fever_manager.cpp; the
// timed routine and the landing blow in fever_manager_effects.cpp; charges, the lottery and the
// texts in fever_manager_charges.cpp.
class FeverManager : public ManagerSingleton<FeverManager> {
    VELOR_CLASS(FeverManager)
public:
    using FeverType = FeverManagerTypes::FeverType;

    // Gold per lottery draw.
    static constexpr double feverLotteryPrice = 3000.0;
    // Draws one lottery may buy.
    static constexpr int feverLotteryMaxCount = 10;
    // The landing blow's reach.
    static constexpr float fatManRange = 8.0f;
    // The size the Fatman fever grows its character to, and how fast it moves there.
    static constexpr float fatManScale = 4.0f;
    static constexpr float fatManScaleSpeed = 10.0f;
    // Seconds between two heals of PersistentLife.
    static constexpr float persistentLifeInterval = 0.5f;

    // A fever runs.
    static inline bool isFeverOn = false;
    // The fever running now, None when none runs.
    static inline FeverType currentPlayingFeverType = FeverType::None;

    // The gauge value (kills counted); not saved, it survives mode and field changes.
    int currentFeverValue = 0;
    // The gauge picture, filled by fraction.
    engine::Ref<engine::ui::Image> feverGaugeImage;
    // The full-screen background shown during a fever.
    engine::Ref<FadeUI> feverBackgroundFadeUI;
    // An icon per kind, by the kind's value.
    std::vector<std::shared_ptr<const engine::Sprite>> feverIconSpriteList;
    // The running fever's timed routine.
    engine::RoutineHandle m_feverCoroutine;

    // The atlas icons "FeverIcon_<kind>" into feverIconSpriteList.
    void setDefaultSprites();

    // The current character's equipped kind; a special kind without charges is replaced by
    // NormalFever (equipped) first. NormalFever without a current character.
    static FeverType currentFeverType();
    // NormalFever always; a special kind while the current character holds a charge of it.
    static bool isCanUseFever(FeverType feverType);
    // Equips the kind on the current character (a special kind without charges becomes
    // NormalFever), redraws the gauge, the HUD's icon and count (only while no fever runs) and the
    // fever window when open.
    static void equipFever(FeverType feverType);

    // The kind is the fever running now.
    static bool isPlayingFever(FeverType feverType);
    // The kind's strength from the balance tables (mostly a percentage), 0 without a row.
    static double getFeverValue(FeverType feverType);
    // The kind's duration in seconds and the kills it needs, 0 without a row.
    static float getFeverDuration(FeverType feverType);
    static int getFeverRequireValue(FeverType feverType);
    // 1 - v / 100 of the kind, held within [0, 1]: what Sweep leaves of respawn delays and
    // FireBlindly of cool-downs.
    static float getFeverReduceFactor(FeverType feverType);

    // A kill of the player's own: adds to the gauge (at most the int maximum) and redraws it,
    // nothing while a fever runs; an auto-playing character past auto level 18 with its switch on
    // starts the fever by itself.
    virtual void increaseFever(int value);
    // Starts a fever of the equipped kind when the gauge is full; nothing while one runs.
    void checkFever();
    // The HUD's fever button.
    void OnClickCheckFever() { checkFever(); }
    // Starts a fever of the kind: one charge used, its routine, the background, the daily quest
    // count and the current character's stats. A special kind without charges does nothing.
    void playFeverEvent(FeverType feverType);

    // Shows the fever gauge.
    void startGame() override { displayFeverGauge(); }
    // Fills the gauge to the current value over the equipped kind's need (full for a need below 1).
    virtual void displayFeverGauge();
    // Ends a running fever: the equipped special kind without charges left goes back to
    // NormalFever, the background stops, the routine is forgotten, a grown character is put back
    // to its size, and the gauge, the stats and the HUD are redrawn. With none running it only
    // redraws.
    virtual void feverEndEvent();
    // The landing of the player's character: the Fatman fever's blow on the monsters near it;
    // nothing otherwise.
    virtual void fatManEvent();

    // The current character's record of the kind, or null.
    static std::shared_ptr<DataManager::FeverData> getFeverData(FeverType feverType);
    // Adds or takes charges of a special kind (never below 0); nothing for NormalFever. Both redraw
    // an open fever window.
    static void increaseFeverCount(FeverType feverType, int count);
    static void decreaseFeverCount(FeverType feverType, int count);
    // Buys lotteryCount draws (1 to 10) for the current character: false when the count is refused
    // or the gold is short (nothing drawn or saved).
    static bool lotteryFever(int lotteryCount);

    // The kind's icon, or null.
    std::shared_ptr<const engine::Sprite> getFeverIconSprite(FeverType feverType) const;
    // "FEVER_NAME_" + (kind + 1).
    static std::string getFeverName(FeverType feverType);
    // "FEVER_DESCRIPTION_" + (kind + 1) with the duration and the value in the highlight colour.
    static std::string getFeverDescription(FeverType feverType);

    // The unit the Fatman fever grew, while it is that spawn.
    CharacterObject* fatManCharacter() const;

private:
    // The fever's timer, gauge and per-frame effects, then its end.
    engine::Routine feverUpdate(FeverType feverType);
    // One unpaused frame of the kinds' own steps.
    void persistentLifeStep(float deltaTime);
    void fatManGrowStep(float deltaTime);
    void tauntStep();
    // FireBlindly's cut of the current character's running cool-downs.
    static void cutRunningCooltimes();
    // The grown unit back to (1, 1, 1) when it still is that spawn; forgotten either way.
    void restoreFatManCharacter();
    // The background fades out and starts again while a fever runs.
    void playFeverBackground();

    float m_persistentLifeTimer = 0.0f;
    PooledRef<CharacterObject> m_fatManCharacter;
};
