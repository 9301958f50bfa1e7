/*
 * Drives gold and items into and out of the vault and checks the fees, the refusals, the dialogs,
 * the logged events and the forced saves. Deposits, item withdrawals and slot purchases first open
 * a question, and nothing moves until its OK runs; gold withdrawals act at once. The VaultDialog
 * objects note what was shown and which question came last, ok() answers that question, and
 * takeShown() reads and empties the notes. The vault belongs to the game data and not to a
 * character, which is how a piece can pass from one character to another.
 */
#include "items/safe_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "online/plugin_manager.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_inventory.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;

TEST(SafeManager, TheVaultRefusesTicketsTheJobStoneLunarIngredientsAndAwakenScrollsOnly) {
    const std::set<Etc> refused = {Etc::BossRaidTicket, Etc::ChangeJobStone, Etc::DungeonTicket, Etc::ChalangeTopTicket, Etc::Beef,
                                   Etc::Egg,            Etc::SeaweedFlake,   Etc::SpringOnion,   Etc::Water,             Etc::AwakenScroll};
    // Walks through the whole enum and compares both ways, so a kind added before Length is
    // expected to be accepted until it is put in the list above.
    for (int value = 0; value < static_cast<int>(Etc::Length); ++value) {
        const auto type = static_cast<Etc>(value);
        EXPECT_EQ(SafeManager::isCanPushToSafe(type), !refused.contains(type)) << record::enumName(type);
    }
}

using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Grade = InventoryManagerTypes::Grade;
using Character = DataManager::CharacterData;
using Resource = GameResourcesManagerTypes::GameResourceType;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;

// A dialog that notes what each opening showed ("KEY" or "KEY Currency value"); notices close at once.
class VaultDialog : public UIWindowDialog {
    VELOR_CLASS(VaultDialog)
public:
    // Static because several dialogs are open in turn and the tests want one common order of
    // openings. SetUp has to empty both members, as they outlive the objects.
    static inline std::vector<std::string> shown;
    static inline VaultDialog* lastQuestion = nullptr;
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType, const std::string& value,
                      bool isI18N) override {
        shown.push_back(value.empty() ? key : key + " " + std::string(record::enumName(valueType)) + " " + value);
        // Only dialogs that offer OK and Cancel are remembered, so a notice that follows a
        // question does not take its place.
        if (type == DialogType::DelegateOKAndCancelUI || type == DialogType::ValueDelegateOKAndCancelUI) lastQuestion = this;
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
    }
    void openSimpleDialogUI(const std::string& key, bool isI18N) override {
        shown.push_back(key);
        UIWindowDialog::openSimpleDialogUI(key, isI18N);
        close(true);
    }
};

