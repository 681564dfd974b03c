// terravel-cli graph and terravel-cli map --output on the output of both
// example data sets: the SVG lines at the pixel positions of the graph, PNG
// and BMP pictures, the GeoJSON values, classes and fills, and the refusals
// with their exit codes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "maps/class_window.h"
#include "maps/graph.h"
#include "maps/map_classes.h"
#include "model/number_forms.h"
#include "model/run_interface.h"
#include "output/output_retrieval.h"
#include "test_support.h"

namespace terravel {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Both examples are run once, in a folder of their own.
class ExampleOutputs : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the fixture, so the tests share the
    // finished runs and should not reuse each other's file names. The examples are copied and run
    // with the folder as working directory, which puts the .out files the tests name beside the
    // copies.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        for (const char* name : {"guided_example.inp", "grid_190.inp"}) {
            fs::copy_file(test::sourcePath("examples") / name, *folder_ / name);
            std::string out, err;
            ASSERT_EQ(test::runCommand(quoted(test::cliPath()) + " run " + name, folder_->path(), &out, &err), 0) << err;
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Runs the tool in the shared folder and returns its exit code. A caller that leaves out or
    // err gets a local string in its place, so runCommand is handed valid pointers.
    static int cli(const std::string& arguments, std::string* out = nullptr, std::string* err = nullptr) {
        std::string ignoredOut, ignoredErr;
        return test::runCommand(quoted(test::cliPath()) + " " + arguments, folder_->path(), out ? out : &ignoredOut,
                                err ? err : &ignoredErr);
    }
    static fs::path file(const std::string& name) { return *folder_ / name; }

    // The group the graphics tab would draw, read through the retrieval.
    static OutputGroup group(const std::string& out, OutputCategory category, TableType type, const std::string& at) {
        // The calls build on each other: file, category, type, then the month or polygon, after
        // which group() has the table. EXPECT is used because GoogleTest's ASSERT macros return
        // without a value and do not compile in a function that returns one. The result is a copy,
        // so it outlives the local retrieval.
        TextRunInterface ui;
        OutputRetrieval retrieval(ui);
        EXPECT_TRUE(retrieval.openOutputFile(file(out), false));
        retrieval.selectCategory(category);
        EXPECT_TRUE(retrieval.selectType(type));
        EXPECT_TRUE(type == TableType::PerMonth ? retrieval.giveMonth(at) : retrieval.givePolygon(at));
        return *retrieval.group();
    }

    static test::TempFolder* folder_;
};

test::TempFolder* ExampleOutputs::folder_ = nullptr;

struct SvgSeries {
    std::string symbol;
    std::vector<maps::PixelPoint> points;
};

