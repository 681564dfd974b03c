#include "engine/batch_runs.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "checks/check_messages.h"
#include "engine/balance_files.h"
#include "engine/engine.h"
#include "engine/output_files.h"
#include "model/atomic_file.h"
#include "model/file_access.h"
#include "model/run_interface.h"

namespace terravel {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

std::string givenTwice(const fs::path& input, const fs::path& first) {
    return "The input file " + quoted(first) + " is given twice" +
           (input == first ? std::string() : " (also as " + quoted(input) + ")") + ". Each data set is run once.";
}

std::string sameFileWritten(const fs::path& file, const fs::path& input, const fs::path& other) {
    return "The runs of " + quoted(other) + " and " + quoted(input) + " would both write the file " + quoted(file) +
           ". Rename one of the input files.";
}

std::string inputWrittenOver(const fs::path& file, const fs::path& writer) {
    return "The file " + quoted(file) + " that the run of " + quoted(writer) +
           " writes is the input file of another run; it is not written over. Rename one of the input files.";
}

std::string notWritten(const fs::path& file) { return "The file " + quoted(file) + " could not be written."; }

// A name for a file that may not exist yet: its folder as the system finds
// it (links followed), and its own name.
std::string fileKey(const fs::path& file) {
    std::error_code error;
    fs::path folder = fs::weakly_canonical(file.parent_path(), error);
    if (error) folder = file.parent_path().lexically_normal();
    return (folder / file.filename()).string();
}

// The device and inode of an existing file: one file under every name and link.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

// Every file a run of `input` writes or removes beside its input file.
std::vector<fs::path> filesBeside(const fs::path& input) {
    std::vector<fs::path> files = OutputFileNames::besideInput(input).all();
    const BalanceFileNames balance = BalanceFileNames::beside(input);
    const BatchKeptFiles kept = BatchKeptFiles::beside(input);
    files.insert(files.end(), {balance.bal, balance.csv, kept.errorList, kept.accuracy});
    return files;
}

// A file of the working folder kept beside the input file under its own
// name. When the run left none, a file of an earlier run would not belong
// to this one and goes, unless the run ended on a file error, which touches
// nothing more.
bool keepBeside(const fs::path& from, const fs::path& to, RunOutcome outcome, std::ostream& said) {
    std::error_code error;
    if (!fs::exists(from, error)) {
        if (outcome != RunOutcome::FileError && fs::is_regular_file(fs::symlink_status(to, error))) fs::remove(to, error);
        return true;
    }
    std::string text;
    if (readWholeFile(from, text) != FileRead::Read || !writeFileAtomically(to, text)) {
        said << notWritten(to) << '\n';
        return false;
    }
    return true;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace

BatchKeptFiles BatchKeptFiles::beside(const fs::path& inputFile) {
    const fs::path folder = inputFile.parent_path();
    const std::string stem = inputFile.stem().string();
    return {folder / (stem + "_error.lst"), folder / (stem + "_accuracy.err")};
}

// A data folder of the batch: held from the start until its last run ends.
struct BatchRuns::HeldFolder {
    fs::path folder;
    std::vector<std::string> stems;  // of the input files in it
    std::size_t runsLeft = 0;
    FolderLock lock;
};

BatchRuns::BatchRuns(BatchRequest request) : request_(std::move(request)) {
    const std::vector<fs::path>& inputs = request_.inputFiles;
    std::map<std::pair<dev_t, ino_t>, std::size_t> inputById;
    std::map<std::string, std::size_t> inputByKey;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto id = fileIdentity(inputs[i]);
        const auto [at, added] = id ? inputById.emplace(*id, i) : std::make_pair(inputById.end(), true);
        if (!added) refusals_.push_back(givenTwice(inputs[i], inputs[at->second]));
        inputByKey.emplace(fileKey(inputs[i]), i);
    }
    if (!refusals_.empty()) return;

    // One line for each pair of runs that meet, naming the first file they share.
    std::map<std::string, std::size_t> writtenByKey;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::vector<std::size_t> met;
        for (const fs::path& file : filesBeside(inputs[i])) {
            const std::string key = fileKey(file);
            const auto [at, added] = writtenByKey.emplace(key, i);
            if (!added && at->second != i) {
                if (std::find(met.begin(), met.end(), at->second) == met.end())
                    refusals_.push_back(sameFileWritten(file, inputs[i], inputs[at->second]));
                met.push_back(at->second);
                continue;
            }
            // The run's own input is its own concern: a single run refuses it.
            const auto byKey = inputByKey.find(key);
            const auto id = fileIdentity(file);
            const auto byId = id ? inputById.find(*id) : inputById.end();
            if ((byKey != inputByKey.end() && byKey->second != i) || (byId != inputById.end() && byId->second != i))
                refusals_.push_back(inputWrittenOver(file, inputs[i]));
        }
    }
    if (!refusals_.empty()) return;

