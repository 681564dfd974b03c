// Colour maps of output values: automatic limits and their texts, the class
// window's modes, rows and refusals, classification at the limits, the
// mapped values of a column, and "See map" with its column choice.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/class_window.h"
#include "maps/colour_map.h"

namespace terravel::maps {
namespace {

OutputGroup perMonthGroup(OutputCategory category, std::string key, std::vector<std::vector<double>> columns,
                          std::vector<int> nodes) {
    OutputGroup group;
    group.category = category;
    group.key = std::move(key);
    group.type = TableType::PerMonth;
    group.month = 3;
    group.quantityCount = static_cast<int>(columns.size());
    group.entryCount = static_cast<int>(nodes.size());
    group.rowNumbers = std::move(nodes);
    group.present.assign(group.rowNumbers.size(), 1);
    group.values = std::move(columns);
    setColumnFlags(group);
    return group;
}

TEST(ClassLimits, AutomaticLimitsAndTheirTexts) {
    ClassLimitWindow window;
    window.show(0, 7);
    EXPECT_EQ(window.automatic(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    for (int row = 0; row < 6; ++row) EXPECT_EQ(window.automaticCell(row), std::to_string(row + 1) + ".00");
    EXPECT_EQ(window.automaticCell(6), "");

    // Drain discharge in m/month: two decimals would show every limit as 0.00.
    window.show(0.001, 0.008);
    EXPECT_EQ(window.automaticCell(0), "0.002");
    EXPECT_EQ(window.automaticCell(1), "0.003");
    EXPECT_EQ(window.automaticCell(5), "0.007");
    EXPECT_EQ(limitTexts({0.00142857, 0.00285714}, 2), (std::vector<std::string>{"0.00143", "0.00286"}));
    EXPECT_EQ(limitTexts({1.5, 2.5}, 2), (std::vector<std::string>{"1.50", "2.50"}));
    // The legend: its form by the largest value, three significant digits where that fails.
    EXPECT_EQ(classLabels({0.0524, 0.0562}, 0.08),
              (std::vector<std::string>{" <= 0.05", "0.05 -0.06  ", " > 0.06  "}));
    EXPECT_EQ(classLabels({0.0524, 0.0536}, 0.08),
              (std::vector<std::string>{" <= 0.0524", "0.0524 -0.0536  ", " > 0.0536  "}));
    EXPECT_EQ(classLabels({12, 30}, 40), (std::vector<std::string>{" <=   12", "  12 -  30  ", " >   30  "}));
}

TEST(ClassLimits, ClassificationUsesTheUnroundedLimits) {
    // The limits of 0 .. 0.007 are 0.001 .. 0.006; printed with two decimals
    // they would all be 0.00 and every value would land in the top class.
    const std::vector<double> limits = automaticLimits(0, 0.007);
    const std::pair<double, int> cases[] = {{0.0005, 1}, {0.001, 1}, {0.0015, 2}, {0.004, 4}, {0.0065, 7}};
    for (auto [v, expected] : cases) EXPECT_EQ(classOf(v, limits), expected) << v;
    // A value equal to a limit belongs to the lower class.
    EXPECT_EQ(classOf(2, {1, 2, 3}), 2);
    EXPECT_EQ(classOf(2.0000001, {1, 2, 3}), 3);
}

TEST(ClassLimits, PreferredModeRowsAndColumns) {
    ClassLimitWindow window;
    window.show(0, 7);
    EXPECT_EQ(window.visibleColumns(), 2);
    EXPECT_FALSE(window.colourPanelShown());
    window.setLimitCount(3);  // no choice of the number in automatic mode
    EXPECT_EQ(window.limitCount(), 6);

    window.setPreferenceCell(0, "left over");
    window.setMode(LimitMode::Preferred);
    EXPECT_EQ(window.visibleColumns(), 4);
    EXPECT_TRUE(window.colourPanelShown());
    EXPECT_EQ(window.automaticCell(0), "   n.a.");
    EXPECT_EQ(window.automaticCell(8), "   n.a.");
    EXPECT_EQ(window.preferenceCell(0), "");
    EXPECT_EQ(window.limitCount(), 6);

    // "Use 3 limits" shows rows 1 to 3 and uses L1..L3 and C1..C3.
    window.setLimitCount(3);
    EXPECT_EQ(window.visibleRows(), 3);
    const char* limits[] = {"0.5", "1,5", "4"};
    const char* codes[] = {"3", "14", "11"};
    for (int row = 0; row < 3; ++row) {
        window.setPreferenceCell(row, limits[row]);
        window.setColourCodeCell(row, codes[row]);
    }
    window.setPreferenceCell(3, "not used");
    const ClassWindowOutcome ready = window.ready();
    ASSERT_TRUE(ready.classes) << ready.message;
    EXPECT_EQ(ready.classes->limits, (std::vector<double>{0.5, 1.5, 4}));
    EXPECT_EQ(ready.classes->colourCodes, (std::vector<int>{3, 14, 11}));
    EXPECT_TRUE(ready.classes->userClasses);
    // One palette for the class window and the map: code 11 is the map's #F9BC39.
    EXPECT_EQ(classColour(3, *ready.classes), rgbFromHex(0xF9BC39));
    EXPECT_EQ(classColour(4, *ready.classes), rgbFromHex(0x808000));

    window.setLimitCount(12);
    EXPECT_EQ(window.limitCount(), 9);
    window.setMode(LimitMode::Automatic);
    EXPECT_EQ(window.limitCount(), 6);
    EXPECT_EQ(window.automaticCell(0), "1.00");
    ASSERT_TRUE(window.ready().classes);
    EXPECT_FALSE(window.ready().classes->userClasses);
}

TEST(ClassLimits, PreferredLimitsThatCannotBeUsedAreRefused) {
    struct Case {
        std::vector<std::string> limits, codes;
        std::string message;
    };
    const Case cases[] = {
        {{"1", "2", "2"}, {"1", "2", "3"},
         "The preferred limits must increase from row to row: the limit in row 3 (2) is not above the limit in row 2 "
         "(2). No map is drawn."},
        {{"3", "2", "4"}, {"1", "2", "3"},
         "The preferred limits must increase from row to row: the limit in row 2 (2) is not above the limit in row 1 "
         "(3). No map is drawn."},
        {{"1", "abc", "4"}, {"1", "2", "3"},
         "'abc' is not a valid floating point value (the preferred limit in row 2)."},
        {{"1", "", "4"}, {"1", "2", "3"}, "'' is not a valid floating point value (the preferred limit in row 2)."},
        {{"1", "2", "4"}, {"1", "15", "3"}, "The color code in row 2 is 15; the color codes range from 1 to 14. No map is drawn."},
        {{"1", "2", "4"}, {"0", "2", "3"}, "The color code in row 1 is 0; the color codes range from 1 to 14. No map is drawn."},
        {{"1", "2", "4"}, {"1", "2", "3.5"}, "'3.5' is not a valid integer value (the color code in row 3)."},
    };
    for (const Case& c : cases) {
        const ClassWindowOutcome outcome = preferredClasses(c.limits, c.codes);
        EXPECT_FALSE(outcome.classes);
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST(ColourMapValues, ColumnsDepthsAndMissingValues) {
    // Nodes 7, 3, 9 in the table; the drawn network has them as 3, 7, 9, 5.
    const std::vector<int> network{3, 7, 9, 5};
    const OutputGroup soil =
        perMonthGroup(OutputCategory::SoilSalinities, "CrA", {{2, -1, 0}, {4, 5, 6}}, {7, 3, 9});
    const std::vector<double> crA = mappedValues(soil, 1, network);
    EXPECT_TRUE(std::isnan(crA[0]));  // -1: does not apply
    EXPECT_EQ(crA[1], 2);
    EXPECT_EQ(crA[2], 0);
    EXPECT_TRUE(std::isnan(crA[3]));  // not in the table
    EXPECT_EQ(mappedValues(soil, 2, network)[0], 5);

    // The depth table holds -Dw; the map shows the depth below the surface.
    const OutputGroup depth = perMonthGroup(OutputCategory::WaterTableDepth, "Dw", {{-1.5, 0.2, -2}}, {7, 3, 9});
    const std::vector<double> dw = mappedValues(depth, 1, network);
    EXPECT_EQ(dw[0], -0.2);
    EXPECT_EQ(dw[1], 1.5);
    const MappedRange range = mappedRange(dw, OutputCategory::WaterTableDepth);
    EXPECT_EQ(range.min, -0.2);
    EXPECT_EQ(range.max, 2);
    EXPECT_TRUE(range.hasData);

    // Ground-water flows keep negative values and colour them.
    const OutputGroup flows = perMonthGroup(OutputCategory::GroundwaterFlows, "Gti", {{-0.01, -0.02, -0.03}}, {7, 3, 9});
    const ColourMapData map =
        colourMapData(flows, 1, ClassLimits{automaticLimits(-0.03, 0), false, {}}, network);
    EXPECT_TRUE(map.groundWaterFlowMap);
    EXPECT_EQ(map.values[0], -0.02);
    EXPECT_EQ(map.title.rfind(" Groundwater flow classes Gti", 0), 0u);
    EXPECT_NE(fillColour(map.values[0], map.classes, true), colourWhite);

    // A column without data says so in its title.
    const ColourMapData empty = colourMapData(soil, 1, ClassLimits{{1, 2, 3, 4, 5, 6}, false, {}}, {9});
    EXPECT_EQ(empty.title, " In group CrA (land under A-type crops) no data are present. Hence no map colors shown.              ");
}

TEST(ColourMapSequence, ColumnIsAskedOncePerSequence) {
    const std::vector<int> network{1, 2, 3};
    const OutputGroup soil = perMonthGroup(OutputCategory::SoilSalinities, "CrA", {{1, 2, 3}, {0, 7, 14}}, {1, 2, 3});
    ColourMapSequence sequence;
    auto outcome = sequence.seeMap(soil, network);
    ASSERT_EQ(outcome.step, ColourMapSequence::Step::ChooseColumn);
    ASSERT_EQ(outcome.buttons.size(), 7u);
    EXPECT_EQ(outcome.buttons[4].caption, "C1*");
    EXPECT_EQ(outcome.buttons[4].column, 5);
    sequence.chooseColumn(2);
    outcome = sequence.seeMap(soil, network);
    EXPECT_EQ(outcome.step, ColourMapSequence::Step::ShowClassWindow);
    EXPECT_EQ(sequence.classWindow().automatic(), automaticLimits(0, 14));
    const auto ready = sequence.ready();
    ASSERT_TRUE(ready.map);
    EXPECT_EQ(ready.map->values, (std::vector<double>{0, 7, 14}));
    EXPECT_EQ(ready.map->title.rfind("Classification of soil salinity CrB", 0), 0u);
    // The next "See map" asks again.
    EXPECT_EQ(sequence.seeMap(soil, network).step, ColourMapSequence::Step::ChooseColumn);

    // Categories of one quantity are mapped without asking.
    const OutputGroup depth = perMonthGroup(OutputCategory::WaterTableDepth, "Dw", {{-1, -2, -3}}, {1, 2, 3});
    EXPECT_EQ(sequence.seeMap(depth, network).step, ColourMapSequence::Step::ShowClassWindow);
    EXPECT_EQ(sequence.mappedColumn(), 1);

    // Preferred limits that do not increase leave the class window open.
    sequence.classWindow().setMode(LimitMode::Preferred);
    sequence.classWindow().setLimitCount(3);
    for (int row = 0; row < 3; ++row) {
        sequence.classWindow().setPreferenceCell(row, "1");
        sequence.classWindow().setColourCodeCell(row, "1");
    }
    const auto refused = sequence.ready();
    EXPECT_FALSE(refused.map);
    EXPECT_NE(refused.message.find("must increase"), std::string::npos);

    OutputGroup perPolygon = soil;
    perPolygon.type = TableType::PerPolygon;
    EXPECT_EQ(sequence.seeMap(perPolygon, network).step, ColourMapSequence::Step::NotMappable);
    EXPECT_TRUE(mapColumnButtons(OutputCategory::SaltStorage).empty());
    EXPECT_EQ(mapColumnButtons(OutputCategory::AreaFractions)[3].caption, "Area Uc");
}

}  // namespace
}  // namespace terravel::maps
