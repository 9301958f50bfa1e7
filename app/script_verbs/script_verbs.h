#pragma once

#include <optional>
#include <string>

#include "characters/character_manager_types.h"
#include "engine/scene/scene.h"

class CharacterObject;
class MonsterObject;

// The game's script verbs (headless scenarios, the desktop runs and their pictures), one file a topic
// in this folder; each file starts with the list of its verbs. The engine's own verbs are in
// engine/app/script.h. A new topic adds its file here and its registration below and in
// app/game_main.cpp.
class ScriptVerbs {
public:
    // "view X" centres the in-game camera on a world x; "figure CLASS X Y" stands a character
    // figure at a world point.
    static void addFieldViewCommands();
    // The backend: "backend-store KEY VALUE", "backend-load KEY", "expect-backend-answer
    // ok|failed|none [VALUE]" (the answer to the last of those requests), "backend-fault RULE
    // OPERATION [N]" and "backend-fault off".
    static void addBackendCommands();
    // Cloud copies and rankings: "cloud-save", "cloud-load", "record-ranking TABLE SCORE",
    // "read-ranking TABLE", "expect-cloud-answer ok|failed|none", "load-other-user UUID",
    // "expect-other-user NAME JOB|failed", "expect-ranking-row N NAME JOB", "expect-own-rank TABLE N".
    static void addCloudCommands();
    // The in-game screen's pictures and checks: "overhead", "attack-demo", "attack", "heal-demo",
    // "expect-chat NAME KEY [ARG...]" and "expect-effect POOL".
    static void addInGameVerbs(engine::Scene& scene);
    // Script commands that drive and check the played character: "note-character" keeps its position,
    // "expect-character-moved left|right|up|down" compares with it, "expect-character-on PLATFORM",
    // "expect-character-under PLATFORM", "expect-near-portal in|out", "expect-field NAME", "play-job
    // JOB", "hit-character AMOUNT", "expect-character-state STATE", "expect-character-blinking"; the
    // stats and the job change: "add-character JOB LEVEL", "expect-stat NAME VALUE",
    // "prepare-job-change", "change-job" and "expect-job N".
    static void addCharacterCommands();
    // Checks of the monster rules: "expect-monster-kinds FIELD KIND..." (the kinds that spawn on the
    // field, in order) and "expect-hunt-field KIND FIELD" (where the kind is hunted from the field on screen).
    static void addMonsterRuleCommands();
    // Monsters from "@Monster" on the field on screen: "place-monster KIND LEVEL [mini|boss] X" (on
    // the ground below a world x at the playing character's height, facing it), "hit-monster M
    // AMOUNT" (a physical hit by the playing character) and "expect-monster-hp M full|hurt|dead
    // [SCALE]" (full: no damage taken or recorded; hurt or dead: the damage record holds exactly the
    // HP lost; dead: in Die; and the monster's scale). M is a monster as scriptMonster reads it.
    static void addMonsterCommands();
    // "expect-monster-state M STATE": that monster is in that state (Idle, Move, Attack...);
    // "expect-character-hp full|hurt": the playing character's HP is at its maximum or below it.
    static void addMonsterStateCommands();
    // The monster a script names: "placed" (the last one place-monster put on the field, while it is
    // still that spawn; kills of others do not move it) or its 1-based place in the field's list;
    // nullptr with the reason in error otherwise.
    static MonsterObject* scriptMonster(const std::string& name, std::string& error);
    // The character the player plays now, or nullptr.
    static CharacterObject* playingCharacter();
    // The current character plays as that job: its unit goes back to the pool and the game starts
    // again at the in-portal. False when no character plays or the new unit did not spawn.
    static bool playAsJob(CharacterManagerTypes::CharacterType job);
    // Taps on the field: "tap X Y" (a touch begins at that world point and ends in the next frame)
    // and "expect-effect-count POOL N" (exactly N effects of that pool are shown).
    static void addTapCommands();
    // The current character's skills: "give-resource TYPE AMOUNT", "expect-resource TYPE AMOUNT",
    // "unlock-skill SKILL", "level-skill SKILL", "place-skill SKILL BUTTON", "reset-skills" (for
    // diamonds, answered OK) and "expect-skill SKILL LEVEL BUTTON|none".
    static void addSkillCommands();
    // Hunting a field: "hunt-until-killed N" (a check for wait-until that orders the playing
    // character to the nearest monster on its floor and to attack, passing at N kills),
    // "expect-monsters-killed N" (kills of this run) and "expect-level N" (at least), "expect-spawners-full",
    // "expect-monster-in-reach", "report-experience" (prints the level, experience and kills),
    // "finish-last-monster", "hurt-monster PERCENT" (notes the last living monster after the hit),
    // "follow-hurt-monster" (a check for wait-until that keeps the note on the monster's place and
    // HP while it stands, passing once its field is gone)
    // and "expect-hurt-monster-back" (it stands where it was with that HP, level and flag).
    static void addHuntCommands();
    // "expect-boss-casting [none]": a boss cast is registered (with none: no boss casts).
    static void addBossSkillCommands();
    // Buffs of the playing character: "start-buff TYPE SECONDS VALUE" (a timed buff with its skill's
    // icon), "expect-buff TYPE [none]" (it has the buff, or has none), "pause-game on|off" and
    // "raid-rank BOSS RANK" (the account's own rank for a raid boss, then the ranking buffs refreshed).
    static void addBuffCommands();
    // Casting: "cast N" (skill button N is pressed), "cast-when-free N" (a check for wait-until: button N
    // pressed once no stun, silence or wait blocks a cast), "expect-character-free", "set-mana V",
    // "expect-mana V", "expect-casts N" (casts registered) and "expect-skill-running SKILL [none]".
    static void addCastingCommands();
    // Auto-play and path finding: "auto-play on|off", "walk-to FIELD" (the world-map travel),
    // "walk-to-point X Y" (path finding to a point of the field on screen) and
    // "expect-path-finding FIELD|none".
    static void addPathFindCommands();
    // Skins: "wear-skin KIND", "expect-skin KIND", "expect-monster-speed M slowed|full" and "expect-monster-stunned M yes|no";
    // cards and mixing: "draw-skins N special|normal", "mix-skins GRADE N", "report-skins" and "expect-skins GRADE N".
    static void addSkinCommands();
    // Following a monster's HP: "keep-placed-monster LABEL" (the last placed monster answers to
    // LABEL as M below), "note-monster-hp M", "expect-monster-hp-lower M" (below the note, which
    // moves to the new HP) and "expect-monster-hp-kept M" (not below the note).
    static void addArcherSkillCommands();
    // Pets: "force-wild-pet [off]" (the main tutorial counts as completed and every kill of the
    // player's character brings a wild pet), "catch-pet" (a check for wait-until: one try in the open
    // catch window, passing once caught, the pet then obtained) and "expect-pet KIND LEVEL" (the
    // equipped pet follows the playing character on its ground with that kind, level and label).
    static void addPetCommands();
    // The wizard's skills: "expect-orb-mark strongest", "expect-orb-mark-cleared", "watch-flights
    // SKILL" (a check for wait-until), "expect-meteors N mark|around X", "expect-bolts N",
    // "expect-ord-energy N" and "expect-hp NAME above PERCENT".
    static void addWizardSkillCommands();
    // The boss raid: "enter-raid BOSS DIFFICULTY" (the raid of that boss at that difficulty on
    // BossRaid_Field), "raid-party JOB..." (simulated players join and stand before the boss),
    // "sturdy-party", "raid-skill SKILL" (the raid boss casts it at once, without its wind-up),
    // "raid-boss-hp PERCENT", "expect-raid-skill SKILL|none", "expect-boss-look grey|default",
    // "expect-last-hit M [above] N", "expect-party-chat KEY", "expect-party dead|alive",
    // "expect-party-hp SHARE" and "expect-raid-monsters N".
    static void addRaidCommands();
    // Dungeons: "enter-dungeon WORLD INDEX", "expect-dungeon-stage N", "expect-dungeon-monsters N",
    // "expect-result clear|failure|no-reward", "use-portal in|out [refused]", "hunt-stage [N]", "note-hp",
    // "expect-hp-noted", "expect-dungeon-banner", "report-dungeon" and
    // "clear-dungeons WORLD INDEX".
    static void addDungeonCommands();
    // The current character's hunts counted in its monster collection (kills, over every run of the save).
    static int collectedHunts();
    // Auto-hunt and the auto level: "set-auto-level N", "expect-auto-level N", "expect-casts-by-auto N"
    // (at least N automatic casts went ahead in this run) and "report-auto-level" (prints the auto
    // level, its experience and the automatic casts).
    static void addAutoHuntCommands();
    // The --auto option: notes the kills, level and gold to count from and turns auto-play on.
    static void startAutoRun();
    // Before an auto run: a new account's character takes the job and goes straight to the level
    // (LevelStart), both optional; the refusal's words, or empty.
    static std::string startNewCharacterAt(const std::optional<std::uint32_t>& level, const std::optional<std::string>& job);
    // Why --level and --job (either may be missing) cannot start a new account, or empty: a save
    // is there already, the level is past the last one, or no job has that name. Asks nothing of
    // the game, so the start checks it before anything is written.
    static std::string newCharacterRefusal(const std::optional<std::uint32_t>& level, const std::optional<std::string>& job, bool holdsSave);
    // Each frame of an auto run: counts the current character's deaths.
    static void noteAutoRunFrame();
    // One line of what the auto run gained: kills, character levels and gold, and its deaths.
    static std::string autoRunSummary();
    // The potions the run drank and those left on the buttons' stacks.
    static std::string autoRunPotions();
    // Booty mixing: "give-booty KIND N" (N pieces of the kind's booty for the current character),
    // "expect-booty KIND N" (it holds exactly N) and "mix-booty KIND N" (N mixes of that booty at the
    // forge; prints the gold paid, the pieces used and the items granted).
    static void addBootyCommands();
    // The simulated players: "expect-ai-players N" (N are loaded and no field lacks one, nothing of
    // their making is still queued) and "report-ai-players" (prints how many are loaded and how many
    // were made at this start).
    static void addAICreateCommands();
    // Simulated players' growth: "add-ai-player NAME JOB LEVEL" (a listed job-1 player with gold for
    // its skills, its file written), "grow-ai NAME" (one growth step with its skills, the file
    // written and a line printed), "expect-ai-job NAME N" (in the record and in its file) and
    // "expect-ai-skills-unlocked NAME".
    static void addAIGrowCommands();
    // Simulated players on the fields: "expect-ai-on FIELD N" (N stand there, listed, with their
    // units on the player's field), "report-ai-on FIELD", "note-ai-on FIELD" then
    // "expect-ai-changed-on FIELD" (somebody arrived or left since), "walk-ai-in" (the nearest one
    // walks in at the in-portal now), "kill-ai" then "expect-ai-revived", "call-ai NAME" and
    // "expect-ai-beside NAME".
    static void addAITravelCommands();
    // Simulated players' hunting while away: "away SECONDS NAME" (its last background hunt moves
    // SECONDS back), "hunt-ai NAME" (its background hunt at once, forced; prints the kills and its
    // booty, gold, experience and level before and after) and "expect-ai-hunted NAME" (a check for
    // wait-until: a background hunt of that player has ended).
    static void addAIHuntCommands();
    // Friends and the party: "befriend NAME" and "invite NAME" (fail unless it became a friend or
    // joined), "expect-party-members N", "expect-party-on FIELD" (the player and every member stand
    // there, with units on the player's field), "note-party-experience" then
    // "expect-party-experience-gained" (each of them gained since, printed).
    static void addAIPartyCommands();
    // The current character's inventory: "give-consumable KIND N [refused]", "give-etc-item KIND N
    // [refused]" (within the slot count; with refused the gift must be refused), "expect-item KIND N",
    // "sell-item KIND N", "fill-inventory" (etc stacks of kinds not held up to the slot count),
    // "buy-slots STEPS", "expect-slots N" and "expect-item-text KIND name|description TEXT".
    static void addItemCommands();
    // Chests: "open-chest KIND N" (the current character opens N chests of the kind and a line is
    // printed for each drawn item, or one that nothing opened).
    static void addChestCommands();
    // The current character's equipment: "give-piece FAMILY HEAD TYPE ATTRIBUTE GRADE [refused]",
    // "wear-piece N [SLOTINDEX]", "take-off-piece N", "expect-worn SLOTFIELD N|none" and
    // "expect-dialog KEY [ARG...]" (an open dialog shows the key's text, ARGs in its {0}...);
    // pieces numbered across the weapon, armour and accessory lists.
    static void addEquipmentCommands();
    // The equipment's stats: "expect-piece-stat N STAT VALUE", "expect-set-effect armor|accessory
    // STAT VALUE" and "expect-piece-gain N VALUE"; pieces numbered as for wear-piece.
    static void addEquipmentStatCommands();
    // Amplification of the current character's pieces: "amplify-piece N" (one try) and
    // "report-amplification N" (prints the grade and the lines), numbered as the equipment verbs.
    static void addAmplificationCommands();
    // The forge's growth of the current character's pieces: "set-piece N level|exp|reinforcement
    // VALUE", "level-up-piece BASE MATERIAL...", "promote-piece N", "reinforce-piece N [protect]"
    // (prints the outcome), "awaken-piece N", "reset-awaken N", "expect-piece N
    // grade|level|exp|reinforcement|awaken VALUE" and "expect-posts N" (local posts the account holds).
    static void addForgeCommands();
    // The account's vault: "vault-push-gold N", "vault-pull-gold N", "vault-push KIND|N COUNT",
    // "vault-pull KIND|N COUNT", "vault-extend", "expect-vault GOLD SLOTS ENTRIES" and
    // "expect-vault-item KIND|N COUNT".
    static void addVaultCommands();
    // The online start-up: "online-settled" (a check for wait-until: it ended or waits on a dialog),
    // "expect-online started|guest|stopped", "answer-dialog ok|cancel" (the newest open dialog),
    // "expect-linked yes|no", "expect-game-information FIELD VALUE", "focus-cycle", "expect-paused
    // yes|no", "time-server HOST:PORT" and "expect-url-opened TEXT".
    static void addOnlineCommands();
    // The mailbox: "open-mailbox" (a check for wait-until: opens it once the online start-up has
    // started, passing once it is open or a dialog shows), "expect-mail N [local M]",
    // "expect-mail-title ROW TEXT", "receive-mail ROW" and "post-local TITLE CODE COUNT".
    static void addMailboxCommands();
    // Coupons and notices: "redeem-coupon CODE", "expect-coupon-answer true|false|none",
    // "expect-saved-mail N", "expect-notice TEXT|none" and "expect-notice-passes N".
    static void addCouponCommands();
    // Item code strings: "read-item-string TEXT [VALUE]" (prints the reward the text names, or null)
    // and "give-item-string TEXT" (the current character obtains the piece of an equipment code string).
    static void addItemStringCommands();
    // The HUD and the windows: "expect-gain-line TEXT" (the HUD keeps that gain line),
    // "expect-window CLASS open|closed", "close-result" (the result window's close button) and
    // "expect-result clear|failure" (the result window is open with that outcome).
    static void addWindowCommands();
    // The challenge tower: "enter-tower", "expect-tower-floor N", "expect-tower-wave N",
    // "expect-tower-remaining N", "clear-tower-floors N", "note-tower-return" and "expect-tower-return".
    static void addTowerCommands();
    // The monsters of the running tower floor killed so far (0 outside the tower).
    static int towerKills();
    // The game services and the support mail: "sign-in" (a check for wait-until that passes once
    // the sign-in it started is answered), "sign-out", "expect-signed-in yes|no",
    // "report-achievement TYPE", "expect-platform-achievement TYPE STEPS",
    // "expect-leaderboard SCORE|fighting-power|none", "open-cs KIND" and "expect-outbox TEXT".
    static void addPlatformCommands();
    // The save writer: "wait-for-saves" (waits, as a focus loss does, until every save handed over
    // is written or has failed).
    static void addSaveCommands();
    // Rewarded adverts, analytics and the outside pages: "advert-outcome PLACEMENT
    // ready|not-ready|finished|skipped|failed|never", "show-advert TYPE", "expect-advert-answer
    // Success|Fail|none", "expect-analytics ACTION [LABEL]", "warp-by-advert FIELD", "open-page
    // community|chance" and "expect-page URL".
    static void addAdvertCommands();
    // Monster drops: "expect-drops none|some|N" (the drop objects out on the field), "note-resource
    // TYPE" then "expect-resource-gained TYPE" (more of the currency than noted) and "auto-sell C|B
    // on|off" (the current character's switch of the grade and every slot switch of it).
    static void addDropCommands();
    // The current character's potions: "drink-potion hp|mp" (the HUD button), "eat KIND",
    // "equip-potion KIND", "expect-potion-cooldown hp|mp SECONDS", "expect-potion-button hp|mp
    // COUNT" and "expect-cc-button shown|hidden".
    static void addPotionCommands();
    // Receiving rewards: "receive-item CODE AMOUNT" (delivered to the current character as a post
    // would be), "receive-package PACKAGE", "grant-reward ID [L]" (one reward row within the slot
    // count), "note-gains" and "expect-gain TYPE N".
    static void addRewardCommands();
    // The timed events and the lunar event: "expect-event KIND on|off", "expect-event-multiply KIND
    // X", "craft-lunar [refused]" and "open-lunar-soup [refused]".
    static void addEventCommands();
    // Fever time: "fill-fever N", "start-fever" (the HUD's fever button), "equip-fever KIND",
    // "set-fever-charges KIND N", "fever-lottery N [refused]", "expect-fever KIND|none",
    // "expect-fever-equipped KIND", "expect-fever-charges KIND N", "expect-fever-gauge N" and
    // "expect-scale X" (the playing character's size).
    static void addFeverCommands();
    // The main quest chain: "accept-quest", "report-quest" (the quest window's complete button),
    // "expect-quest INDEX offered|accepted|complete", "expect-quest-text TEXT" and
    // "expect-experience AMOUNT".
    static void addQuestCommands();
    // The town NPCs: "expect-npc NPC shown|away", "expect-quest-mark NPC
    // NewQuest|Progressing|Complete|none", "expect-conversation NPC|none" and "set-quest INDEX".
    static void addNPCCommands();
    // Quest auto-play and the conversation window: "quest-auto on|off", "expect-quest-auto on|off",
    // "expect-walking-to NPC|none", "expect-conversation-line TEXT" and
    // "conversation next|accept|reward|close".
    static void addQuestAutoCommands();
    // Soul stones and the monster collection: "reinforce-soul-stone KIND [protect] [rise]",
    // "expect-soul-stone KIND LEVEL", "set-collection-hunts MONSTER N", "expect-collection MONSTER
    // HUNTS locked|unlocked", "expect-can-collect MONSTER yes|no" and "unlock-collection MONSTER".
    static void addProgressionCommands();
    // The shop: "buy-product NAME", "expect-product NAME REMAIN", "expect-tab TAB NAME...",
    // "store-next ANSWER", "ads-next success|fail", "expect-shop-mark lit|clear",
    // "open-shop TAB" and "shift-server-clock HOURS".
    static void addShopCommands();
    // The daily quests and the play-time track: "set-daily-quests T1 T2 T3 T4",
    // "set-daily-quest-value TYPE VALUE", "expect-daily-quest TYPE VALUE [claimed]|none",
    // "expect-daily-quest-count N", "claim-daily-quest TYPE [refused]", "claim-daily-all-clear
    // [refused]", "set-daily-reward-timer SECONDS", "expect-daily-reward INDEX [ready]" and
    // "claim-daily-reward INDEX [refused]".
    static void addDailyCommands();
    // Achievements and medals: "count-achievement KIND N", "expect-achievement KIND VALUE GRADE
    // [announced] [claimed]", "claim-achievement KIND", "expect-banner TEXT", "expect-banners N",
    // "obtain-medal KIND" and "expect-medal KIND [N]".
    static void addAchievementCommands();
    // The tutorials: "expect-tutorial TYPE STEP|none", "tutorial-tap", "press NAME" (a tutorial
    // button by its reference name) and "skip-tutorial" (tutorial.cpp).
    static void addTutorialCommands();
    // "use-item KIND N", "set-raid-clears N", "expect-raid-clears N" (app/script_verbs/consumables.cpp).
    static void addConsumableCommands();
    // "set-raid-difficulty BOSS N", "record-raid-rank BOSS", "expect-raid-rank BOSS N",
    // "expect-raid-top BOSS N", "refresh-raid-ranks", "expect-dialog-lines KEY..."
    // (app/script_verbs/raid_ranking.cpp).
    static void addRaidRankingCommands();
};