// The own warrior "Velor" of level 80 and the third job as the current character, an empty vault
// of 6 slots, saves, analytics and the stand-ins' calls recorded.
class SafeTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        scene().createObject("Characters").addComponent<CharacterManager>();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        scene().createObject("Cached").addComponent<CachedManager>();
        scene().createObject("Resources").addComponent<GameResourcesManager>();
        inventoryWindow = &scene().createObject("InventoryWindow").addComponent<UIWindowInventory>();
        // Several spare dialogs are needed because a question and the notice that follows it can
        // be open in the same step. They go to the front of the instance list, ahead of the
        // dialogs already in it, and are marked closed so that they can be opened.
        for (int i = 0; i < 3; ++i) {
            auto& spare = scene().createObject("VaultDialog" + std::to_string(i)).addComponent<VaultDialog>();
            spare.isOpen = false;
            UIWindowDialog::dialogInstances().insert(UIWindowDialog::dialogInstances().begin(), &spare);
            dialogs.push_back(&spare);
        }
        VaultDialog::shown.clear();
        VaultDialog::lastQuestion = nullptr;
        // Exactly the level the gate asks for, so the tests start on the boundary and one level
        // less must be refused.
        me->characterLevel = SafeManager::pushRequireLevel;
        me->jobIndex = 3;
        game().safeGold = 0.0;
        game().safeCount = SafeManager::minSafeCount;
        game().safeData = Character::newList<DataManager::SafeData>();
        game().diamond = 0;
        // The events and the calls are recorded only from here on, so that the steps above leave
        // no entries in them.
        PluginManager::startEventLog();
        log.emplace();
    }
    void TearDown() override {
        // The recording ends before the base class takes down the scene; holding the log in an
        // optional makes this order possible.
        log.reset();
        PluginManager::stopEventLog();
        InventoryTest::TearDown();
    }

    static DataManager::GameData& game() { return *DataManager::currentGameData; }
    static int entries() { return static_cast<int>(game().safeData->size()); }
    // What the dialogs showed since the last call; all are closed again.
    std::vector<std::string> takeShown() {
        std::vector<std::string> keys = VaultDialog::shown;
        VaultDialog::shown.clear();
        for (VaultDialog* open : dialogs) open->close(true);
        dialog->keys.clear();
        dialog->close(true);
        return keys;
    }
    // Presses OK on the last question, then closes every dialog.
    void ok() {
        ASSERT_NE(VaultDialog::lastQuestion, nullptr);
        VaultDialog* question = VaultDialog::lastQuestion;
        // Cleared before the answer runs, so a question opened by that answer is kept for the next
        // ok(). Calling ok() twice for one question fails at the check above.
        VaultDialog::lastQuestion = nullptr;
        question->OnClickYes();
    }
    static std::vector<std::string> events() {
        std::vector<std::string> found;
        // Joins the action and the label with a space, so a deposit that cost 100 reads
        // "PushToSafe 100".
        for (const auto& event : PluginManager::loggedEvents) found.push_back(event.action + " " + event.label);
        return found;
    }
    static std::string formatted(const std::string& key, const std::string& arg) { return Util::Format(I18NManager::Get(key), arg); }
    static std::shared_ptr<DataManager::WeaponInventoryData> sword(Character& record) {
        auto piece = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                        WeaponKind::WeaponAttributeType::Will, Grade::C);
        // The piece gets its index before it joins the list; the test that moves a piece between
        // characters expects this index to survive.
        InventoryManager::setItemIndex(*piece, false);
        record.weaponInventoryData->push_back(piece);
        return piece;
    }
    static void give(Character& record, Etc kind, int count) { InventoryManager::obtainEtcItem(record, kind, count, false, true); }
    static void give(Character& record, Consumable kind, int count) {
        DataManager::RandomData draws;
        InventoryManager::obtainConsumableItem(record, kind, count, false, true, draws);
    }
    static std::shared_ptr<DataManager::InventoryData> etc(Character& record, Etc kind) { return InventoryManager::getEtcItemData(record, kind); }
    // A vault stack of the kind with count units, as a deposit leaves it.
    static std::shared_ptr<DataManager::SafeData> stored(Etc kind, int count) {
        // Goes straight into the vault's list without a fee, a gate or a limit, so a test can set
        // up stacks and fill levels that it could not reach by deposits.
        auto entry = std::make_shared<DataManager::SafeData>();
        entry->inventoryData = std::make_shared<DataManager::EtcInventoryData>(kind, count);
        game().safeData->push_back(entry);
        return entry;
    }
    // Deposits count units of the kind the character holds and answers OK.
    void deposit(Etc kind, int count) {
        // The fee is really charged, so the character must hold enough gold. Notices are thrown
        // away here, so callers check the vault's contents to see whether the deposit worked.
        SafeManager::pushToSafe(etc(*me, kind), count);
        ok();
        takeShown();
    }

    test::RecordingSaves* saves = nullptr;
    UIWindowInventory* inventoryWindow = nullptr;
    std::vector<VaultDialog*> dialogs;
    std::optional<test::StandInCallLogFixture> log;
};

