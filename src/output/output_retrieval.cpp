/*
 * Leads the user from an output file to a shown table, and from there to CSV text or a saved group
 * file. openOutputFile comes first and loads the network from the input file; then a category, a
 * type and a month or polygon are chosen, while whole files and polygon characteristics are shown
 * as soon as their category is selected. The result sits in table_, with group_ or the balance
 * data beside it for the CSV form. Lines of an opened group file take precedence in the display,
 * so code that sets a new table must clear them. Failures are told through ui_ or by a false
 * return, and a new table is built completely before it replaces the old one.
 */
#include "output/output_retrieval.h"

#include <algorithm>

#include "model/file_access.h"
#include "model/number_forms.h"
#include "output/line_reader.h"
#include "output/output_messages.h"
#include "output/output_reader.h"
#include "output/output_tab_texts.h"

namespace terravel {

using namespace output_messages;

OutputRetrieval::OutputRetrieval(RunInterface& ui, char decimalSeparator)
    : ui_(ui), decimalSeparator_(decimalSeparator) {}

bool OutputRetrieval::askForNewOutputFile() {
    // With no file open there is nothing to leave, so the user is not asked.
    if (!open_) return true;
    return ui_.confirm(std::string(newOutputFileQuestion));
}

void OutputRetrieval::showWaitingText() {
    for (std::string_view line : waitingText) ui_.addProgressLine(std::string(line));
}

// Joins the notes with line breaks into one message, so that twenty notes do not need twenty
// confirmations.
void OutputRetrieval::showNotes(const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    std::string text;
    for (const std::string& note : notes) {
        if (!text.empty()) text += '\n';
        text += note;
    }
    ui_.showMessage(text);
}

bool OutputRetrieval::openOutputFile(const std::filesystem::path& file, bool keepText) {
    if (file.empty()) {
        ui_.showMessage(std::string(noOutputFileSelected));
        return false;
    }
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // a file that does not exist.
    if (!std::filesystem::is_regular_file(file, error)) {
        ui_.showMessage(std::string(fileDoesNotExist));
        return false;
    }
    // Text, network and problem are collected in locals. Until the assignments at the end, a
    // failed attempt leaves the file that was open before as it was.
    std::vector<std::string> text;
    // Without keepText the output file itself is not read here, only its existence is tested, and
    // outputText_ ends up empty.
    if (keepText) {
        showWaitingText();
        LineReader reader(file);
        if (!reader.isOpen()) {
            ui_.showMessage(fileCouldNotBeOpened(file.string()));
            return false;
        }
        std::string_view line;
        while (reader.next(line)) {
            // The line is added before the size is compared, so a loading text appears right after
            // its line number is reached, and once only.
            text.emplace_back(line);
            for (const auto& loading : output_tab_texts::loadingTexts)
                if (static_cast<long long>(text.size()) == loading.afterLines)
                    ui_.addProgressLine(std::string(loading.text));
        }
    }
    const std::filesystem::path inputFile = inputFileOfOutput(file);
    OutputNetwork network;
    if (!std::filesystem::is_regular_file(inputFile, error)) {
        ui_.showMessage(inputFileNotFound(inputFile.string()));
        return false;
    }
    std::string problem;
    if (!loadOutputNetwork(inputFile, network, problem)) {
        ui_.showMessage(problem);
        return false;
    }
    open_ = true;
    outputFile_ = file;
    outputText_ = std::move(text);
    network_ = std::move(network);
    // The month count and the table belong to the previous file. Clearing scanned_ makes
    // ensureMonthScan read the new one.
    scanned_ = false;
    lastMonth_ = -1;
    table_ = ShownTable{};
    group_.reset();
    groupFileLines_.clear();
    return true;
}

bool OutputRetrieval::balanceBeside() const {
    if (!open_) return false;
    const BalanceFilePaths paths = balanceFilesBeside(outputFile_);
    // One of the two files is enough, just as loadBalance can work with either.
    std::error_code error;
    return std::filesystem::is_regular_file(paths.bal, error) || std::filesystem::is_regular_file(paths.csv, error);
}

bool OutputRetrieval::loadBalance() {
    const BalanceFilePaths paths = balanceFilesBeside(outputFile_);
    // Emptied before reading, so months of an earlier balance cannot remain when one of the files
    // is gone.
    balanceText_ = BalanceText{};
    balanceCsv_ = BalanceCsv{};
    balanceMonths_.clear();
    showWaitingText();
    // A file that is not there is said so; one that cannot be read names the
    // file, and damaged lines their line. What can be read is shown.
    std::vector<std::string> problems;
    std::error_code error;
    // `reader` is the reading function itself and `into` the member it fills, which lets one piece
    // of code serve both file types. A file that does not exist leaves `into` empty and not
    // opened.
    auto read = [&](const std::filesystem::path& file, auto reader, auto& into) {
        if (!std::filesystem::exists(file, error)) {
            problems.push_back(balanceFileMissing(file.string()));
            return;
        }
        into = reader(file);
        problems.insert(problems.end(), into.problems.begin(), into.problems.end());
    };
    read(paths.bal, readBalanceText, balanceText_);
    read(paths.csv, readBalanceCsv, balanceCsv_);
    if (!balanceText_.opened && !balanceCsv_.opened) {
        // Put in front of the notes on the single files, so that the message begins with the
        // conclusion.
        problems.insert(problems.begin(), noBalanceBeside(paths.bal.string(), paths.csv.string()));
        showNotes(problems);
        return false;
    }
    // Months come from both files, so one that stands in only one of them can still be chosen. A
    // section titled "Month 12" adds 12; titles with another beginning are passed over.
    balanceMonths_ = balanceCsv_.months();
    for (const BalanceSection& section : balanceText_.sections)
        if (section.title.rfind("Month ", 0) == 0)
            if (const auto month = parseInteger(std::string_view(section.title).substr(6)))
                balanceMonths_.push_back(static_cast<int>(*month));
    // std::unique removes only equal neighbours, so the sort has to come first. The order also
    // makes front() and back() the range that rangeText shows.
    std::sort(balanceMonths_.begin(), balanceMonths_.end());
    balanceMonths_.erase(std::unique(balanceMonths_.begin(), balanceMonths_.end()), balanceMonths_.end());
    if (balanceMonths_.empty()) problems.push_back(noBalanceMonths((balanceText_.opened ? paths.bal : paths.csv).string()));
    showNotes(problems);
    return !balanceMonths_.empty();
}

void OutputRetrieval::showBalance(BalanceTableKind kind, int monthOrPolygon) {
    ShownTable table;
    table.kind = ShownTableKind::Balance;
    // Built from the balance data in memory; loadBalance must have filled them before.
    table.lines = balanceViewLines(balanceText_, balanceCsv_, kind, monthOrPolygon);
    table.sourceFile = balanceFilesBeside(outputFile_).bal;
    table_ = std::move(table);
    // Remembered for tableAsCsv, which builds the CSV from the balance data and not from the shown
    // lines.
    balanceKind_ = kind;
    balanceShown_ = monthOrPolygon;
    group_.reset();
    groupFileLines_.clear();
}

bool OutputRetrieval::showWholeFile(const std::filesystem::path& file, ShownTableKind kind) {
    ShownTable table;
    table.kind = kind;
    table.sourceFile = file;
    // Reads into the local table, so a file that cannot be read leaves the shown one in place.
    if (!readAllLines(file, table.lines)) {
        ui_.showMessage(fileCouldNotBeOpened(file.string()));
        return false;
    }
    table_ = std::move(table);
    group_.reset();
    groupFileLines_.clear();
    return true;
}

bool OutputRetrieval::selectCategory(OutputCategory category) {
    // Stored even when no file is open, because rangeText, giveMonth and givePolygon go by it
    // later.
    category_ = category;
    if (!open_) return false;
    switch (category) {
    case OutputCategory::PolygonalCharacteristics: {
        PolygonalCharacteristics data;
        data.nodes = network_.internalNodes();
        const auto count = data.nodes.size();
        // Internal polygons stand first in the network, so the first `count` coordinates are
        // theirs. The minimum keeps the copy inside a shorter vector.
        data.X.assign(network_.X.begin(), network_.X.begin() + static_cast<std::ptrdiff_t>(std::min(count, network_.X.size())));
        data.Y.assign(network_.Y.begin(), network_.Y.begin() + static_cast<std::ptrdiff_t>(std::min(count, network_.Y.size())));
        // The areas are those the run computed and wrote on every block.
        data.areas = readPolygonAreas(outputFile_, data.nodes);
        table_ = ShownTable{ShownTableKind::Characteristics, buildCharacteristicsTable(data, decimalSeparator_), {}};
        characteristics_ = std::move(data);
        group_.reset();
        groupFileLines_.clear();
        return true;
    }
    case OutputCategory::FrequencyFile: {
        // replace_extension changes the path it is called on, so it works on a copy and
        // outputFile_ keeps its name.
        std::filesystem::path file = outputFile_;
        return showWholeFile(file.replace_extension(".frq"), ShownTableKind::FrequencyFile);
    }
    case OutputCategory::FlowFile: {
        std::filesystem::path file = outputFile_;
        return showWholeFile(file.replace_extension(".gwt"), ShownTableKind::FlowFile);
    }
    case OutputCategory::WaterSaltBalance:
        // Loads the data without showing a table; giveMonth or givePolygon does that.
        return loadBalance();
    default:
        // The other categories need a type and a number first, so false here means that no table
        // has been made yet, and no message is given.
        return false;
    }
}

bool OutputRetrieval::ensureMonthScan() {
    // After a scan that found no usable month, this gives false without repeating the message. If
    // the file could not be opened, scanned_ stays false and the next call tries again.
    if (scanned_) return lastMonth_ >= 0;
    const MonthScan scan = scanMonths(outputFile_);
    if (!scan.opened) {
        ui_.showMessage(fileCouldNotBeOpened(outputFile_.string()));
        return false;
    }
    scanned_ = true;
    lastMonth_ = scan.lastMonth;
    // Months start at 0 and every month has at least one block, so a month
    // number beyond the count of blocks comes from a damaged line.
    if (lastMonth_ >= 0 && lastMonth_ >= scan.monthLines) {
        ui_.showMessage(concat({"The last month number of the file \"", outputFile_.string(), "\", ",
                                std::to_string(lastMonth_), ", does not fit its ", std::to_string(scan.monthLines),
                                " month blocks; the file is damaged."}));
        // Set back so that later calls take the early return above as a failure.
        lastMonth_ = -1;
        return false;
    }
    if (lastMonth_ < 0) {
        ui_.showMessage(noMonthsFound(outputFile_.string()));
        return false;
    }
    return true;
}

bool OutputRetrieval::selectType(TableType type) {
    type_ = type;
    if (!open_) return false;
    if (category_ == OutputCategory::WaterSaltBalance) return !balanceMonths_.empty();
    // Forces a new scan at each choice of type, so months that were added to the file since then
    // are found.
    scanned_ = false;
    return ensureMonthScan();
}

std::string OutputRetrieval::rangeText() const {
    if (category_ == OutputCategory::WaterSaltBalance && !balanceMonths_.empty())
        return type_ == TableType::PerMonth ? balanceMonthRange(balanceMonths_.front(), balanceMonths_.back())
                                            : balancePolygonRange(network_.NrOfIntPoly);
    return type_ == TableType::PerMonth ? monthRange(lastMonth_) : polygonRange(network_.NrOfIntPoly);
}

bool OutputRetrieval::giveMonth(std::string_view text) {
    const bool balance = category_ == OutputCategory::WaterSaltBalance;
    // The tests run from left to right, so ensureMonthScan, which may read the file and show a
    // message, is called only with a file open and for a category other than the balance.
    if (!open_ || (balance ? balanceMonths_.empty() : !ensureMonthScan())) return false;
    const auto month = parseInteger(trimBlanks(text));
    if (!month) {
        ui_.showMessage(std::string(yearNotInteger));
        return false;
    }
    if (balance) {
        // Tested against the list and not against its ends, because the balance may skip months.
        // The number is narrowed to int only after it matched.
        if (std::find(balanceMonths_.begin(), balanceMonths_.end(), *month) == balanceMonths_.end()) {
            ui_.showMessage(std::string(yearOutOfRange));
            return false;
        }
        type_ = TableType::PerMonth;
        showBalance(BalanceTableKind::PerMonth, static_cast<int>(*month));
        return true;
    }
    if (*month < 0 || *month > lastMonth_) {
        ui_.showMessage(std::string(yearOutOfRange));
        return false;
    }
    // Set only after the number was accepted, so a refused input leaves the type as it was.
    // buildGroupTable reads it.
    type_ = TableType::PerMonth;
    return buildGroupTable(static_cast<int>(*month));
}

bool OutputRetrieval::givePolygon(std::string_view text) {
    const bool balance = category_ == OutputCategory::WaterSaltBalance;
    if (!open_ || (balance ? balanceMonths_.empty() : !ensureMonthScan())) return false;
    const auto polygon = parseInteger(trimBlanks(text));
    if (!polygon) {
        ui_.showMessage(std::string(polygonNotInteger));
        return false;
    }
    const std::vector<int> nodes = network_.internalNodes();
    // The balance of the network is polygon 0.
    const bool network = balance && *polygon == 0;
    if (!network && std::find(nodes.begin(), nodes.end(), *polygon) == nodes.end()) {
        ui_.showMessage(std::string(notExistingPolygon));
        return false;
    }
    if (balance) {
        type_ = TableType::PerPolygon;
        showBalance(BalanceTableKind::PerPolygon, static_cast<int>(*polygon));
        return true;
    }
    type_ = TableType::PerPolygon;
    return buildGroupTable(static_cast<int>(*polygon));
}

bool OutputRetrieval::buildGroupTable(int monthOrPolygon) {
    const OutputCategoryInfo& info = categoryInfo(category_);
    // A category without a table key has no group table, so it is turned away before the waiting
    // text appears.
    if (info.tableKey.empty()) return false;
    showWaitingText();
    GroupReadRequest request;
    request.readKey = info.readKey;
    request.type = type_;
    request.decimalSeparator = decimalSeparator_;
    // Row i names entry i of the values read. The order must therefore be the one GroupReader
    // uses: internal nodes for a month, months from 0 upwards for a polygon.
    std::vector<int> rowNumbers;
    if (type_ == TableType::PerMonth) {
        request.month = monthOrPolygon;
        request.internalNodes = network_.internalNodes();
        rowNumbers = request.internalNodes;
    } else {
        request.polygon = monthOrPolygon;
        request.lastMonth = lastMonth_;
        for (int month = 0; month <= lastMonth_; ++month) rowNumbers.push_back(month);
    }
    const GroupReadResult read = readOutputGroup(outputFile_, request);
    if (!read.opened) {
        ui_.showMessage(fileCouldNotBeOpened(outputFile_.string()));
        return false;
    }
    if (!read.error.empty()) {
        ui_.showMessage(read.error);
        return false;
    }
    // Notes do not stop the table; entries that were not found are still marked as absent in
    // `read`.
    showNotes(read.notes);
    OutputGroup group = makeOutputGroup(category_, type_, monthOrPolygon, rowNumbers, read);
    table_ = ShownTable{type_ == TableType::PerMonth ? ShownTableKind::PerMonth : ShownTableKind::PerPolygon,
                        buildTableLines(group, decimalSeparator_), {}};
    group_ = std::move(group);
    groupFileLines_.clear();
    return true;
}

std::vector<std::string> OutputRetrieval::displayLines() const {
    // An opened group file is shown as it stands, with its own first line instead of the one made
    // below.
    if (!groupFileLines_.empty()) return groupFileLines_;
    std::vector<std::string> lines;
    lines.reserve(table_.lines.size() + 1);
    // The balance names its own source file, the other tables name the output file.
    lines.push_back("Data_from:_" + (table_.kind == ShownTableKind::Balance ? table_.sourceFile : outputFile_).string());
    lines.insert(lines.end(), table_.lines.begin(), table_.lines.end());
    return lines;
}

std::string OutputRetrieval::tableAsCsv() const {
    switch (table_.kind) {
    case ShownTableKind::PerMonth:
    case ShownTableKind::PerPolygon:
        // A group file may have been opened without a group that could be recognised; then there
        // are no numbers to write and the text is empty.
        return group_ ? tableCsv(*group_) : std::string();
    case ShownTableKind::Characteristics:
        return characteristicsCsv(characteristics_);
    case ShownTableKind::FrequencyFile:
        return frequencyFileCsv(table_.lines, network_.internalNodes());
    case ShownTableKind::FlowFile:
        return flowFileCsv(table_.lines);
    case ShownTableKind::Balance:
        return balanceViewCsv(balanceCsv_, balanceKind_, balanceShown_);
    case ShownTableKind::None:
        break;
    }
    return {};
}

bool OutputRetrieval::saveGroup(const std::filesystem::path& file) {
    // A group file never takes the place of a file the table is read from.
    for (const std::filesystem::path& read : {outputFile_, inputFileOfOutput(outputFile_), table_.sourceFile}) {
        // Compares the files and not the spelling of the paths. Empty paths are skipped, as
        // table_.sourceFile is for tables built from a group.
        if (!read.empty() && sameExistingFile(file, read)) {
            ui_.showMessage(groupFileIsRead(file.string()));
            return false;
        }
    }
    return saveGroupFile(file, table_, ui_);
}

bool OutputRetrieval::openGroup(const std::filesystem::path& file) {
    OpenedGroupFile opened = openGroupFile(file, ui_, decimalSeparator_);
    // Returns before a member is changed, so the table shown so far remains.
    if (!opened.opened) return false;
    // Has to be a copy made before the move below: displayLines shows the complete file, while
    // table_ gets the shortened lines.
    groupFileLines_ = opened.lines;
    // The table is the file without its own first line and, per polygon, its
    // closing empty line, so that saving it again gives the same file.
    ShownTable table;
    table.lines = std::move(opened.lines);
    if (!table.lines.empty() && table.lines.front().rfind("Filename:_", 0) == 0) table.lines.erase(table.lines.begin());
    if (opened.group) {
        table.kind = opened.group->type == TableType::PerMonth ? ShownTableKind::PerMonth : ShownTableKind::PerPolygon;
        // Only one empty line is removed, and only for a table per polygon; an empty last line of
        // a table per month belongs to the table.
        if (table.kind == ShownTableKind::PerPolygon && !table.lines.empty() && table.lines.back().empty())
            table.lines.pop_back();
    }
    table_ = std::move(table);
    // Assigned last, since the kind of the table is taken from opened.group above. Without a group
    // this also clears the one of the previous table.
    group_ = std::move(opened.group);
    return true;
}

}  // namespace terravel
