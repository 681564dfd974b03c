#include "model/input_file.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <vector>

#include "model/atomic_file.h"
#include "model/model_helpers.h"
#include "model/model_messages.h"
#include "model/number_forms.h"

namespace terravel {

namespace fs = std::filesystem;

namespace {

// Carries the result out of the nested reading steps to the entry point,
// where it is returned; it never leaves this file.
struct Stop {
    InputFileResult result;
};

[[noreturn]] void stopAt(const ReadError& error) {
    InputFileResult result;
    result.ok = false;
    result.hasReadError = true;
    result.error = error;
    result.message = error.message();
    throw Stop{result};
}

[[noreturn]] void stopWith(const std::string& message) {
    InputFileResult result;
    result.ok = false;
    result.message = message;
    throw Stop{result};
}

template <typename Operation>
InputFileResult guarded(Operation&& operation) {
    try {
        return operation();
    } catch (const Stop& stop) {
        return stop.result;
    } catch (const std::exception& failure) {
        InputFileResult result;
        result.ok = false;
        result.message = failure.what();
        return result;
    }
}

using model_helpers::roundToInt;
using model_helpers::toIndex;

using Line = std::vector<TextReader::Token>;

// Reads `count` tokens of one stored line with the token reader and skips the
// rest of the line. The end of the file stops the operation.
Line readTokenLine(TextReader& reader, int count, const std::string& what) {
    Line tokens;
    tokens.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        TextReader::Token token = reader.readToken();
        if (!token.found)
            stopAt(ReadError{reader.file(), token.line, "", true,
                             "value " + std::to_string(i + 1) + " of " + std::to_string(count) + " of " + what});
        tokens.push_back(std::move(token));
    }
    reader.skipLine();
    return tokens;
}

// The tokens of a line, each followed by two blanks, as the files carry them.
std::string tokenText(const Line& tokens) {
    std::string text;
    for (const auto& token : tokens) text += token.text + "  ";
    return text + "\n";
}

// Copies `lines` stored lines of `count` values each; returns the lines read.
std::vector<Line> copyLines(TextReader& reader, std::string& out, int lines, int count, const std::string& group) {
    std::vector<Line> read;
    for (int l = 0; l < lines; ++l) {
        read.push_back(readTokenLine(reader, count, "line " + std::to_string(l + 1) + " of the " + group + " group"));
        out += tokenText(read.back());
    }
    return read;
}

void putWorkFile(WorkFiles& workFiles, WorkFile file, const std::string& text) {
    if (writeFileAtomically(workFiles.pathOf(file), text)) return;
    workFiles.ui().showMessage(messages::TemporaryNotCreated);
    stopWith("The work file " + workFiles.pathOf(file).string() + " could not be written");
}

long long integerOrStop(TextReader& reader, const std::string& what) {
    const auto value = reader.readInteger(what);
    if (!value) stopAt(reader.lastError());
    return *value;
}

double realOrStop(TextReader& reader, const std::string& what) {
    const auto value = reader.readReal(what);
    if (!value) stopAt(reader.lastError());
    return *value;
}

std::string polygonText(int p) { return "internal polygon " + std::to_string(p + 1); }

InputFileResult readOrStop(const fs::path& input, WorkFiles& workFiles) {
    TDataMod& data = workFiles.data();
    auto opened = TextReader::open(input);
    if (!opened) stopWith("The input file " + input.string() + " could not be opened");
    TextReader& in = *opened;
    // Everything of a data set is replaced by reading; the file names, the
    // output side and the run's state stay.
    data.resetToNewDataSet();

    // Lines 1 to 7: general data.
    if (!readGeneralLines(in, data, true)) stopAt(in.lastError());
    GeneralData& g = data.general;
    const int nint = g.NrOfIntPoly, next = g.NrOfExtPoly, ns = g.NrOfSeasons;
    data.sizeGeometry(g.TotNrOfPoly);
    if (generalDataPass(g)) {
        if (!workFiles.writeGeneralData()) stopWith("The work file " + workFiles.pathOf(WorkFile::Name0).string() + " could not be written");
    } else {
        // The user is told and the rest of the data set is read all the same.
        // A Name0 of an earlier data set must not stand in for these data.
        std::error_code ignored;
        fs::remove(workFiles.pathOf(WorkFile::Name0), ignored);
        workFiles.ui().showMessage(messages::InputError);
    }

    PolygonGeometry& geo = data.geometry;
    auto intLine = [&](std::vector<int>& values, int first, int count, const std::string& what) {
        for (int i = 0; i < count; ++i) values[static_cast<size_t>(first + i)] = toIndex(integerOrStop(in, what));
        in.skipLine();
    };
    auto realLine = [&](std::vector<double>& values, int first, int count, const std::string& what) {
        for (int i = 0; i < count; ++i) values[static_cast<size_t>(first + i)] = realOrStop(in, what);
        in.skipLine();
    };

    // Lines 8 to 17: geometry.
    auto readGeometry = [&] {
        intLine(geo.Node, 0, nint, "Node of an internal polygon");
        intLine(geo.Node, nint, next, "Node of an external polygon");
        realLine(geo.X, 0, nint, "X of an internal polygon");
        realLine(geo.X, nint, next, "X of an external polygon");
        realLine(geo.Y, 0, nint, "Y of an internal polygon");
        realLine(geo.Y, nint, next, "Y of an external polygon");
        realLine(geo.BL, 0, nint, "BL of an internal polygon");
        realLine(geo.BL, nint, next, "BL of an external polygon");
        intLine(geo.Kie, 0, nint, "Ki/e of an internal polygon");
        intLine(geo.Kie, nint, next, "Ki/e of an external polygon");
        // Each polygon keeps its place: the order by Ki/e is for editing.
        if (!workFiles.writeGeometry(GeometryOrder::AsStored)) stopWith("The work file Name01 could not be written");
        data.sizeNetwork(nint);
        data.network.NrOfSides.resize(static_cast<size_t>(nint));
    };

    // Network relations: the node number at the start of each line is the
    // node number of that polygon.
    auto readNetwork = [&] {
        NetworkRelations& net = data.network;
        for (int p = 0; p < nint; ++p) {
            geo.Node[static_cast<size_t>(p)] = toIndex(integerOrStop(in, "Node at the start of the network line of " + polygonText(p)));
            const int sides = std::clamp(net.NrOfSides[static_cast<size_t>(p)], 0, MaxSides);
            for (int s = 0; s < sides; ++s) {
                const std::string side = " of side " + std::to_string(s + 1) + " of " + polygonText(p);
                net.Neighbour[static_cast<size_t>(s)][static_cast<size_t>(p)] = toIndex(integerOrStop(in, "the neighbour node" + side));
                net.Kaq[static_cast<size_t>(s)][static_cast<size_t>(p)] = realOrStop(in, "Kaq" + side);
                net.Ktop[static_cast<size_t>(s)][static_cast<size_t>(p)] = realOrStop(in, "Ktop" + side);
            }
            in.skipLine();
        }
        realLine(net.Kvert, 0, nint, "Kvert");
        realLine(net.Dtop, 0, nint, "Dtop");
        data.editor.NrOfIntPolyEdited = nint;
        data.editor.NrOfExtPolyEdited = next;
        if (!workFiles.writeNetwork(NetworkWrite::AsItStands)) stopWith("The work file Name03 could not be written");
        // The node numbers of the network lines now stand in the geometry too.
        if (!workFiles.writeGeometry(GeometryOrder::AsStored)) stopWith("The work file Name01 could not be written");
    };

    // A data group, copied as text: its variables, per block for a monthly one.
    auto readGroup = [&](WorkFile file) {
        const WorkFileLayout& layout = workFileLayout(file);
        const std::string group(layout.inputGroup);
        std::string out;
        if (layout.layout == FileLayout::External) {
            copyLines(in, out, 1, next, group);
            copyLines(in, out, ns, next, std::string(groupName(GroupCode::Exthead)));
        } else if (file == groupInfo(GroupCode::Agricult).workFile) {
            const auto agricult = copyLines(in, out, data.format.KrfPresent ? 4 : 3, nint, group);
            if (!data.format.KrfPresent) {
                // Without Krf every polygon includes its rotation in the responses.
                for (int p = 0; p < nint; ++p) out += "1  ";
                out += "\n";
            }
            data.index.Kd.assign(static_cast<size_t>(nint) + 1, 0);
            for (int p = 0; p < nint; ++p) {
                const auto& token = agricult[0][static_cast<size_t>(p)];
                const auto kd = parseInteger(token.text);
                if (!kd) stopAt(ReadError{input, token.line, token.text, false, "an integer (Kd of " + polygonText(p) + ")"});
                data.index.Kd[static_cast<size_t>(p)] = toIndex(*kd);
            }
        } else {
            int lines = layout.nrOfVariables;
            // The storage efficiencies are given once for all blocks unless
            // the file says they are given per block.
            const bool perBlock = layout.layout == FileLayout::PerBlock &&
                                  (file != groupInfo(GroupCode::Storeff).workFile || data.format.StorEffPerBlock);
            if (perBlock) lines *= ns;
            const auto read = copyLines(in, out, lines, nint, group);
            if (file == groupInfo(GroupCode::Internal).workFile) {
                // The aquifer types decide which network values apply.
                data.index.Ksc.assign(static_cast<size_t>(nint), 0);
                for (int p = 0; p < nint; ++p)
                    data.index.Ksc[static_cast<size_t>(p)] = roundToInt(parseNumber(read[3][static_cast<size_t>(p)].text).value_or(0.0));
            }
        }
        putWorkFile(workFiles, file, out);
    };

    for (WorkFile file : inputFileOrder()) {
        switch (workFileLayout(file).layout) {
            case FileLayout::Geometry: readGeometry(); break;
            case FileLayout::Network: readNetwork(); break;
            case FileLayout::GeneralData: break;
            case FileLayout::PerPolygon:
            case FileLayout::PerBlock:
            case FileLayout::External: readGroup(file); break;
        }
    }
    data.format.StoredNrOfSeasons = ns;
    return InputFileResult{};
}

// Copies `lines` lines of `count` tokens from a work file.
void copyWorkLines(TextReader& reader, std::string& out, int lines, int count, const std::string& what) {
    for (int l = 0; l < lines; ++l) out += tokenText(readTokenLine(reader, count, "line " + std::to_string(l + 1) + " of " + what));
}

TextReader openWorkFile(WorkFiles& workFiles, WorkFile file) {
    auto reader = TextReader::open(workFiles.pathOf(file));
    if (!reader) stopWith("The work file " + workFiles.pathOf(file).string() + " could not be opened");
    return std::move(*reader);
}

InputFileResult writeOrStop(const fs::path& target, WorkFiles& workFiles) {
    TDataMod& data = workFiles.data();
    if (!workFiles.exists(WorkFile::Name0)) {
        workFiles.ui().showMessage(messages::MissingTemporaryFiles);
        stopWith(messages::MissingTemporaryFiles);
    }
    if (!workFiles.readGeneralData()) stopAt(workFiles.lastReadError());
    const GeneralData& g = data.general;
    const int nint = std::max(g.NrOfIntPoly, 0), next = std::max(g.NrOfExtPoly, 0);
    const int ns = std::clamp(g.NrOfSeasons, 1, MaxSeasons);

    std::string text = generalDataText(data);
    auto copyGeometry = [&] {
        TextReader reader = openWorkFile(workFiles, WorkFile::Name01);
        for (int l = 0; l < 10; ++l) copyWorkLines(reader, text, 1, l % 2 == 0 ? nint : next, "Name01");
    };
    auto copyNetwork = [&] {
        if (!workFiles.readNetwork(NetworkRead::AsStored)) stopAt(workFiles.lastReadError());
        text += networkText(data, nint, networkInputFileFormat);
    };
    // A polygonal group: its variable lines as they stand.
    auto copyPolygonal = [&](WorkFile file) {
        TextReader reader = openWorkFile(workFiles, file);
        const std::string what(workFileName(file));
        if (file != groupInfo(GroupCode::Agricult).workFile) {
            copyWorkLines(reader, text, variablesOf(file), nint, what);
            return;
        }
        copyWorkLines(reader, text, 3, nint, what);
        if (data.format.KrfPresent) {
            copyWorkLines(reader, text, 1, nint, what);
        } else {
            // Without Krf every polygon includes its rotation in the responses.
            for (int p = 0; p < nint; ++p) text += "1  ";
            text += "\n";
        }
    };
    // A monthly group: every block stored is read, blocks 1..NrOfSeasons are
    // written (the last one stored stands in for any missing).
    auto copyMonthly = [&](WorkFile file) {
        TextReader reader = openWorkFile(workFiles, file);
        const int blocks = workFiles.blocksFromLineCount(file, reader.countLines());
        const std::string what(workFileName(file));
        for (int v = 0; v < variablesOf(file); ++v) {
            std::vector<Line> stored;
            for (int s = 0; s < blocks; ++s)
                stored.push_back(readTokenLine(reader, nint, "variable " + std::to_string(v + 1) + " block " +
                                                                 std::to_string(s + 1) + " of " + what));
            for (int s = 0; s < ns; ++s) text += tokenText(stored[static_cast<size_t>(std::min(s, blocks - 1))]);
        }
    };
    // The external polygons: Cq, then the heads of blocks 1..NrOfSeasons.
    auto copyExternal = [&](WorkFile file) {
        TextReader reader = openWorkFile(workFiles, file);
        const std::string what(workFileName(file));
        copyWorkLines(reader, text, 1, next, what);
        const int blocks = workFiles.blocksFromLineCount(file, reader.countLines());
        std::vector<Line> heads;
        for (int s = 0; s < blocks; ++s)
            heads.push_back(readTokenLine(reader, next, "head line " + std::to_string(s + 1) + " of " + what));
        for (int s = 0; s < ns; ++s) text += tokenText(heads[static_cast<size_t>(std::min(s, blocks - 1))]);
    };

    for (WorkFile file : inputFileOrder()) {
        switch (workFileLayout(file).layout) {
            case FileLayout::Geometry: copyGeometry(); break;
            case FileLayout::Network: copyNetwork(); break;
            case FileLayout::PerPolygon: copyPolygonal(file); break;
            case FileLayout::PerBlock: copyMonthly(file); break;
            case FileLayout::External: copyExternal(file); break;
            case FileLayout::GeneralData: break;
        }
    }

    AtomicFile out(target);
    if (!out.isOpen()) stopWith("The input file " + target.string() + " could not be created");
    out.stream() << text;
    if (!out.commit()) stopWith("The input file " + target.string() + " could not be written");
    return InputFileResult{};
}

}  // namespace

InputFileResult readInputFile(const fs::path& file, WorkFiles& workFiles) {
    return guarded([&] { return readOrStop(file, workFiles); });
}

InputFileResult writeInputFile(const fs::path& target, WorkFiles& workFiles) {
    return guarded([&] { return writeOrStop(target, workFiles); });
}

bool prepareForEditing(WorkFiles& workFiles) {
    TDataMod& data = workFiles.data();
    data.general.NrAdded = 0;
    data.general.NrRemoved = 0;
    if (!workFiles.readGeneralData()) return false;
    data.format.StoredNrOfSeasons = data.general.NrOfSeasons;
    if (!workFiles.readGeometry()) return false;
    data.general.NrOfSeasons = 1;
    data.general.Ts[0] = 1.0;
    data.general.CalcIndex = 1;
    data.general.Stepwise = true;
    data.editor.NrOfIntPolyEdited = data.general.NrOfIntPoly;
    data.editor.NrOfExtPolyEdited = data.general.NrOfExtPoly;
    return true;
}

}  // namespace terravel
