#!/usr/bin/env python3
"""Writes assets/texts/items.tsv: the names and descriptions of every consumable and etc kind, the
inventory tabs' names, the potion headers, the no-room line, the item gain line and the equipment
names (classes and slots, types, attributes, the armour names and the wrong-class notice), the
amplification grades' names and the missing amplification stone's question.

The pet stone, booty and soul stone rows follow the monster kinds, named from the MONSTER_NAME_
rows of assets/texts/balance_names.tsv. Deterministic: run it again after changing the tables below
and commit its output (scripts/test.d/item_texts_generated.sh checks).
    python3 tools/gen_item_texts.py [assets/texts]
"""
import os
import sys

GRADES = ["C", "B", "A", "S", "R", "SR"]
CHEST_FAMILIES = [("Weapon", "무기", "weapon"), ("Armor", "방어구", "armour piece"),
                  ("Accessory", "장신구", "accessory"), ("Equipment", "장비", "piece of equipment")]
BOSSES = [("KingMushroom", 11), ("SteelMammoth", 22), ("KingScorpion", 33), ("KingHermitCrab", 44), ("KingSlime", 55)]


def monster_names(texts):
    """(Korean, English) of MONSTER_NAME_1 .. 55, in monster order."""
    rows = {}
    with open(os.path.join(texts, "balance_names.tsv"), encoding="utf-8") as sheet:
        for line in sheet:
            cells = line.rstrip("\n").split("\t")
            if len(cells) == 3 and cells[0].startswith("MONSTER_NAME_"):
                rows[int(cells[0][len("MONSTER_NAME_"):])] = (cells[1], cells[2])
    return [rows[n] for n in range(1, 56)]


def potion(ko, en, heals_hp):
    what_ko, what_en = ("HP", "HP") if heals_hp else ("마나", "mana")
    return (ko, en, f"최대 {what_ko}의 {{0}}%를 회복합니다.", f"Restores {{0}}% of your maximum {what_en}.")


def chest(family, grade):
    _, ko, en = family
    if grade == "All":
        return (f"{ko} 상자", f"{family[0]} Chest",
                f"열면 무작위 등급의 {ko}를 하나 얻습니다.", f"Open it for a {en} of any grade.")
    return (f"{grade}등급 {ko} 상자", f"{grade}-Grade {family[0]} Chest",
            f"열면 {grade}등급 {ko}를 하나 얻습니다.", f"Open it for a {grade}-grade {en}.")