TEST_F(SafeTest, TheFeeIsTenTimesTheSellPriceExceptForTheFixedKinds) {
    auto awakened = sword(*me);
    awakened->awakenData = std::make_shared<DataManager::AwakenData>();
    awakened->awakenData->statType = StatManagerTypes::StatType::GoldGain;
    const auto plain = sword(*me);
    struct Case {
        std::string name;
        std::shared_ptr<DataManager::InventoryData> item;
        int count;
        double fee;
    };
    // Rows with a written figure have a fixed fee per unit: 3 Jewelry at 300,000 make 900,000, and
    // each difficulty item costs 50,000 whatever its number. The other rows are worked out from
    // the sell price and so follow a change of prices; an awakened piece adds 1,500,000 on top.
    const std::vector<Case> cases = {
        {"3 Jewelry", std::make_shared<DataManager::EtcInventoryData>(Etc::Jewelry, 3), 3, 900000.0},
        {"2 tears", std::make_shared<DataManager::ConsumableInventoryData>(Consumable::KingSlime_TearOfGoddess, 2), 2, 600000.0},
        {"1 soup", std::make_shared<DataManager::ConsumableInventoryData>(Consumable::DDuckguk2019, 1), 1, 5000.0},
        {"2 difficulty 10", std::make_shared<DataManager::ConsumableInventoryData>(Consumable::BossRaidDifficulty10, 2), 2, 100000.0},
        {"1 difficulty 5", std::make_shared<DataManager::ConsumableInventoryData>(Consumable::BossRaidDifficulty5, 1), 1, 50000.0},
        {"awakened piece", awakened, 1, InventoryManager::getInventoryItemSellPrice(*awakened, 1) * 10.0 + 1500000.0},
        {"plain piece", plain, 1, InventoryManager::getInventoryItemSellPrice(*plain, 1) * 10.0},
        {"4 potions", std::make_shared<DataManager::ConsumableInventoryData>(Consumable::StarterHPPotion, 4), 4,
         InventoryManager::getInventoryItemSellPrice(DataManager::ConsumableInventoryData(Consumable::StarterHPPotion, 4), 4) * 10.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SafeManager::getSafeFee(*c.item, c.count), c.fee) << c.name;
    // Without this a sell price of 0 would satisfy the row for the plain piece, as ten times 0 is
    // 0.
    EXPECT_GT(SafeManager::getSafeFee(*plain, 1), 0.0);
    // The overload for an amount of gold charges a tenth of it.
    EXPECT_DOUBLE_EQ(SafeManager::getSafeFee(1000.0), 100.0);
}

TEST_F(SafeTest, GoldGoesInForATenthAndComesBackFree) {
    me->gold = 1000.0;
    // This question is closed unanswered. The amounts checked after the second one show that
    // asking alone moved nothing.
    SafeManager::pushToSafe(1000.0);
    EXPECT_EQ(takeShown(), std::vector<std::string>{"PUSH_TO_SAFE_GOLD_DESCRIPTION Gold 100"});
    SafeManager::pushToSafe(1000.0);
    ok();
    EXPECT_DOUBLE_EQ(me->gold, 0.0);
    // The fee comes out of the amount itself and not on top of it: 1000 leave the character, 100
    // are the fee and 900 arrive. This is why the whole purse can be deposited.
    EXPECT_DOUBLE_EQ(game().safeGold, 900.0);
    EXPECT_EQ(events(), std::vector<std::string>{"PushToSafe 100"});
    EXPECT_EQ(saves->forcedSaves(), 1);

    me->characterLevel = 1;  // withdrawing has no gate
    // Asking for one more than is stored is refused as a whole; the 900 there are not paid out
    // instead.
    SafeManager::pullFromSafe(901.0);
    EXPECT_DOUBLE_EQ(game().safeGold, 900.0);
    SafeManager::pullFromSafe(900.0);
    EXPECT_DOUBLE_EQ(me->gold, 900.0);
    EXPECT_DOUBLE_EQ(game().safeGold, 0.0);
    // One save for the deposit and one for the withdrawal that worked; the refused one added none.
    EXPECT_EQ(saves->forcedSaves(), 2);

    // Only what fits under the cap moves.
    me->gold = 99999000.0;
    game().safeGold = 5000.0;
    // The purse has room for 1000 more, so 1000 of the 5000 move and 4000 stay in the vault. With
    // the purse full, the next call moves nothing.
    SafeManager::pullFromSafe(5000.0);
    EXPECT_DOUBLE_EQ(me->gold, GameResourcesManager::goldMaxValue);
    EXPECT_DOUBLE_EQ(game().safeGold, 4000.0);
    SafeManager::pullFromSafe(4000.0);
    EXPECT_DOUBLE_EQ(game().safeGold, 4000.0);
}

TEST_F(SafeTest, GoldThatIsNotAPositiveAmountChangesNothing) {
    me->gold = 1000.0;
    game().safeGold = 1000.0;
    // NaN and infinity need their own checks: each comparison with NaN is false, so a test for
    // "zero or less" lets it pass, and infinity counts as greater than zero. Any of them would
    // spoil a balance for good once added.
    for (const double gold : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SafeManager::pushToSafe(gold);
        SafeManager::pullFromSafe(gold);
        // These amounts are refused in silence, without a question or a notice, unlike the amount
        // that is merely too large below.
        EXPECT_TRUE(takeShown().empty()) << gold;
        EXPECT_DOUBLE_EQ(me->gold, 1000.0) << gold;
        EXPECT_DOUBLE_EQ(game().safeGold, 1000.0) << gold;
    }
    // Too little gold held.
    SafeManager::pushToSafe(1001.0);
    EXPECT_EQ(takeShown(), std::vector<std::string>{"NOT_ENOUGH_FOR_PUST_TO_SAFE_GOLD"});
    EXPECT_EQ(saves->forcedSaves(), 0);
}

TEST_F(SafeTest, DepositsAreGatedByLevelJobKindWearAndCount) {
    const std::string gate = formatted("CAN_NOT_PUSH_TO_SAFE", "80");
    me->gold = 1e7;
    give(*me, Etc::Trap, 2);
    give(*me, Etc::DDuck, 1);
    give(*me, Etc::BossRaidTicket, 1);
    give(*me, Etc::AwakenScroll, 1);
    const auto worn = sword(*me);
    worn->isEquipped = true;
    // The expected text takes its fee from getSafeFee, so it follows a price change; N0 writes the
    // number with thousands separators and no decimals. The rice cake row uses the same text and
    // so relies on one DDuck costing as much as one Trap.
    const std::string trapFee = "PUSH_TO_SAFE_ITEM_DESCRIPTION Gold " + Util::Format("{0:N0}", SafeManager::getSafeFee(*etc(*me, Etc::Trap), 1));
    struct Case {
        std::string name;
        int level;
        int job;
        std::function<void()> push;
        std::vector<std::string> shown;
    };
    // Gold needs only level 80, while an item needs level 80 and the third job; the same gate text
    // is shown when either is lacking. An empty list means a refusal without a word: too many
    // units, a count below one, or a piece the current character does not hold.
    const std::vector<Case> cases = {
        {"gold at 79", 79, 3, [] { SafeManager::pushToSafe(10.0); }, {gate}},
        {"gold at 80", 80, 3, [] { SafeManager::pushToSafe(10.0); }, {"PUSH_TO_SAFE_GOLD_DESCRIPTION Gold 1"}},
        {"gold at 80, second job", 80, 2, [] { SafeManager::pushToSafe(10.0); }, {"PUSH_TO_SAFE_GOLD_DESCRIPTION Gold 1"}},
        {"item at 80, second job", 80, 2, [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 1); }, {gate}},
        {"item at 79", 79, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 1); }, {gate}},
        {"ticket", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::BossRaidTicket), 1); }, {"CAN_NOT_PUSH_TO_SAFE_2"}},
        {"awaken scroll", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::AwakenScroll), 1); }, {"CAN_NOT_PUSH_TO_SAFE_2"}},
        {"trap", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 1); }, {trapFee}},
        {"rice cake", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::DDuck), 1); }, {trapFee}},
        {"worn piece", 80, 3, [&] { SafeManager::pushToSafe(worn, 1); }, {"CAN_NOT_PUSH_TO_SAFE_FOR_EQUIPPED_EQUIPMENT"}},
        {"more than held", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 3); }, {}},
        {"count 0", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 0); }, {}},
        {"count -1", 80, 3, [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), -1); }, {}},
        {"another character's piece", 80, 3, [] {
             // This character exists only during the call. Its sword is a valid piece, but it is
             // not in the inventory of the character now playing.
             Character other(CharacterManagerTypes::CharacterType::Warrior, "Aren");
             SafeManager::pushToSafe(sword(other), 1);
         }, {}},
    };
    for (const Case& c : cases) {
        me->characterLevel = c.level;
        me->jobIndex = c.job;
        c.push();
        EXPECT_EQ(takeShown(), c.shown) << c.name;
    }
    // No question is answered in the loop, so even the rows that were allowed to ask leave the
    // vault and the purse as they were.
    EXPECT_EQ(entries(), 0);
    EXPECT_DOUBLE_EQ(game().safeGold, 0.0);
    EXPECT_DOUBLE_EQ(me->gold, 1e7);
}

