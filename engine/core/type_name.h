#pragma once

#include <string_view>

// Gives a class a stable name that does not depend on the compiler's RTTI names. Use it at the top
// of every class the game looks up by type: `class Button : public engine::Behaviour { VELOR_CLASS(Button) ... };`
#define VELOR_CLASS(Name)                                                               \
public:                                                                                 \
    static constexpr std::string_view staticClassName() { return #Name; }             \
    std::string_view className() const override { return staticClassName(); }         \
                                                                                        \
private:
