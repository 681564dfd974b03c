// The water and salt balance files of a run, beside its output files and
// named after the input file: NAME.bal, readable tables (for each month the
// network's terms, at the end the run totals and a table per polygon), and
// NAME_balance.csv, one row per month and internal polygon plus one for the
// network (polygon "all"), every term in its own column.
//
// The files are written as the output files are (RunOutputFile): new private
// temporary files that replace the previous ones only at close(); a later
// month of the stepwise calculation starts them as copies of the earlier
// files. A failed, interrupted or killed run leaves them as they were before
// it or as they are after it, holding whole months only. The
// text of a month is formatted and written on a thread of its own while the
// engine computes the next month.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/balance_record.h"

namespace terravel {

struct RunOutputFile;

struct BalanceFileNames {
    std::filesystem::path bal;  // NAME.bal
    std::filesystem::path csv;  // NAME_balance.csv
    // Beside the input file, or beside an output file of it (NAME.out):
    // the extension of the name is replaced.
    static BalanceFileNames beside(const std::filesystem::path& inputOrOutputFile);
};

// The CSV header and the units of its columns: "month", "polygon",
// "area_m2", then every water term with "_m3" and the water sums
// (water_in_m3, water_out_m3, water_storage_change_m3, water_adjustments_m3,
// water_closure_m3, water_closure_pct), then every salt term with "_t" and
// the salt sums likewise.
std::vector<std::string> balanceCsvColumns();

// Text of the files, for the writer and the tests; each function appends to `text`.
void appendBalanceHeader(std::string& text, const std::string& balPath, const std::string& inputPath);
void appendBalanceMonth(std::string& text, const MonthBalance& month, const std::vector<BalancePolygon>& polygons);
void appendBalanceTotals(std::string& text, const BalanceSeries& series);
void appendBalanceCsvHeader(std::string& text);
void appendBalanceCsvRows(std::string& text, const MonthBalance& month, const std::vector<BalancePolygon>& polygons);

class BalanceFiles {
public:
    BalanceFiles();
    ~BalanceFiles();  // without close(): the new text is dropped, earlier files stay as they were
    BalanceFiles(const BalanceFiles&) = delete;
    BalanceFiles& operator=(const BalanceFiles&) = delete;

    // Creates the two files of an input file and writes their headers.
    bool create(const std::filesystem::path& inputFile, const std::vector<BalancePolygon>& polygons);
    // Opens the files of an earlier month of the stepwise calculation for
    // appending; a file that is missing is started again with its header.
    bool openForAppend(const std::filesystem::path& inputFile, const std::vector<BalancePolygon>& polygons);

    // Hands the month to the writing thread. False once a write has failed
    // (a failure of the thread shows at the next call). `spare` takes a month
    // already written, if there is one, whose room the next month can use.
    bool writeMonth(MonthBalance month, MonthBalance& spare);
    bool writeTotals(const BalanceSeries& series);

    // Writes everything and makes the files final. False on a failure (then
    // the previous files are left as they were).
    bool close();
    // Drops the new text of a run that failed for accuracy: the files of a
    // fresh run are never made final (an earlier run's balance stays), and
    // the files that the months before it in a stepwise calculation wrote are
    // deleted.
    void discard();
    // Drops the new text of a run that could not be completed; the earlier
    // files stay as they were.
    void abandon();

    bool isOpen() const { return open_; }
    // The first failure, naming the file: "The balance file "..." could not be written."
    const std::string& errorText() const { return errorText_; }
    const BalanceFileNames& names() const { return names_; }

private:
    using File = RunOutputFile;
    class Writer;
    bool openBoth(const std::filesystem::path& inputFile, const std::vector<BalancePolygon>& polygons, bool append);
    void fail(const File& file, const char* what);
    void flushIfFull(File& file);
    // The writing side: the month's text into the buffers, full buffers to
    // the files. Returns the file that could not be written, or none.
    const File* writeMonthText(const MonthBalance& month);
    // Waits until the months handed over are written; false when one failed.
    bool finishWriting();

    std::unique_ptr<File> bal_, csv_;
    BalanceFileNames names_;
    std::vector<BalancePolygon> polygons_;
    bool open_ = false;
    std::string errorText_;
    std::unique_ptr<Writer> writer_;  // the writing thread, from the first month on
};

// Appends the run totals of `series` to the balance file of `inputFile`, at
// the end of a stepwise calculation. False, with `error` naming the file,
// when it cannot be written (the file is then left as it was).
bool appendBalanceTotalsToFile(const std::filesystem::path& inputFile, const BalanceSeries& series, std::string& error);

}  // namespace terravel
