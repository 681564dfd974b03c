/*
 * Reads, writes and rewrites the work files of a data set in one folder, moving values between
 * them and the shared TDataMod. Loading and saving a group look up the layout of its file and go
 * to the matching reader or writer. The edited polygon counts tell how many values a file line
 * holds now, the general data how many there should be, so adding and removing polygons rewrite
 * the files first and move the edited counts last. Index arrays and copies taken while loading
 * decide later which values apply, so the order of loading matters.
 */
#include "model/work_files.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "model/applicability.h"
#include "model/atomic_file.h"
#include "model/model_helpers.h"
#include "model/model_messages.h"
#include "model/number_forms.h"

namespace terravel {

namespace fs = std::filesystem;

namespace {

// A value written by the program where it does not apply or is not yet given.
constexpr const char* NotGiven = " -1 ";

// Files far larger than any study area are refused rather than allocated.
constexpr int MaxReadablePolygons = 100000;

std::string fixedText(double value, int width, int decimals) { return formatFixedSeparated(value, width, decimals); }
std::string intText(long long value, int width) { return formatIntSeparated(value, width); }

using model_helpers::readLenientLine;
using model_helpers::roundToInt;
using model_helpers::toIndex;

// Only lengthens: values already present stay and new places get fill, so it may be called on an
// array that is long enough. {3, 4} with size 4 and fill 0 becomes {3, 4, 0, 0}.
template <typename T>
void growTo(std::vector<T>& values, int size, T fill) {
    if (size > static_cast<int>(values.size())) values.resize(static_cast<size_t>(size), fill);
}

// Drops the entries whose flag in keep is false and closes the gaps. Entries past the end of keep
// stay, so a caller that wants them gone must cut the array to the length of keep first, as
// removePolygons does. {5, 7, 9} with keep {true, false} gives {5, 9}.
template <typename T>
void keepOnly(std::vector<T>& values, const std::vector<bool>& keep) {
    std::vector<T> kept;
    for (size_t p = 0; p < values.size(); ++p)
        if (p >= keep.size() || keep[p]) kept.push_back(values[p]);
    values = std::move(kept);
}

int sidesOf(const NetworkRelations& network, int p) { return std::clamp(valueAt(network.NrOfSides, p, 0), 0, MaxSides); }

std::string repeated(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}


// The numbers of one line, split at blanks and tabs; unreadable ones are 0.
std::vector<double> lineValues(const std::string& line, int count) {
    // Starts from zeros, so a short line is filled up with 0 and an unreadable value takes its
    // place without shifting the rest: "3 x 5" with count 4 gives 3, 0, 5, 0. Values past count
    // are ignored.
    std::vector<double> values(static_cast<size_t>(std::max(count, 0)), 0.0);
    size_t position = 0;
    for (int i = 0; i < count; ++i) {
        position = line.find_first_not_of(" \t", position);
        if (position == std::string::npos) break;
        const size_t end = std::min(line.find_first_of(" \t", position), line.size());
        values[static_cast<size_t>(i)] = parseNumber(std::string_view(line).substr(position, end - position), '.').value_or(0.0);
        position = end;
    }
    return values;
}

// A value in the field of its writer: the text " -1 " for a value not given,
// a whole number, or a fixed-point number.
std::string field(double value, NumberField format) {
    // notGiven wins over the other settings, so the value itself is not looked at. A whole number
    // loses its decimals by truncation, 2.9 becoming 2, and width 0 writes the bare digits with no
    // padding and no blank in front.
    if (format.notGiven) return NotGiven;
    if (format.integer)
        return format.width == 0 ? std::to_string(static_cast<long long>(value)) : intText(static_cast<long long>(value), format.width);
    return fixedText(value, format.width, format.decimals);
}

// A value line of a blank set.
std::string blankLine(int count) { return repeated(field(-1.0, blankSetField), count) + "\n"; }

// Whether a value loaded for polygon p applies, as loading judges it: by Kd
// where it is known, and by the area fractions A and B being loaded. The
// pumping and the unirrigated land are judged when the group is saved.
bool appliesOnLoad(Applies rule, const IndexArrays& idx, int p, double A, double B) {
    using applicability::Use;
    switch (rule) {
        case Applies::Drained: return !reaches(idx.Kd, p) || applicability::drained(idx.Kd[static_cast<size_t>(p)], Use::Loading);
        case Applies::ALand: return applicability::landUsePresent(A, Use::Loading);
        case Applies::BLand: return applicability::landUsePresent(B, Use::Loading);
        case Applies::Always:
        case Applies::ULand:
        case Applies::Wells: return true;
    }
    return true;
}

// The stored variable a line of a group file holds, for a file of `blocks` blocks.
const StoredVariable& variableOfLine(const WorkFileLayout& layout, int line, int blocks) {
    int variable = line;
    if (layout.layout == FileLayout::PerBlock) variable = line / std::max(blocks, 1);
    if (layout.layout == FileLayout::External) variable = line == 0 ? 0 : 1;
    return layout.variables[static_cast<size_t>(std::clamp(variable, 0, 3))];
}

}  // namespace

// Builds the whole of Name0 in the order in which readGeneralLines takes it, so a change to one of
// the two needs the same change in the other.
std::string generalDataText(const TDataMod& data) {
    const GeneralData& g = data.general;
    // A line end inside a title would push the following lines down, and the counts would then be
    // looked for in the wrong place, so it becomes a blank.
    auto oneLine = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        return text;
    };
    std::string text = oneLine(g.Title1) + "\n" + oneLine(g.Title2) + "\n";
    // The closing 99 is the mark that readGeneralLines turns into StorEffPerBlock; the 1 after the
    // polygon counts further down is the one for KrfPresent.
    text += std::to_string(g.NrOfMonths) + " " + std::to_string(g.NrOfSeasons) + " " + std::to_string(g.CalcIndex) +
            " " + " 99\n";
    const int blocks = std::clamp(g.NrOfSeasons, 0, MaxSeasons);
    for (int s = 0; s < blocks; ++s) text += fixedText(g.Ts[static_cast<size_t>(s)], 7, 1);
    text += "\n";
    text += std::to_string(g.TotNrOfPoly) + " " + std::to_string(g.NrOfIntPoly) + " " + std::to_string(g.NrOfExtPoly) +
            "   1\n";
    // A polygon whose sides are not known yet (it is being added) counts 6 sides.
    for (int p = 0; p < g.NrOfIntPoly; ++p) text += std::to_string(valueAt(data.network.NrOfSides, p, MaxSides)) + " ";
    text += "\n";
    text += std::to_string(g.Scale) + " 1 " + std::to_string(g.Accuracy) + "\n";
    return text;
}

namespace {

struct LineCounts {
    long long values[3] = {0, 0, 0};
    TextReader::Token tokens[3];
    bool allRead = true;
    std::string rest;
};

// Line 3 or 5: three integers and a flag. A number that cannot be read counts
// as 0 (and so do the ones after it), the flag as absent, and reading goes on
// with the next line. Only the end of the file stops it.
bool readCountsLine(TextReader& reader, LineCounts& counts, const char* const names[3]) {
    // The tokens are taken across line ends, so the three numbers may stand on several lines. For
    // "12 x 0 99" the values become 12, 0 and 0, allRead is false and the rest of that line, with
    // the flag, is dropped.
    for (int i = 0; i < 3; ++i) {
        counts.tokens[i] = reader.readNumberToken();
        if (!counts.tokens[i].found) {
            reader.setError(counts.tokens[i].line, "", std::string("an integer (") + names[i] + ")", true);
            return false;
        }
        if (auto value = parseInteger(counts.tokens[i].text)) {
            counts.values[i] = *value;
        } else {
            counts.allRead = false;
            reader.skipLine();
            return true;
        }
    }
    counts.rest = reader.readLine();
    counts.rest.erase(std::remove_if(counts.rest.begin(), counts.rest.end(), [](char c) { return c == ' ' || c == '\t'; }),
                      counts.rest.end());
    return true;
}

}  // namespace

// Values are stored as they are read, so after a false return data holds a mixture of new and
// earlier ones, and lastError of the reader tells where it stopped. With readKrfFlag false,
// KrfPresent keeps its earlier setting.
bool readGeneralLines(TextReader& reader, TDataMod& data, bool readKrfFlag) {
    GeneralData& g = data.general;
    if (reader.atEnd()) {
        reader.setError(reader.lineNumber(), "", "the first title line", true);
        return false;
    }
    g.Title1 = reader.readLine();
    g.Title2 = reader.readLine();

    static const char* const line3Names[3] = {"NrOfMonths", "NrOfSeasons", "CalcIndex"};
    LineCounts line3;
    if (!readCountsLine(reader, line3, line3Names)) return false;
    g.NrOfMonths = toIndex(line3.values[0]);
    g.NrOfSeasons = toIndex(line3.values[1]);
    g.CalcIndex = toIndex(line3.values[2]);
    data.format.StorEffPerBlock = line3.allRead && line3.rest == "99";
    data.general.Stepwise = g.CalcIndex == 1;
    // Must be checked before the number bounds the loop that fills Ts. A count that could not be
    // read arrives as 0 and is refused here too.
    if (g.NrOfSeasons < 1 || g.NrOfSeasons > MaxSeasons) {
        reader.setError(line3.tokens[1].line, line3.tokens[1].text, "a number of seasonal blocks (NrOfSeasons) from 1 to 4");
        return false;
    }

    for (int s = 0; s < g.NrOfSeasons; ++s) {
        const auto value = reader.readReal("Ts(" + std::to_string(s + 1) + ")");
        if (!value) return false;
        g.Ts[static_cast<size_t>(s)] = *value;
    }
    reader.skipLine();

    static const char* const line5Names[3] = {"TotNrOfPoly", "NrOfIntPoly", "NrOfExtPoly"};
    LineCounts line5;
    if (!readCountsLine(reader, line5, line5Names)) return false;
    if (readKrfFlag) data.format.KrfPresent = line5.allRead && line5.rest == "1";
    const long long total = line5.values[0], internal = line5.values[1], external = line5.values[2];
    // The counts must agree before arrays are made from them: 12 10 2 passes, 12 10 1 does not. As
    // neither part is negative and they add up to total, the bound on total limits both.
    if (internal < 0 || external < 0 || total != internal + external || total > MaxReadablePolygons) {
        reader.setError(line5.tokens[0].line,
                        std::to_string(total) + " " + std::to_string(internal) + " " + std::to_string(external),
                        "TotNrOfPoly, NrOfIntPoly and NrOfExtPoly with TotNrOfPoly = NrOfIntPoly + NrOfExtPoly");
        return false;
    }
    g.TotNrOfPoly = static_cast<int>(total);
    g.NrOfIntPoly = static_cast<int>(internal);
    g.NrOfExtPoly = static_cast<int>(external);

    data.network.NrOfSides.assign(static_cast<size_t>(g.NrOfIntPoly), 0);
    for (int p = 0; p < g.NrOfIntPoly; ++p) {
        const TextReader::Token token = reader.readNumberToken();
        const auto value = token.found ? parseInteger(token.text) : std::nullopt;
        if (!value || *value < 0 || *value > MaxSides) {
            reader.setError(token.line, token.text,
                            "the number of sides of internal polygon " + std::to_string(p + 1) + " (NrOfSides, at most 6)",
                            !token.found);
            return false;
        }
        data.network.NrOfSides[static_cast<size_t>(p)] = static_cast<int>(*value);
    }
    // The input file's reader goes straight on, so that lines 6 and 7 may be
    // joined; Name0 is always written by the program and read line by line.
    if (!readKrfFlag) reader.skipLine();

    const auto scale = reader.readInteger("Scale");
    if (!scale) return false;
    // TimeStep has to be present and readable because Accuracy follows it, but its value is not
    // kept: the data set gets 1.
    const auto timeStep = reader.readInteger("TimeStep");
    if (!timeStep) return false;
    const auto accuracy = reader.readInteger("Accuracy");
    if (!accuracy) return false;
    reader.skipLine();
    g.Scale = toIndex(*scale);
    g.TimeStep = 1;
    g.Accuracy = toIndex(*accuracy);
    return true;
}

bool generalDataPass(const GeneralData& g) {
    return g.NrOfMonths >= 1 && g.NrAdded >= 0 && g.NrRemoved >= 0 && (g.CalcIndex == 0 || g.CalcIndex == 1) &&
           g.Accuracy >= 1 && g.Accuracy <= 3 && g.NrOfSeasons >= 1 && g.NrOfSeasons <= MaxSeasons &&
           g.NrOfIntPoly >= 0 && g.NrOfExtPoly >= 0;
}

// ---------------------------------------------------------------------------

WorkFiles::WorkFiles(fs::path folder, TDataMod& data, RunInterface& ui)
    : folder_(std::move(folder)), data_(data), ui_(ui) {}

fs::path WorkFiles::pathOf(WorkFile file) const { return folder_ / std::string(workFileName(file)); }

bool WorkFiles::exists(WorkFile file) const {
    std::error_code error;
    return fs::is_regular_file(pathOf(file), error);
}

bool WorkFiles::writeText(WorkFile file, const std::string& text, const char* failureMessage) {
    if (writeFileAtomically(pathOf(file), text)) return true;
    ui_.showMessage(failureMessage);
    return false;
}

int WorkFiles::blocksInFile(WorkFile file) const {
    const auto reader = TextReader::open(pathOf(file));
    if (!reader) return std::clamp(data_.format.StoredNrOfSeasons, 1, MaxSeasons);
    return blocksFromLineCount(file, reader->countLines());
}