def consumables(monsters):
    rows = [
        potion("초보자 HP 물약", "Starter HP Potion", True), potion("초보자 MP 물약", "Starter MP Potion", False),
        potion("중급 HP 물약", "Junior HP Potion", True), potion("중급 MP 물약", "Junior MP Potion", False),
        potion("고급 HP 물약", "Senior HP Potion", True), potion("고급 MP 물약", "Senior MP Potion", False),
    ]
    for family in CHEST_FAMILIES:
        rows += [chest(family, grade) for grade in ["All"] + GRADES]
    for ko, en in monsters:
        rows.append((f"{ko} 펫 소환석", f"{en} Pet Stone", f"사용하면 {ko} 펫을 얻습니다.", f"Use it to get a {en} pet."))
    rows += [
        ("마을 귀환 주문서", "Town Scroll", "가장 가까운 마을로 돌아갑니다.", "Takes you back to the nearest town."),
        ("월드맵 이동 주문서", "World Map Warp Scroll", "가 본 적 있는 필드로 이동합니다.", "Takes you to a field you have been to."),
        ("재료 상자", "Material Chest", "열면 성장 재료를 얻습니다.", "Open it for growth materials."),
        potion("옥수수", "Corn", True), potion("수박", "Watermelon", False),
        potion("달걀 프라이", "Fried Egg", True), potion("콜라", "Coke", False),
        potion("치킨", "Chicken", True), potion("아이스크림", "Ice Cream", False),
        potion("피자", "Pizza", True), potion("레모네이드", "Lemonade", False),
        ("에너지 드링크", "Energy Drink", "마시면 걸린 상태 이상이 모두 풀립니다.", "Frees you from every crowd control at once."),
        ("특별 펫 소환석", "Special Pet Summon Stone", "사용하면 무작위 펫을 얻습니다.", "Use it to get a random pet."),
        ("특별 보스 펫 소환석", "Special Boss Pet Summon Stone", "사용하면 무작위 보스 펫을 얻습니다.", "Use it to get a random boss pet."),
        ("확성기", "Megaphone", "모든 플레이어에게 메시지를 보냅니다.", "Sends a message to every player."),
    ]
    for boss, number in BOSSES:
        ko, en = monsters[number - 1]
        rows.append((f"여신의 눈물 ({ko})", f"Tear of the Goddess ({en})",
                     "사용하면 능력치가 {0}%에서 {1}%까지 오릅니다. 지금까지 얻은 합계: {2}%",
                     "Raises your stats by {0}% to {1}%. Gained so far: {2}%"))
    rows += [
        ("SR등급 직업 무기 상자", "SR-Grade Job Weapon Chest", "열면 내 직업의 SR등급 무기를 하나 얻습니다.",
         "Open it for an SR-grade weapon of your job."),
        ("SR등급 전설 무기 상자", "SR-Grade Legend Weapon Chest", "열면 SR등급 전설 무기를 하나 얻습니다.",
         "Open it for an SR-grade legend weapon."),
        ("SR등급 전설 방어구 상자", "SR-Grade Legend Armour Chest", "열면 SR등급 전설 방어구를 하나 얻습니다.",
         "Open it for an SR-grade legend armour piece."),
        ("SR등급 전설 장신구 상자", "SR-Grade Legend Accessory Chest", "열면 SR등급 전설 장신구를 하나 얻습니다.",
         "Open it for an SR-grade legend accessory."),
        ("SR등급 전설 직업 무기 상자", "SR-Grade Legend Job Weapon Chest", "열면 내 직업의 SR등급 전설 무기를 하나 얻습니다.",
         "Open it for an SR-grade legend weapon of your job."),
        ("S등급 직업 무기 상자", "S-Grade Job Weapon Chest", "열면 내 직업의 S등급 무기를 하나 얻습니다.",
         "Open it for an S-grade weapon of your job."),
        ("떡국", "Rice Cake Soup", "새해를 맞아 끓인 떡국입니다.", "A bowl of soup for the new year."),
        ("돈 주머니", "Money Pouch", "열면 골드를 얻습니다.", "Open it for gold."),
        ("보스 레이드 난이도 감소권 (5)", "Boss Raid Difficulty Down (5)", "보스 레이드 하나의 난이도를 5 낮춥니다.",
         "Lowers the difficulty of one raid boss by 5."),
        ("보스 레이드 난이도 감소권 (10)", "Boss Raid Difficulty Down (10)", "보스 레이드 하나의 난이도를 10 낮춥니다.",
         "Lowers the difficulty of one raid boss by 10."),
        ("스킬 초기화권", "Skill Reset Ticket", "모든 스킬을 초기화하고 스킬 포인트를 돌려받습니다.",
         "Resets every skill and gives its points back."),
    ]
    assert len(rows) == 120, len(rows)
    return rows