TEST_F(SafeTest, AnItemDepositPaysTheFeeAndMovesTheUnits) {
    me->gold = 1000000.0;
    give(*me, Etc::Jewelry, 5);
    SafeManager::pushToSafe(etc(*me, Etc::Jewelry), 3);
    EXPECT_EQ(takeShown(), std::vector<std::string>{"PUSH_TO_SAFE_ITEM_DESCRIPTION Gold 900,000"});
    SafeManager::pushToSafe(etc(*me, Etc::Jewelry), 3);
    ok();
    // An item's fee is paid in gold beside the units: 3 times 300,000 is 900,000, which leaves
    // 100,000 of the million.
    EXPECT_DOUBLE_EQ(me->gold, 100000.0);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry), 2);
    ASSERT_EQ(entries(), 1);
    const auto entry = game().safeData->front();
    EXPECT_EQ(entry->inventoryData->currentEtcInventoryData()->count, 3);
    EXPECT_NE(entry->inventoryData.get(), etc(*me, Etc::Jewelry).get()) << "the vault keeps its own stack";
    EXPECT_EQ(events(), std::vector<std::string>{"PushToSafe 900000"});
    EXPECT_EQ(saves->forcedSaves(), 1);
    // The rest joins the vault's stack; the emptied stack leaves the inventory.
    me->gold = 600000.0;
    deposit(Etc::Jewelry, 2);
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(entry->inventoryData->currentEtcInventoryData()->count, 5);
    EXPECT_EQ(etc(*me, Etc::Jewelry), nullptr);
    // A fee that cannot be paid moves nothing.
    give(*me, Etc::Jewelry, 1);
    me->gold = 1.0;
    SafeManager::pushToSafe(etc(*me, Etc::Jewelry), 1);
    // The question opens even with too little gold. The purse is checked when OK is pressed, which
    // is why both the question and the notice are expected.
    ok();
    EXPECT_EQ(takeShown(), (std::vector<std::string>{"PUSH_TO_SAFE_ITEM_DESCRIPTION Gold 300,000", "NOT_ENOUGH_GOLD Gold 300,000"}));
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry), 1);
    EXPECT_EQ(entry->inventoryData->currentEtcInventoryData()->count, 5);
}

