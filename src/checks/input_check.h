// The full input check: one pass over a saved input file before a run. It
// applies every rule in a fixed order, writes each violation to the error list
// "error.lst" in the run's working folder, and leaves every value it reads,
// with the derived neighbour table, land-use fractions, aquifer thickness and
// network geometry, in the run input the engine starts from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "checks/run_input.h"

namespace terravel {

struct InputCheckSettings {
    std::filesystem::path inputFile;      // the file read (in a stepwise run: the file of the current step)
    std::filesystem::path headerFile;     // named in the first line of the error list
                                          // (the current input file); empty: inputFile
    std::filesystem::path workingFolder;  // "error.lst" is written here
    int StepNr = 0;                       // months done in a stepwise calculation, 0 for a fresh run
};

enum class InputCheckOutcome {
    Completed,        // every rule was applied; the error list tells whether the run may start
    LimitBroken,      // the file breaks a limit the run arrays rely on; the check ended there
    FileNotOpened,    // the input file could not be opened
    ReadFailure,      // a number could not be read (or the file ended early); the check ended there
    ListNotWritten,   // the error list could not be written
};

struct InputCheckResult {
    InputCheckOutcome outcome = InputCheckOutcome::Completed;
    std::vector<std::string> lines;  // the lines of the error list: header, empty line, messages
    std::string failure;             // for every outcome but Completed: what went wrong

    // The message lines (everything after the two header lines).
    std::vector<std::string> messageLines() const;
    // True when a rule fired or the check could not be completed.
    bool errorsFound() const { return lines.size() > 2 || outcome != InputCheckOutcome::Completed; }
};

// Runs the full input check. `run` is filled in place: in a stepwise calculation
// from StepNr 1 on, the initial-state arrays keep the values they hold.
// The error list is written whatever the outcome (except ListNotWritten);
// when the check ends early it holds the lines written up to that point and a
// last line that says why.
InputCheckResult runFullInputCheck(const InputCheckSettings& settings, RunInput& run);

// Reading back the error list right after the check: more than two lines means
// that errors were found and all lines are returned; otherwise the list is
// deleted.
struct ErrorListReadBack {
    bool errorsFound = false;
    int lineCount = 0;
    std::vector<std::string> lines;
};
ErrorListReadBack readBackErrorList(const std::filesystem::path& workingFolder);

// Writes an error list: every line followed by a line end, through a temporary
// file in the same folder. False when the file could not be written.
bool writeErrorList(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace terravel
