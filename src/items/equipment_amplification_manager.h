#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "items/equipment_amplification_manager_types.h"

// Equipment amplification: a stone gives a weapon, armour piece or accessory a grade and one to four
// bonus stat lines, every draw taken from the piece's own amplificationRandom stream so that an older
// save repeats a try exactly.
class EquipmentAmplificationManager : public ManagerSingleton<EquipmentAmplificationManager> {
    VELOR_CLASS(EquipmentAmplificationManager)
public:
    using EquipmentAmplicationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
    using EquipmentAmplicationStatData = EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData;
    using StatType = StatManagerTypes::StatType;
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // The highest value grade of a line.
    static constexpr int statValueMaxGrade = 4;

    // The frame and background of each grade from Rare to Legendary.
    SpriteRef rareFrameSprite;
    SpriteRef epicFrameSprite;
    SpriteRef uniqueFrameSprite;
    SpriteRef legendaryFrameSprite;
    SpriteRef rareBackgroundSprite;
    SpriteRef epicBackgroundSprite;
    SpriteRef uniqueBackgroundSprite;
    SpriteRef legendaryBackgroundSprite;
    // Fills the eight sprites from the atlas rows "AmplificationFrame_" and "AmplificationBackground_"
    // + the grade's name.
    void setDefaultSprites();

    // One try on a piece of the record: takes one EquipmentAmplificationStone and draws the grade
    // (fixedGradeType unless None) and new lines. False, with nothing changed, for a piece that is no
    // equipment or without a stone (the own record then sees the shop question).
    static bool tryAmplification(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece,
                                 EquipmentAmplicationGradeType fixedGradeType);
    // Sets the piece's grade (drawn when fixedGradeType is None) and replaces all its lines with new
    // draws; takes no stone and saves nothing. Null for a piece that is no equipment.
    static std::shared_ptr<DataManager::EquipmentInventoryData> changeAmplificationOption(
        const std::shared_ptr<DataManager::InventoryData>& piece, EquipmentAmplicationGradeType fixedGradeType);
    // The grade after a try from previousGradeType: at least Rare, one step up when the piece's grade
    // draw in [0, 100) falls below the rolled chance; Legendary draws nothing.
    static EquipmentAmplicationGradeType getRandomGradeType(DataManager::EquipmentInventoryData& piece,
                                                            EquipmentAmplicationGradeType previousGradeType);
    // A line's value grade at that grade, drawn from the piece's stream: within the grade's range
    // and 1..statValueMaxGrade.
    static int getRandomStatValueGrade(DataManager::EquipmentInventoryData& piece, EquipmentAmplicationGradeType gradeType);
    // The stats a line of the grade is drawn from, by position (an entry listed twice is drawn
    // twice as often); empty outside Rare to Legendary.
    static std::vector<StatType> getTotalAmplificationStatType(EquipmentAmplicationGradeType gradeType);
    // The number of lines of the grade (grade + 1; 0 outside Rare to Legendary).
    static int getAplificationStatCount(EquipmentAmplicationGradeType gradeType);
    // The highest value grade of the grade's lines: grade + 1 within 1..statValueMaxGrade.
    static int getMaxStatValueGrade(EquipmentAmplicationGradeType gradeType);

    // What one value grade of the stat is worth (0 for a stat no pool holds).
    static double getAmplificationStatValuePerAValueGrade(StatType statType);
    // The value of a line: valueGrade times the stat's worth.
    static double getAmplificationStatValue(StatType statType, int valueGrade);
    // The grade-up chance the forge shows, in percent (not the rolled one: 10 shown for 8 rolled
    // from Rare, 2 for 1.6, 1 for 0.8; 0 for None and Legendary).
    static double getGradeUpChance(EquipmentAmplicationGradeType currentGradeType);
    // What follows a line's value in the windows: "%".
    static std::string getAmplificationStatTailString(StatType statType);

    // The grade's name, "AMPLIFICATION_GRADE_NAME_" + (grade + 1); empty outside Rare to Legendary.
    static std::string getAmplificationGradeName(EquipmentAmplicationGradeType gradeType);
    // The grade's colour; all four channels 0 outside Rare to Legendary.
    static engine::Color getAmplificationGradeColor(EquipmentAmplicationGradeType gradeType);
    // The grade's frame and background from the scene's manager; the cache's default frame and
    // background outside Rare to Legendary (none without the manager or the cache).
    static SpriteRef getAmplificationFrameSprite(EquipmentAmplicationGradeType gradeType);
    static SpriteRef getAmplificationBackgroundSprite(EquipmentAmplicationGradeType gradeType);
};
