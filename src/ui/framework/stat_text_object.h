#pragma once

#include <string>

#include "core/object_base.h"
#include "data/stat_manager_types.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// A short stat text with its icon (before and after values of the upgrade results).
class StatTextObject : public ObjectBase {
    VELOR_CLASS(StatTextObject)
public:
    engine::Ref<engine::ui::Image> statIconImage;
    engine::Ref<engine::ui::Text> statText;

    // The value ("N0", or up to two decimals with isFloat), wrapped by format when it is not empty.
    void initStatText(StatManagerTypes::StatType statType, double value, bool isMaxLevel, const std::string& format,
                      bool isFloat);
    void setActive(bool value);
    void setStringFormat(const std::string& format) { m_format = format; }

    StatManagerTypes::StatType statType() const { return m_statType; }
    bool isMaxLevel() const { return m_isMaxLevel; }

private:
    StatManagerTypes::StatType m_statType = StatManagerTypes::StatType::None;
    bool m_isMaxLevel = false;
    std::string m_format;
};