    // The data folders: one hold each, whatever name leads to them.
    std::map<std::string, std::size_t> folderByKey;
    for (const fs::path& input : inputs) {
        std::error_code error;
        fs::path folder = fs::weakly_canonical(input.parent_path(), error);
        if (error) folder = input.parent_path().lexically_normal();
        const auto [at, added] = folderByKey.emplace(folder.string(), folders_.size());
        if (added) {
            folders_.push_back(std::make_unique<HeldFolder>());
            folders_.back()->folder = input.parent_path();
        }
        HeldFolder& held = *folders_[at->second];
        held.stems.push_back(input.stem().string());
        ++held.runsLeft;
        folderOf_.push_back(at->second);
    }
    for (const auto& held : folders_)
        if (!held->lock.acquire({held->folder})) {
            refusals_.push_back(folderInUseMessage(held->lock.busyFolder()));
            break;
        }
    if (!refusals_.empty())
        for (const auto& held : folders_) held->lock.release();
}

BatchRuns::~BatchRuns() = default;

void BatchRuns::run(const std::function<void(const BatchRunResult&)>& report) {
    if (!refusals_.empty()) return;
    // The runs of a folder hold it together: what killed runs of these data
    // sets left there goes once, before any of them writes.
    for (const auto& held : folders_) removeLeftoverTemporaries(held->folder, held->stems);

    const std::size_t count = request_.inputFiles.size();
    if (count == 0) return;
    std::vector<std::optional<BatchRunResult>> results(count);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        for (std::size_t index = next++; index < count && !stop; index = next++) {
            BatchRunResult result = runOne(index);
            const std::lock_guard<std::mutex> lock(mutex);
            results[index] = std::move(result);
            finished(index);
            ready.notify_all();
        }
    };
    const std::size_t jobs = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(request_.jobs, 1)), 1, count);
    std::vector<std::jthread> threads;
    threads.reserve(jobs);
    try {
        for (std::size_t j = 0; j < jobs; ++j) threads.emplace_back(work);
        for (std::size_t index = 0; index < count; ++index) {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return results[index].has_value(); });
            const BatchRunResult result = std::move(*results[index]);
            results[index].reset();
            lock.unlock();
            report(result);
        }
    } catch (...) {
        stop = true;  // the runs under way end; no other starts
        throw;
    }
}

BatchRunResult BatchRuns::runOne(std::size_t index) {
    const auto started = std::chrono::steady_clock::now();
    BatchRunResult result;
    result.index = index;
    std::ostringstream said;
    const fs::path& input = request_.inputFiles[index];
    const fs::path workingFolder = request_.scratchFolder / std::to_string(index + 1);
    try {
        std::error_code error;
        if (!fs::create_directory(workingFolder, error)) {
            said << "The working folder " << quoted(workingFolder) << " could not be made"
                 << (error ? ": " + error.message() : std::string()) << ".\n";
        } else {
            // Questions are answered yes: nobody is there to answer them, and a
            // stepwise series goes on to its last month as on the command line.
            TextRunInterface ui(&said, true);
            RunSession session(ui);
            RunRequest runRequest;
            runRequest.inputFile = input;
            runRequest.stepInputFile = input;
            runRequest.workingFolder = workingFolder;
            runRequest.mode = request_.mode;
            runRequest.balance = request_.balance;
            runRequest.dataFolderHeld = true;
            const RunOutcome outcome = session.runToEnd(runRequest);
            result.outcome = outcome;
            result.balanceWritten = session.balanceWritten();
            const BatchKeptFiles kept = BatchKeptFiles::beside(input);
            const bool listKept =
                keepBeside(workingFolder / std::string(messages::ErrorListName), kept.errorList, outcome, said);
            const bool accuracyKept = keepBeside(workingFolder / AccuracyFileName, kept.accuracy, outcome, said);
            if (!listKept || !accuracyKept) result.outcome = RunOutcome::FileError;
        }
    } catch (const std::bad_alloc&) {
        result.outcome = RunOutcome::FileError;
        said << "There is not enough memory for this run.\n";
    } catch (const std::exception& failure) {
        result.outcome = RunOutcome::FileError;
        said << failure.what() << '\n';
    }
    std::error_code ignored;
    fs::remove_all(workingFolder, ignored);
    result.said = linesOf(said.str());
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

void BatchRuns::finished(std::size_t index) {
    HeldFolder& held = *folders_[folderOf_[index]];
    if (--held.runsLeft == 0) held.lock.release();
}

}  // namespace terravel