std::vector<SvgSeries> seriesOf(const std::string& svg) {
    std::vector<SvgSeries> found;
    // Matches the attributes in just this order and with the class "series", so other polylines
    // are passed over, and a changed attribute order in the writer would leave the result empty.
    const std::regex line(R"re(<polyline class="series" data-symbol="([^"]*)" points="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
        SvgSeries series{(*it)[1].str(), {}};
        std::istringstream points((*it)[2].str());
        for (std::string point; points >> point;) {
            const size_t comma = point.find(',');
            series.points.push_back({std::stoi(point.substr(0, comma)), std::stoi(point.substr(comma + 1))});
        }
        found.push_back(std::move(series));
    }
    return found;
}

// The points of a line by the rules of the graph: entry i at
// x = 70 + near(i 600 / E), value v at y = 370 - near((v - ymin) 300 / (ymax - ymin)).
std::vector<maps::PixelPoint> expectedPoints(const std::vector<double>& scaled, double ymin, double ymax) {
    std::vector<maps::PixelPoint> points;
    // E counts the entries, not the gaps between them, so the last point stops one step short of
    // the right end: with 9 entries it lies at 70 + near(533.3) = 603, not at 670.
    const double E = static_cast<double>(scaled.size());
    for (size_t i = 0; i < scaled.size(); ++i)
        points.push_back({70 + static_cast<int>(roundHalfEven(static_cast<double>(i) * 600 / E)),
                          370 - static_cast<int>(roundHalfEven((scaled[i] - ymin) * 300 / (ymax - ymin)))});
    return points;
}

TEST_F(ExampleOutputs, GraphOfTheGuidedExampleAsSvgPngAndBmp) {
    std::string out, err;
    ASSERT_EQ(cli("graph guided_example.out --category CrA --month 5 --svg crA.svg --png crA.png --bmp crA.bmp", &out,
                  &err),
              0)
        << err;
    const std::vector<SvgSeries> series = seriesOf(test::readText(file("crA.svg")));
    const OutputGroup crA = group("guided_example.out", OutputCategory::SoilSalinities, TableType::PerMonth, "5");
    // Supplies the multipliers and the common axis; the points are worked out again by
    // expectedPoints, so the positions in the SVG are checked against the rules and not against
    // the drawing itself.
    const maps::GraphDrawing drawing = maps::drawGraph(crA);
    // One line per drawn column, in column order, at the pixel positions of the rules.
    ASSERT_EQ(series.size(), maps::drawnGraphColumns(crA).size());
    ASSERT_FALSE(series.empty());
    EXPECT_EQ(series[0].symbol, "CrA");
    for (size_t s = 0; s < series.size(); ++s) {
        // Column numbers start at 1, so column - 1 indexes the values, while s counts the drawn
        // columns and indexes drawing.series.
        const int column = maps::drawnGraphColumns(crA)[s];
        std::vector<double> scaled;
        const int multiplier = drawing.series[s].multiplier;
        // The graph shows "does not apply" as 0, so the -1 entries are raised to 0 before scaling.
        for (double v : crA.values[static_cast<size_t>(column - 1)]) scaled.push_back(std::max(v, 0.0) * multiplier);
        EXPECT_EQ(series[s].points, expectedPoints(scaled, drawing.axis.minimum, drawing.axis.maximum))
            << series[s].symbol;
        EXPECT_EQ(series[s].points.size(), 9u);
    }
    const std::string png = test::readText(file("crA.png"));
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Bytes 16 to 23 of a PNG hold width and height, four bytes each with the highest first:
    // 0x02F8 = 760 and 0x01D1 = 465. The length 8 is given because the text contains zero bytes,
    // at which a plain C string would end.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\xF8\0\0\x01\xD1", 8));  // 760 x 465
    const std::string bmp = test::readText(file("crA.bmp"));
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // 54 header bytes, then three bytes per pixel; a row of 760 x 3 = 2280 bytes is a multiple of
    // four and needs no padding.
    EXPECT_EQ(bmp.size(), 54u + 760u * 3u * 465u);
}

TEST_F(ExampleOutputs, GraphOfTheLargeExampleOverMonthsAndForASelection) {
    ASSERT_EQ(cli("graph grid_190.out --category Dw --polygon 77 --svg dw.svg"), 0);
    const std::vector<SvgSeries> depth = seriesOf(test::readText(file("dw.svg")));
    ASSERT_EQ(depth.size(), 1u);
    EXPECT_EQ(depth[0].points.size(), 100u);  // months 0 to 99
    EXPECT_EQ(depth[0].points[1].x, 76);      // 70 + near(600 / 100)
    const OutputGroup dw = group("grid_190.out", OutputCategory::WaterTableDepth, TableType::PerPolygon, "77");
    const maps::GraphDrawing drawing = maps::drawGraph(dw);
    // Dw has the multiplier 1 and keeps its sign, so the raw values are passed, without the
    // raising to 0 used for CrA.
    EXPECT_EQ(depth[0].points, expectedPoints(dw.values[0], drawing.axis.minimum, drawing.axis.maximum));

    // A per-month graph of 190 polygons needs a selection, drawn in the order given.
    std::string out, err;
    EXPECT_EQ(cli("graph grid_190.out --category Gd --month 50 --svg gd.svg", &out, &err), 1);
    EXPECT_NE(err.find("The number of internal polygons is greater than 20."), std::string::npos) << err;
    // A refused command must leave no picture behind. The next call writes to the same name, so
    // this check has to stand before it.
    EXPECT_FALSE(fs::exists(file("gd.svg")));
    ASSERT_EQ(cli("graph grid_190.out --category Gd --month 50 --select 30,10,150,77 --svg gd.svg", &out, &err), 0)
        << err;
    const std::vector<SvgSeries> gd = seriesOf(test::readText(file("gd.svg")));
    ASSERT_FALSE(gd.empty());
    EXPECT_EQ(gd[0].symbol, "Gd");
    ASSERT_EQ(gd[0].points.size(), 4u);
    EXPECT_EQ(gd[0].points[2].x, 370);  // 70 + 2 x 600 / 4
    const std::string svg = test::readText(file("gd.svg"));
    // The tags on both sides make the match exact, so 10 is not found inside a longer number.
    for (const char* node : {">30</text>", ">10</text>", ">150</text>", ">77</text>"})
        EXPECT_NE(svg.find(node), std::string::npos) << node;
}

// Value and class stay as the JSON text, because null must be told apart from a number.
struct Feature {
    int node = 0;
    std::string value, cls, fill;
};

std::map<int, Feature> polygonFeatures(const std::string& json) {
    std::map<int, Feature> features;
    // The key order and the absence of blanks must be those of the writer. Asking for
    // "internal":true leaves out polygons marked otherwise, so the size of the result counts the
    // internal ones.
    const std::regex polygon(
        R"re("properties":\{"node":(\d+),"internal":true,"Scale":\d+,"value":([^,]*),"class":([^,]*),"fill":"(#[0-9A-F]{6})"\})re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), polygon); it != std::sregex_iterator(); ++it) {
        const int node = std::stoi((*it)[1].str());
        features[node] = Feature{node, (*it)[2].str(), (*it)[3].str(), (*it)[4].str()};
    }
    return features;
}

std::vector<double> jsonLimits(const std::string& json) {
    std::vector<double> limits;
    // The match holds iterators into json, which outlives it, so it can be returned from the
    // lambda. Without a limits list match[1] is empty and the function returns an empty vector.
    const std::smatch match = [&] {
        std::smatch m;
        std::regex_search(json, m, std::regex(R"re("limits":\[([^\]]*)\])re"));
        return m;
    }();
    std::stringstream items(match[1].str());
    for (std::string item; std::getline(items, item, ',');) limits.push_back(std::stod(item));
    return limits;
}

TEST_F(ExampleOutputs, ColourMapOfTheGuidedExampleWithAutomaticLimits) {
    std::string out, err;
    ASSERT_EQ(cli("map guided_example.inp --output guided_example.out --category CrA --month 5 --geojson crA.geojson "
                  "--svg crAmap.svg --png crAmap.png",
                  &out, &err),
              0)
        << err;
    const std::string json = test::readText(file("crA.geojson"));
    EXPECT_EQ(json.find("{\"type\":\"FeatureCollection\",\"category\":\"CrA\",\"symbol\":\"CrA\",\"column\":1,"
                        "\"month\":5,\"limits\":["),
              0u);
    const std::vector<double> limits = jsonLimits(json);
    ASSERT_EQ(limits.size(), 6u);

    const OutputGroup crA = group("guided_example.out", OutputCategory::SoilSalinities, TableType::PerMonth, "5");
    const std::map<int, Feature> features = polygonFeatures(json);
    ASSERT_EQ(features.size(), 9u);
    // The range leaves out the -1 entries, which would otherwise pull the lowest limit down.
    // automaticLimits splits it into seven equal parts: 0 to 7 gives 1, 2, 3, 4, 5, 6.
    double lowest = 1e7, highest = 0;
    for (double v : crA.values[0])
        if (v >= 0) lowest = std::min(lowest, v), highest = std::max(highest, v);
    const std::vector<double> automatic = maps::automaticLimits(lowest, highest);
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(limits[k], automatic[k], 1e-12);
    for (size_t e = 0; e < crA.rowNumbers.size(); ++e) {
        const Feature& f = features.at(crA.rowNumbers[e]);
        const double v = crA.values[0][e];
        // Three kinds of value are told apart: below 0 has neither value nor class, 0 keeps its
        // value but gets no class, and both are white; above 0 gets a class and its colour.
        if (v < 0) {  // does not apply
            EXPECT_EQ(f.value, "null");
            EXPECT_EQ(f.cls, "null");
            EXPECT_EQ(f.fill, "#FFFFFF");
            continue;
        }
        EXPECT_NEAR(std::stod(f.value), v, 1e-12);
        if (v == 0) {
            EXPECT_EQ(f.cls, "null");
            EXPECT_EQ(f.fill, "#FFFFFF");
            continue;
        }
        // classOf counts from 1 and puts a value equal to a limit in the lower class. Six limits
        // make seven classes, so cls - 1 runs from 0 to 6 in the colour table.
        const int cls = maps::classOf(v, limits);
        EXPECT_EQ(f.cls, std::to_string(cls));
        const maps::Rgb colour = maps::automaticClassColours()[static_cast<size_t>(cls - 1)];
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour.r, colour.g, colour.b);
        EXPECT_EQ(f.fill, hex);
    }
    const std::string svg = test::readText(file("crAmap.svg"));
    EXPECT_NE(svg.find("Classification of soil salinity CrA (land under A-type crops) in dS/m for month 5"),
              std::string::npos);
    EXPECT_NE(svg.find("width=\"689\" height=\"530\""), std::string::npos);
}

TEST_F(ExampleOutputs, ColourMapOfTheLargeExampleWithPreferredLimits) {
    std::string out, err;
    ASSERT_EQ(cli("map grid_190.inp --output grid_190.out --category Dw --month 50 --limits 1.4,1.6,1.8,2 "
                  "--colours 7,1,3,5 --geojson dw.geojson --bmp dw.bmp",
                  &out, &err),
              0)
        << err;
    const std::string json = test::readText(file("dw.geojson"));
    EXPECT_NE(json.find("\"category\":\"Dw\",\"symbol\":\"Dw\",\"column\":1,\"month\":50,\"limits\":[1.4,1.6,1.8,2]"),
              std::string::npos);
    const std::map<int, Feature> features = polygonFeatures(json);
    ASSERT_EQ(features.size(), 190u);
    const OutputGroup dw = group("grid_190.out", OutputCategory::WaterTableDepth, TableType::PerMonth, "50");
    // Four limits make five classes. The colours of the codes 7, 1, 3, 5 come first, in that
    // order; the fifth fill is for depths above 2, for which the command gives no code.
    const char* fills[] = {"#68A9F0", "#41A746", "#FFFC6A", "#FF0000", "#808000"};
    for (size_t e = 0; e < dw.rowNumbers.size(); ++e) {
        const Feature& f = features.at(dw.rowNumbers[e]);
        const double depth = -dw.values[0][e];  // the map shows the depth below the surface
        EXPECT_NEAR(std::stod(f.value), depth, 1e-12);
        const int cls = maps::classOf(depth, {1.4, 1.6, 1.8, 2});
        EXPECT_EQ(f.cls, std::to_string(cls));
        EXPECT_EQ(f.fill, fills[cls - 1]);
    }
    EXPECT_EQ(test::readText(file("dw.bmp")).size(), 54u + 689u * 3u * 530u + 530u * 1u);  // rows padded to 2068
}

// Code 1 goes with requests whose numbers are refused, such as month 25 or limits that do not
// increase; code 4 goes with files that cannot be opened and with options that are missing,
// unknown or do not fit together. The limits show the line between them: two limits with two
// colours give 1, three limits without colours give 4.
TEST_F(ExampleOutputs, RefusalsExitWith1AndFileProblemsWith4) {
    struct Case {
        std::string arguments;
        int code;
        std::string message;
    };
    // Ends in a blank because the cases append their options directly.
    const std::string guidedMap = "map guided_example.inp --output guided_example.out --category CrA ";
    const Case cases[] = {
        {"graph guided_example.out --category CrA --month 25 --svg x.svg", 1, "The given year is out of range"},
        {"graph guided_example.out --category CrA --month x --svg x.svg", 1, "The given year is not a true integer"},
        {"graph guided_example.out --category CrA --polygon 12 --svg x.svg", 1,
         "This is not an existing polygon number."},
        {"graph grid_190.out --category CrA --month 5 --select 1,2 --svg x.svg", 1,
         "The number selected should be at least 3. Graph is not shown"},
        {"graph grid_190.out --category CrA --month 5 --select 1,2,999 --svg x.svg", 1,
         "The node 999 is not an internal polygon of the network."},
        {"graph grid_190.out --category CrA --month 5 --select 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21 "
         "--svg x.svg",
         1, "The number selected should not be more than 20."},
        {guidedMap + "--month 99 --svg x.svg", 1, "The given year is out of range"},
        {guidedMap + "--month 5 --limits 1,3,2 --colours 1,2,3 --svg x.svg", 1, "must increase from row to row"},
        {guidedMap + "--month 5 --limits 1,2,3 --colours 1,2,15 --svg x.svg", 1, "the color codes range from 1 to 14"},
        {guidedMap + "--month 5 --limits 1,2 --colours 1,2 --svg x.svg", 1, "Give 3 to 9 class limits"},
        {guidedMap + "--month 5 --column 8 --svg x.svg", 1, "has no column 8"},
        {"graph missing.out --category CrA --month 5 --svg x.svg", 4, "File does not exist"},
        {"map guided_example.inp --output missing.out --category CrA --month 5 --svg x.svg", 4, "could not be opened"},
        {"graph guided_example.out --category poly --month 5 --svg x.svg", 4, "no graph of the category"},
        {"graph guided_example.out --category CrA --polygon 5 --select 1,2,3 --svg x.svg", 4, "--select goes with --month"},
        {"graph guided_example.out --category CrA --month 5", 4, "give --svg, --png or --bmp"},
        {guidedMap + "--month 5 --limits 1,2,3 --svg x.svg", 4, "usage: terravel-cli map"},
        {"map guided_example.inp --output guided_example.out --category frq --month 5 --svg x.svg", 4,
         "no colour map of the category"},
    };
    // The message is searched for as a part of the error text, so the tool may write more around
    // it. The folder is shared, so an x.svg written by one case makes the later ones fail too; the
    // first failure is the one to look at.
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(cli(c.arguments, &out, &err), c.code) << c.arguments;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.arguments << "\n" << err;
        EXPECT_FALSE(fs::exists(file("x.svg"))) << c.arguments;
    }
}

}  // namespace
}  // namespace terravel
