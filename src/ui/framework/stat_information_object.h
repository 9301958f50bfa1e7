#pragma once

#include <string>

#include "core/object_base.h"
#include "data/stat_manager_types.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One stat row: icon, title and value.
class StatInformationObject : public ObjectBase {
    VELOR_CLASS(StatInformationObject)
public:
    static constexpr const char* kValueColor = "EDC942";

    engine::Ref<engine::ui::Image> statIconImage;
    engine::Ref<engine::ui::Text> statTitleText;
    engine::Ref<engine::ui::Text> statValueText;
    // The highlight after a change.
    engine::Ref<engine::ParticleSystem> effect;

    // The value in the stat's colour with its tail, up to two decimals below 1.
    void initStat(StatManagerTypes::StatType statType, double value);
    void initStat(StatManagerTypes::StatType statType, double value, int floatPrintCount);
    void initStat(StatManagerTypes::StatType statType, double value, const std::string& tail, const std::string& colorTag,
                  bool forcePrintFloat, int floatPrintCount);
    // A row with its own title; the value is not coloured.
    void initCustomStat(StatManagerTypes::StatType statType, const std::string& statName, double value,
                        const std::string& tail, bool forcePrintFloat, int floatPrintCount);
    void initCustomStat(StatManagerTypes::StatType statType, double value, const std::string& tail, bool forcePrintFloat,
                        int floatPrintCount);
    // The given text as the value, unchanged.
    void initCustomStat(StatManagerTypes::StatType statType, const std::string& value);

    void playEffect();

    // The number as the rows show it: grouped whole ("N0"), or with up to floatPrintCount decimals
    // when below 1 or forcePrintFloat.
    static std::string formatValue(double value, bool forcePrintFloat, int floatPrintCount);

private:
    void setRow(StatManagerTypes::StatType statType, const std::string& title, const std::string& valueText);
};