// Works back from the shape of the file. Name14 has one line before its block lines, so 5 lines
// mean 4 blocks; elsewhere the lines are shared equally among the variables, so 12 lines for 3
// variables mean 4. A remainder, as with 13 lines, or a result outside 1 to MaxSeasons shows that
// the shape does not fit, and the stored number is used.
int WorkFiles::blocksFromLineCount(WorkFile file, int lines) const {
    const int stored = std::clamp(data_.format.StoredNrOfSeasons, 1, MaxSeasons);
    int blocks = 0;
    if (file == WorkFile::Name14) {
        blocks = lines - 1;
    } else {
        const int variables = variablesOf(file);
        if (variables == 0 || lines % variables != 0) return stored;
        blocks = lines / variables;
    }
    return blocks >= 1 && blocks <= MaxSeasons ? blocks : stored;
}

// --- general data and geometry -------------------------------------------

bool WorkFiles::readGeneralData() {
    auto reader = TextReader::open(pathOf(WorkFile::Name0));
    if (!reader) {
        lastReadError_ = ReadError{pathOf(WorkFile::Name0), 0, "", true, "the general data"};
        ui_.showMessage(messages::ReadingError);
        return false;
    }
    if (!readGeneralLines(*reader, data_, false)) {
        lastReadError_ = reader->lastError();
        ui_.showMessage(messages::ReadingError);
        return false;
    }
    return true;
}

bool WorkFiles::writeGeneralData() {
    // The data are checked before the file is touched, so that a refused set
    // never leaves a half-written Name0 behind.
    if (!generalDataPass(data_.general)) {
        ui_.showMessage(messages::InputError);
        return false;
    }
    return writeText(WorkFile::Name0, generalDataText(data_), messages::FileNotOpened);
}

bool WorkFiles::readGeometry(GeometryRead read) {
    // Name0 comes first because its polygon counts tell how many values each line of Name01 has;
    // without this step the counts already in data_ are used.
    if (read == GeometryRead::WithGeneralData && !readGeneralData()) return false;
    auto reader = TextReader::open(pathOf(WorkFile::Name01));
    if (!reader) {
        ui_.showMessage(messages::ReadingErrorNoData);
        return false;
    }
    GeneralData& g = data_.general;
    const int internal = std::max(g.NrOfIntPoly, 0), external = std::max(g.NrOfExtPoly, 0);
    // Room is made for the polygons being added as well as for those read: a TotNrOfPoly of 12,
    // made of 10 internal and 2 external, with 3 added asks for 15 places.
    data_.sizeGeometry(std::max(g.TotNrOfPoly + std::max(g.NrAdded, 0), internal + external));
    PolygonGeometry& geo = data_.geometry;
    bool ok = true;
    // first is the place in the array where the line starts: internal polygons fill the places
    // from 0, external ones those from internal. After a failure ok keeps the later loops from
    // reading, so lastError still names the first bad value. The empty line written when there are
    // no external polygons is passed by skipLine.
    auto readInts = [&](std::vector<int>& values, int first, int count, const char* what) {
        for (int i = 0; ok && i < count; ++i) {
            const auto value = reader->readInteger(what);
            if (!value) ok = false;
            else values[static_cast<size_t>(first + i)] = toIndex(*value);
        }
        reader->skipLine();
    };
    auto readReals = [&](std::vector<double>& values, int first, int count, const char* what) {
        for (int i = 0; ok && i < count; ++i) {
            const auto value = reader->readReal(what);
            if (!value) ok = false;
            else values[static_cast<size_t>(first + i)] = *value;
        }
        reader->skipLine();
    };
    readInts(geo.Node, 0, internal, "Node");
    readInts(geo.Node, internal, external, "Node");
    readReals(geo.X, 0, internal, "X");
    readReals(geo.X, internal, external, "X");
    readReals(geo.Y, 0, internal, "Y");
    readReals(geo.Y, internal, external, "Y");
    readReals(geo.BL, 0, internal, "BL");
    readReals(geo.BL, internal, external, "BL");
    readInts(geo.Kie, 0, internal, "Ki/e");
    readInts(geo.Kie, internal, external, "Ki/e");
    if (!ok) {
        lastReadError_ = reader->lastError();
        ui_.showMessage(messages::ReadingErrorNoData);
    }
    return ok;
}

bool WorkFiles::writeGeometry(GeometryOrder order) {
    GeneralData& g = data_.general;
    PolygonGeometry& geo = data_.geometry;
    int count = g.TotNrOfPoly;
    // During a removal the count from before it is gone through, and a difference that does not
    // match NrRemoved is noted without stopping the write: 12 before and 10 now with NrRemoved 1
    // sets RemovalMismatch.
    if (data_.removingPolygons()) {
        count = data_.editor.TotNrOfPolyBeforeRemoval;
        if (data_.editor.TotNrOfPolyBeforeRemoval - g.TotNrOfPoly != g.NrRemoved) data_.editor.RemovalMismatch = true;
    }
    count = std::clamp(count, 0, static_cast<int>(geo.Node.size()));
    count = std::min({count, static_cast<int>(geo.X.size()), static_cast<int>(geo.Y.size()),
                      static_cast<int>(geo.BL.size()), static_cast<int>(geo.Kie.size())});

    // The entries of each of the two lines of a pair, in array order.
    std::vector<int> lineEntries[2];
    // ByKie goes by the key, so polygons may stand in any order: internal, external, internal puts
    // entries 0 and 2 on the first line and 1 on the second, and an entry with neither key is left
    // out. The other order goes by position alone, the first NrOfIntPoly entries being internal.
    if (order == GeometryOrder::ByKie) {
        for (int p = 0; p < count; ++p) {
            if (geo.Kie[static_cast<size_t>(p)] == KieInternal) lineEntries[0].push_back(p);
            if (geo.Kie[static_cast<size_t>(p)] == KieExternal) lineEntries[1].push_back(p);
        }
    } else {
        const int internal = std::clamp(g.NrOfIntPoly, 0, count);
        for (int p = 0; p < count; ++p) lineEntries[p < internal ? 0 : 1].push_back(p);
    }
    std::string text;
    auto pair = [&](auto field) {
        for (const auto& entries : lineEntries) {
            for (int p : entries) text += field(static_cast<size_t>(p));
            text += "\n";
        }
    };
    pair([&](size_t p) { return intText(geo.Node[p], 5); });
    pair([&](size_t p) { return fixedText(geo.X[p], 8, 2); });
    pair([&](size_t p) { return fixedText(geo.Y[p], 8, 2); });
    pair([&](size_t p) { return fixedText(geo.BL[p], 8, 2); });
    pair([&](size_t p) { return intText(geo.Kie[p], 3); });
    return writeText(WorkFile::Name01, text, messages::FileNotOpened);
}

// --- network ----------------------------------------------------------------

namespace {

// Reads `lines` network lines and the Kvert and Dtop lines of `lines` values.
bool readNetworkLines(TextReader& reader, TDataMod& data, int lines) {
    // NrOfSides must be known before, since it tells how many groups of neighbour, Kaq and Ktop
    // follow a node: 4 sides make 1 + 4 * 3 = 13 numbers. Apart from Node, which is lengthened
    // here, the callers must have made the arrays at least `lines` long. Values read before a
    // failure remain in data.
    NetworkRelations& net = data.network;
    growTo(data.geometry.Node, lines, 0);
    for (int p = 0; p < lines; ++p) {
        const auto node = reader.readInteger("Node of network line " + std::to_string(p + 1));
        if (!node) return false;
        data.geometry.Node[static_cast<size_t>(p)] = toIndex(*node);
        for (int s = 0; s < sidesOf(net, p); ++s) {
            const auto neighbour = reader.readInteger("neighbour node");
            if (!neighbour) return false;
            const auto kaq = reader.readReal("Kaq");
            if (!kaq) return false;
            const auto ktop = reader.readReal("Ktop");
            if (!ktop) return false;
            net.Neighbour[static_cast<size_t>(s)][static_cast<size_t>(p)] = toIndex(*neighbour);
            net.Kaq[static_cast<size_t>(s)][static_cast<size_t>(p)] = *kaq;
            net.Ktop[static_cast<size_t>(s)][static_cast<size_t>(p)] = *ktop;
        }
        reader.skipLine();
    }
    for (int p = 0; p < lines; ++p) {
        const auto value = reader.readReal("Kvert");
        if (!value) return false;
        net.Kvert[static_cast<size_t>(p)] = *value;
    }
    reader.skipLine();
    for (int p = 0; p < lines; ++p) {
        const auto value = reader.readReal("Dtop");
        if (!value) return false;
        net.Dtop[static_cast<size_t>(p)] = *value;
    }
    reader.skipLine();
    return true;
}

void growNetwork(TDataMod& data, int size) {
    NetworkRelations& net = data.network;
    growTo(net.NrOfSides, size, 0);
    for (int s = 0; s < MaxSides; ++s) {
        growTo(net.Neighbour[static_cast<size_t>(s)], size, 0);
        growTo(net.Kaq[static_cast<size_t>(s)], size, 0.0);
        growTo(net.Ktop[static_cast<size_t>(s)], size, 0.0);
    }
    growTo(net.Kvert, size, 0.0);
    growTo(net.Dtop, size, 0.0);
}

// Ktop, Kvert and Dtop do not apply to a phreatic polygon (or one whose
// aquifer type is not set yet).
void markPhreatic(TDataMod& data, int count) {
    NetworkRelations& net = data.network;
    for (int p = 0; p < count; ++p) {
        // A Ksc of 0, the -1 given to new polygons and a missing entry all fall below 1 and lead
        // to marking. Kaq is left as it is.
        if (valueAt(data.index.Ksc, p, 0) >= 1) continue;
        for (int s = 0; s < MaxSides; ++s) net.Ktop[static_cast<size_t>(s)][static_cast<size_t>(p)] = -1.0;
        net.Kvert[static_cast<size_t>(p)] = -1.0;
        net.Dtop[static_cast<size_t>(p)] = -1.0;
    }
}

}  // namespace

// Mirror of readNetworkLines: one line per polygon, then the Kvert line and the Dtop line. A
// polygon whose flag in keep is false is missing from all three parts, which keeps the last two
// lines in step with the polygon lines; without keep all are written.
std::string networkText(const TDataMod& data, int count, const NetworkFormat& format, const std::vector<bool>* keep) {
    const NetworkRelations& net = data.network;
    auto kept = [&](int p) { return !keep || valueAt(*keep, p, true); };
    std::string text;
    for (int p = 0; p < count; ++p) {
        if (!kept(p)) continue;
        text += field(valueAt(data.geometry.Node, p, 0), format.node);
        for (int s = 0; s < sidesOf(net, p); ++s) {
            const auto side = static_cast<size_t>(s);
            text += field(valueAt(net.Neighbour[side], p, 0), format.neighbour);
            text += field(valueAt(net.Kaq[side], p, 0.0), format.Kaq);
            text += field(valueAt(net.Ktop[side], p, 0.0), format.Ktop);
        }
        text += "\n";
    }
    for (int p = 0; p < count; ++p)
        if (kept(p)) text += field(valueAt(net.Kvert, p, 0.0), format.Kvert);
    text += "\n";
    for (int p = 0; p < count; ++p)
        if (kept(p)) text += field(valueAt(net.Dtop, p, 0.0), format.Dtop);
    text += "\n";
    return text;
}

bool WorkFiles::readNetwork(NetworkRead read) {
    GeneralData& g = data_.general;
    EditorState& st = data_.editor;
    const int internal = std::max(g.NrOfIntPoly, 0);
    // While polygons are added, Name03 still holds the old ones only: with 10 edited and 12
    // internal, 10 lines are read, and polygons 10 and 11 (from 0) get MaxSides sides. In a normal
    // read the edited count is set to the present number; during a removal it is left alone, as it
    // gives the number of lines to read.
    if (data_.addingPolygons()) {
        const int previous = std::clamp(st.NrOfIntPolyEdited, 0, internal);
        data_.network.NrOfSides.resize(static_cast<size_t>(internal), MaxSides);
        for (int p = previous; p < internal; ++p) data_.network.NrOfSides[static_cast<size_t>(p)] = MaxSides;
    } else if (!data_.removingPolygons()) {
        st.NrOfIntPolyEdited = internal;
    }
    const int lines = std::max(st.NrOfIntPolyEdited, 0);
    const int size = data_.removingPolygons() ? lines : std::max(internal, lines);
    data_.sizeNetwork(size);
    data_.network.NrOfSides.resize(static_cast<size_t>(size), 0);

    auto reader = TextReader::open(pathOf(WorkFile::Name03));
    if (!reader) {
        ui_.showMessage(messages::TemporaryNotOpened);
        return false;
    }
    if (!readNetworkLines(*reader, data_, lines)) {
        lastReadError_ = reader->lastError();
        ui_.showMessage(messages::ReadingErrorNoData);
        return false;
    }
    // Ksc comes from loading Name02, so that file has to be loaded before this step can tell
    // phreatic polygons apart; with Ksc empty all polygons are marked.
    if (read == NetworkRead::PhreaticMarked) markPhreatic(data_, size);
    return true;
}

bool WorkFiles::writeNetwork(NetworkWrite write) {
    const int internal = std::max(data_.general.NrOfIntPoly, 0);
    NetworkRelations& net = data_.network;
    IndexArrays& idx = data_.index;
    // Polygons past the edited count have no network values yet, so they are written as -1, and
    // Ksc -1 makes markPhreatic treat them as not set. With 10 edited and 12 internal this touches
    // 10 and 11 (from 0).
    if (write == NetworkWrite::NewPolygonsNotGiven || data_.addingPolygons()) {
        growNetwork(data_, internal);
        growTo(idx.Ksc, internal, 0);
        const int first = std::clamp(data_.editor.NrOfIntPolyEdited, 0, internal);
        for (int p = first; p < internal; ++p) {
            for (int s = 0; s < MaxSides; ++s) {
                net.Kaq[static_cast<size_t>(s)][static_cast<size_t>(p)] = -1.0;
                net.Ktop[static_cast<size_t>(s)][static_cast<size_t>(p)] = -1.0;
            }
            net.Kvert[static_cast<size_t>(p)] = -1.0;
            net.Dtop[static_cast<size_t>(p)] = -1.0;
            idx.Ksc[static_cast<size_t>(p)] = -1;
        }
    }
    // Needed also when the branch above was passed over, because markPhreatic indexes the arrays
    // directly up to internal. The marking changes the values in memory, so after saving they
    // agree with the file.
    growNetwork(data_, internal);
    growTo(idx.Ksc, internal, 0);
    markPhreatic(data_, internal);
    return writeText(WorkFile::Name03, networkText(data_, internal, networkSaveFormat), messages::TemporaryNotOpened);
}

// --- groups -----------------------------------------------------------------

bool WorkFiles::loadGroup(GroupCode group) {
    const GroupInfo& info = groupInfo(group);
    // The layout of the group's file, not the group itself, picks the reader, so a new group in an
    // existing layout needs no case here. Geometry also reloads the general data, since their
    // counts size its lines.
    switch (workFileLayout(info.workFile).layout) {
        case FileLayout::Geometry: return readGeometry(GeometryRead::WithGeneralData);
        case FileLayout::Network: return readNetwork(NetworkRead::PhreaticMarked);
        case FileLayout::External: return loadExternalGroup();
        case FileLayout::PerBlock: return loadMonthlyGroup(info.workFile, info.nrOfVariables);
        case FileLayout::PerPolygon: return loadPolygonalGroup(info.workFile, info.nrOfVariables);
        case FileLayout::GeneralData: return readGeneralData();
    }
    return false;
}

bool WorkFiles::saveGroup(GroupCode group) {
    const GroupInfo& info = groupInfo(group);
    switch (workFileLayout(info.workFile).layout) {
        case FileLayout::Geometry: return writeGeometry(GeometryOrder::ByKie);
        case FileLayout::Network: return writeNetwork(NetworkWrite::AsItStands);
        case FileLayout::External: return saveExternalGroup();
        case FileLayout::PerBlock: return saveMonthlyGroup(info.workFile, info.nrOfVariables);
        case FileLayout::PerPolygon: return savePolygonalGroup(info.workFile, info.nrOfVariables);
        case FileLayout::GeneralData: return writeGeneralData();
    }
    return false;
}

// --- polygonal groups ---------------------------------------------------------

bool WorkFiles::loadPolygonalGroup(WorkFile file, int nrOfVariables) {
    if (file == WorkFile::Name14) return loadExternalGroup();
    auto reader = TextReader::open(pathOf(file));
    if (!reader) {
        ui_.showMessage(messages::ReadingErrorNoData);
        return false;
    }
    const int count = std::max(data_.editor.NrOfIntPolyEdited, 0);
    const int variables = std::clamp(nrOfVariables, 0, MaxPolygonalSlots);
    auto& slot = data_.polyBuffer.Slot;
    for (int v = 0; v < variables; ++v) slot[static_cast<size_t>(v)] = readLenientLine(*reader, count);
    IndexArrays& idx = data_.index;
    if (file == WorkFile::Name02 && variables >= 4) {
        growTo(idx.Ksc, count, 0);
        for (int p = 0; p < count; ++p) idx.Ksc[static_cast<size_t>(p)] = roundToInt(slot[3][static_cast<size_t>(p)]);
    }
    const int size = std::max(count, data_.general.NrOfIntPoly);
    for (int v = 0; v < variables; ++v) slot[static_cast<size_t>(v)].resize(static_cast<size_t>(size), 0.0);

    if (file == WorkFile::Name08) {
        // Slots that Name08 does not fill are cleared, since slot 3 is used below even without a
        // Krf line; otherwise values of the group loaded before would remain.
        for (int v = variables; v < 4; ++v) slot[static_cast<size_t>(v)].assign(static_cast<size_t>(size), 0.0);
        growTo(idx.Kd, count, 0);
        growTo(idx.Kf, count, 0);
        growTo(idx.Krf, count, 1);
        idx.Kr.assign(static_cast<size_t>(size), 0);
        for (int p = 0; p < count; ++p) {
            const auto q = static_cast<size_t>(p);
            idx.Kd[q] = roundToInt(slot[0][q]);
            idx.Kf[q] = roundToInt(slot[1][q]);
            if (data_.format.KrfPresent) {
                idx.Krf[q] = roundToInt(slot[3][q]);
            } else {
                idx.Krf[q] = 1;
                slot[3][q] = 1.0;
            }
        }
    }
    const WorkFileLayout& layout = workFileLayout(file);
    // Kd must be up to date here, as the Drained rule reads it: for Name08 it was filled just
    // above, for other files it comes from an earlier load. Polygons being added are gone through
    // too; where their Kd is unknown, Drained values stay.
    if (layout.marksOnLoad) {
        for (int p = 0; p < size; ++p)
            for (int v = 0; v < variables; ++v)
                if (!appliesOnLoad(layout.variables[static_cast<size_t>(v)].applies, idx, p, 0.0, 0.0))
                    slot[static_cast<size_t>(v)][static_cast<size_t>(p)] = -1.0;
    }
    if (file == WorkFile::Name13 && variables >= 1) {
        // The copy has places for added polygons too, with -1 where the file holds no value. It is
        // taken after the marking, so it has the same -1 values as the buffer.
        data_.copies.Qinf.assign(static_cast<size_t>(size), -1.0);
        for (int p = 0; p < count; ++p) data_.copies.Qinf[static_cast<size_t>(p)] = slot[0][static_cast<size_t>(p)];
    }
    return true;
}

bool WorkFiles::savePolygonalGroup(WorkFile file, int nrOfVariables) {
    if (file == WorkFile::Name14) return saveExternalGroup();
    const int count = std::max(data_.editor.NrOfIntPolyEdited, 0);
    const int variables = std::clamp(nrOfVariables, 0, MaxPolygonalSlots);
    auto& slot = data_.polyBuffer.Slot;
    std::string text;
    const WorkFileLayout& layout = workFileLayout(file);
    for (int v = 0; v < variables; ++v) {
        growTo(slot[static_cast<size_t>(v)], count, 0.0);
        const NumberField format = layout.variables[static_cast<size_t>(std::min(v, 3))].save;
        for (int p = 0; p < count; ++p) text += field(slot[static_cast<size_t>(v)][static_cast<size_t>(p)], format);
        text += "\n";
    }
    if (!writeText(file, text, messages::TemporaryNotCreated)) return false;
    // Kd and Kf follow only after the file has been written, so a failed save leaves them as they
    // were. From then on loads and saves judge drainage by the new values.
    if (file == WorkFile::Name08 && variables >= 2) {
        growTo(data_.index.Kd, count, 0);
        growTo(data_.index.Kf, count, 0);
        for (int p = 0; p < count; ++p) {
            data_.index.Kd[static_cast<size_t>(p)] = roundToInt(slot[0][static_cast<size_t>(p)]);
            data_.index.Kf[static_cast<size_t>(p)] = roundToInt(slot[1][static_cast<size_t>(p)]);
        }
    }
    return true;
}

bool WorkFiles::loadExternalGroup() {
    auto reader = TextReader::open(pathOf(WorkFile::Name14));
    if (!reader) {
        ui_.showMessage(messages::ReadingErrorNoData);
        return false;
    }
    const int count = std::max(data_.editor.NrOfExtPolyEdited, 0);
    const int blocks = std::clamp(data_.general.NrOfSeasons, 1, MaxSeasons);
    auto& slot = data_.polyBuffer.Slot;
    const int size = std::max(count, data_.general.NrOfExtPoly);
    for (int line = 0; line <= blocks; ++line) {
        auto& values = slot[static_cast<size_t>(line)];
        growTo(values, size, 0.0);
        const std::vector<double> read = readLenientLine(*reader, count);
        std::copy(read.begin(), read.end(), values.begin());
    }
    return true;
}

bool WorkFiles::saveExternalGroup() {
    const int count = std::max(data_.editor.NrOfExtPolyEdited, 0);
    const int blocks = std::clamp(data_.general.NrOfSeasons, 1, MaxSeasons);
    auto& slot = data_.polyBuffer.Slot;
    std::string text;
    for (int line = 0; line <= blocks; ++line) {
        auto& values = slot[static_cast<size_t>(line)];
        growTo(values, count, 0.0);
        const NumberField format = variableOfLine(workFileLayout(WorkFile::Name14), line, blocks).save;
        for (int e = 0; e < count; ++e) text += field(values[static_cast<size_t>(e)], format);
        text += "\n";
    }
    return writeText(WorkFile::Name14, text, messages::TemporaryNotCreated);
}

// --- monthly groups -----------------------------------------------------------

bool WorkFiles::loadMonthlyGroup(WorkFile file, int nrOfVariables) {
    const int count = std::max(data_.editor.NrOfIntPolyEdited, 0);
    const int variables = std::clamp(nrOfVariables, 0, MaxMonthlyVariables);
    auto& value = data_.monthBuffer.Value;
    // Cleared before the file is opened, so after a failure, and for blocks the file does not
    // hold, the buffer has zeros instead of values of the group loaded before.
    for (auto& variable : value)
        for (auto& block : variable) block.assign(static_cast<size_t>(count), 0.0);
    auto reader = TextReader::open(pathOf(file));
    if (!reader) {
        ui_.showMessage(messages::ReadingErrorNoData);
        return false;
    }
    // The number of blocks is taken from the file itself, so that a file that
    // holds fewer or more blocks than the data set states is never misread.
    const int fileBlocks = blocksFromLineCount(file, reader->countLines());
    for (int v = 0; v < variables; ++v) {
        for (int s = 0; s < fileBlocks; ++s) {
            std::vector<double> read = readLenientLine(*reader, count);
            if (s < MaxSeasons) value[static_cast<size_t>(v)][static_cast<size_t>(s)] = std::move(read);
        }
    }
    if (file == WorkFile::Name07 && fileBlocks == 1) {
        // Storage efficiencies given once apply to every block; from now on
        // they are kept per block.
        const int stored = std::clamp(data_.format.StoredNrOfSeasons, 1, MaxSeasons);
        // With 3 stored blocks the values of block 0 are copied to blocks 1 and 2. StorEffPerBlock
        // is then set because a later save writes a line for each block.
        for (int v = 0; v < variables; ++v)
            for (int s = 1; s < stored; ++s) value[static_cast<size_t>(v)][static_cast<size_t>(s)] = value[static_cast<size_t>(v)][0];
        data_.format.StorEffPerBlock = true;
    }

    GroupCopies& copies = data_.copies;
    const IndexArrays& idx = data_.index;
    const WorkFileLayout& layout = workFileLayout(file);
    const bool areasFile = file == groupInfo(GroupCode::Areas).workFile;
    for (int s = 0; s < MaxSeasons; ++s) {
        const auto b = static_cast<size_t>(s);
        // The copies that the applicability rules of the other monthly
        // groups and the later checks work with.
        if (areasFile) {
            // Copied before the marking further down in the same pass, so A and B hold the
            // fractions as read and not a -1 put in by the marking.
            copies.A[b] = value[0][b];
            copies.B[b] = value[1][b];
        }
        if (file == groupInfo(GroupCode::Welldis).workFile) copies.Gw[b] = value[0][b];
        if (file == groupInfo(GroupCode::Irrigation).workFile) {
            // The first variable plus the third and fourth, weighted by the fractions A and B:
            // with 10, A 0.4 and 500, B 0.2 and 300 the total is 10 + 200 + 60 = 270. The Areas
            // group must have been loaded before, as unknown fractions count as 0 and leave just
            // the first term.
            copies.TotalIrrigation[b].assign(static_cast<size_t>(count), 0.0);
            for (int p = 0; p < count; ++p) {
                const auto q = static_cast<size_t>(p);
                copies.TotalIrrigation[b][q] = value[0][b][q] + valueAt(copies.A[b], p, 0.0) * value[2][b][q] +
                                               valueAt(copies.B[b], p, 0.0) * value[3][b][q];
            }
        }
        if (!layout.marksOnLoad) continue;
        for (int p = 0; p < count; ++p) {
            const auto q = static_cast<size_t>(p);
            // The Areas group is judged by the fractions it holds itself.
            const double A = areasFile ? value[0][b][q] : 0.0, B = areasFile ? value[1][b][q] : 0.0;
            for (int v = 0; v < variables; ++v)
                if (!appliesOnLoad(layout.variables[static_cast<size_t>(v)].applies, idx, p, A, B))
                    value[static_cast<size_t>(v)][b][q] = -1.0;
        }
    }
    return true;
}

