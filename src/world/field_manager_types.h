/*
 * Numbers the fields of the five worlds in one unbroken run, each world's town followed by its 22
 * fields, and registers the enumerator names. FieldObject steps to a neighbouring field by adding
 * or subtracting one, so the order of the values is also the order of travel.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// FieldManager::FieldType, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct FieldManagerTypes {
    // Each world's town, then its fields 1 to 22.
    enum class FieldType : std::int32_t {
        // Sits one below World_1, so a step back from the first town gives None and not another
        // field.
        None = -1,
        // Values start at 0 here and a world takes 23 of them: Field3_7 is 2 * 23 + 7 = 53, and
        // one past Field1_22 (22) is World_2 (23).
        World_1, Field1_1, Field1_2, Field1_3, Field1_4, Field1_5, Field1_6, Field1_7, Field1_8, Field1_9, Field1_10, Field1_11, Field1_12, Field1_13, Field1_14, Field1_15, Field1_16, Field1_17, Field1_18, Field1_19, Field1_20, Field1_21, Field1_22,
        World_2, Field2_1, Field2_2, Field2_3, Field2_4, Field2_5, Field2_6, Field2_7, Field2_8, Field2_9, Field2_10, Field2_11, Field2_12, Field2_13, Field2_14, Field2_15, Field2_16, Field2_17, Field2_18, Field2_19, Field2_20, Field2_21, Field2_22,
        World_3, Field3_1, Field3_2, Field3_3, Field3_4, Field3_5, Field3_6, Field3_7, Field3_8, Field3_9, Field3_10, Field3_11, Field3_12, Field3_13, Field3_14, Field3_15, Field3_16, Field3_17, Field3_18, Field3_19, Field3_20, Field3_21, Field3_22,
        World_4, Field4_1, Field4_2, Field4_3, Field4_4, Field4_5, Field4_6, Field4_7, Field4_8, Field4_9, Field4_10, Field4_11, Field4_12, Field4_13, Field4_14, Field4_15, Field4_16, Field4_17, Field4_18, Field4_19, Field4_20, Field4_21, Field4_22,
        World_5, Field5_1, Field5_2, Field5_3, Field5_4, Field5_5, Field5_6, Field5_7, Field5_8, Field5_9, Field5_10, Field5_11, Field5_12, Field5_13, Field5_14, Field5_15, Field5_16, Field5_17, Field5_18, Field5_19, Field5_20, Field5_21, Field5_22,
        // One past Field5_22 (114), so it equals the number of real fields, 115, and is what a
        // step forward from the last field gives.
        Length
    };
};

// Repeats the enumerators in declaration order, None and Length included; a value added, renamed
// or moved above needs the same change here.
VELOR_ENUM(FieldManagerTypes::FieldType, "FieldManager+FieldType",
    None, World_1, Field1_1, Field1_2, Field1_3, Field1_4, Field1_5, Field1_6, Field1_7, Field1_8, Field1_9,
    Field1_10, Field1_11, Field1_12, Field1_13, Field1_14, Field1_15, Field1_16, Field1_17, Field1_18,
    Field1_19, Field1_20, Field1_21, Field1_22, World_2, Field2_1, Field2_2, Field2_3, Field2_4, Field2_5,
    Field2_6, Field2_7, Field2_8, Field2_9, Field2_10, Field2_11, Field2_12, Field2_13, Field2_14, Field2_15,
    Field2_16, Field2_17, Field2_18, Field2_19, Field2_20, Field2_21, Field2_22, World_3, Field3_1, Field3_2,
    Field3_3, Field3_4, Field3_5, Field3_6, Field3_7, Field3_8, Field3_9, Field3_10, Field3_11, Field3_12,
    Field3_13, Field3_14, Field3_15, Field3_16, Field3_17, Field3_18, Field3_19, Field3_20, Field3_21,
    Field3_22, World_4, Field4_1, Field4_2, Field4_3, Field4_4, Field4_5, Field4_6, Field4_7, Field4_8,
    Field4_9, Field4_10, Field4_11, Field4_12, Field4_13, Field4_14, Field4_15, Field4_16, Field4_17,
    Field4_18, Field4_19, Field4_20, Field4_21, Field4_22, World_5, Field5_1, Field5_2, Field5_3, Field5_4,
    Field5_5, Field5_6, Field5_7, Field5_8, Field5_9, Field5_10, Field5_11, Field5_12, Field5_13, Field5_14,
    Field5_15, Field5_16, Field5_17, Field5_18, Field5_19, Field5_20, Field5_21, Field5_22, Length);