def etc_items(monsters):
    rows = []
    for en, ko in [("Weapon", "무기"), ("Armour", "방어구"), ("Accessory", "장신구")]:
        rows.append((f"{ko} 강화 주문서", f"{en} Reinforcement Scroll", f"{ko}를 강화할 때 씁니다.",
                     f"Used to reinforce a {en.lower()} piece." if en == "Armour" else f"Used to reinforce a {en.lower()}."))
    for en, ko in [("Weapon", "무기"), ("Armour", "방어구"), ("Accessory", "장신구")]:
        rows.append((f"{ko} 승급석", f"{en} Promotion Stone", f"{ko}를 다음 등급으로 승급할 때 씁니다.",
                     f"Raises a level-30 {en.lower()} piece to the next grade." if en == "Armour"
                     else f"Raises a level-30 {en.lower()} to the next grade."))
    rows.append(("보스 레이드 입장권", "Boss Raid Ticket", "보스 레이드에 입장할 때 씁니다.", "Lets you enter a boss raid."))
    for ko, en in monsters:
        rows.append((f"{ko}의 전리품", f"{en} Booty", f"{ko}에게서 얻은 전리품입니다. 대장간에서 섞을 수 있습니다.",
                     f"Booty from a {en}. Mix it at the forge."))
    for ko, en in monsters:
        rows.append((f"{ko} 영혼석", f"{en} Soul Stone", f"{ko}의 영혼이 깃든 돌입니다.", f"A stone holding a {en}'s soul."))
    rows += [
        ("장비 증폭석", "Amplification Stone", "장비를 증폭할 때 씁니다.", "Used to amplify equipment."),
        ("전직의 돌", "Job Change Stone", "전직할 때 씁니다.", "Used to change your job."),
        ("던전 입장권", "Dungeon Ticket", "던전에 입장할 때 씁니다.", "Lets you enter a dungeon."),
        ("도전의 탑 입장권", "Challenge Tower Ticket", "도전의 탑에 입장할 때 씁니다.", "Lets you enter the challenge tower."),
        ("덫", "Trap", "야생 펫을 잡을 때 씁니다.", "Used to catch a wild pet."),
        ("펫 주문서", "Pet Scroll", "펫을 키울 때 씁니다.", "Used to raise a pet."),
        ("보석", "Jewelry", "팔면 많은 골드를 받습니다.", "Sells for a great deal of gold."),
        ("소고기", "Beef", "이벤트 요리 재료입니다.", "An ingredient of the event dishes."),
        ("떡", "Rice Cake", "이벤트 요리 재료입니다.", "An ingredient of the event dishes."),
        ("달걀", "Egg", "이벤트 요리 재료입니다.", "An ingredient of the event dishes."),
        ("김가루", "Seaweed Flakes", "이벤트 요리 재료입니다.", "An ingredient of the event dishes."),
        ("파", "Spring Onion", "이벤트 요리 재료입니다.", "An ingredient of the event dishes."),
        ("물", "Water", "이벤트 요리 재료입니다.", "An ingredient of the event dishes."),
        ("각성 주문서", "Awakening Scroll", "장비를 각성할 때 씁니다.", "Used to awaken equipment."),
    ]
    assert len(rows) == 131, len(rows)
    return rows


OTHER_ROWS = [
    ("INVENTORY_SLOT_1", "무기", "Weapons"),
    ("INVENTORY_SLOT_2", "방어구", "Armour"),
    ("INVENTORY_SLOT_3", "장신구", "Accessories"),
    ("INVENTORY_SLOT_4", "소모품", "Consumables"),
    ("INVENTORY_SLOT_5", "기타", "Etc"),
    ("POTION_COOLTIME", "재사용 대기시간 {0}초", "Cool-down {0} s"),
    ("NO_COOLTIME", "재사용 대기시간 없음", "No cool-down"),
    ("DIALOG_CANNOT_OBTAIN_INVENTORY_ITEM", "인벤토리가 가득 차서 아이템을 얻을 수 없습니다.", "Your inventory is full: the item was not obtained."),
    ("GAIN_DESCRIPTION_2", "{0} 획득", "Obtained {0}"),
]


WEAPON_CLASSES = [("검", "Sword"), ("활", "Bow"), ("오브", "Orb")]
WEAPON_TYPES = [("얼음 {0}", "Ice {0}"), ("야만의 {0}", "Barbarian {0}"), ("마법 {0}", "Magic {0}"), ("전설의 {0}", "Legendary {0}")]
WEAPON_ATTRIBUTES = [("의지", "Will"), ("흡혈", "Vampire"), ("파괴", "Destruction"), ("저격", "Sniping")]
ARMOR_SLOTS = [("HELMET", "투구", "Helmet"), ("ARMOR", "갑옷", "Armour"), ("CAPE", "망토", "Cape"), ("BOOTS", "장화", "Boots")]
ARMOR_TYPES = [("DEMON", "악마의", "Demon"), ("ANGEL", "천사의", "Angel"), ("KING", "왕의", "King's"), ("HERO", "영웅의", "Hero's"),
               ("LEGEND", "전설의", "Legendary")]
