// Every text the output retrieval and the group files show the user, in one place.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace terravel::output_messages {

// Joins the parts of a message.
inline std::string concat(std::initializer_list<std::string_view> parts) {
    // The views may point into temporaries, such as the std::to_string results in the calls below.
    // Those live until the calling expression ends, and their characters are copied here before
    // that, so the returned text stands on its own.
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

// askForNewOutputFile returns the answer unchanged as the permission to go on, so a changed
// wording must keep Yes for opening a new file.
inline constexpr std::string_view newOutputFileQuestion =
    "Do you want to open a new output file (give Yes) or return to the present output file (give No)";
inline constexpr std::string_view noOutputFileSelected = "No output file was selected";
inline constexpr std::string_view fileDoesNotExist = "File does not exist, please select another one,";
// giveMonth shows this text and the next one for a month number: this one when the input does not
// parse as an integer, the next one when the month is not available.
inline constexpr std::string_view yearNotInteger = "The given year is not a true integer";
inline constexpr std::string_view yearOutOfRange = "The given year is out of range";
inline constexpr std::string_view polygonNotInteger = "The given polygon number is not a true integer";
// The number given is tested against the node numbers of the internal polygons, so a number that
// belongs only to an external polygon gets this text too.
inline constexpr std::string_view notExistingPolygon = "This is not an existing polygon number.";
inline constexpr std::string_view noGroupFileSaved = "No group file was saved";
inline constexpr std::string_view overwriteQuestion = "The file already exists, overwrite?";
inline constexpr std::string_view noGroupFileSelected = "No group file was selected";
// "See graph" of a per-month table of a large network.
inline constexpr std::string_view selectionNeeded =
    "The number of internal polygons is greater than 20. Select maximum 20 polygons in a suitable cross-section in "
    "the next table.";
inline constexpr std::string_view spreadsheetOnly =
    "This *.prn file is meant only for spreadsheet use. Graph cannot be shown.";

// The waiting text shown while data are read (what is added to it while a
// long file loads is in output_tab_texts.h).
inline constexpr std::string_view waitingText[] = {"", " Retrieving output data", " This may take a few minutes",
                                                   " Please wait ....."};

inline std::string fileCouldNotBeOpened(std::string_view file) {
    return concat({"The file \"", file, "\"could not be opened. It may be ", "damaged or in use by another program."});
}

inline std::string inputFileNotFound(std::string_view file) {
    return concat({"The input file ", file, " could not be found.", " Output data cannot be retrieved."});
}

// saveGroup refuses with this text before it calls saveGroupFile.
inline std::string groupFileIsRead(std::string_view file) {
    return concat({"The file \"", file, "\" is read for this table: the group file cannot be saved over it. Choose another name."});
}
inline std::string groupFileSaved(std::string_view path) { return concat({"The group file is saved as ", path}); }

inline std::string monthRange(int lastMonth) { return concat({"       0 - ", std::to_string(lastMonth)}); }
// The argument is the count of internal polygons, not a node number: 16 gives "1- 16".
inline std::string polygonRange(int internalPolygons) { return concat({"1- ", std::to_string(internalPolygons)}); }

// Problems found while reading a file.
inline std::string conversionErrorMessage(std::string_view text, std::string_view file, long long line) {
    return concat({"'", text, "' is not a valid floating point value (line ", std::to_string(line), " of the file \"", file, "\")"});
}
// `what` is a bare phrase, such as "no month number", because the final full stop is added here.
// The line number counts from the start of the file, not of the block.
inline std::string damagedLineNote(std::string_view file, long long line, std::string_view what) {
    return concat({"Line ", std::to_string(line), " of the file \"", file, "\" is damaged: ", what, "."});
}
inline std::string notInternalPolygonNote(std::string_view file, long long line, int polygon) {
    return concat({"Line ", std::to_string(line), " of the file \"", file, "\" names polygon ", std::to_string(polygon), ", which is no internal polygon of the input file."});
}
// The number is that of the block's first line, since a line that was not found has no number of
// its own.
inline std::string groupLinesMissingNote(std::string_view file, long long blockLine, std::string_view label) {
    return concat({"The block that begins at line ", std::to_string(blockLine), " of the file \"", file, "\" has no complete \"", label, "\" line."});
}
// `polygons` arrives as finished text from numberRanges, such as "3-5, 9", so one note covers a
// whole set of gaps.
inline std::string missingPolygonsNote(std::string_view file, int month, const std::string& polygons) {
    return concat({"The file \"", file, "\" holds no data of month ", std::to_string(month), " for the polygon(s) ", polygons, " (the file ends early or is damaged); they are shown as n.a."});
}
inline std::string missingMonthsNote(std::string_view file, int polygon, const std::string& months) {
    return concat({"The file \"", file, "\" holds no data of polygon ", std::to_string(polygon), " for the month(s) ", months, " (the file ends early or is damaged); they are shown as n.a."});
}
// The water and salt balance beside an output file.
inline std::string balanceFileMissing(std::string_view file) {
    // This is a note and not a failure: loadBalance goes on with the other balance file and gives
    // up only when neither could be opened.
    return concat({"The water and salt balance file \"", file, "\" does not exist; the tables that need it are left out."});
}
inline std::string noBalanceBeside(std::string_view balFile, std::string_view csvFile) {
    return concat({"No water and salt balance can be shown: neither \"", balFile, "\" nor \"", csvFile,
                   "\" could be read."});
}
inline std::string noBalanceMonths(std::string_view balFile) {
    return concat({"The water and salt balance \"", balFile, "\" holds no month; the run may have ended before its first month."});
}
// First and last are the ends of a list that may have gaps. With months 1, 2 and 5 the text is "1
// - 5" after its leading blanks, yet giveMonth refuses 3.
inline std::string balanceMonthRange(int first, int last) {
    return concat({"       ", std::to_string(first), " - ", std::to_string(last)});
}
// Polygon 0 stands for the whole network and exists only in the balance, which is why polygonRange
// starts at 1.
inline std::string balancePolygonRange(int internalPolygons) {
    return concat({"0 (network), 1- ", std::to_string(internalPolygons)});
}

// Takes the place of further notes once GroupReader has collected its maximum, so it stands last
// in the list.
inline std::string moreProblemsNote() { return "There are more problems of the same kind."; }
inline std::string noMonthsFound(std::string_view file) {
    return concat({"The file \"", file, "\" holds no month blocks; it is no monthly output file."});
}

}  // namespace terravel::output_messages
