// The texts of the output tab's controls: captions, hints and status lines.
#pragma once

#include <array>
#include <string_view>

namespace terravel::output_tab_texts {

// Holds the fixed texts of one tab of the window as compile-time constants, with no logic of its
// own. Each text is a view of a string literal, which lives as long as the program, so a view may
// be kept or passed on without a copy. Leading and trailing blanks belong to the texts. Two status
// lines quote button captions word for word, and the table at the end pairs line counts with texts
// for a long load.
inline constexpr std::string_view tabCaption = " Output ";
inline constexpr std::string_view openOutput = "Open output";
inline constexpr std::string_view openOutputHint = "Open an output file";
inline constexpr std::string_view openGroup = "Open group";
inline constexpr std::string_view openGroupHint = "Open file with group data";
inline constexpr std::string_view selectData = "Select data for graphs";
inline constexpr std::string_view selectDataHint = "Select a group of data for graphics";
inline constexpr std::string_view showSymbols = "Show symbols";
inline constexpr std::string_view showSymbolsHint = "Show the list of symbol explanations";
inline constexpr std::string_view goToInput = "Go to input";
inline constexpr std::string_view goToInputHint = "Leave output and return to input";
inline constexpr std::string_view saveGroup = "Save group";
inline constexpr std::string_view saveGroupHint = "Save group data to a file";
inline constexpr std::string_view seeGraph = "See graph";
inline constexpr std::string_view seeGraphHint = "See the graph of group data";
inline constexpr std::string_view categoriesPanel = "Output categories";
inline constexpr std::string_view categoriesGroup = " Output categories ";
inline constexpr std::string_view go = "Go";
inline constexpr std::string_view typeGroup = " Select type of data ";
inline constexpr std::string_view perPolygonType = "Time data per polygon";
inline constexpr std::string_view perMonthType = "Polygonal data per season";
inline constexpr std::string_view monthGroup = " Give month ";
inline constexpr std::string_view monthLabel = "      Month";
inline constexpr std::string_view monthRangeAtStart = "       - - - ";
// The leading blank is part of the field's content, as in polygonFieldAfterError, so a comparison
// with a plain "0" fails.
inline constexpr std::string_view monthFieldAtStart = " 0";
inline constexpr std::string_view polygonLabel = "Node";
inline constexpr std::string_view polygonRangeAtStart = "- - -";
inline constexpr std::string_view polygonGroup = "Give polygon number";
inline constexpr std::string_view polygonFieldAfterError = " 1";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view showNetworkMap = "Show network map";
inline constexpr std::string_view mappingHelp = "Mapping help";
inline constexpr std::string_view groupHint = "Hint: save groups for use in spreadsheets";

// Quotes selectData and openOutput literally. Nothing ties the wording together, so a change to
// either caption has to be repeated here.
inline constexpr std::string_view statusOnShow =
    " Use \"Select data for graphs\" for the graphics menu, or use \"Open output\" to retrieve an other output file.";
// The compiler joins the two literals into one line. The blank after "in" at the end of the first
// keeps the words apart. The caption openOutput is quoted here too.
inline constexpr std::string_view statusNothingOpen =
    "The output file can be inspected. Use \"Open output\" to inspect any other output file or to see examples in "
    "any folder.";

// What the output text shows after a run that did not reach its end.
inline constexpr std::string_view calculationsNotDone = " CALCULATIONS COULD NOT BE DONE";
inline constexpr std::string_view correctTheInput = " Please correct the input";

// The texts added to the waiting text while a large output file loads, by
// the number of lines read.
struct LoadingText {
    // The number of lines read that belongs to the text. It is a plain count, not a percentage or
    // a file size.
    long long afterLines;
    std::string_view text;
};
// Kept in rising order of line count, from 20000 to 250000. The size 6 is written out: a seventh
// entry does not compile until it is raised, while a size larger than the list would add entries
// with count 0 and an empty text.
inline constexpr std::array<LoadingText, 6> loadingTexts = {{{20000, " Still loading ..."},
                                                             {50000, " Many data ......."},
                                                             {100000, " Very big file ..."},
                                                             {150000, " Enormous file ..."},
                                                             {200000, " Have patience ..."},
                                                             {250000, " Still running ..."}}};

}  // namespace terravel::output_tab_texts