bool WorkFiles::saveMonthlyGroup(WorkFile file, int nrOfVariables) {
    const int count = std::max(data_.editor.NrOfIntPolyEdited, 0);
    const int variables = std::clamp(nrOfVariables, 0, MaxMonthlyVariables);
    const int blocks = std::clamp(data_.general.NrOfSeasons, 1, MaxSeasons);
    auto& value = data_.monthBuffer.Value;
    for (auto& variable : value)
        for (auto& block : variable) growTo(block, count, 0.0);

    // Values that do not apply are marked with -1, judged by the area
    // fractions as they were when the Areas group was last loaded. Where
    // those are not known, the values stay as they are.
    const GroupCopies& copies = data_.copies;
    const IndexArrays& idx = data_.index;
    const WorkFileLayout& layout = workFileLayout(file);
    auto rule = [&](int v) { return layout.variables[static_cast<size_t>(std::min(v, 3))].applies; };
    // This way of marking changes the buffer itself, so the -1 stays in memory after the save,
    // whereas WrittenNotGiven below changes only the text. Both A and B must be known for a
    // polygon to be judged.
    if (layout.onSave == NotApplicableOnSave::MarkedMinusOne) {
        for (int s = 0; s < blocks; ++s) {
            const auto b = static_cast<size_t>(s);
            for (int p = 0; p < count; ++p) {
                if (!reaches(copies.A[b], p) || !reaches(copies.B[b], p)) continue;
                const auto q = static_cast<size_t>(p);
                applicability::PolygonKeys keys;
                keys.A = copies.A[b][q];
                keys.B = copies.B[b][q];
                keys.Kf = valueAt(idx.Kf, p, 1);  // unknown: farmers' responses keep U present
                for (int v = 0; v < variables; ++v)
                    if (!applicability::applies(rule(v), keys, applicability::Use::Editing)) value[static_cast<size_t>(v)][b][q] = -1.0;
            }
        }
    }

    // A key that is not known leaves the value applicable.
    auto notApplicable = [&](int v, int s, int p) {
        // The buffer keeps its value and just the text gets -1, so the number is still in memory
        // if Kd or Gw changes and the group is saved again.
        if (layout.onSave != NotApplicableOnSave::WrittenNotGiven) return false;
        applicability::PolygonKeys keys;
        keys.Kd = valueAt(idx.Kd, p, 1);
        keys.Gw = valueAt(copies.Gw[static_cast<size_t>(s)], p, 1.0);
        return !applicability::applies(rule(v), keys, applicability::Use::Editing);
    };
    std::string text;
    for (int v = 0; v < variables; ++v) {
        const NumberField format = layout.variables[static_cast<size_t>(std::min(v, 3))].save;
        // Variable outside, block inside is the order loadMonthlyGroup reads and
        // blocksFromLineCount relies on. With no polygons the line ends are still written, so the
        // line count stays right.
        for (int s = 0; s < blocks; ++s) {
            for (int p = 0; p < count; ++p)
                text += notApplicable(v, s, p) ? std::string(NotGiven)
                                               : field(value[static_cast<size_t>(v)][static_cast<size_t>(s)][static_cast<size_t>(p)], format);
            text += "\n";
        }
    }
    if (!writeText(file, text, messages::TemporaryNotCreated)) return false;

    if (file == WorkFile::Name17) {
        // Compares the values just saved with the copy kept from the last loading of the Welldis
        // group. Only a positive value that differs counts: 0.5 changed to 0.6 shows the message,
        // 0.5 changed to 0 does not. The loops stop at the first difference, so the message
        // appears once.
        bool changed = false;
        for (int s = 0; s < blocks && !changed; ++s)
            for (int p = 0; p < count && !changed; ++p) {
                const double gw = value[0][static_cast<size_t>(s)][static_cast<size_t>(p)];
                const auto& copy = copies.Gw[static_cast<size_t>(s)];
                if (gw > 0 && reaches(copy, p) && gw != copy[static_cast<size_t>(p)]) changed = true;
            }
        if (changed) ui_.showMessage(messages::PumpingChanged);
    }
    return true;
}

// --- blank set, adding and removing polygons --------------------------------------

bool WorkFiles::createBlankSet() {
    const int internal = std::max(data_.general.NrOfIntPoly, 0);
    const int external = std::max(data_.general.NrOfExtPoly, 0);
    const int blocks = std::clamp(data_.general.NrOfSeasons, 1, MaxSeasons);
    for (WorkFile file : blankSetOrder()) {
        const WorkFileLayout& layout = workFileLayout(file);
        std::string text;
        // The number of lines follows the rule of blocksFromLineCount, so the files can be read
        // back: 2 variables and 3 blocks make 6 lines, an External file 1 + 3 = 4. The continue
        // goes on to the next file, so general data and geometry are not overwritten with blanks.
        switch (layout.layout) {
            case FileLayout::PerPolygon: text = repeated(blankLine(internal), layout.nrOfVariables); break;
            case FileLayout::Network: text = networkText(data_, internal, networkBlankFormat); break;
            case FileLayout::External: text = repeated(blankLine(external), 1 + blocks); break;
            case FileLayout::PerBlock: text = repeated(blankLine(internal), layout.nrOfVariables * blocks); break;
            case FileLayout::GeneralData:
            case FileLayout::Geometry: continue;
        }
        if (!writeText(file, text, messages::TemporaryNotCreated)) return false;
    }
    return true;
}

// Rewrites every value line of a group file in the add/remove format: with
// " -1 " appended for the added polygons, or without the polygons marked -1.
bool WorkFiles::rewriteValueLines(WorkFile file, PolygonChange change) {
    const bool adding = change == PolygonChange::Adding;
    const WorkFileLayout& layout = workFileLayout(file);
    const bool external = layout.layout == FileLayout::External;
    const EditorState& st = data_.editor;
    const GeneralData& g = data_.general;
    // previous is what a line of the file holds now, added what the general data ask for beyond
    // it: 10 edited and 12 internal give 2. In the geometry arrays the external polygons stand
    // after the internal ones, so with 10 internal, external polygon 2 is judged by Kie[12], both
    // counted from 0.
    const int previous = std::max(external ? st.NrOfExtPolyEdited : st.NrOfIntPolyEdited, 0);
    const int added = std::max((external ? g.NrOfExtPoly : g.NrOfIntPoly) - previous, 0);
    const int offset = external ? std::max(st.NrOfIntPolyEdited, 0) : 0;
    std::vector<bool> keep(static_cast<size_t>(previous), true);
    for (int p = 0; p < previous; ++p)
        keep[static_cast<size_t>(p)] = valueAt(data_.geometry.Kie, offset + p, KieInternal) != KieRemove;

    auto reader = TextReader::open(pathOf(file));
    if (!reader) {
        ui_.showMessage(messages::TemporaryNotOpened);
        return false;
    }
    const int blocks = blocksFromLineCount(file, reader->countLines());
    const int lines = external ? 1 + blocks : layout.nrOfVariables * (layout.layout == FileLayout::PerBlock ? blocks : 1);
    std::vector<std::vector<double>> rewritten;
    std::string text;
    for (int line = 0; line < lines; ++line) {
        std::vector<double> values = lineValues(reader->readLine(), previous);
        const NumberField format = variableOfLine(layout, line, blocks).addRemove;
        std::vector<double> kept;
        for (int p = 0; p < previous; ++p) {
            if (!adding && !keep[static_cast<size_t>(p)]) continue;
            kept.push_back(values[static_cast<size_t>(p)]);
            text += field(values[static_cast<size_t>(p)], format);
        }
        if (adding) {
            text += repeated(NotGiven, added);
            kept.insert(kept.end(), static_cast<size_t>(added), -1.0);
        }
        text += "\n";
        rewritten.push_back(std::move(kept));
    }
    if (!writeText(file, text, messages::TemporaryNotCreated)) return false;

    // The index arrays follow the rewritten values.
    IndexArrays& idx = data_.index;
    auto rounded = [&](int line) {
        std::vector<int> result;
        if (line < static_cast<int>(rewritten.size()))
            for (double x : rewritten[static_cast<size_t>(line)]) result.push_back(roundToInt(x));
        return result;
    };
    // Lines are counted from 0, so Ksc is the fourth line of Name02. The arrays are replaced, not
    // merged, so their length becomes the new number of polygons; without a Krf line Krf becomes 1
    // throughout.
    if (file == WorkFile::Name02) idx.Ksc = rounded(3);
    if (file == WorkFile::Name08) {
        idx.Kd = rounded(0);
        idx.Kf = rounded(1);
        idx.Krf = data_.format.KrfPresent ? rounded(3) : std::vector<int>(idx.Kd.size(), 1);
    }
    return true;
}

