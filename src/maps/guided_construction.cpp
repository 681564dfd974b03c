/*
 * Takes the user through five entry steps to a network of polygons and stores it in the work
 * files. Each confirm method acts only in its own step, checks the cells as text, puts the result
 * into grid_ and moves step_ on; a refusal shows a message and leaves the step as it was. After
 * the last step complete builds the network, writes the files, reads them back and sets
 * awaitingReview_, without which review does nothing. review then either returns to the first step
 * or sets accepted_, by which close tells a finished network from abandoned input.
 */
#include "maps/guided_construction.h"

#include <algorithm>

#include "maps/guided_messages.h"
#include "model/atomic_file.h"
#include "model/model_messages.h"
#include "model/number_forms.h"
#include "model/work_files.h"

namespace terravel::maps {

namespace fs = std::filesystem;
using namespace guided_messages;

namespace {

// A grid with fewer cells than rows or columns reads as empty text past its end. The view points
// into `cells`, which has to outlive it.
std::string_view cellAt(const std::vector<std::string>& cells, int index) {
    return index < static_cast<int>(cells.size()) ? std::string_view(cells[static_cast<size_t>(index)]) : std::string_view();
}

// Looks for a neighbouring pair that does not rise, so equal values fail as well; with !(a < b) a
// NaN fails too.
bool increasing(const std::vector<double>& values) {
    return std::adjacent_find(values.begin(), values.end(), [](double a, double b) { return !(a < b); }) == values.end();
}

}  // namespace

GuidedConstruction::GuidedConstruction(TDataMod& data, RunInterface& ui, char decimalSeparator)
    : data_(data), ui_(ui), decimalSeparator_(decimalSeparator) {}

GuidedOutcome GuidedConstruction::stay() const {
    GuidedOutcome outcome;
    outcome.step = step_;
    return outcome;
}

// The message is shown before it is moved into the outcome; step_ stays, so the same step can be
// confirmed again.
GuidedOutcome GuidedConstruction::refuse(std::string message) {
    ui_.showMessage(message);
    GuidedOutcome outcome = stay();
    outcome.refusal = std::move(message);
    return outcome;
}

// step_ changes before stay is called, because stay copies it into the outcome.
GuidedOutcome GuidedConstruction::moveTo(GuidedStep next, int gridRows) {
    step_ = next;
    GuidedOutcome outcome = stay();
    outcome.passed = true;
    outcome.gridRows = gridRows;
    return outcome;
}

// The two counts are kept because complete changes them in data_; review puts them back when the
// user starts again.
GuidedOutcome GuidedConstruction::show() {
    accepted_ = false;
    awaitingReview_ = false;
    rememberedTotNrOfPoly_ = data_.general.TotNrOfPoly;
    rememberedNrAdded_ = data_.general.NrAdded;
    step_ = GuidedStep::RowsAndColumns;
    return stay();
}

// --- the five steps -----------------------------------------------------------

GuidedOutcome GuidedConstruction::confirmRowsAndColumns(std::string_view rows, std::string_view columns) {
    if (step_ != GuidedStep::RowsAndColumns) return stay();
    const auto R = parseInteger(rows);
    if (!R) return refuse(notAnInteger("The number of rows", rows));
    const auto C = parseInteger(columns);
    if (!C) return refuse(notAnInteger("The number of columns", columns));
    if (*R < MinGridLines || *C < MinGridLines) return refuse(std::string(tooFewGridLines));
    if (*R > MaxGridLines || *C > MaxGridLines) return refuse(std::string(tooManyGridLines));
    rows_ = static_cast<int>(*R);
    columns_ = static_cast<int>(*C);
    return moveTo(GuidedStep::NodesPerRow, rows_);
}

GuidedOutcome GuidedConstruction::confirmNodesPerRow(const std::vector<std::string>& cells) {
    if (step_ != GuidedStep::NodesPerRow) return stay();
    std::vector<long long> entered;
    for (int r = 1; r <= rows_; ++r) {
        const auto n = parseInteger(cellAt(cells, r - 1));
        if (!n) return refuse(notAnInteger("The number of nodes of row " + std::to_string(r), cellAt(cells, r - 1)));
        entered.push_back(*n);
    }
    // A row between the first and the last needs at least 3 nodes to hold an
    // internal polygon with its two external neighbours; fewer count as 3.
    std::vector<long long> used = entered;
    // The bounds leave out the first and last rows: entries 2, 1, 7, 0 become 2, 3, 7, 0.
    for (size_t inner = 1; inner + 1 < used.size(); ++inner)
        used[inner] = std::max<long long>(used[inner], MinNodesOfInnerRow);
    for (long long n : used)
        if (n > columns_) return refuse(tooManyNodes(columns_));

    // The first and last rows do not shape the network; a negative count there counts as none.
    grid_.nodes.clear();
    // The counts as typed are kept beside the corrected ones for the message of confirmFirstX. An
    // inner row entered as 1 is stored as 3 nodes and 1 entered.
    enteredNodes_.clear();
    for (size_t r = 0; r < used.size(); ++r) {
        grid_.nodes.push_back(static_cast<int>(std::max<long long>(used[r], 0)));
        enteredNodes_.push_back(static_cast<int>(std::clamp<long long>(entered[r], -1, columns_)));
    }
    return moveTo(GuidedStep::YCoordinates, rows_);
}

// Stops at the first cell that is not a number and then leaves `values` partly filled. The callers
// therefore read into a local vector and change grid_ only when all checks have passed.
bool GuidedConstruction::readCoordinates(const std::vector<std::string>& cells, int count,
                                         std::vector<double>& values) const {
    values.clear();
    for (int i = 0; i < count; ++i) {
        const auto value = parseNumber(cellAt(cells, i), decimalSeparator_);
        if (!value) return false;
        values.push_back(*value);
    }
    return true;
}

GuidedOutcome GuidedConstruction::confirmYCoordinates(const std::vector<std::string>& cells) {
    if (step_ != GuidedStep::YCoordinates) return stay();
    std::vector<double> Y;
    if (!readCoordinates(cells, rows_, Y)) return refuse(std::string(yNotReal));
    if (!increasing(Y)) return refuse(std::string(yNotIncreasing));
    grid_.Y = std::move(Y);
    return moveTo(GuidedStep::XCoordinates, columns_);
}

GuidedOutcome GuidedConstruction::confirmXCoordinates(const std::vector<std::string>& cells) {
    if (step_ != GuidedStep::XCoordinates) return stay();
    std::vector<double> X;
    if (!readCoordinates(cells, columns_, X)) return refuse(std::string(xNotReal));
    if (!increasing(X)) return refuse(std::string(xNotIncreasing));
    grid_.X = std::move(X);
    return moveTo(GuidedStep::FirstX, rows_);
}

GuidedOutcome GuidedConstruction::confirmFirstX(const std::vector<std::string>& cells, const fs::path& dataFolder) {
    if (step_ != GuidedStep::FirstX) return stay();
    std::vector<double> F;
    if (!readCoordinates(cells, rows_, F)) return refuse(std::string(firstXNotReal));
    // front and back are the extremes because confirmXCoordinates accepted only rising values.
    const double smallest = grid_.X.front(), largest = grid_.X.back();
    for (double f : F)
        if (f < smallest || f > largest) return refuse(std::string(firstXOutOfRange));
    std::vector<int> firstColumn;
    for (double f : F) {
        // columnAt gives the 1-based column, and 0 stands for no match. With columns at 1, 3 and 5
        // an entry of 3 gives 2, while 4 lies in range but is refused.
        const int column = columnAt(grid_.X, f);
        if (column == 0) return refuse(std::string(firstXNotOnColumn));
        firstColumn.push_back(column);
    }
    // The construction needs the column of every row's last node to exist.
    for (int r = 1; r <= rows_; ++r) {
        const auto q = static_cast<size_t>(r - 1);
        // A row starting in column 3 with 5 nodes ends in column 3 - 1 + 5 = 7, which fits a grid
        // of 7 columns; 6 nodes would not fit. The count used is the one after raising to the
        // minimum.
        if (firstColumn[q] - 1 + grid_.nodes[q] > columns_)
            return refuse(rowBeyondLastColumn(r, firstColumn[q], grid_.nodes[q], enteredNodes_[q], columns_));
    }
    grid_.firstColumn = std::move(firstColumn);
    // Cleared before complete is called, so that the outcome names no step.
    step_ = GuidedStep::None;
    return complete(dataFolder);
}

// --- construction and completion ------------------------------------------------

GuidedOutcome GuidedConstruction::complete(const fs::path& dataFolder) {
    network_ = constructNetwork(grid_);
    const int internal = network_.NrOfIntPoly, external = network_.NrOfExtPoly;
    ui_.showMessage(identified(internal, external));
    // The completion goes on all the same; the review lets the user start again.
    if (internal < 1) ui_.showMessage(std::string(noInternalPolygons));

    GuidedOutcome outcome = stay();
    outcome.passed = true;
    GeneralData& g = data_.general;
    g.NrOfIntPoly = internal;
    g.NrOfExtPoly = external;
    g.TotNrOfPoly = internal + external;
    // Four sides each, since the construction gives an internal node one neighbour in each of the
    // four directions.
    data_.network.NrOfSides.assign(static_cast<size_t>(internal), 4);
    if (g.Title1.empty()) {
        g.Title1 = defaultTitle1;
        outcome.title1Set = true;
    }
    if (g.Title2.empty()) {
        g.Title2 = defaultTitle2;
        outcome.title2Set = true;
    }
    // A new network: nothing is being added, and nothing removed either (a
    // removal count left from an earlier network would make the network file
    // be read with the old count of polygons).
    g.NrAdded = 0;
    g.NrRemoved = 0;

    WorkFiles files(dataFolder, data_, ui_);
    // This return comes before awaitingReview_ is set, so review does nothing and close reports
    // the input as not saved.
    if (!files.writeGeneralData()) {
        // The check showed its message; no step is shown and closing the window abandons the input.
        outcome.filesComplete = false;
        return outcome;
    }
    // From here on a failed write or read only clears filesComplete; the remaining files are still
    // tried and the review still follows.
    if (!writeFileAtomically(files.pathOf(WorkFile::Name01), guidedGeometryText(network_))) {
        ui_.showMessage(messages::ReadingErrorNoData);
        outcome.filesComplete = false;
    }
    if (!writeFileAtomically(files.pathOf(WorkFile::Name03), guidedNetworkText(network_))) {
        ui_.showMessage(messages::TemporaryNotOpened);
        outcome.filesComplete = false;
    }
    if (!files.readGeometry(GeometryRead::WithGeneralData)) outcome.filesComplete = false;
    if (!files.readNetwork(NetworkRead::AsStored)) outcome.filesComplete = false;

    awaitingReview_ = true;
    outcome.followUp = GuidedFollowUp::ShowNetworkMap;
    return outcome;
}

GuidedOutcome GuidedConstruction::review(const fs::path& dataFolder) {
    if (!awaitingReview_) return stay();
    awaitingReview_ = false;
    GeneralData& g = data_.general;
    // Confirming means starting again: step_ goes back to the first step and accepted_ stays
    // false.
    if (ui_.confirm(std::string(reviewQuestion))) {
        // The earlier entries stay in the boxes and grids.
        g.TotNrOfPoly = rememberedTotNrOfPoly_;
        g.NrAdded = rememberedNrAdded_;
        step_ = GuidedStep::RowsAndColumns;
        return stay();
    }
    accepted_ = true;
    step_ = GuidedStep::None;
    ui_.showMessage(std::string(enterBottomLevels));
    data_.editor.NrOfIntPolyEdited = g.NrOfIntPoly;
    data_.editor.NrOfExtPolyEdited = g.NrOfExtPoly;
    GuidedOutcome outcome = stay();
    outcome.followUp = GuidedFollowUp::HandOverToOverall;
    // The blank set also rewrites the network file with -1 for the conductivities.
    outcome.filesComplete = WorkFiles(dataFolder, data_, ui_).createBlankSet();
    return outcome;
}

// Goes one step back without touching grid_, so the later steps have to be confirmed again and
// then overwrite their part of it. While the review is awaited step_ is None and nothing happens.
GuidedOutcome GuidedConstruction::back() {
    switch (step_) {
        case GuidedStep::None: return stay();
        case GuidedStep::RowsAndColumns: {
            step_ = GuidedStep::None;
            GuidedOutcome outcome = stay();
            outcome.followUp = GuidedFollowUp::LeaveConstruction;
            return outcome;
        }
        case GuidedStep::NodesPerRow: step_ = GuidedStep::RowsAndColumns; break;
        case GuidedStep::YCoordinates: step_ = GuidedStep::NodesPerRow; break;
        case GuidedStep::XCoordinates: step_ = GuidedStep::YCoordinates; break;
        case GuidedStep::FirstX: step_ = GuidedStep::XCoordinates; break;
    }
    return stay();
}

GuidedOutcome GuidedConstruction::close(const fs::path& dataFolder) {
    step_ = GuidedStep::None;
    awaitingReview_ = false;
    GuidedOutcome outcome = stay();
    // review sets accepted_ and show clears it, so closing in the middle of the steps or before
    // the review ends up here.
    if (!accepted_) {
        ui_.showMessage(std::string(notSaved));
        outcome.followUp = GuidedFollowUp::Restart;
        return outcome;
    }
    data_.editor.NrOfIntPolyEdited = data_.general.NrOfIntPoly;
    data_.editor.NrOfExtPolyEdited = data_.general.NrOfExtPoly;
    WorkFiles files(dataFolder, data_, ui_);
    // The chain stops at the first failure, so the blank set is created only after both files have
    // been read.
    outcome.filesComplete =
        files.readGeometry(GeometryRead::WithGeneralData) && files.readNetwork(NetworkRead::AsStored) && files.createBlankSet();
    outcome.followUp = GuidedFollowUp::OverallSelected;
    return outcome;
}

}  // namespace terravel::maps
