// The georeference a data set remembers beside its input file, and the origin
// and rotation as the command line and the window take them.
#include <gtest/gtest.h>

#include "gis/georeference.h"
#include "test_support.h"

namespace terravel::gis {
namespace {

// Blanks around either number are accepted, so " 500000.5 , -12.25 " gives the pair (500000.5,
// -12.25). A semicolon, a missing or third number, and inf or nan give std::nullopt.
TEST(Georeference, OriginAndRotationTexts) {
    const struct {
        const char* text;
        std::optional<std::pair<double, double>> origin;
    } cases[] = {
        {"500000,3300000", std::pair{500000.0, 3300000.0}},
        {" 500000.5 , -12.25 ", std::pair{500000.5, -12.25}},
        {"500000;3300000", std::nullopt},
        {"500000", std::nullopt},
        {"500000,", std::nullopt},
        {"1,2,3", std::nullopt},
        {"inf,2", std::nullopt},
        {"nan,2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOrigin(c.text), c.origin) << c.text;
    EXPECT_EQ(parseRotation("-12.5"), -12.5);
    EXPECT_EQ(parseRotation("12deg"), std::nullopt);
    EXPECT_EQ(parseRotation("inf"), std::nullopt);
}

TEST(Georeference, RememberedBesideTheInputFileAndReadBack) {
    test::TempFolder folder;
    const auto input = folder / "valley.inp";
    EXPECT_EQ(georeferenceFileOf(input), folder / "valley.georef");

    // Nothing remembered yet: no georeference and no error.
    GeoreferenceRead read = readGeoreference(input);
    EXPECT_FALSE(read.georeference);
    EXPECT_TRUE(read.error.empty());

    // A WKT definition over several lines is kept on one.
    const Georeference g{"PROJCS[\"x\",\n    GEOGCS[\"y\"]]", 500000.25, 3300000, -30};
    ASSERT_TRUE(rememberGeoreference(input, g));
    // The text is compared whole, which fixes the line order, the number format and the final line
    // break. The line break and indent inside the WKT shrink to one blank.
    EXPECT_EQ(test::readText(folder / "valley.georef"),
              "crs=PROJCS[\"x\", GEOGCS[\"y\"]]\norigin=500000.25,3300000\nrotation=-30\n");
    read = readGeoreference(input);
    ASSERT_TRUE(read.georeference) << read.error;
    // The definition comes back in its one-line form and so differs from g.crs, which is why the
    // fields are compared one by one and not with g as a whole.
    EXPECT_EQ(read.georeference->crs, "PROJCS[\"x\", GEOGCS[\"y\"]]");
    EXPECT_EQ(read.georeference->X0, 500000.25);
    EXPECT_EQ(read.georeference->rotation, -30);
}

TEST(Georeference, AnUnreadableRecordNamesTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"crs=EPSG:32636\norigin=500000;3300000\n", "r.georef, line 2: \"origin=500000;3300000\" is no origin X0,Y0"},
        {"crs=EPSG:32636\norigin=1,2\nrotation=north\n", "r.georef, line 3: \"rotation=north\" is no rotation"},
        {"crs=EPSG:32636\n\nscale=2\n", "r.georef, line 3: \"scale=2\" is no crs, origin or rotation line"},
        {"origin=1,2\n", "r.georef: the georeference needs a crs and an origin line"},
        {"crs=\norigin=1,2\n", "r.georef: the georeference needs a crs and an origin line"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseGeoreference(c.text, "r.georef", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    // Windows line ends and blanks around the equals sign are accepted, and a record without a
    // rotation line gets rotation 0.
    const auto g = parseGeoreference("crs = EPSG:32636\r\norigin = 1,2\r\n", "r.georef", error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(*g, (Georeference{"EPSG:32636", 1, 2, 0}));
}

}  // namespace
}  // namespace terravel::gis