TEST_F(SafeTest, AFullVaultOffersSlotsForDiamonds) {
    me->gold = 1e6;
    // One kind more than the six slots the vault starts with. The two units given of each leave
    // one in the inventory after a deposit, so a stored kind can be offered again.
    const std::vector<Etc> kinds = {Etc::Trap, Etc::DDuck, Etc::PetScroll, Etc::Jewelry, Etc::WeaponReinforcementScroll,
                                    Etc::ArmorReinforcementScroll, Etc::AccessoryReinforcementScroll};
    for (const Etc kind : kinds) give(*me, kind, 2);
    // Stops one short of the end, so the last kind stays out and the vault is exactly full.
    for (std::size_t i = 0; i + 1 < kinds.size(); ++i) deposit(kinds[i], 1);
    ASSERT_EQ(entries(), 6);
    const std::string offer = formatted("NOT_ENOUGH_PLACE_FOR_SAFE", "6") + " Diamond 100";
    // A new kind and one joining a held stack are both refused.
    for (const Etc kind : {kinds.back(), kinds.front()}) {
        SafeManager::pushToSafe(etc(*me, kind), 1);
        EXPECT_EQ(takeShown(), std::vector<std::string>{offer}) << record::enumName(kind);
    }
    // Too few diamonds.
    game().diamond = 99;
    // This OK accepts the offer of slots, not a deposit. With one diamond too few nothing is
    // bought, and the notice is the last text because the offer was shown first.
    SafeManager::pushToSafe(etc(*me, kinds.back()), 1);
    ok();
    EXPECT_EQ(game().safeCount, 6);
    EXPECT_EQ(takeShown().back(), "NOT_ENOUGH_DIAMOND Diamond 100");
    game().diamond = 100;
    SafeManager::extensionSafe(SafeManager::minSafeCount, "SAFE_EXTENSION_DESCRIPTION");
    EXPECT_EQ(takeShown(), std::vector<std::string>{formatted("SAFE_EXTENSION_DESCRIPTION", "6") + " Diamond 100"});
    // Forgets the events of the six deposits, so the list below holds only the purchase.
    PluginManager::loggedEvents.clear();
    SafeManager::extensionSafe(SafeManager::minSafeCount, "SAFE_EXTENSION_DESCRIPTION");
    ok();
    // The purchase adds 6 slots to the 6 there and takes all 100 diamonds, after which the refused
    // kind fits in.
    EXPECT_EQ(game().safeCount, 12);
    EXPECT_EQ(game().diamond, 0);
    EXPECT_EQ(events(), std::vector<std::string>{"SafeExtention 100"});
    deposit(kinds.back(), 1);
    EXPECT_EQ(entries(), 7);
    // Slots past the load's bound are never sold.
    game().diamond = 100;
    // Five slots below the bound, six more would end one past it. The purchase is refused as a
    // whole before a question opens, and the diamonds stay.
    game().safeCount = SafeManager::maxSafeCount - 5;
    SafeManager::extensionSafe(SafeManager::minSafeCount, "SAFE_EXTENSION_DESCRIPTION");
    EXPECT_EQ(takeShown(), std::vector<std::string>{"WRONG_ACCESS"});
    EXPECT_EQ(game().diamond, 100);
}

