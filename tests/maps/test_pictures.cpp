// Pictures as files: the raster painter's pixels, PNG and BMP files read back
// by size and a few pixels, the format chosen by the extension, and the
// questions and reports of saving a picture.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>

#include "maps/graph.h"
#include "maps/map_export.h"
#include "maps/picture_files.h"
#include "maps/raster_font.h"
#include "maps/raster_picture.h"
#include "model/run_interface.h"
#include "test_support.h"

namespace terravel::maps {
namespace {

namespace fs = std::filesystem;

// Reads four bytes with the most significant first, the order PNG uses for lengths, sizes and
// checksums. The cast to unsigned char matters: where char is signed, a byte of 0x80 or more would
// be sign-extended and overwrite the bits gathered so far. The caller sees to it that four bytes
// follow `at`.
std::uint32_t bigEndian(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Goes from the last byte back to the first, so the byte at `at` ends up lowest. The bytes 28 00
// 00 00 (hexadecimal) give 0x28, which is 40. A count of up to 4 fits the result.
std::uint32_t littleEndian(const std::string& bytes, size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// Reads back a PNG written by encodePng: size and RGB rows (filter 0 on every row).
struct DecodedPng {
    int width = 0, height = 0;
    std::string rows;
    // A row is one filter byte and then three bytes per pixel, hence the + 1 in the row length and
    // the second + 1 to step over the filter byte. With a width of 40 a row has 121 bytes, so
    // pixel (5, 10) starts at 10 * 121 + 1 + 15 = 1226. No filter is undone here, so the colours
    // are right for filter 0 alone.
    Rgb pixel(int x, int y) const {
        const size_t at = static_cast<size_t>(y) * (static_cast<size_t>(width) * 3 + 1) + 1 + static_cast<size_t>(x) * 3;
        return Rgb{static_cast<std::uint8_t>(rows[at]), static_cast<std::uint8_t>(rows[at + 1]),
                   static_cast<std::uint8_t>(rows[at + 2])};
    }
};

DecodedPng decodePng(const std::string& png) {
    DecodedPng decoded;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string packed;
    // Starts behind the 8 signature bytes and goes from chunk to chunk; a further chunk needs at
    // least the 8 bytes of its length and type.
    for (size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        const std::uint32_t crc = bigEndian(png, at + 8 + length);
        // The checksum of a chunk covers its type and data but not its length, so it starts 4
        // bytes into the chunk and runs over length + 4 bytes.
        EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4)) << type;
        if (type == "IHDR") {
            decoded.width = static_cast<int>(bigEndian(data, 0));
            decoded.height = static_cast<int>(bigEndian(data, 4));
        } else if (type == "IDAT") {
            // The IDAT chunks together hold one zlib stream, which may be split anywhere, so they
            // are joined before unpacking.
            packed += data;
        }
        // Length, type and checksum take 4 bytes each, besides the data. The 13 data bytes of IHDR
        // move `at` from 8 to 33.
        at += 12 + length;
    }
    // On the call `size` tells uncompress how much room there is, 30 * 121 = 3630 bytes for a
    // picture of 40 x 30. Rows that unpack to more than the header promises therefore give an
    // error instead of Z_OK.
    uLongf size = static_cast<uLongf>(decoded.height) * (static_cast<uLongf>(decoded.width) * 3 + 1);
    decoded.rows.assign(size, '\0');
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(decoded.rows.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())),
              Z_OK);
    return decoded;
}

