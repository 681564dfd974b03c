// Every text the graphs, the colour maps, their windows and the saving of
// pictures show the user, in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "output/output_messages.h"

namespace terravel::maps::messages {

// Saving and opening pictures.
inline constexpr std::string_view graphNotSaved = "The graph was not saved";
inline constexpr std::string_view graphFileExists = "The graph file already exists, overwrite?";
// The two blanks before the file name are part of the text. The result is a string of its own, so
// it stays valid after the argument is gone.
inline std::string graphSavedIn(const std::string& file) { return "The graph was saved in  " + file; }
inline constexpr std::string_view mapNotSaved = "The network map was not saved";
inline constexpr std::string_view mapFileExists = "The map file already exists, overwrite?";
inline std::string mapSavedIn(const std::string& file) { return "The network map was saved in  " + file; }
inline std::string pictureNotWritten(const std::string& file) { return "The picture could not be written to " + file; }
inline constexpr std::string_view noImageFileSelected = "No image file was selected";
inline constexpr std::string_view imageFileDoesNotExist = "File does not exist, please select another one,";
// The same three formats are named in saveGraphHint; keep the two in step when a format is added
// or dropped.
inline constexpr std::string_view pictureFileFilter = "Image files (*.bmp *.png *.svg)";

// The graphics tab: captions and hints of its controls, and its status line.
inline constexpr std::string_view graphicsTabCaption = "Graphics ";
inline constexpr std::string_view useSelection = "Use a selection";
inline constexpr std::string_view seeMap = "See map";
inline constexpr std::string_view goToInput = "Go to input";
inline constexpr std::string_view goToInputHint = "Leave output and return to input";
inline constexpr std::string_view symbols = "Symbols";
inline constexpr std::string_view symbolsHint = "Show the list of symbol explanations";
inline constexpr std::string_view saveGraph = "Save graph";
inline constexpr std::string_view saveGraphHint = "The graph can be saved as *.bmp, *.png or *.svg file";
// The status line below quotes this caption word for word, so a new caption has to be changed
// there as well.
inline constexpr std::string_view openOutput = "Open output";
inline constexpr std::string_view openGroup = "Open group";
inline constexpr std::string_view openGroupHint = "Retrieve data from an output group";
inline constexpr std::string_view openGraph = "Open graph ";
inline constexpr std::string_view openGraphHint = "Open an image file with graph";
inline constexpr std::string_view graphicsStatus =
    "Graphics presentations of output data can be seen and saved. Use \"Open output\" to open a new output file "
    "and make graphs.";

// Graphs.
inline constexpr std::string_view onlyZeroData = "Only zero data present. Graph is not made";
// The wording lives in the output messages, so that both places show the same text; change it
// there.
inline constexpr std::string_view selectionNeeded = output_messages::selectionNeeded;
// One element per displayed line. The lines do not end in a blank, so joining them into one
// sentence needs a blank between them.
inline constexpr std::array<std::string_view, 3> selectionHint = {
    "If the graph is unclear due to the large", "number of polygons, use a selection of", "polygons for more clarity."};

// The polygon selection window.
inline constexpr std::string_view selectionCaption = "Select polygons";
// The line breaks are fixed by the elements, and some end in a blank while others do not: joined
// directly, \"second column.\" and \"The serial number\" would run together. The maximum of 20 and
// the N<21 here go with tooManySelected and must change with it.
inline constexpr std::array<std::string_view, 7> selectionInstructions = {
    "Select maximum 20 polygons from the list in the ",
    "first column by typing serial numbers  in the ",
    "second column.",
    "The serial number ranges from 1 to N (the number ",
    "of polygons you wish to select). N<21.",
    "The graph will show the polygons in the sequence ",
    "given by the serial numbers."};
inline constexpr std::string_view selectionReady = "Ready";
inline constexpr std::string_view selectionNetworkMap = "Network map";
inline constexpr std::string_view seeExample = "See example";
inline constexpr std::string_view closeExample = "Close example";
// The row is printed as passed, without an offset, so the caller must count rows the way the user
// sees them.
inline std::string notValidInteger(int row) {
    return "The entry in row " + std::to_string(row) + " is not a valid integer.";
}
inline constexpr std::string_view serialOutOfRange =
    "The serial numbers should be greater than zero and less than the total number selected.";
inline constexpr std::string_view duplicateSerials = "There should be no duplicate serial numbers.";
// The count is the upper end of the range and is itself included: 5 gives \"in the range of 1 to
// 5\".
inline std::string serialMissing(int count) {
    return "The serial numbers must be in the range of 1 to " + std::to_string(count);
}
// Together with the next text this states the accepted size of a selection, 3 to 20 polygons. The
// numbers are written into the texts, so they do not follow a limit changed elsewhere.
inline constexpr std::string_view tooFewSelected = "The number selected should be at least 3. Graph is not shown";
inline constexpr std::string_view tooManySelected = "The number selected should not be more than 20.";
inline constexpr std::string_view selectionInterrupted = "The selection of polygons is interrupted. Graph is not shown.";

// The example-of-selection window.
inline constexpr std::string_view exampleCaption = "Example of selection";
// The leading blanks position the words within the heading. This heading has two lines and the
// next one three, so code that shows them side by side cannot assume equal lengths.
inline constexpr std::array<std::string_view, 2> exampleNodeHeading = {"   Node", " numbers"};
inline constexpr std::array<std::string_view, 3> exampleSerialHeading = {"Sequential", " selection", " numbers"};
inline constexpr std::array<std::string_view, 4> exampleExplanation = {
    "The graphs show the selected nodes on the X-axis",
    "in the sequence of their serial numbers.",
    "In this way a cross-section through the network",
    "can be chosen."};

// Colour maps.
inline constexpr std::string_view notMappable = "Only a table of all polygons in one month can be shown as a colour map.";

// The column choice window.
inline constexpr std::string_view columnCaption = "Select column";
inline constexpr std::string_view columnPanelCaption = "Select column";
inline constexpr std::array<std::string_view, 2> columnNote = {"Select a column from those ", "shown in the Output tabsheet"};
inline constexpr std::string_view columnGo = "Go";

// The class window.
inline constexpr std::string_view classCaption = "Select class limits";
// The order matters: classExplanation sends the user to the 3rd column for preferred limits and to
// the 4th for colour codes, which are the third and fourth elements here.
inline constexpr std::array<std::string_view, 4> classColumnHeadings = {"Limit Nr.", "Automatic", "Preference",
                                                                        "Color code"};
inline constexpr std::string_view acceptAutomaticLimits = "Accept automatic limits";
inline constexpr std::string_view makePreferredLimits = "Make user preferred limits";
// The count becomes part of the caption: 6 gives \"Use 6 limits\".
inline std::string useLimits(int count) { return "Use " + std::to_string(count) + " limits"; }
inline constexpr std::string_view classReady = "Ready";
inline constexpr std::string_view classCancel = "Cancel";
inline constexpr std::array<std::string_view, 3> colourCodeNote = {"The desired color codes", "may be entered in the",
                                                                   "last column of the table"};
// The last line quotes the caption in classReady, and the others refer to table columns by number;
// a renamed button or a moved column makes this text wrong. The size is part of the type, so an
// added line needs a higher number there too.
inline constexpr std::array<std::string_view, 8> classExplanation = {
    " Automatic limits of classes are shown.",
    "      The sequence is from low to high.",
    " They can be replaced by user preferred ",
    " limits with the help of combo box below.",
    "      If so decided, enter the desired limits",
    " in the 3rd column of the table and the ",
    " desired color codes in the 4th.",
    "      Click \"Ready\" when done."};
inline constexpr std::string_view notApplicableLimit = "   n.a.";
// Takes the entry as the user typed it, since there is no number to print. The quotes make an
// empty entry visible as ''.
inline std::string limitNotANumber(const std::string& text, int row) {
    return "'" + text + "' is not a valid floating point value (the preferred limit in row " + std::to_string(row) +
           ").";
}
// Covers entries that are not whole numbers, such as '2.5' or 'red'; a whole number outside the
// palette has its own message below.
inline std::string colourCodeNotANumber(const std::string& text, int row) {
    return "'" + text + "' is not a valid integer value (the color code in row " + std::to_string(row) + ").";
}
// The range in the text is that of the codes paletteColour knows, 1 to 14; a longer palette needs
// a new text here. A code of 15 in row 2 reads \"The color code in row 2 is 15\".
inline std::string colourCodeOutOfRange(const std::string& text, int row) {
    return "The color code in row " + std::to_string(row) + " is " + text +
           "; the color codes range from 1 to 14. No map is drawn.";
}
// The row is the later one of the pair, and the other is taken as row - 1, so with rows counted
// from 1 it must be at least 2. Row 3 with \"2.5\" after \"4.0\" reports row 3 (2.5) as not above
// row 2 (4.0). Equal limits fit the wording too, as the second is not above the first. Both limits
// arrive as text, so they appear exactly as the caller wrote them.
inline std::string limitsNotIncreasing(int row, const std::string& limit, const std::string& previous) {
    return "The preferred limits must increase from row to row: the limit in row " + std::to_string(row) + " (" +
           limit + ") is not above the limit in row " + std::to_string(row - 1) + " (" + previous +
           "). No map is drawn.";
}

}  // namespace terravel::maps::messages
