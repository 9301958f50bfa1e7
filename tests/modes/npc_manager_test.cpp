// The town NPCs in the in-game scene: the touch that opens a conversation, presence along the quest
// chain, the placement table, the quest marks and the pooled labels and marks over many visits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "modes/quest_bubble_object.h"
#include "modes/quest_manager.h"
#include "monsters/pet_manager.h"
#include "support/counting_pet_manager.h"
#include "support/field_tap.h"
#include "support/ingame_scene_fixture.h"
#include "ui/windows/ui_window_converstation.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"

namespace {

using NPC = NPCManager::NPCType;
using Field = FieldManager::FieldType;
using Bubble = QuestManager::QuestBubbleType;

using test::CountingPetManager;

// A warrior at quest 1 in a town whose camera holds still, so that a world point and its screen
// point stay one another's; the pets' tap test counts the taps the NPCs leave to it.
class NPCTest : public test::IngameSceneTest {
protected:
    // The scene's set-up with the counting pet manager found first.
    void SetUp() override {
        // HeadlessTest's set-up is called directly and the scene is built by hand below, because
        // the pet manager has to be in the scene before IngameScene::build runs. IngameSceneTest's
        // own SetUp is not run, so a step added there does not reach these tests.
        HeadlessTest::SetUp();
        engine::Files::setDataPath(folder.path());
        pets = &scene().createObject("TapStandIns").addComponent<CountingPetManager>();
        // As the other scene tests: no tutorial takes the taps.
        TutorialManager::isHeldBack = true;
        QuestManager::isQuestAutoPlayHeld = true;
        std::string warning;
        parts = IngameScene::build(scene(), warning);
        // Three marks told apart by their sprites, whether or not the atlas is loaded.
        CachedManager& cached = *CachedManager::instance();
        // mark() recognises a mark by comparing its sprite with the one for each bubble type. Two
        // types sharing a sprite would both be read as the first of them, so each gets an entry
        // under its own name.
        cached.newQuestBubbleSprite = engine::Sprites::add({"TestMarkNew", "", 0, 0, 32, 32, {16, 0}});
        cached.questProgressingBubbleSprite = engine::Sprites::add({"TestMarkProgressing", "", 0, 0, 32, 32, {16, 0}});
        cached.questCompleteBubbleSprite = engine::Sprites::add({"TestMarkComplete", "", 0, 0, 32, 32, {16, 0}});
        frames(1);
    }
    void TearDown() override {
        // The flag is static and outlives the scene. It is cleared here as well, so that a test
        // that stops early cannot hand a teleport cast on to the next one.
        CharacterManager::isCastedForTeleport = false;
        IngameSceneTest::TearDown();
    }
    void play(Field field) {
        me = playWarrior(field, "Hero");
        frames(60);
        // Switched off before the hero is moved: a camera still following him would travel towards
        // x = -19 and shift the NPCs' screen points.
        CameraFollow::instance->setEnabled(false);
        // Nobody else to tap: the hero stands far to the left.
        if (CharacterObject* h = hero()) h->transform().setPosition({-19.0f, -2.8f, 0.0f});
    }
    static NPCObject* npc(NPC type) { return NPCManager::getNPCObject(type); }
    // The point a tap is measured from, kTouchHeight above the NPC's position. The offsets in the
    // tests count from here and not from where the NPC stands.
    static engine::Vector2 raised(NPC type) {
        return npc(type)->transform().position().xy() + engine::Vector2{0.0f, NPCManager::kTouchHeight};
    }
    static UIWindowConverstation* window() { return UIWindowConverstation::instance(); }
    // Answers "none" both when there is no window and when it is not open. isOpen is an optional,
    // and one without a value counts as closed.
    static std::string conversation() {
        const UIWindowConverstation* w = window();
        if (w == nullptr || !w->isOpen.value_or(false)) return "none";
        return std::string(record::enumName(w->m_targetNPC));
    }
    void tap(engine::Vector2 at) { test::queueFieldTap(backend(), at); }
    // The seconds of the talk's delay run as frames of the headless clock.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
    void closeConversation() {
        if (UIWindowConverstation* w = window()) w->close(true);
        frames(1);
    }
    // A fresh record of that quest index, and the field's NPCs shown again for it.
    void setQuest(int index) {
        // The quest record is replaced, not edited, so acceptance and progress from the former
        // quest are gone and the new index starts afresh.
        auto quest = std::make_shared<DataManager::QuestData>();
        quest->currentQuestIndex = index;
        me->questData = quest;
        std::vector<NPCObject*> list;
        for (const auto& ref : FieldManager::instance()->currentFieldObject->totalNPCObjectList) list.push_back(ref.get());
        // Who is present is settled first and the marks are placed after that, since both follow
        // from the quest index just set and a mark belongs to an NPC.
        NPCManager::instance()->refreshNPCList(list);
        NPCManager::instance()->refreshNPCBubble();
    }
    // None means that the NPC has no mark object. Length means that it has one whose sprite fits
    // none of the three types, so a wrong picture fails a test instead of passing for no mark.
    static Bubble mark(NPC type) {
        const QuestBubbleObject* bubble = npc(type)->m_questBubbleObject.get();
        if (bubble == nullptr) return Bubble::None;
        for (const Bubble b : {Bubble::NewQuest, Bubble::Progressing, Bubble::Complete})
            if (bubble->questBubbleImage->sprite() == QuestManager::getQuestBubbleSprite(b)) return b;
        return Bubble::Length;
    }

