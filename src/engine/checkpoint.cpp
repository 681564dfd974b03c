// The checkpoint "Storage.dat": the state at the start of the season being
// computed, so that a season that misses the accuracy can be repeated with
// shorter steps. The file is written for every season; its text is kept in
// memory as well, and a repeated season starts from the numbers read back
// from that text (rounded to the 15 digits of the file, as the file gives them).
#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "model/atomic_file.h"
#include "model/number_forms.h"

namespace terravel {


bool Engine::writeCheckpoint(bool first) {
    Checkpoint& c = checkpoint_;
    c.Hw.assign(state_.Hw.begin(), state_.Hw.begin() + NI_);
    c.Hq.assign(state_.Hq.begin(), state_.Hq.begin() + NI_);
    c.Cqf.assign(state_.Cqf.begin(), state_.Cqf.begin() + NI_);
    c.Zs = state_.Zs;
    // The first copy of a fresh month loop holds no surface salt. A later month
    // of the stepwise calculation keeps the surface salt carried over to it.
    const bool noSurfaceSalt = first && !(options_.stepwise && options_.StepNr > 1);
    if (noSurfaceSalt) c.Zs.assign(NI_, 0.0);
    c.CrA = state_.CrA;
    c.CrB = state_.CrB;
    c.CrU = state_.CrU;
    c.Cxa = state_.Cxa;
    c.Cxb = state_.Cxb;
    c.Cxf = state_.Cxf;

    std::string& text = checkpointText_;
    text.clear();
    text.reserve(static_cast<size_t>(NI_) * 4 * 100);
    constexpr int itemsPerPolygon = 13;
    checkpointItems_.resize(static_cast<size_t>(NI_) * itemsPerPolygon);
    auto item = [&text](CheckpointItem& cached, double value, bool more) {
        if (cached.valid && std::bit_cast<std::uint64_t>(cached.value) == std::bit_cast<std::uint64_t>(value)) {
            text.append(cached.text, cached.length);
        } else {
            const size_t start = text.size();
            appendCheckpointFast(text, value);
            const size_t length = text.size() - start;
            cached.valid = length <= sizeof cached.text;
            if (cached.valid) {
                cached.value = value;
                cached.length = static_cast<unsigned char>(length);
                text.copy(cached.text, length, start);
            }
        }
        text += more ? ' ' : '\n';
    };
    const SeasonInputs& in = input_.season;
    for (int p = 0; p < NI_; ++p) {
        CheckpointItem* cached = &checkpointItems_[static_cast<size_t>(p) * itemsPerPolygon];
        const double A = seasonValue(in.A, 0, p);
        const double B = seasonValue(in.B, 0, p);
        item(cached[0], A, true);
        item(cached[1], B, true);
        item(cached[2], NS_ > 0 ? seasons_.U[0][p] : 1.0 - A - B, false);
        item(cached[3], c.Hw[p], true);
        item(cached[4], c.Hq[p], true);
        if (noSurfaceSalt)
            text += "   0\n";
        else
            item(cached[5], c.Zs[p], false);
        item(cached[6], c.CrA[p], true);
        item(cached[7], c.CrB[p], true);
        item(cached[8], c.CrU[p], false);
        item(cached[9], c.Cxa[p], true);
        item(cached[10], c.Cxb[p], true);
        item(cached[11], c.Cxf[p], true);
        item(cached[12], c.Cqf[p], false);
    }
    if (!rewriteScratchFile(files_.workingFolder / CheckpointFileName, text)) {
        fileError_ = fileNotWritten(files_.workingFolder / CheckpointFileName);
        return false;
    }
    return true;
}

void Engine::restoreCheckpoint() {
    const Checkpoint& c = checkpoint_;
    if (static_cast<int>(c.Hw.size()) != NI_) return;
    for (int p = 0; p < NI_; ++p) {
        state_.Hw[p] = c.Hw[p];
        state_.Hq[p] = c.Hq[p];
        state_.Cqf[p] = c.Cqf[p];
    }
    state_.Zs = c.Zs;
    state_.CrA = c.CrA;
    state_.CrB = c.CrB;
    state_.CrU = c.CrU;
    state_.Cxa = c.Cxa;
    state_.Cxb = c.Cxb;
    state_.Cxf = c.Cxf;

    // The numbers of the text read back free-format, in the order written: per
    // polygon A, B, U (season 1; the land use is not taken back), Hw, Hq, Zs,
    // CrA, CrB, CrU, Cxa, Cxb, Cxf, Cqf. A number that does not read keeps the
    // value of the copy above.
    std::string_view text = checkpointText_;
    size_t at = 0;
    auto next = [&text, &at]() -> std::optional<double> {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
        const size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\n') ++at;
        if (start == at) return std::nullopt;
        return parseNumber(text.substr(start, at - start));
    };
    auto read = [&next](double& target) {
        if (const std::optional<double> value = next()) target = *value;
    };
    for (int p = 0; p < NI_; ++p) {
        for (int k = 0; k < 3; ++k) next();
        read(state_.Hw[p]);
        read(state_.Hq[p]);
        read(state_.Zs[p]);
        read(state_.CrA[p]);
        read(state_.CrB[p]);
        read(state_.CrU[p]);
        read(state_.Cxa[p]);
        read(state_.Cxb[p]);
        read(state_.Cxf[p]);
        read(state_.Cqf[p]);
    }
}

void Engine::removeCheckpoint() {
    std::error_code ignored;
    std::filesystem::remove(files_.workingFolder / CheckpointFileName, ignored);
}

}  // namespace terravel
