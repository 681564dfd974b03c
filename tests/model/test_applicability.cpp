#include <gtest/gtest.h>

#include "model/applicability.h"
#include "model/data_groups.h"

using namespace terravel;
using namespace terravel::applicability;

namespace {

// One rule judged for each use: the editors see the values as typed, the
// record reads them with three decimals, the output keeps a margin for the
// rounding of U = 1 - A - B.
TEST(Applicability, EachUseJudgesWithItsOwnThreshold) {
    struct Case {
        const char* what;
        bool (*rule)(Use);
        bool editing, loading, record, output;
    };
    const Case cases[] = {
        {"A of 0.0005", [](Use u) { return landUsePresent(0.0005, u); }, true, true, false, false},
        {"A of 0", [](Use u) { return landUsePresent(0.0, u); }, false, false, false, false},
        {"A of -0.1", [](Use u) { return landUsePresent(-0.1, u); }, false, true, false, false},
        {"A of 0.001", [](Use u) { return landUsePresent(0.001, u); }, true, true, true, true},
        {"U of 1 - 0.9 - 0.099", [](Use u) { return landUsePresent(1.0 - 0.9 - 0.099, u); }, true, true, false, true},
        {"A + B of 0.9995, Kf 0", [](Use u) { return unirrigatedPresent(0.5, 0.4995, 0, u); }, true, true, false, false},
        {"A + B of 1, Kf 0", [](Use u) { return unirrigatedPresent(0.6, 0.4, 0, u); }, false, false, false, false},
        {"A + B of 1, Kf 1", [](Use u) { return unirrigatedPresent(0.6, 0.4, 1, u); }, true, true, false, false},
        {"Kd of 2", [](Use u) { return drained(2, u); }, true, true, false, false},
        {"Kd of 1", [](Use u) { return drained(1, u); }, true, true, true, true},
        {"Ksc of 2", [](Use u) { return semiConfined(2, u); }, true, true, false, false},
        {"Gw of 0.0004", [](Use u) { return wellsPresent(0.0004, u); }, true, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule(Use::Editing), c.editing) << c.what << " editing";
        EXPECT_EQ(c.rule(Use::Loading), c.loading) << c.what << " loading";
        EXPECT_EQ(c.rule(Use::Record), c.record) << c.what << " record";
        EXPECT_EQ(c.rule(Use::Output), c.output) << c.what << " output";
    }
    EXPECT_FALSE(irrigationApplied(0.0004, 0.0005));
    EXPECT_TRUE(irrigationApplied(0.0005, 0.0005));
    EXPECT_FALSE(inflowPresent(0.0));
}

// The rules the groups' variables follow are those of the data description.
TEST(Applicability, GroupVariablesFollowTheirRules) {
    PolygonKeys noA{0.0, 0.5, 0.0, 0, 0};
    EXPECT_FALSE(applies(workFileLayout(WorkFile::Name15).variables[1].applies, noA, Use::Editing));  // EpA
    EXPECT_TRUE(applies(workFileLayout(WorkFile::Name15).variables[2].applies, noA, Use::Editing));   // EpB
    EXPECT_FALSE(applies(workFileLayout(WorkFile::Name17).variables[1].applies, noA, Use::Editing));  // Frd, Kd 0
    EXPECT_FALSE(applies(workFileLayout(WorkFile::Name20).variables[1].applies, noA, Use::Editing));  // Fw, Gw 0
    PolygonKeys full{0.6, 0.4, 0.1, 1, 0};
    EXPECT_FALSE(applies(workFileLayout(WorkFile::Name07).variables[2].applies, full, Use::Editing));  // FsU
    EXPECT_TRUE(applies(workFileLayout(WorkFile::Name20).variables[0].applies, full, Use::Editing));   // Gu, Kd 1
}

// Every group names a work file whose layout fits its rows, and the orders
// of the input file and of adding polygons hold every group file once.
TEST(DataGroups, TablesAreConsistent) {
    for (int c = 0; c < GroupCodeCount; ++c) {
        const GroupInfo& info = groupInfo(static_cast<GroupCode>(c));
        EXPECT_EQ(static_cast<int>(info.code), c);
        EXPECT_EQ(info.monthly, !isPolygonalGroup(info.code)) << info.name;
        const FileLayout layout = workFileLayout(info.workFile).layout;
        if (info.rows == RowKind::InternalPolygonByBlock) {
            EXPECT_EQ(layout, FileLayout::PerBlock) << info.name;
        }
        if (info.rows == RowKind::ExternalPolygon || info.rows == RowKind::ExternalPolygonByBlock) {
            EXPECT_EQ(layout, FileLayout::External) << info.name;
        }
    }
    for (int i = 0; i < WorkFileCount; ++i) EXPECT_EQ(workFileLayout(workFileByIndex(i)).file, workFileByIndex(i));
    EXPECT_EQ(inputFileOrder().size(), static_cast<size_t>(WorkFileCount - 1));  // all but Name0
    EXPECT_EQ(polygonChangeOrder().size(), static_cast<size_t>(WorkFileCount - 3));  // not Name0, Name01, Name03
}

}  // namespace
