// The month loop: months, seasons and time steps, the restart of a season
// with twice as many steps when the accuracy is missed, the checks at the end
// of a season, and the output of every season.
#include <algorithm>
#include <string>

#include "checks/check_messages.h"
#include "checks/input_check.h"
#include "engine/balance_files.h"
#include "engine/engine.h"
#include "engine/run_balance.h"
#include "model/number_forms.h"

namespace terravel {

std::vector<std::filesystem::path> EngineFiles::written() const {
    std::vector<std::filesystem::path> files;
    if (outputFiles) {
        files = OutputFileNames::besideInput(inputFile).all();
        const BalanceFileNames balance = BalanceFileNames::beside(inputFile);
        files.push_back(balance.bal);
        files.push_back(balance.csv);
    }
    for (std::string_view name : {messages::ErrorListName, std::string_view(AccuracyFileName),
                                  std::string_view(CheckpointFileName)})
        files.push_back(workingFolder / name);
    return files;
}

std::string Engine::fileNotWritten(const std::filesystem::path& file) {
    return "The file \"" + file.string() + "\" could not be written.";
}

bool Engine::writeErrorList() {
    const std::filesystem::path file = files_.workingFolder / messages::ErrorListName;
    if (!terravel::writeErrorList(file, errorList_)) {
        fileError_ = fileNotWritten(file);
        return false;
    }
    errorLinesWritten_ = errorList_.size();
    return true;
}

void Engine::writeAccuracyFile() {
    accuracyLines_ = {
        std::string(messages::ErrorListHeader) + files_.inputFile.string(),
        "",
        " Terravel is unable to reach sufficient accuracy due to unstability.",
        " Perhaps some data are unrealistic.",
        " Please check the data including the initial conditions.",
        " Check also the accuracy level (see general data, model properties).",
        "",
    };
    const std::filesystem::path file = files_.workingFolder / AccuracyFileName;
    if (!terravel::writeErrorList(file, accuracyLines_)) fileError_ = fileNotWritten(file);
}

// Ends the output of the run. A run stopped by a runtime error keeps the
// months it wrote; a run that could not write one of its files leaves the
// earlier output as it was; an accuracy failure drops the output. The balance
// files are made final first: a run whose balance cannot be written leaves
// the earlier output as it was too.
void Engine::endOutput(OutputEnd end) {
    if (balanceFiles_) {
        if (end == OutputEnd::Discard) {
            balanceFiles_->discard();
        } else if (end == OutputEnd::Abandon) {
            balanceFiles_->abandon();
        } else if (balanceFiles_->isOpen()) {
            // A run of all months ends its balance with the run totals; the
            // stepwise calculation adds them when the series ends.
            if (!options_.stepwise && balanceSeries_) balanceFiles_->writeTotals(*balanceSeries_);
            if (!balanceFiles_->close()) {
                if (fileError_.empty()) fileError_ = balanceFiles_->errorText();
                end = OutputEnd::Abandon;
            }
        }
        balanceFiles_.reset();
    }
    if (!output_) return;
    if (end == OutputEnd::Discard) {
        output_->discard();
    } else if (end == OutputEnd::Abandon) {
        output_->abandon();
    } else if (output_->isOpen() && !output_->close() && fileError_.empty()) {
        fileError_ = output_->errorText();
    }
    output_.reset();
}

// The balance files of a fresh run are created with the output files; a
// later month of the stepwise calculation appends to them.
bool Engine::openBalanceFiles(bool append) {
    if (!balanceSeries_ || !options_.writeOutput) return true;
    if (!append || !balanceSeries_->started()) {
        std::vector<BalancePolygon> polygons;
        for (const PolygonData& d : poly_) polygons.push_back({d.node, d.Area});
        balanceSeries_->start(std::move(polygons));
    }
    if (!files_.outputFiles) return true;
    balanceFiles_ = std::make_unique<BalanceFiles>();
    const bool opened = append ? balanceFiles_->openForAppend(files_.inputFile, balanceSeries_->polygons())
                               : balanceFiles_->create(files_.inputFile, balanceSeries_->polygons());
    if (!opened) {
        fileError_ = balanceFiles_->errorText();
        balanceFiles_.reset();
        return false;
    }
    return true;
}

bool Engine::writeBalanceMonth(int month) {
    MonthBalance balance = balance_->endMonth(month, std::move(spareMonth_));
    spareMonth_ = {};
    balanceSeries_->addMonth(balance);
    if (!balanceFiles_) {
        spareMonth_ = std::move(balance);
        return true;
    }
    if (!balanceFiles_->writeMonth(std::move(balance), spareMonth_)) {
        if (fileError_.empty()) fileError_ = balanceFiles_->errorText();
        return false;
    }
    return true;
}

bool Engine::beginMonths(const MonthLoopOptions& options) {
    options_ = options;
    if (options_.nrOfMonths < 0) options_.nrOfMonths = 0;
    month_ = 0;
    ended_ = false;
    stillBusyShown_ = almostDoneShown_ = false;
    lastProgress_ = 0;

    errorList_ = {std::string(messages::ErrorListHeader) + files_.inputFile.string(), ""};
    errorLinesWritten_ = 0;
    accuracyLines_.clear();
    if (!writeErrorList() || !writeCheckpoint(true)) {
        ended_ = true;
        return false;
    }
    for (int p = 0; p < NI_; ++p) HwStart_[p] = HwLow_[p] = state_.Hw[p];

    // Later months of the stepwise calculation append to the files that the
    // first month created.
    if (!output_ && files_.outputFiles) {
        output_ = std::make_unique<OutputFiles>();
        if (!output_->openForAppend(files_.inputFile, NI_)) {
            fileError_ = output_->errorText();
            output_.reset();
            ended_ = true;
            return false;
        }
        if (!balanceFiles_ && !openBalanceFiles(true)) {
            output_.reset();  // nothing was appended yet
            ended_ = true;
            return false;
        }
    }
    if (balanceSeries_) {
        std::vector<double> Cinf(NI_, 0.0);
        for (int p = 0; p < NI_ && p < static_cast<int>(input_.exchange.Cinf.size()); ++p)
            Cinf[p] = input_.exchange.Cinf[p];
        balance_ = std::make_unique<RunBalance>(poly_, Cinf);
    }

    StepsPerMonth_ = 30;
    setRates();
    // The largest storage change of a step that meets the accuracy level.
    const int level = input_.settings.Accuracy;
    accuracyLimit_ = level >= 3 ? 0.01 : (level == 2 ? 0.03 : 0.1);
    flags_ = RunFlags{};
    return true;
}

MonthStatus Engine::runMonth() {
    if (monthsDone()) return MonthStatus::Done;
    const int l = month_ + 1;
    int startSeason = 0;
    flags_.restart = false;
    for (;;) {
        // The restart point: a season that missed the accuracy starts again
        // from the checkpoint with twice as many steps.
        if (flags_.restart) {
            restoreCheckpoint();
            flags_.restart = false;
        }
        bool repeat = false;
        for (int s = startSeason; s < NS_; ++s) {
            if (!runSeason(l, s)) {
                if (flags_.restart) {
                    startSeason = s;
                    repeat = true;
                    break;
                }
                ended_ = true;
                if (flags_.accuracyFailure) return MonthStatus::AccuracyFailure;
                if (!fileError_.empty()) {
                    endOutput(OutputEnd::Abandon);
                    removeCheckpoint();
                    return MonthStatus::OutputFailure;
                }
                return MonthStatus::Stopped;
            }
        }
        if (!repeat) break;
    }
    if (balance_ && !writeBalanceMonth(options_.stepwise ? options_.StepNr : l)) {
        endOutput(OutputEnd::Abandon);
        removeCheckpoint();
        ended_ = true;
        return MonthStatus::OutputFailure;
    }
    month_ = l;
    if (flags_.stop) {
        endOutput(fileError_.empty() ? OutputEnd::Keep : OutputEnd::Abandon);
        removeCheckpoint();
        ended_ = true;
        return fileError_.empty() ? MonthStatus::Stopped : MonthStatus::OutputFailure;
    }
    return MonthStatus::Done;
}

// One season of month l. False when the season must be repeated (the restart
// flag is set) or the run ends.
bool Engine::runSeason(int l, int s) {
    progress(l);
    toStepRates(s);
    clearSeasonSums();
    setBoundaryLevels(s);
    for (auto& flows : sideFlow_) flows.fill(0.0);
    // A (repeated) season starts without a storage change of the step before.
    std::fill(StoQ_.begin(), StoQ_.end(), 0.0);
    std::fill(StoQSwings_.begin(), StoQSwings_.end(), 0);
    if (balance_) balance_->beginSeason(poly_, stepInputs_, state_);

    // The number of steps of the season: rounded to the nearest integer, a half
    // to the even neighbour; none for a season of no length, at most 1e9.
    const double steps = stepsInSeason(s);
    const int n = !(steps > 0) ? 0 : steps > 1e9 ? 1000000000 : static_cast<int>(roundHalfEven(steps));
    // One set of step values, filled afresh by every polygon step: each value
    // the step reads is set earlier in the same step (the drainage, the root
    // zone and the lateral flows set all of theirs), so nothing is cleared.
    StepValues v;
    for (int k = 0; k < n; ++k) {
        for (int p = 0; p < NI_; ++p) {
            const StepInputs& in = stepInputs_[p];
            v.Dw = poly_[p].SL - state_.Hw[p];
            drainStep(p, in, v);
            rootZoneStep(p, in, false, v);
            if (v.surfaceDrainageExcessive) flags_.stop = true;
            if (flags_.stop) {
                // Excessive surface drainage, or the bottom reached in an
                // earlier season of the month: the run ends at once.
                endOutput(OutputEnd::Keep);
                removeCheckpoint();
                return false;
            }
            if (l == 1) reuseCheck(p, s, l, v);
            groundWaterStep(p, in, v);
            if (flags_.accuracyFailure) {
                flags_.restart = false;
                writeAccuracyFile();
                endOutput(OutputEnd::Discard);
                removeCheckpoint();
                return false;
            }
            if (flags_.restart) {
                ++restartCount_;
                StepsPerMonth_ *= 2;
                setRates();
                return false;
            }
            // The salinity of the incoming aquifer water enters the salt step;
            // that of the transition-zone inflow is reported from the season sums.
            if (v.Gqi > 0) v.Cqi = v.Sqi / v.Gqi;
            saltStep(p, in, v);
            addStepToSums(p, in, v);
            if (balance_) balance_->addStep(p, poly_[p], in, v, state_.Hw[p]);
        }
        updateLevels();
        polygonSteps_ += NI_;
    }

    // The bottom check: a water table below the aquifer bottom is reported and
    // stops the run once the output of this season is written.
    for (int p = 0; p < NI_; ++p) {
        if (state_.Hw[p] < poly_[p].BL) {
            addError(" Watertable in season " + formatInt(s + 1, 3) + " in node " + formatInt(poly_[p].node, 3) +
                     " reached bottom of aquifer.");
            addError("     Abstraction is excessive.");
            addError("");
            flags_.stop = true;
        }
    }

    seasonEnd(l, s, n);
    if (!fileError_.empty()) return false;
    if (balance_) balance_->endSeason(n, poly_, stepInputs_, sums_, state_);

    if (flags_.wellReducedThisSeason) flags_.wellReductionMark = true;
    if (flags_.reuseAdjustedThisSeason) flags_.reuseChecksBlocked = true;
    if (!writeCheckpoint(false)) return false;
    if (StepsPerMonth_ > 30) {
        StepsPerMonth_ = 30;
        setRates();
    }
    return true;
}

void Engine::seasonEnd(int l, int s, int nrOfSteps) {
    const int TimeStep = input_.settings.TimeStep;
    const int NM = options_.nrOfMonths;
    bool output = options_.stepwise || l == 1 || TimeStep == 1;
    if (!output && TimeStep > 1) {
        const int j = l - TimeStep;
        output = j >= 1 && j <= NM;
    }
    const int label = options_.stepwise ? options_.StepNr : l;

    for (int p = 0; p < NI_; ++p) {
        StepValues v;
        takeSeasonValues(s, p, v);
        const StepInputs in = seasonInputs(s, p, false);
        const double U = seasons_.U[s][p];
        v.LrT = v.LrA * in.A + v.LrB * in.B + v.LrU * U;
        v.RrT = v.RrA * in.A + v.RrB * in.B + v.RrU * U;
        const SeasonSums& sum = sums_[p];
        // A season without steps (a season block of no length) has no mean depth;
        // the depth of the current level is reported.
        v.Dw = nrOfSteps > 0 ? sum.Dw / nrOfSteps : poly_[p].SL - state_.Hw[p];
        if (output) {
            efficiencies(in, v);
            v.Cqi = sum.Gqi > 1e-6 ? sum.Sqi / sum.Gqi : 0.0;
            // The water flowing into the transition zone: the lateral inflow
            // and, in a semi-confined polygon, the upward seepage.
            const double inflow = sum.Gti + sum.Vup;
            v.Cti = inflow > 1e-6 ? sum.Sti / inflow : 0.0;
            v.Cd = v.Gd > 1e-6 ? sum.CdGd / v.Gd : 0.0;
            v.Ci = v.It > 1e-7 ? sum.CiIt / v.It : 0.0;
            v.Cw = seasons_.Gw[s][p] > 1e-7 ? sum.CwGw / seasons_.Gw[s][p] : 0.0;
            OutputBlock block;
            fillBlock(p, s, v, block);
            if (!writeBlock(p, block, label)) return;
        }
        wellRule(p, s);
    }
}

void Engine::fillBlock(int p, int s, const StepValues& v, OutputBlock& b) const {
    const PolygonData& d = poly_[p];
    b.node = d.node;
    b.X = d.X;
    b.Y = d.Y;
    b.Area = d.Area;
    b.Kd = d.Kd;
    b.Ksc = d.Ksc;
    b.Kr = d.Kr;
    b.A = seasonValue(input_.season.A, s, p);
    b.B = seasonValue(input_.season.B, s, p);
    b.U = seasons_.U[s][p];
    b.Ac = d.Ac;
    b.Bc = d.Bc;
    b.Uc = d.Uc;
    b.It = v.It;
    b.Is = v.Is;
    b.IaA = v.IaA;
    b.IaB = v.IaB;
    b.FfA = v.FfA;
    b.FfB = v.FfB;
    b.FfT = v.Fft;
    b.Io = seasons_.Io[s][p];
    b.JsA = v.JsA;
    b.JsB = v.JsB;
    b.EaU = v.EpU;
    b.LrA = v.LrA;
    b.LrB = v.LrB;
    b.LrU = v.LrU;
    b.LrT = v.LrT;
    b.RrA = v.RrA;
    b.RrB = v.RrB;
    b.RrU = v.RrU;
    b.RrT = v.RrT;
    b.Gti = v.Gti;
    b.Gto = v.Gto;
    b.Qv = v.Qv;
    b.Gqi = v.Gqi;
    b.Gqo = v.Gqo;
    b.Gd = v.Gd;
    b.Ga = v.Ga;
    b.Gb = v.Gb;
    b.Gw = seasons_.Gw[s][p];
    b.Dw = v.Dw;
    b.Hw = state_.Hw[p];
    b.Hq = state_.Hq[p];
    b.Sto = Sto_[p];
    b.Zs = state_.Zs[p];
    b.CrA = state_.CrA[p];
    b.CrB = state_.CrB[p];
    b.CrU = state_.CrU[p];
    b.Cxf = state_.Cxf[p];
    b.Cxa = state_.Cxa[p];
    b.Cxb = state_.Cxb[p];
    b.Cqf = state_.Cqf[p];
    b.Cti = v.Cti;
    b.Cqi = v.Cqi;
    b.Ci = v.Ci;
    b.Cd = v.Cd;
    b.Cw = v.Cw;
    b.nrOfSides = d.nrOfSides;
    for (int k = 0; k < d.nrOfSides; ++k) {
        b.sideNode[k] = d.sides[k].neighbourNode;
        b.sideFlow[k] = sideFlow_[p][k];
    }
}

bool Engine::writeBlock(int p, OutputBlock& block, int month) {
    if (!options_.writeOutput || !files_.outputFiles) {
        applyOutputAdjustments(block);
    } else if (!output_ || !output_->writeBlock(p + 1, block, month)) {
        if (fileError_.empty()) fileError_ = output_ ? output_->errorText() : "The output files are not open.";
        return false;
    }
    // The writer sets the salinity of an absent land use to 0; the state follows.
    if (balance_) {
        const PolygonData& d = poly_[p];
        const double rootZone = d.perRootZone > 0 ? d.Ptr * d.Dr : 0.0;
        balance_->rootZoneSaltRemoved(p, rootZone * (block.A * (state_.CrA[p] - block.CrA) +
                                                     block.B * (state_.CrB[p] - block.CrB) +
                                                     block.U * (state_.CrU[p] - block.CrU)));
    }
    state_.CrA[p] = block.CrA;
    state_.CrB[p] = block.CrB;
    state_.CrU[p] = block.CrU;
    lastBlocks_[p] = block;
    return true;
}

void Engine::progress(int l) {
    const double NM = options_.nrOfMonths;
    if (!stillBusyShown_ && l >= NM / 3) {
        stillBusyShown_ = true;
        ui_.addProgressLine(" Still busy ....");
        ui_.pause(500);
    }
    if (!almostDoneShown_ && l >= 2 * NM / 3) {
        almostDoneShown_ = true;
        ui_.addProgressLine(" Almost done ...");
        ui_.pause(500);
    }
    int percent = 0;
    if (l > NM / 4) percent = 40;
    if (l > NM / 2) percent = 50;
    if (l > 3 * NM / 4) percent = 60;
    if (l > 9 * NM / 10) percent = 70;
    if (percent > lastProgress_) {
        lastProgress_ = percent;
        ui_.setProgress(percent);
    }
}

bool Engine::finish() {
    // The error list first: a run whose list cannot be written ends with a
    // file error and leaves the earlier output as it was. A list that gained
    // no line since the start of the months is in the file already: writing
    // it again would make the file system flush the replaced file to the
    // disk, a large part of a short run, for a list the run then removes.
    const bool listWritten = errorLinesWritten_ == errorList_.size() || writeErrorList();
    endOutput(listWritten ? OutputEnd::Keep : OutputEnd::Abandon);
    removeCheckpoint();
    ended_ = true;
    // The levels and salinities go back to the run input, where the next month
    // of a stepwise calculation finds them.
    InitialState& init = input_.initial;
    auto back = [this](std::vector<double>& target, const std::vector<double>& source) {
        if (static_cast<int>(target.size()) < NI_) target.resize(NI_, 0.0);
        for (int p = 0; p < NI_; ++p) target[p] = source[p];
    };
    back(init.Hw, state_.Hw);
    back(init.Hp, state_.Hq);
    back(init.CrA, state_.CrA);
    back(init.CrB, state_.CrB);
    back(init.CrU, state_.CrU);
    back(init.Cxa, state_.Cxa);
    back(init.Cxb, state_.Cxb);
    back(init.Cx, state_.Cxf);
    back(init.Cq, state_.Cqf);
    return fileError_.empty();
}

MonthStatus Engine::runMonths(const MonthLoopOptions& options) {
    if (!beginMonths(options)) return MonthStatus::OutputFailure;
    MonthStatus status = MonthStatus::Done;
    while (!monthsDone()) {
        status = runMonth();
        if (status != MonthStatus::Done) break;
    }
    // finish() leaves the error list with its final content (written again
    // when it gained lines); a list that cannot be written turns a completed
    // or stopped run into an output failure.
    const bool finished = finish();
    if ((status == MonthStatus::Done || status == MonthStatus::Stopped) && !finished)
        status = MonthStatus::OutputFailure;
    return status;
}

}  // namespace terravel