ARMOR_ATTRIBUTES = [("회피", "Evasion"), ("치유", "Cure"), ("주문", "Spell"), ("반격", "Counter")]
ACCESSORY_SLOTS = [("목걸이", "Necklace"), ("귀걸이", "Earring"), ("반지", "Ring")]
ACCESSORY_TYPES = [("벚꽃 {0}", "Cherry Blossom {0}"), ("황금 {0}", "Gold {0}"), ("클로버 {0}", "Clover {0}"),
                   ("저주받은 {0}", "Cursed {0}"), ("전설의 {0}", "Legendary {0}")]
ACCESSORY_ATTRIBUTES = [("마력", "Magic"), ("어둠", "Darkness"), ("생존", "Survival"), ("탐험", "Exploration")]


def equipment_rows():
    rows = []
    for prefix, table in (("WEAPON_CLASS_", WEAPON_CLASSES), ("WEAPON_TYPE_", WEAPON_TYPES), ("WEAPON_ATTRIBUTE_", WEAPON_ATTRIBUTES),
                          ("ARMOR_CLASS_", [(ko, en) for _, ko, en in ARMOR_SLOTS]), ("ARMOR_ATTRIBUTE_", ARMOR_ATTRIBUTES),
                          ("ACCESSORY_CLASS_", ACCESSORY_SLOTS), ("ACCESSORY_TYPE_", ACCESSORY_TYPES),
                          ("ACCESSORY_ATTRIBUTE_", ACCESSORY_ATTRIBUTES)):
        rows += [(f"{prefix}{n}", ko, en) for n, (ko, en) in enumerate(table, 1)]
    for type_key, type_ko, type_en in ARMOR_TYPES:
        for slot_key, slot_ko, slot_en in ARMOR_SLOTS:
            rows.append((f"ARMOR_NAME_{type_key}_{slot_key}", f"{type_ko} {slot_ko}", f"{type_en} {slot_en}"))
    rows.append(("CANNOT_EQUIP_WEAPON", "이 직업은 착용할 수 없는 무기입니다.", "Your job cannot wield this weapon."))
    return rows


def amplification_rows():
    """The amplification grades' names, Rare to Legendary, and the missing-stone question."""
    grades = [("레어", "Rare"), ("에픽", "Epic"), ("유니크", "Unique"), ("레전더리", "Legendary")]
    rows = [(f"AMPLIFICATION_GRADE_NAME_{n}", ko, en) for n, (ko, en) in enumerate(grades, 1)]
    rows.append(("NOT_ENOUGH_EQUIPMENT_AMPLIFICATION_STONE", "장비 증폭석이 부족합니다.^상점으로 이동하시겠습니까?",
                 "You have no amplification stone.^Go to the shop?"))
    return rows


def sheet(texts):
    monsters = monster_names(texts)
    lines = ["key\tKorean\tEnglish"]
    for prefix, rows in (("CONSUMABLE", consumables(monsters)), ("ETC", etc_items(monsters))):
        for n, (ko, en, _, _) in enumerate(rows, 1):
            lines.append(f"INVENOTRY_{prefix}_NAME_{n}\t{ko}\t{en}")
        for n, (_, _, ko, en) in enumerate(rows, 1):
            lines.append(f"INVENOTRY_{prefix}_DESCRIPTION_{n}\t{ko}\t{en}")
    lines += ["\t".join(row) for row in OTHER_ROWS + equipment_rows() + amplification_rows()]
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    texts = os.path.join(here, "..", "assets", "texts")
    out = sys.argv[1] if len(sys.argv) > 1 else texts
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "items.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(sheet(texts))


if __name__ == "__main__":
    main()
