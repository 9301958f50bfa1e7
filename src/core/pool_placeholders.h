#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"

// The component of a placeholder pool template: it answers to the class name of the object the pool
// will hold once that class exists.
class PoolPlaceholder : public engine::Behaviour {
public:
    static constexpr std::string_view staticClassName() { return "PoolPlaceholder"; }
    explicit PoolPlaceholder(std::string standsFor) : m_standsFor(std::move(standsFor)) {}
    std::string_view className() const override { return m_standsFor; }

    struct Row {
        const char* templateName;
        const char* className;
    };
    // Registers a placeholder template for the row (any real template of that name wins).
    static void registerTemplate(const Row& row);

private:
    std::string m_standsFor;
};