TEST_F(SafeTest, WithdrawalsNeedTheUnitsAndRoom) {
    const auto entry = stored(Etc::Jewelry, 5);
    const std::string name = InventoryManager::getInventoryItemName(entry->inventoryData);
    // The question repeats the number asked for, here 6, although only 5 are stored. The stock is
    // checked after OK, which then brings WRONG_ACCESS.
    const std::string question = formatted("PULL_FROM_SAFE", Util::Format(I18NManager::Get("KOREAN_COUNT"), name, "6"));
    SafeManager::pullFromSafe(entry, 6);
    ok();
    EXPECT_EQ(takeShown(), (std::vector<std::string>{question, "WRONG_ACCESS"}));
    EXPECT_EQ(entries(), 1);
    // A count below one does not even open a question.
    for (const int count : {0, -1}) {
        SafeManager::pullFromSafe(entry, count);
        EXPECT_TRUE(takeShown().empty()) << count;
    }
    // A full inventory refuses a new stack but takes units into a held one.
    fillTo(*me, 65);
    SafeManager::pullFromSafe(entry, 2);
    ok();
    EXPECT_EQ(takeShown().back(), "INVENTORY_FULL_DESCRIPTION");
    EXPECT_EQ(entry->inventoryData->currentEtcInventoryData()->count, 5);
    me->etcInventoryData->clear();
    // The stack is given before the inventory is filled again, so it takes up one of the slots and
    // the inventory is still full when the units arrive.
    give(*me, Etc::Jewelry, 1);
    fillTo(*me, 65);
    SafeManager::pullFromSafe(entry, 5);
    ok();
    // Taking all 5 units removes the entry instead of leaving an empty one, and the held unit
    // makes 6 in the character's stack.
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry), 6);
    // One save in the whole test: the refusals before this withdrawal caused none.
    EXPECT_EQ(saves->forcedSaves(), 1);
    EXPECT_DOUBLE_EQ(me->gold, 0.0) << "withdrawing is free";
}