    // Points to a component that belongs to the scene. Its count runs on through a test, so the
    // tests compare it with a value noted just before a tap.
    CountingPetManager* pets = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

TEST_F(NPCTest, ATouchInReachTalksAfterTheDelayAndOneOutOfReachGoesOn) {
    play(Field::World_1);
    struct Case {
        const char* name;
        engine::Vector2 offset;
        bool talks;
    };
    // The reach is a circle of radius 1.2 around the raised point, edge included. The last offset
    // shows that it is no square: 0.92 on each axis is below 1.2, yet the distance is the root of
    // 0.92² + 0.92², about 1.30.
    const Case cases[] = {
        {"at 1.2 to the right", {1.2f, 0.0f}, true},
        {"at 1.2 above", {0.0f, 1.2f}, true},
        {"at 1.21 to the right", {1.21f, 0.0f}, false},
        {"at 1.3 below-right", {0.92f, -0.92f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int passedOn = pets->calls;
        tap(raised(NPC::Juno) + c.offset);
        // Two frames let the queued tap be handled before the count is read.
        frames(2);
        EXPECT_EQ(pets->calls, passedOn + (c.talks ? 0 : 1)) << "a touch an NPC took goes no further";
        // With the two frames above, 15 more make 17, about 0.28 s, still short of the delay. The
        // 6 frames of the next wait bring it to 23, about 0.38 s, which is past it.
        seconds(0.25f);
        EXPECT_EQ(conversation(), "none") << "not before 0.31 s";
        seconds(0.1f);
        EXPECT_EQ(conversation(), c.talks ? "Juno" : "none");
        closeConversation();
        // Longer than the talk's delay, so nothing begun in this case can open a window during the
        // next.
        seconds(0.4f);
    }
}

TEST_F(NPCTest, TheNearerOfTwoTalksAndOnATieTheEarlierInTheList) {
    play(Field::World_1);
    // Obue comes to stand one to the right of Juno.
    npc(NPC::Obue)->transform().setPosition(npc(NPC::Juno)->transform().position() + engine::Vector3{1.0f, 0.0f, 0.0f});
    struct Case {
        float dx;  // from Juno's raised point
        const char* talks;
    };
    // Obue's point lies at 1.0 from Juno's. A tap at 0.6 is 0.4 from Obue and goes to Obue, one at
    // 0.4 goes to Juno, and 0.5 is as far from both, where Juno wins by coming first in the list.
    // All three taps are within reach of both NPCs, so reach plays no part.
    for (const Case& c : {Case{0.6f, "Obue"}, Case{0.4f, "Juno"}, Case{0.5f, "Juno"}}) {
        SCOPED_TRACE(c.dx);
        tap(raised(NPC::Juno) + engine::Vector2{c.dx, 0.0f});
        seconds(0.5f);
        EXPECT_EQ(conversation(), c.talks);
        closeConversation();
        seconds(0.4f);
    }
}

TEST_F(NPCTest, NothingTalksOverAWindowForAnAwayNPCAfterATeleportCastOrAFieldChange) {
    play(Field::World_1);
    engine::GameObject& cover = scene().createObject("Cover", scene().find("Canvas"));
    engine::ui::rectOf(cover).stretchToParent();
    // An image stretched over the whole canvas that accepts raycasts takes the pointer wherever
    // the tap lands, as a window's control would.
    cover.addComponent<engine::ui::Image>().raycastTarget = true;
    frames(1);
    tap(raised(NPC::Juno));
    seconds(0.5f);
    EXPECT_EQ(conversation(), "none") << "over a window control";
    cover.setActive(false);
    frames(1);

    tap(raised(NPC::Juno));
    frames(2);
    // Set after the tap was handled and while the delay is running, so the cast must be noticed
    // when the talk is due and not just when the touch arrives.
    CharacterManager::isCastedForTeleport = true;
    seconds(0.5f);
    EXPECT_EQ(conversation(), "none") << "a teleport cast within the delay";
    CharacterManager::isCastedForTeleport = false;

    tap(raised(NPC::Juno));
    frames(2);
    // The same field is loaded again, so comparing field types would show no change. The waiting
    // talk has to be dropped because of the load itself.
    FieldManager::changeField(*me, Field::World_1);
    GameManager::gameStart(GameManager::GameModeType::Field);
    seconds(0.5f);
    EXPECT_EQ(conversation(), "none") << "the field was loaded afresh within the delay";
    // Held still again after the new game start, as play() does, for the taps that follow.
    CameraFollow::instance->setEnabled(false);

    setQuest(34);
    ASSERT_FALSE(npc(NPC::Juno)->gameObject().activeSelf());
    const int passedOn = pets->calls;
    // The lookup still finds Juno's inactive object, so the tap can be aimed at the very place
    // where it stood. With nobody there to take it, the touch goes on to the pets.
    tap(raised(NPC::Juno));
    seconds(0.5f);
    EXPECT_EQ(conversation(), "none") << "an away NPC";
    EXPECT_EQ(pets->calls, passedOn + 1);

    setQuest(1);
    tap(raised(NPC::Juno));
    seconds(0.5f);
    EXPECT_EQ(conversation(), "Juno") << "and back";
}

TEST_F(NPCTest, TheFirstTownsFiveAreAwayFromQuest34To89) {
    struct Case {
        int index;
        bool juno;
        bool pachitine;
    };
    // Each end of the absence is checked from both sides: present at 33, away at 34, still away at
    // 89, back at 90. Pachitine stands in the same town and is there throughout.
    for (const Case& c : {Case{33, true, true}, Case{34, false, true}, Case{89, false, true}, Case{90, true, true}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(NPCManager::isAvailableNPC(NPC::Juno, c.index), c.juno);
        EXPECT_EQ(NPCManager::isAvailableNPC(NPC::Pachitine, c.index), c.pachitine);
    }
    // With Juno above, these four make up the five. Index 50 lies well inside the range, and Tams
    // shows that it does not empty the town.
    for (const NPC type : {NPC::Obue, NPC::Inyou, NPC::Farmer, NPC::Childi}) EXPECT_FALSE(NPCManager::isAvailableNPC(type, 50));
    EXPECT_TRUE(NPCManager::isAvailableNPC(NPC::Tams, 50));

    play(Field::World_1);
    using List = std::vector<NPC>;
    EXPECT_EQ(NPCManager::getTotalAppearNPCTypeList(Field::World_1),
              (List{NPC::Juno, NPC::Obue, NPC::Farmer, NPC::Inyou, NPC::Childi, NPC::Pachitine, NPC::Tams, NPC::Jessero}))
        << "in the order of the template's lines";
    setQuest(34);
    EXPECT_EQ(NPCManager::getTotalAppearNPCTypeList(Field::World_1), (List{NPC::Pachitine, NPC::Tams, NPC::Jessero}));
    for (const NPC type : {NPC::Juno, NPC::Obue, NPC::Inyou, NPC::Farmer, NPC::Childi}) {
        EXPECT_FALSE(npc(type)->gameObject().activeSelf()) << record::enumName(type);
        EXPECT_EQ(npc(type)->m_nameTextObject.get(), nullptr) << "an away NPC keeps no label";
    }
    EXPECT_TRUE(npc(NPC::Pachitine)->gameObject().activeSelf());
    // An away NPC is switched off and stays in the field, so the same lookup that found it
    // inactive at 34 finds it active again at 90.
    setQuest(90);
    EXPECT_TRUE(npc(NPC::Juno)->gameObject().activeSelf());
}

TEST_F(NPCTest, ThePlacementTableFollowsTheFieldTemplates) {
    play(Field::World_1);
    // The real table: every one of the forty is placed, the first town's eight in their lines' order.
    const auto& table = NPCManager::instance()->npcLocationDataList;
    // Stops the test if the table is too short, since the entries at 0 and 5 are read next and a
    // failed EXPECT would let those reads go ahead.
    ASSERT_GE(table.size(), 8u);
    EXPECT_EQ(table.size(), 40u);
    EXPECT_EQ(table[0].npcType, NPC::Juno);
    EXPECT_EQ(table[5].npcType, NPC::Pachitine);
    // None as the last argument leaves the field open, and the search then returns the placement
    // nearest to the field in the second argument. Asked from Field1_3, Juno is found in World_1.
    const auto* juno = NPCManager::getNPCLocation(NPC::Juno, Field::Field1_3, Field::None);
    ASSERT_NE(juno, nullptr);
    EXPECT_EQ(juno->fieldType, Field::World_1);
    EXPECT_FLOAT_EQ(juno->position.x, -14.0f);

    // A small world of two fields: Sandigo twice in World_2 (23), once in Field2_14 (37).
    const std::string head = "size 20 8\nworld Rirozu\nin-portal -9 -2.8\nout-portal 9 -2.8\nfloor Floor -3.3 1\n";
    std::string error;
    ASSERT_TRUE(FieldTemplateLoader::registerText("Two.field",
                                                  "field World_2\n" + head + "npc Sandigo 1 -2.8\nnpc Sandigo 3 -2.8\n" +
                                                      "field Field2_14\n" + head + "npc Sandigo 2 -2.8\n",
                                                  error))
        << error;
    // Builds the table again from the templates registered now. An NPC without a line in them,
    // such as Clevers, drops out of it.
    NPCManager::instance()->findAllNPC();
    // Field2_7 has the number 30, which is 7 from World_2 at 23 and 7 from Field2_14 at 37. The
    // tie goes to the placement listed first, and so does the choice between the two lines in
    // World_2, hence x = 1 and not 3.
    const auto* nearest = NPCManager::getNPCLocation(NPC::Sandigo, Field::Field2_7, Field::None);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->fieldType, Field::World_2) << "both 7 away: the earlier placement";
    EXPECT_FLOAT_EQ(nearest->position.x, 1.0f);
    // A field as the last argument limits the search to that field, whatever the distance.
    // Field2_14 gives the placement at x = 2, and Field1_5, where Sandigo is not placed, gives
    // null.
    const auto* fixed = NPCManager::getNPCLocation(NPC::Sandigo, Field::Field2_7, Field::Field2_14);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->fieldType, Field::Field2_14);
    EXPECT_FLOAT_EQ(fixed->position.x, 2.0f);
    EXPECT_EQ(NPCManager::getNPCLocation(NPC::Sandigo, Field::Field2_7, Field::Field1_5), nullptr);
    EXPECT_EQ(NPCManager::getNPCLocation(NPC::Clevers, Field::World_2, Field::None), nullptr) << "no longer placed anywhere";
    // The list has one item for each placement, so an NPC placed twice in a field appears twice.
    EXPECT_EQ(NPCManager::getTotalAppearNPCTypeList(Field::World_2), (std::vector<NPC>{NPC::Sandigo, NPC::Sandigo}));
    // Registers the full set of templates again, as the registration is static and not tied to
    // this test's scene.
    ASSERT_TRUE(FieldTemplateLoader::registerAll(error)) << error;
}

TEST_F(NPCTest, TheQuestMarkFollowsTheCurrentQuest) {
    // Quest 1: Ali asks to talk to Oli; quest 2: Gali's hunt.
    auto& rows = *BalanceManager::currentBalanceData()->questDataDictionary;
    // Each row is copied, changed and put back under its index, so the original row object stays
    // as it was. This has to happen before play(), because the marks drawn on entering the town
    // already depend on these rows.
    auto talk = std::make_shared<BalanceManager::QuestData>(*rows[1]);
    talk->questType = QuestType::ConversationNPC;
    talk->clientNpcType = NPC::Ali;
    talk->targetNPCType = NPC::Oli;
    talk->questRequireLevel = 1;
    rows[1] = talk;
    auto hunt = std::make_shared<BalanceManager::QuestData>(*rows[2]);
    hunt->questType = QuestType::Hunt;
    hunt->clientNpcType = NPC::Gali;
    rows[2] = hunt;
    auto move = std::make_shared<BalanceManager::QuestData>(*rows[3]);
    move->questType = QuestType::MoveToField;
    move->clientNpcType = NPC::Droina;
    move->questRequireLevel = 1;
    // A goal of 1.0 lets the single increase further down complete the quest.
    move->questCompleteValue = 1.0;
    rows[3] = move;

    play(Field::World_2);
    // The conversation quest is accepted and complete as soon as it is current.
    EXPECT_EQ(mark(NPC::Oli), Bubble::Complete);
    // A conversation quest marks two NPCs at once: the one to talk to shows it as complete, and
    // the one who gave it shows it as in progress.
    EXPECT_EQ(mark(NPC::Ali), Bubble::Progressing);
    EXPECT_EQ(mark(NPC::Gali), Bubble::None);

    QuestManager::questComplete(*me);
    frames(1);
    EXPECT_EQ(mark(NPC::Gali), Bubble::NewQuest) << "the next quest's client";
    EXPECT_EQ(mark(NPC::Ali), Bubble::None);
    EXPECT_EQ(mark(NPC::Oli), Bubble::None);

    // The move: offered, accepted, complete on one mark object whose sprite alone changes.
    setQuest(3);
    EXPECT_EQ(mark(NPC::Droina), Bubble::NewQuest);
    // Kept to compare addresses after the quest has been accepted and completed. Together with the
    // count of one mark in use, this shows that a change of state reuses the object and does not
    // take another from the pool.
    const QuestBubbleObject* bubble = npc(NPC::Droina)->m_questBubbleObject.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_NEAR(bubble->transform().position().y, npc(NPC::Droina)->transform().position().y + NPCObject::kQuestBubbleHeight, 1e-4);
    QuestManager::acceptQuest(*me);
    EXPECT_EQ(mark(NPC::Droina), Bubble::Progressing);
    QuestManager::increaseQuestValue(*me, 1.0, true);
    EXPECT_EQ(mark(NPC::Droina), Bubble::Complete);
    EXPECT_EQ(npc(NPC::Droina)->m_questBubbleObject.get(), bubble);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@QuestBubble"), 1u);

    // Hidden while the conversation window is open, back when it closes.
    window()->openConversation(NPC::Ali);
    // The conversation is with Ali, yet Droina's mark goes too. The marks are handed back to the
    // pool and not just made invisible, so the count in use drops to 0.
    EXPECT_EQ(mark(NPC::Droina), Bubble::None);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@QuestBubble"), 0u);
    window()->close(true);
    // The quest record was not touched by the conversation, so the mark comes back in the state it
    // had.
    EXPECT_EQ(mark(NPC::Droina), Bubble::Complete);

    // No mark without a character's quest record, or past the chain's last row.
    me->questData = nullptr;
    NPCManager::instance()->refreshNPCBubble();
    EXPECT_EQ(mark(NPC::Droina), Bubble::None);
    // Five past the number of rows, an index with no quest behind it. The refresh has to cope with
    // the missing row and place no mark.
    setQuest(static_cast<int>(rows.size()) + 5);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@QuestBubble"), 0u);
}

TEST_F(NPCTest, WalkingInAndOutOfATownNeverGrowsThePools) {
    play(Field::World_1);
    NPCObject* juno = npc(NPC::Juno);
    ASSERT_NE(juno->m_nameTextObject.get(), nullptr);
    EXPECT_EQ(juno->m_nameTextObject->characterNameText->text(), I18NManager::Get("NPC_NAME_1"));
    EXPECT_EQ(juno->m_nameTextObject->characterNameText->color, CharacterNameTextObject::kNPCColor);
    EXPECT_EQ(juno->currentUnitType, UnitManager::UnitType::NPC);
    ASSERT_NE(juno->cachedSkeleton.get(), nullptr);
    EXPECT_TRUE(juno->cachedSkeleton->isValid()) << "the skeleton of its type";
    EXPECT_EQ(juno->getDirectionEnum(), MovingObject::Direction::Right);

    const ObjectPool& pools = *ObjectPool::instance();
    // Loads the field, starts the game in it as a real journey would, and gives it two frames to
    // show its NPCs.
    auto visit = [&](Field field) {
        FieldManager::changeField(*me, field);
        GameManager::gameStart(GameManager::GameModeType::Field);
        frames(2);
    };
    // One round trip comes before the counts are taken, so that copies made on a first visit are
    // already in them. From then on the numbers must stay the same.
    visit(Field::Field1_1);
    visit(Field::World_1);
    const std::size_t labels = pools.copyCount("@CharacterNameTextObject");
    // copyCount tells how many copies a pool has made, usingCount how many are out of it now. The
    // first staying level shows that copies are reused, the second that each visit gives back what
    // it took.
    const std::size_t labelsUsed = pools.usingCount("@CharacterNameTextObject");
    const std::size_t marks = pools.copyCount("@QuestBubble");
    // Ten round trips make a small loss add up: one label kept per trip would put the count ten
    // too high.
    for (int i = 0; i < 10; ++i) {
        visit(Field::Field1_1);
        visit(Field::World_1);
    }
    EXPECT_EQ(pools.copyCount("@CharacterNameTextObject"), labels);
    EXPECT_EQ(pools.usingCount("@CharacterNameTextObject"), labelsUsed);
    EXPECT_EQ(pools.copyCount("@QuestBubble"), marks);
    EXPECT_EQ(pools.usingCount("@QuestBubble"), 1u) << "Juno's mark alone";
    EXPECT_EQ(mark(NPC::Juno), Bubble::Complete) << "the visits did quest 1's move to Field1_1";

    // The label and the mark go back with the NPC, the references cleared.
    NPCObject* now = npc(NPC::Juno);
    // The object is looked up again after the visits, since the field has been loaded many times
    // since juno was fetched. Its mark was the one mark in use, so the pool's count must now fall
    // to 0.
    now->deInitNPC();
    EXPECT_EQ(now->m_nameTextObject.get(), nullptr);
    EXPECT_EQ(now->m_questBubbleObject.get(), nullptr);
    EXPECT_EQ(pools.usingCount("@QuestBubble"), 0u);
}

TEST_F(NPCTest, NamesAndIdleLinesComeFromTheTexts) {
    // No field is played in this test: the name and the idle line are found from the type alone.
    // The number in the text key goes with the type, 40 here and 1 for Juno.
    const QuestManager::ConversationScriptData line = NPCManager::getNPCDefaultConversation(NPC::DiasiusCrystal);
    EXPECT_EQ(line.focusNPCType, NPC::DiasiusCrystal);
    EXPECT_EQ(line.focusMonsterType, MonsterManagerTypes::MonsterType::None);
    EXPECT_EQ(line.script, I18NManager::Get("NPC_DEFAULT_CONVERSATION_40"));
    // Two empty strings would also be equal, so the comparison above needs this check to show that
    // a text was really found.
    EXPECT_FALSE(line.script.empty());
    EXPECT_EQ(NPCManager::getNPCName(NPC::DiasiusCrystal), I18NManager::Get("NPC_NAME_40"));
    EXPECT_EQ(NPCManager::getNPCObject(NPC::Juno), nullptr) << "no field loaded";
}

}  // namespace
