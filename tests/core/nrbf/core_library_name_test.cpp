#include <gtest/gtest.h>

#include <string>

#include "core/nrbf/document.h"

namespace {

TEST(NrbfCoreLibraryName, EveryVersionReadsAsTheCanonicalOne) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"DataManager+SkillData", "DataManager+SkillData"},
        {"", ""},
        {",", ","},
        {"mscorlib, Version=", "mscorlib, Version=4.0.0.0"},
        {"System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral",
         "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral"},
        {"System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral",
         "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral"},
        {"List`1[[A, GameRecords, Version=2.0.0.0],[System.Int32, mscorlib, Version=1.2],[B, mscorlib, Version=9.9.9.9]]",
         "List`1[[A, GameRecords, Version=2.0.0.0],[System.Int32, mscorlib, Version=4.0.0.0],[B, mscorlib, Version=4.0.0.0]]"},
        {"mscorlib,Version=2.0.0.0", "mscorlib,Version=2.0.0.0"},
        {"xmscorlib, Version=2.0", "xmscorlib, Version=4.0.0.0"},
        {"corlib, Version=2.0", "corlib, Version=2.0"},
    };
    for (const Case& c : cases) {
        std::string name = c.in;
        nrbf::canonicalizeCoreLibrary(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
}

}  // namespace
