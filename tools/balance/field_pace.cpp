#include "tools/balance/field_pace.h"

const FieldPace::Run* FieldPace::find(FieldManagerTypes::FieldType field, CharacterManagerTypes::CharacterType characterType) {
    for (const Run& run : runs())
        if (run.field == field && run.characterType == characterType) return &run;
    return nullptr;
}
