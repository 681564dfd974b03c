// The messages, questions, status lines and hints of the input workflow,
// quoted exactly as the user sees them.
#pragma once

namespace terravel::editing::texts {

// --- status lines ---------------------------------------------------------------
inline constexpr const char* StatusIntro = "Use the Input tabsheet to continue";
// Being inline, each text may stand in a header that several sources include and still be one
// object for the linker.
inline constexpr const char* StatusFigure = "The figure gives explanations of symbols used in the input tabsheet";
// Adjacent literals are joined with nothing between them, so the blank before each break belongs
// to the sentence. The button named here must read as saveButtonCaption gives it.
inline constexpr const char* StatusNotLoaded =
    "Enter data or use \"Open input\" to see examples in any folder or to edit existing files. Thereafter use "
    "\"Save general input\".";
inline constexpr const char* StatusLoaded =
    "Enter data, then use \"Save data\" and proceed to other data tabsheets, or use \"Save/calculate\" to save all "
    "data and do calculations.";
// The two ways offered are those of NetworkChoice. The monthly tab has no network set-up, so this
// line has no use there.
inline constexpr const char* StatusSetUpNetwork =
    "Select whether to enter nodal network data independently or to use the guidance menu";
inline constexpr const char* StatusGroupSelection =
    "Select the data group to be edited. To save all data or perform calculations use \"Save/calculate\" on the "
    "General Input tabsheet";
inline constexpr const char* StatusGroupEditing = "Use \"Save group\" to save the group data.";
// The leading blank is part of the text as shown; keep it when editing the words.
inline constexpr const char* StatusOutput =
    " Use \"Select data for graphs\" for the graphics menu, or use \"Open output\" to retrieve an other output file.";
// Unlike StatusOutput, this line does not offer the selection of data for graphs; it speaks only
// of inspecting and opening output files.
inline constexpr const char* StatusNoOutput =
    "The output file can be inspected. Use \"Open output\" to inspect any other output file or to see examples in "
    "any folder.";
inline constexpr const char* StatusGraphics =
    "Graphics presentations of output data can be seen and saved. Use \"Open output\" to open a new output file and "
    "make graphs.";
inline constexpr const char* StatusRunning = "The calculations are being done. Please wait.";

// --- the explanation lines -------------------------------------------------------
inline constexpr const char* ProvisionalValues = "Provisional values are shown. Move mouse over edit boxes for hints.";
inline constexpr const char* HintTotal =
    "Total number of polygons, maximum 300 (200 internal 100 external),  minimum 4 (1 internal, 3 external. A "
    "larger version can be made available.";
inline constexpr const char* HintAdded =
    "The total nr. of polygons (internal plus external) can be increased   on the basis of your polygonal map";
// Two blanks are enough here, since "reduced on" ends at index 67 and "the" then starts at index
// 70.
inline constexpr const char* HintRemoved =
    "The total nr. of polygons (internal plus external) can be reduced on  the basis of your polygonal map";
inline constexpr const char* HintScale =
    "Scale of coordinates used in the polygonal map, 1 cm on the map       equals \"Scale\" cm in the field";
inline constexpr const char* HintMonths = "Nr. of months for which calculations must be done, maximum 99";
inline constexpr const char* HintAccuracy =
    "Accuracy level (1-3, 3 is the most accurate) for calculating ground water flow, usually level 1 is amply "
    "sufficient";
inline constexpr const char* HintRestart = "Abandon input data and start anew";
inline constexpr const char* HintShowSymbols = "Show list of symbol explanations";
// At 67 characters it still fits on one line; more than three further characters would make
// splitHint divide it.
inline constexpr const char* HintCalculate = "Do the calculations with the present data not saving the input data";

// --- the general data boxes ---------------------------------------------------------
inline constexpr const char* AddedNotInteger = "The Nr to be added is not a true integer";
inline constexpr const char* RemovedNotInteger = "The Nr to be removed is not a true integer";
inline constexpr const char* ScaleNotInteger = "The Scale is not a true integer";
// Names no box, so it can serve for more than one of the numbers, unlike the integer messages
// above.
inline constexpr const char* NegativeNotPermitted = "Negative values are not permitted.";
inline constexpr const char* MonthsNotInteger = "The number of years is not a true integer";
// For whole numbers, less than 100 is the same bound as the 99 in HintMonths; change both
// together.
inline constexpr const char* MonthsTooMany = "The number of years for calculations must be less than 100";
// Zero is not negative, so it needs this message of its own; with the upper bound, 1 to 99
// remains.
inline constexpr const char* MonthsTooFew = "The number of years must be at least 1.";
inline constexpr const char* InputError = "There is an input error. Please check.";

// --- open input -----------------------------------------------------------------------
inline constexpr const char* AskInterruptSeries =
    "By opening an input file the annual calculations will be interrupted and the present data will not be saved.  "
    "Is that OK?";
// The shorter form of the question above, without the warning that a series of annual calculations
// is interrupted. In both, agreeing gives up the unsaved data.
inline constexpr const char* AskOpenDiscards = "By opening an input file the present data will not be saved. Is that OK?";
inline constexpr const char* NoInputSelected = "No input file was selected";
inline constexpr const char* FileDoesNotExist = "File does not exist, please select another one,";
inline constexpr const char* RetrievingData = " Retrieving data";

// --- saving ---------------------------------------------------------------------------
inline constexpr const char* GeneralInputSaved =
    "The general input data were saved. Please continue to the next phase: polygonal (nodal) network construction";
inline constexpr const char* AddPolygons =
    "You wish to add polygons.  Please complete the additional data at the bottom of the following overall data "
    "group table and adjust the internal/external (Ki/e) index where needed to obtain proper nodal network "
    "relations.";
// The Ki/e column does double duty: 1 marks an internal node, 2 an external one, and -1 a node to
// be removed.
inline constexpr const char* RemovePolygons =
    "You wish to remove polygons.  Enter the value -1 in the last (Ki/e index) column of the following overall "
    "data group table precisely on the lines of the node numbers to be removed.  Also, adjust the internal/external "
    "node settings (1 resp.2) where required";
inline constexpr const char* ChooseSaveFile = "Please determine file and folder name for saving the data";
inline constexpr const char* NotSaved = "The input data were not saved";
// FileDialogs leaves this question to the workflow, so a dialog that asked it as well would put it
// to the user twice.
inline constexpr const char* AskOverwrite = "The file already exists, overwrite?";
// A name such as north.dat passes this rule, while north.v2.dat has two dots and does not.
inline constexpr const char* TooManyDots =
    "The number of dots (.) in the file name should not be greater than 1. Please adjust.";
// The sentence is left open and ends in a blank, so that the folder can be appended directly.
inline constexpr const char* PathFixedDuringSeries =
    " During calculations with annual input changes, the data-path cannot be changed. Please save the input file in ";
inline constexpr const char* SavingData = " Saving the data";
inline constexpr const char* MissingWorkFiles = "Input file could not be saved due to missing temporary files";
// Ctrl+S or "Save input" before there is a data set: nothing to save yet.
inline constexpr const char* NothingToSave =
    "There is no data set to save yet. Enter the general data and use \"Save general input\", or use \"Open "
    "input\" to edit an existing file.";

// --- calculating ------------------------------------------------------------------------
inline constexpr const char* AskOpenForCalculation =
    "You will be asked to open an existing input file to do the calculations with. The current input data will not "
    "be saved.  Do you wish to do the calculations?";
// This text and the next each begin with a blank, which keeps them apart when one follows the
// other.
inline constexpr const char* CouldNotCalculate = " CALCULATIONS COULD NOT BE DONE";
inline constexpr const char* CorrectInput = " Please correct the input";

// --- the tabs ---------------------------------------------------------------------------
inline constexpr const char* StandardInputShown =
    "Initial standard input will be shown. You may edit this or open an existing input file.";
inline constexpr const char* EnterOverall =
    "Please enter node numbers,  coordinates,  aquifer bottom levels, and internal/exernal (Ki/e) indices in the "
    "following overall system geometry data group";
// A question, to be asked before anything is given up; the next text states the result as a fact
// and fits only after the user agreed.
inline constexpr const char* AskAbandonNetwork =
    "By using the cancel button Terravel will abandon further network construction.  Is that OK?";
inline constexpr const char* NetworkAbandoned = "The setup of the nodal network is abandoned";
inline constexpr const char* JumpToGeneral = "The program will jump to the general input tabsheet.";
// Concerns one data group only, where NotSaved speaks of the input data as a whole.
inline constexpr const char* GroupNotSaved = "The group data were not saved";

// --- the network map ----------------------------------------------------------------------
inline constexpr const char* NoTitlesMap = "NO TITLES WERE GIVEN.  This is the network map";
// Second line of the pair, worded to be read below NoTitlesMap.
inline constexpr const char* NoTitlesMap2 = "Internal nodes are surrounded by polygonal boundaries";

// --- a new data set -------------------------------------------------------------------------
inline constexpr const char* NewTitle1 = "New data file";
// Asks the user to replace it, so it serves as a placeholder and not as a description of the data.
inline constexpr const char* NewTitle2 = "Titles are yet to be given. Please do so.";

}  // namespace terravel::editing::texts