TEST_F(SafeTest, NoStackPassesTheIntMaximum) {
    constexpr int kMax = std::numeric_limits<int>::max();
    me->gold = 1e8;
    give(*me, Etc::Trap, 2);
    // One below the largest int, so adding 2 would pass it by one. Signed overflow is undefined in
    // C++, which means the limit must be tested before the sum is formed.
    const auto entry = stored(Etc::Trap, kMax - 1);
    SafeManager::pushToSafe(etc(*me, Etc::Trap), 2);
    // A deposit that would overflow the vault's stack is refused before a question opens.
    EXPECT_TRUE(takeShown().empty());
    me->etcInventoryData->clear();
    // The same limit the other way round: now the inventory's stack is nearly full, and the
    // withdrawal is refused after OK. Both counts must stay as they were, so no unit is lost
    // between the two.
    give(*me, Etc::Trap, kMax - 1);
    SafeManager::pullFromSafe(entry, 2);
    ok();
    EXPECT_EQ(entry->inventoryData->currentEtcInventoryData()->count, kMax - 1);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Trap), kMax - 1);
}

// The game runs on while a question waits; its OK checks again and then moves and charges nothing.
TEST_F(SafeTest, EachOKChecksAgain) {
    struct Case {
        std::string name;
        std::function<void()> ask;
        std::function<void()> meanwhile;
        std::vector<std::string> afterOK;
    };
    // Declared outside the table because the lambdas capture them by reference: each pass of the
    // loop puts new objects here, and the lambdas then work on those.
    std::shared_ptr<DataManager::WeaponInventoryData> piece;
    std::shared_ptr<DataManager::SafeData> entry;
    // Each row asks, changes the state while the question waits and lists what OK must then show.
    // An empty list means that OK ends in silence.
    const std::vector<Case> cases = {
        {"the stack fell below the count", [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 2); },
         [&] { InventoryManager::consumeEtcItem(*me, Etc::Trap, 1, false); }, {}},
        {"the piece was worn", [&] { SafeManager::pushToSafe(piece, 1); }, [&] { piece->isEquipped = true; },
         {"CAN_NOT_PUSH_TO_SAFE_FOR_EQUIPPED_EQUIPMENT"}},
        {"the piece was sold", [&] { SafeManager::pushToSafe(piece, 1); }, [&] { InventoryManager::removeInventoryData(*me, piece, false); }, {}},
        {"the vault filled", [&] { SafeManager::pushToSafe(etc(*me, Etc::Trap), 1); },
         [&] {
             // Six more entries join the one the loop stored, so the vault holds more than its six
             // slots when OK runs.
             for (int i = 0; i < SafeManager::minSafeCount; ++i) stored(Etc::Jewelry, 1);
         },
         {formatted("NOT_ENOUGH_PLACE_FOR_SAFE", "6") + " Diamond 100"}},
        {"the gold was spent", [] { SafeManager::pushToSafe(500.0); }, [&] { me->gold = 499.0; }, {"NOT_ENOUGH_FOR_PUST_TO_SAFE_GOLD"}},
        {"the entry was withdrawn", [&] { SafeManager::pullFromSafe(entry, 1); }, [&] { game().safeData->clear(); }, {"WRONG_ACCESS"}},
        {"the entry lost units", [&] { SafeManager::pullFromSafe(entry, 3); },
         [&] { entry->inventoryData->currentEtcInventoryData()->count = 2; }, {"WRONG_ACCESS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same inventory, vault and purse, otherwise the change made by
        // one row would decide the next.
        me->etcInventoryData->clear();
        me->weaponInventoryData->clear();
        game().safeData->clear();
        me->gold = 1e6;
        give(*me, Etc::Trap, 2);
        piece = sword(*me);
        entry = stored(Etc::DDuck, 3);
        c.ask();
        takeShown();
        c.meanwhile();
        // The values to compare with are taken after the change and before OK, so the change
        // itself is not mistaken for something OK did.
        const double gold = me->gold;
        // Copies a list of shared pointers, so comparing it shows added, removed or exchanged
        // entries but not a new count inside one. The units are therefore compared apart through
        // ducks.
        const auto vaultBefore = *game().safeData;
        const int traps = InventoryManager::getEtcItemCount(*me, Etc::Trap);
        const int ducks = entry->inventoryData->currentEtcInventoryData()->count;
        ok();
        EXPECT_EQ(takeShown(), c.afterOK);
        EXPECT_DOUBLE_EQ(me->gold, gold);
        EXPECT_EQ(*game().safeData, vaultBefore);
        EXPECT_DOUBLE_EQ(game().safeGold, 0.0);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Trap), traps);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::DDuck), 0);
        EXPECT_EQ(entry->inventoryData->currentEtcInventoryData()->count, ducks);
        // Events and saves are not reset between the rows, so these two checks cover the rows so
        // far as well as this one.
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(saves->forcedSaves(), 0);
    }
}

