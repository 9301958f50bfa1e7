// The shop: "buy-product NAME" (buys for the current character; the answer is printed when it
// comes), "expect-product NAME REMAIN" (the saved buys left), "expect-tab TAB NAME..." (the tab's
// exact list), "store-next bought|cancelled|failed|drop|duplicate|delay|reorder" (the local
// store's next answer), "ads-next success|fail" (the next shop adverts), "expect-shop-mark
// lit|clear", "open-shop TAB", "expect-dialog-has TEXT"
// (an open dialog's text holds TEXT) and "shift-server-clock HOURS" (moves the device UTC clock and
// the network time by HOURS; an offline run's network time becomes known, the shifted device clock).
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "core/server_time_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"
#include "items/shop_manager.h"
#include "online/server_manager.h"
#include "platform/ad_provider.h"
#include "platform/store.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_shop.h"

namespace {

using Product = ShopManager::ShopProductType;
using Tab = ShopManager::ShopCategoryType;
using Fault = platform::LocalStore::Fault;
using script_verbs::memberNamed;

// The hours the device clock is moved by.
double& clockShift() {
    // The sum lives in a function-local static, so it is set up on the first call and each later
    // call returns a reference to the same value.
    static double hours = 0.0;
    // The initializer runs once, so the reset is registered a single time however often the shift
    // is read. The unused result is cast to void below to avoid a warning.
    static const bool registered = engine::StaticReset::add([] { clockShift() = 0.0; });
    (void)registered;
    return hours;
}

// Joins the names with single spaces for a failure message. An empty list gives "nothing", so the
// message still reads as a sentence.
std::string listText(const std::vector<Product>& list) {
    std::string text;
    for (Product p : list) {
        if (!text.empty()) text += ' ';
        text += record::enumName(p);
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

void ScriptVerbs::addShopCommands() {
    // As with the other commands here, an empty string means success and any other text is the
    // reason for failure.
    engine::Script::addCommand("buy-product", [](const std::string& name) -> std::string {
        const auto product = memberNamed<Product>(name);
        if (!product) return std::string("buy-product needs a product (buy-product Gold30000), not '") + name + "'";
        // The name is captured by value because the answer may come after this command has
        // returned. The empty result below therefore says only that the purchase was asked for,
        // not that it succeeded.
        ShopManager::buyProduct(*product, [name](bool ok) { std::printf("velor: buy-product %s answered %s\n", name.c_str(), ok ? "true" : "false"); });
        return {};
    });
    engine::Script::addCommand("expect-product", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int expected = 0;
        if (!(in >> name >> expected)) return "expect-product needs a product and the buys left (expect-product Gold30000 5)";
        const auto product = memberNamed<Product>(name);
        if (!product) return std::string("no product '") + name + "'";
        // A null counter is reported on its own, so a product without a saved record is not
        // mistaken for one with 0 buys left.
        const auto counter = ShopManager::getProductInventoryData(*product);
        if (counter == nullptr) return "the save has no counter for " + name;
        if (counter->remainBuyCount == expected) return {};
        return name + " has " + std::to_string(counter->remainBuyCount) + " buys left, not " + std::to_string(expected);
    });
    engine::Script::addCommand("expect-tab", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string tabName;
        if (!(in >> tabName)) return "expect-tab needs a tab and its products";
        const auto tab = memberNamed<Tab>(tabName);
        if (!tab) return std::string("no tab '") + tabName + "'";
        std::vector<Product> expected;
        // Reads names until the arguments run out. With a tab and no names the list stays empty,
        // which checks that the tab lists nothing.
        for (std::string name; in >> name;) {
            const auto product = memberNamed<Product>(name);
            if (!product) return std::string("no product '") + name + "'";
            expected.push_back(*product);
        }
        const auto found = ShopManager::getProductList(*tab);
        // Vector equality compares length, order and repeats: a tab listing A B does not match an
        // expected B A.
        if (found == expected) return {};
        return std::string("the tab ") + tabName + " lists " + listText(found) + ", not " + listText(expected);
    });
    engine::Script::addCommand("store-next", [](const std::string& answer) -> std::string {
        // The pointer form of the cast gives null for another kind of store, so the command fails
        // with a message instead of throwing.
        auto* store = dynamic_cast<platform::LocalStore*>(&platform::Store::current());
        if (store == nullptr) return "the store is not the local one";
        static const std::pair<const char*, Fault> names[] = {{"bought", Fault::Bought}, {"cancelled", Fault::Cancelled},
                                                              {"failed", Fault::Failed}, {"drop", Fault::Drop},
                                                              {"duplicate", Fault::Duplicate}, {"delay", Fault::Delay},
                                                              {"reorder", Fault::Reorder}};
        // The answer is a std::string, so each comparison is by content, and it must match the
        // whole word in lower case.
        for (const auto& [name, fault] : names)
            if (answer == name) {
                store->queueFault(fault);
                return {};
            }
        return std::string("store-next takes bought, cancelled, failed, drop, duplicate, delay or reorder, not '") + answer + "'";
    });
    engine::Script::addCommand("ads-next", [](const std::string& answer) -> std::string {
        auto* adverts = dynamic_cast<platform::LocalAdProvider*>(&platform::AdProvider::current());
        if (adverts == nullptr) return "the advert service is not the local one";
        // Both words are checked first, so the choice below can treat whatever is not "success" as
        // "fail".
        if (answer != "success" && answer != "fail") return "ads-next takes success or fail";
        const auto outcome = answer == "success" ? platform::LocalAdProvider::Outcome::Finished : platform::LocalAdProvider::Outcome::Failed;
        for (const char* placement : {"adsgold", "adsdiamond"}) adverts->setOutcome(placement, outcome);
        return {};
    });
    engine::Script::addCommand("expect-shop-mark", [](const std::string& want) -> std::string {
        if (want != "lit" && want != "clear") return "expect-shop-mark takes lit or clear";
        // Compares two booleans: with the mark off and "clear" wanted, false == false passes; with
        // the mark off and "lit" wanted, false == true fails.
        if (ShopManager::isExistNewProduct == (want == "lit")) return {};
        return std::string("the new-product mark is ") + (ShopManager::isExistNewProduct ? "lit" : "clear");
    });
    engine::Script::addCommand("open-shop", [](const std::string& name) -> std::string {
        const auto tab = memberNamed<Tab>(name);
        if (!tab) return std::string("open-shop needs a tab (open-shop Gold), not '") + name + "'";
        UIWindowShop* shop = UIWindowShop::instance();
        if (shop == nullptr) return "there is no shop window";
        shop->openUI(*tab);
        return {};
    });
    engine::Script::addCommand("expect-dialog-has", [](const std::string& text) -> std::string {
        // An empty text is found in every string, so without this check any open dialog would
        // pass.
        if (text.empty()) return "expect-dialog-has needs a text";
        std::string shown;
        for (const auto& ref : UIWindowDialog::dialogInstances()) {
            const UIWindowDialog* dialog = ref.get();
            if (dialog == nullptr || dialog->isOpen != true) continue;
            const std::string line = script_verbs::dialogText(*dialog);
            // One matching dialog is enough; the others gather in the list for the failure
            // message.
            if (line.find(text) != std::string::npos) return {};
            shown += (shown.empty() ? "'" : ", '") + line + "'";
        }
        // Each open dialog adds at least its quotes, even when its text is empty, so an empty list
        // here means that none was open.
        return std::string("no open dialog shows '") + text + "'" + (shown.empty() ? std::string("; none is open") : "; the open ones show " + shown);
    });
    engine::Script::addCommand("shift-server-clock", [](const std::string& args) -> std::string {
        double hours = 0.0;
        std::istringstream in(args);
        if (!(in >> hours)) return "shift-server-clock needs hours (shift-server-clock 1.5)";
        // Read before the clock source is replaced: a time taken from the device clock afterwards
        // could already hold the shift, and the hours would be added twice.
        const engine::DateTime before = ServerManager::utcNow();
        // Shifts add up, and a negative number moves back: 1.5 and then 2 leave the device clock
        // 3.5 hours ahead.
        clockShift() += hours;
        // Fractions of an hour survive because the count is a double until the cast: 1.5 hours
        // becomes 5400 seconds in clock ticks.
        const auto shift = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double, std::ratio<3600>>(clockShift()));
        // The source starts from the real system clock each time, so it needs the whole sum and
        // not just this call's hours. The clock keeps running from there.
        engine::Time::setUtcSource([shift] { return std::chrono::system_clock::now() + shift; });
        // Only this call's hours are added, since the time read above already carries the earlier
        // shifts.
        Velor::Utils::ServerTimeManager::setKnownTime(before.add(engine::TimeSpan::fromHours(hours)));
        return {};
    });
}
