#include "platform/store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The local store's price text: the won sign and the rounded price, its thousands grouped.
TEST(LocalStorePriceText, GroupsThousandsOfTheRoundedPrice) {
    platform::LocalStore store;
    const struct {
        double price;
        const char* shown;
    } cases[] = {{0.0, "0"}, {900.0, "900"}, {1200.0, "1,200"}, {33000.0, "33,000"}, {119000.0, "119,000"},
                 {1234567.4, "1,234,567"}, {999.5, "1,000"}};
    for (const auto& c : cases) {
        const std::string id = "p" + std::to_string(c.price);
        store.registerProduct(id, c.price);
        EXPECT_EQ(store.priceText(id), std::string("\xE2\x82\xA9") + c.shown) << c.price;
    }
    EXPECT_EQ(store.priceText("unknown"), "");
}

}  // namespace