// The primitives overlap on purpose, so that the tests can tell the order of painting from the
// pixels. The expected colours below depend on these coordinates.
MapPicture samplePicture() {
    MapPicture picture{40, 30, {}};
    // The lower right corner comes first, so the painter has to cope with corners in either order.
    picture.primitives.emplace_back(FilledRectPrimitive{{30, 20}, {10, 5}, colourBlue, true, colourBlack});
    picture.primitives.emplace_back(LinePrimitive{{0, 0}, {39, 29}, colourMagenta});
    picture.primitives.emplace_back(PolylinePrimitive{{{0, 29}, {39, 29}}, rgbFromHex(0x008000), 2, "CrA"});
    // A line to an absurd point is cut at the border.
    picture.primitives.emplace_back(LinePrimitive{{0, 2}, {2'000'000'000, 2}, colourDarkRed});
    return picture;
}

TEST(RasterPicture, PaintsThePrimitivesInOrder) {
    const RasterImage image = rasterise(samplePicture());
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 30);
    EXPECT_EQ(image.pixel(5, 10), colourWhite);
    // The diagonal passes x = 20 near y = 15, since 20 * 29 / 39 is 14.9, so it does not touch
    // this pixel.
    EXPECT_EQ(image.pixel(20, 10), colourBlue);              // inside the rectangle
    EXPECT_EQ(image.pixel(30, 12), colourBlack);             // its border, corner to corner inclusive
    EXPECT_EQ(image.pixel(31, 12), colourWhite);
    EXPECT_EQ(image.pixel(0, 0), colourMagenta);             // the diagonal from the top left
    EXPECT_EQ(image.pixel(39, 29), rgbFromHex(0x008000));  // painted over by the wide line
    EXPECT_EQ(image.pixel(20, 28), rgbFromHex(0x008000));  // two pixels wide
    // The last column is still painted although the line ends far beyond it: cutting must keep the
    // visible part whole.
    EXPECT_EQ(image.pixel(39, 2), colourDarkRed);
}

TEST(RasterPicture, WritesTextWithTheBitmapFont) {
    const MapFont font{"Tahoma", 10, true};
    MapPicture picture{100, 40, {}};
    picture.primitives.emplace_back(TextPrimitive{{10, 5}, "Hw", colourBlack, font, TextAnchor::TopLeft});
    picture.primitives.emplace_back(TextPrimitive{{90, 25}, "8", colourBlue, font, TextAnchor::RightMiddle});
    const RasterImage image = rasterise(picture);
    const int width = textWidth("Hw", font);
    EXPECT_GT(width, 15);
    int black = 0, blue = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.pixel(x, y);
            // The box is half open: with the anchor at x = 10 the last column allowed is 10 +
            // width - 1.
            const bool inTextBox = x >= 10 && x < 10 + width && y >= 5 && y < 5 + textHeight(font);
            // The conditional yields one of the two counters itself, not a copy, so the increment
            // goes to the counter chosen.
            if (c == colourBlack) (inTextBox ? black : outside)++;
            if (c == colourBlue) {
                ++blue;
                // The anchor is the right edge of the text, so the "8" has to lie in the columns
                // from 90 less its width up to 89.
                EXPECT_LT(x, 90);
                EXPECT_GE(x, 90 - textWidth("8", font));
            }
        }
    // Lower bounds are needed beside the check for stray pixels, which an empty picture would pass
    // as well.
    EXPECT_GT(black, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(blue, 10);
    // Characters outside printable ASCII are drawn as one "?" each.
    EXPECT_EQ(textWidth("\xC2\xB0", font), textWidth("?", font));
}

TEST(PictureFiles, PngAndBmpHoldThePixels) {
    const MapPicture picture = samplePicture();
    const DecodedPng png = decodePng(encodePicture(picture, PictureFormat::Png));
    EXPECT_EQ(png.width, 40);
    EXPECT_EQ(png.height, 30);
    EXPECT_EQ(png.pixel(20, 10), colourBlue);
    EXPECT_EQ(png.pixel(5, 10), colourWhite);
    EXPECT_EQ(png.pixel(0, 0), colourMagenta);

    const std::string bmp = encodePicture(picture, PictureFormat::Bmp);
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    // BMP rows are padded to a multiple of 4 bytes. Here 40 * 3 = 120 is one already, so (120 + 3)
    // / 4 * 4 gives 120 again.
    const std::uint32_t rowSize = (40 * 3 + 3) / 4 * 4;
    // The pixels follow a file header of 14 bytes and an info header of 40, so the file has 54 +
    // 120 * 30 = 3654 bytes.
    EXPECT_EQ(bmp.size(), 54 + rowSize * 30);
    EXPECT_EQ(littleEndian(bmp, 2, 4), bmp.size());
    EXPECT_EQ(littleEndian(bmp, 18, 4), 40u);
    // A positive height means that the bottom row is stored first, which bmpPixel relies on.
    EXPECT_EQ(littleEndian(bmp, 22, 4), 30u);
    EXPECT_EQ(littleEndian(bmp, 28, 2), 24u);
    // Rows are stored from the bottom, pixels as blue, green, red.
    auto bmpPixel = [&](int x, int y) {
        // The top row is the last one stored: pixel (0, 0) is at 54 + 29 * 120 = 3534.
        const size_t at = 54 + static_cast<size_t>(29 - y) * rowSize + static_cast<size_t>(x) * 3;
        return Rgb{static_cast<std::uint8_t>(bmp[at + 2]), static_cast<std::uint8_t>(bmp[at + 1]),
                   static_cast<std::uint8_t>(bmp[at])};
    };
    EXPECT_EQ(bmpPixel(0, 0), colourMagenta);
    EXPECT_EQ(bmpPixel(20, 10), colourBlue);

    const std::string svg = encodePicture(picture, PictureFormat::Svg);
    EXPECT_NE(svg.find("<polyline class=\"series\" data-symbol=\"CrA\" points=\"0,29 39,29\""), std::string::npos);

    // The case of the extension does not count, and a name without one gives BMP.
    EXPECT_EQ(pictureFormatOf("a/graph.PNG"), PictureFormat::Png);
    EXPECT_EQ(pictureFormatOf("graph.svg"), PictureFormat::Svg);
    EXPECT_EQ(pictureFormatOf("graph.bmp"), PictureFormat::Bmp);
    EXPECT_EQ(pictureFormatOf("graph"), PictureFormat::Bmp);
}

TEST(PictureFiles, AGraphPictureBySizeAndAFewPixels) {
    OutputGroup group;
    group.category = OutputCategory::SoilSalinities;
    group.key = "CrA";
    group.type = TableType::PerMonth;
    group.quantityCount = 1;
    group.entryCount = 3;
    group.rowNumbers = {1, 2, 3};
    group.present = {1, 1, 1};
    group.values = {{2, 6, 4}};
    setColumnFlags(group);
    const GraphDrawing drawing = drawGraph(group);
    const DecodedPng png = decodePng(encodePicture(drawing.picture, PictureFormat::Png));
    EXPECT_EQ(png.width, graphPictureWidth);
    EXPECT_EQ(png.height, graphPictureHeight);
    // The line of CrA (blue) passes through its points; the axis is black.
    for (const PixelPoint& p : drawing.series[0].points) EXPECT_EQ(png.pixel(p.x, p.y), (Rgb{0, 0, 255}));
    EXPECT_EQ(png.pixel(70, 200), colourBlack);
    EXPECT_EQ(png.pixel(400, 200), colourWhite);
}

TEST(PictureFiles, SavingAsksBeforeReplacingAndReports) {
    test::TempFolder folder;
    const MapPicture picture = samplePicture();
    TextRunInterface ui;
    // An empty path stands for no file chosen: nothing is written, but the user is still told.
    EXPECT_FALSE(savePicture({}, picture, PictureKind::Graph, ui));
    EXPECT_EQ(ui.messages.back(), "The graph was not saved");

    // The name has no extension, so the file is written as BMP with ".bmp" added. The last check
    // of this test opens the same file again.
    ASSERT_TRUE(savePicture(folder / "graph", picture, PictureKind::Graph, ui));
    EXPECT_EQ(ui.messages.back(), "The graph was saved in  " + (folder / "graph.bmp").string());
    EXPECT_EQ(test::readText(folder / "graph.bmp").substr(0, 2), "BM");

    // Answering no to the question leaves the file as it was.
    test::writeText(folder / "map.png", "old");
    // The answer has to be scripted before the call that asks the question.
    ui.scriptAnswers({false});
    EXPECT_FALSE(savePicture(folder / "map.png", picture, PictureKind::NetworkMap, ui));
    EXPECT_EQ(ui.questions.back(), "The map file already exists, overwrite?");
    EXPECT_EQ(test::readText(folder / "map.png"), "old");
    ui.scriptAnswers({true});
    EXPECT_TRUE(savePicture(folder / "map.png", picture, PictureKind::NetworkMap, ui));
    EXPECT_EQ(ui.messages.back(), "The network map was saved in  " + (folder / "map.png").string());
    // The first byte of a PNG file is 0x89, so the letters start at index 1.
    EXPECT_EQ(test::readText(folder / "map.png").substr(1, 3), "PNG");

    EXPECT_FALSE(checkGraphFileToOpen({}, ui));
    EXPECT_EQ(ui.messages.back(), "No image file was selected");
    EXPECT_FALSE(checkGraphFileToOpen(folder / "missing.bmp", ui));
    EXPECT_EQ(ui.messages.back(), "File does not exist, please select another one,");
    EXPECT_TRUE(checkGraphFileToOpen(folder / "graph.bmp", ui));
}

}  // namespace
}  // namespace terravel::maps