// Lengthens the lines of each file in turn. The edited counts are raised last, because
// rewriteValueLines takes from them how many values a line still holds; raised earlier, they would
// make it append nothing to the remaining files. The maximum keeps a count from going down.
bool WorkFiles::addPolygons() {
    for (WorkFile file : polygonChangeOrder())
        if (!rewriteValueLines(file, PolygonChange::Adding)) return false;
    data_.editor.NrOfIntPolyEdited = std::max(data_.general.NrOfIntPoly, data_.editor.NrOfIntPolyEdited);
    data_.editor.NrOfExtPolyEdited = std::max(data_.general.NrOfExtPoly, data_.editor.NrOfExtPolyEdited);
    return true;
}

// The polygons to go are those whose Kie is KieRemove, looked up by their old numbers, external
// ones after the internal ones; a missing entry counts as kept. Kie and the edited counts must
// stay unchanged during the loop over the files, because rewriteValueLines reads both for each
// one.
bool WorkFiles::removePolygons() {
    EditorState& st = data_.editor;
    const int internal = std::max(st.NrOfIntPolyEdited, 0);
    const int external = std::max(st.NrOfExtPolyEdited, 0);
    std::vector<bool> keepInternal(static_cast<size_t>(internal), true);
    int keptInternal = 0, keptExternal = 0;
    for (int p = 0; p < internal; ++p) {
        keepInternal[static_cast<size_t>(p)] = valueAt(data_.geometry.Kie, p, KieInternal) != KieRemove;
        if (keepInternal[static_cast<size_t>(p)]) ++keptInternal;
    }
    for (int e = 0; e < external; ++e)
        if (valueAt(data_.geometry.Kie, internal + e, KieExternal) != KieRemove) ++keptExternal;

    for (WorkFile file : polygonChangeOrder()) {
        if (!rewriteValueLines(file, PolygonChange::Removing)) return false;
        if (file != WorkFile::Name02) continue;

        // The network file follows the Internal group: read as stored, then
        // rewritten without the removed polygons.
        auto reader = TextReader::open(pathOf(WorkFile::Name03));
        if (!reader) {
            ui_.showMessage(messages::TemporaryNotOpened);
            return false;
        }
        // NrOfSides still has the old numbering here, which readNetworkLines needs, so the arrays
        // may be shortened only after the reading and writing.
        growNetwork(data_, internal);
        if (!readNetworkLines(*reader, data_, internal)) {
            ui_.showMessage(messages::ReadingErrorNoData);
            return false;
        }
        if (!writeText(WorkFile::Name03, networkText(data_, internal, networkRemoveFormat, &keepInternal),
                       messages::TemporaryNotCreated))
            return false;
        NetworkRelations& net = data_.network;
        // Each array is first cut to the old number of polygons, because keepOnly keeps entries
        // past the flags; then the removed ones go out. With 5 polygons and one removed, 4 entries
        // remain in each array.
        net.NrOfSides.resize(static_cast<size_t>(internal));
        keepOnly(net.NrOfSides, keepInternal);
        for (int s = 0; s < MaxSides; ++s) {
            net.Neighbour[static_cast<size_t>(s)].resize(static_cast<size_t>(internal));
            net.Kaq[static_cast<size_t>(s)].resize(static_cast<size_t>(internal));
            net.Ktop[static_cast<size_t>(s)].resize(static_cast<size_t>(internal));
            keepOnly(net.Neighbour[static_cast<size_t>(s)], keepInternal);
            keepOnly(net.Kaq[static_cast<size_t>(s)], keepInternal);
            keepOnly(net.Ktop[static_cast<size_t>(s)], keepInternal);
        }
        net.Kvert.resize(static_cast<size_t>(internal));
        net.Dtop.resize(static_cast<size_t>(internal));
        keepOnly(net.Kvert, keepInternal);
        keepOnly(net.Dtop, keepInternal);
    }
    // From here on the groups hold the remaining polygons.
    st.NrOfIntPolyEdited = keptInternal;
    st.NrOfExtPolyEdited = keptExternal;
    return true;
}

// --- deleting and moving ------------------------------------------------------

void WorkFiles::deleteAll() {
    // Each file goes together with its temporary, whose name is that of the file with .tmp~
    // appended. Errors are passed over, so a missing file does not stop the rest.
    for (int i = 0; i < WorkFileCount; ++i) {
        std::error_code ignored;
        const fs::path file = pathOf(workFileByIndex(i));
        fs::remove(file, ignored);
        fs::path temporary = file;
        temporary += ".tmp~";
        fs::remove(temporary, ignored);
    }
}

// A failed comparison, for instance because a folder does not exist, counts as different folders,
// and the move is tried. folder_ changes last, so after a false return the object still points to
// the old folder.
bool WorkFiles::moveAllTo(const fs::path& newFolder) {
    std::error_code error;
    if (!fs::equivalent(folder_, newFolder, error) || error) {
        if (!moveWorkFiles(folder_, newFolder)) return false;
    }
    folder_ = newFolder;
    return true;
}

// Goes on after a failure, so the other files are still moved, and reports it at the end. Work
// files that do not exist in the old folder are skipped and do not count as a failure.
bool moveWorkFiles(const fs::path& from, const fs::path& to) {
    bool allMoved = true;
    for (int i = 0; i < WorkFileCount; ++i) {
        const std::string name(workFileName(workFileByIndex(i)));
        const fs::path source = from / name;
        const fs::path target = to / name;
        std::error_code error;
        if (!fs::is_regular_file(source, error)) continue;
        fs::rename(source, target, error);
        if (!error) continue;
        // Another file system: copy, then delete the original.
        error.clear();
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        // The original is deleted only after its copy succeeded; a failed delete also makes the
        // result false, although the target then exists.
        if (!error) fs::remove(source, error);
        if (error) allMoved = false;
    }
    return allMoved;
}

}  // namespace terravel