TEST_F(SafeTest, APieceCrossesToAnotherCharacterAsTheSameRecord) {
    me->gold = 1e8;
    const auto piece = sword(*me);
    // Level, reinforcement, awakening and amplification are set to telling values, so a field lost
    // on the way would be noticed.
    piece->level = 17;
    piece->reinforcementLevel = 9;
    piece->awakenData = std::make_shared<DataManager::AwakenData>();
    piece->awakenData->statType = StatManagerTypes::StatType::GoldGain;
    piece->currentAmplificationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Rare;
    const std::int64_t index = piece->itemIndex;
    SafeManager::pushToSafe(piece, 1);
    ok();
    EXPECT_TRUE(me->weaponInventoryData->empty());
    ASSERT_EQ(entries(), 1);
    // Compares pointers: the vault holds the very object, not a copy. A part of a stack differs,
    // as it becomes a separate stack in the vault.
    EXPECT_EQ(game().safeData->front()->inventoryData, piece);

    auto second = std::make_shared<Character>();
    makeEmptyOwn(*second, CharacterManagerTypes::CharacterType::Warrior);
    // Level 1 shows that a piece can be withdrawn by a character who could not have deposited it.
    second->characterLevel = 1;
    (*DataManager::currentGameData->characterDataList)[1] = second;
    DataManager::currentGameData->currentPlayingCharacterIndex = 1;
    // Stops the test if the switch did not take effect; the withdrawal below goes to the current
    // character and would otherwise return the piece to the first one.
    ASSERT_EQ(CharacterManager::currentCharacterRecord(), second);
    SafeManager::pullFromSafe(game().safeData->front(), 1);
    ok();
    EXPECT_EQ(entries(), 0);
    ASSERT_EQ(second->weaponInventoryData->size(), 1u);
    const auto arrived = second->weaponInventoryData->front();
    EXPECT_EQ(arrived, piece);
    EXPECT_EQ(arrived->itemIndex, index);
    EXPECT_EQ(arrived->level, 17);
    EXPECT_EQ(arrived->reinforcementLevel, 9);
    EXPECT_TRUE(InventoryManager::isAwakenOn(arrived.get()));
    EXPECT_EQ(arrived->currentAmplificationGradeType, EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Rare);
    EXPECT_TRUE(me->weaponInventoryData->empty());
}

// A question asked for one character does nothing once another plays.
TEST_F(SafeTest, AnOKAfterTheCharacterChangedDoesNothing) {
    me->gold = 1000.0;
    SafeManager::pushToSafe(1000.0);
    auto second = std::make_shared<Character>();
    makeEmptyOwn(*second, CharacterManagerTypes::CharacterType::Warrior);
    // The second character holds the same amount, so a lack of gold cannot be what stops the
    // deposit.
    second->gold = 1000.0;
    (*DataManager::currentGameData->characterDataList)[1] = second;
    DataManager::currentGameData->currentPlayingCharacterIndex = 1;
    // Answers the question that was opened for the first character. Neither purse may pay, and the
    // vault must stay empty.
    ok();
    EXPECT_DOUBLE_EQ(me->gold, 1000.0);
    EXPECT_DOUBLE_EQ(second->gold, 1000.0);
    EXPECT_DOUBLE_EQ(game().safeGold, 0.0);
}
}  // namespace
