/*
 * Builds a readable text record of a data set, table by table, from the work files and saves it
 * beside the input file. The general data come first because their counts size the later reads.
 * Values read in early tables then decide which cells of later ones show a number or n.a.: aquifer
 * type, drainage, and the land uses and wells present in each block. The text is held in memory
 * and goes to disk only at the end, after a check that the work files asked for could be opened.
 */
#include "model/input_record.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model/applicability.h"
#include "model/atomic_file.h"
#include "model/model_helpers.h"
#include "model/number_forms.h"

namespace terravel {

namespace fs = std::filesystem;

namespace {

using Values = std::vector<double>;
using applicability::Use;

std::string i(long long value, int width) { return formatIntSeparated(value, width); }
std::string f(double value, int width, int decimals) { return formatFixedSeparated(value, width, decimals); }

using model_helpers::readLenientLine;
using model_helpers::roundToInt;

double at(const Values& values, int p) { return valueAt(values, p, 0.0); }

// Reads `lines` value lines of `count` numbers from a work file; unreadable
// values and missing ones read as 0.
std::vector<Values> readValueLines(const fs::path& file, int lines, int count, bool& opened) {
    // The result has its full shape even when the file does not open, so callers can index lines
    // such as internal[3] without a check. Only `opened` tells zeros that were read from zeros
    // that stand for a missing file.
    std::vector<Values> result(static_cast<size_t>(std::max(lines, 0)), Values(static_cast<size_t>(std::max(count, 0)), 0.0));
    auto reader = TextReader::open(file);
    opened = reader.has_value();
    if (!reader) return result;
    for (auto& line : result) line = readLenientLine(*reader, count);
    return result;
}

// Gathers the text and reads the value groups for it. A group file that does not open does not
// stop the work: its values are zeros, allOpened drops to false for good, and writeRecord refuses
// to save at the end.
struct Writer {
    WorkFiles& workFiles;
    std::string text;
    bool allOpened = true;
    // Each failed open overwrites this, so it names the last file that failed, not the first.
    std::string missing;

    // Both group() and monthly() read through here, so a failed open is noted in one place.
    // `count` is the number of values on a line: nint for internal polygons, next for external
    // ones.
    std::vector<Values> polygonal(WorkFile file, int lines, int count) {
        bool opened = false;
        auto values = readValueLines(workFiles.pathOf(file), lines, count, opened);
        if (!opened) {
            allOpened = false;
            missing = std::string(workFileName(file));
        }
        return values;
    }

    // The variable lines of a polygonal group.
    std::vector<Values> group(GroupCode code, int count) {
        // The number of lines returned is the group's nrOfVariables, so a fixed index used by a
        // table, such as effpor[3], must stay below it.
        const GroupInfo& info = groupInfo(code);
        return polygonal(info.workFile, info.nrOfVariables, count);
    }

    // The variables of a monthly group, [variable][block], with `blocks`
    // blocks; the last block stored stands in for any missing.
    std::vector<std::vector<Values>> monthly(GroupCode code, int blocks, int count) {
        const WorkFile file = groupInfo(code).workFile;
        const int variables = groupInfo(code).nrOfVariables;
        const int stored = workFiles.blocksInFile(file);
        const auto lines = polygonal(file, variables * stored, count);
        std::vector<std::vector<Values>> result(static_cast<size_t>(variables));
        for (int v = 0; v < variables; ++v)
            for (int s = 0; s < blocks; ++s)
                result[static_cast<size_t>(v)].push_back(lines[static_cast<size_t>(v * stored + std::min(s, stored - 1))]);
        return result;
    }

    void line(const std::string& content) { text += content + "\n"; }
};

// These texts are 9, 12 and 10 characters wide, the field widths asked for the numbers they
// replace, so the columns after them stay in line. Change a width in a table and its text
// together.
constexpr const char* NotApplicable9 = "     n.a.";
constexpr const char* NotApplicableFirst = "       n.a. ";
constexpr const char* NotApplicable10 = "      n.a.";

InputFileResult failed(const std::string& message) {
    InputFileResult result;
    result.ok = false;
    result.message = message;
    return result;
}

// Returns at once when the general data, the geometry or the network cannot be read, but leaves a
// missing group file to the check at the end. Along the way it replaces Ksc and Kd in the data
// module with the values from the work files.
InputFileResult writeRecord(const fs::path& inputFile, WorkFiles& workFiles) {
    TDataMod& data = workFiles.data();
    Writer w{workFiles, {}, true, {}};

    if (!workFiles.readGeneralData()) return failed(workFiles.lastReadError().message());
    const GeneralData& g = data.general;
    const int nint = std::max(g.NrOfIntPoly, 0), next = std::max(g.NrOfExtPoly, 0);
    // At least one block is written, and never more than MaxSeasons. The tables use this limited
    // count, while the general data below show NrOfSeasons as it is stored.
    const int blocks = std::clamp(g.NrOfSeasons, 1, MaxSeasons);

    w.line(g.Title1);
    w.line(g.Title2);
    w.line("");
    w.line("General_data:");
    w.line("  NrOfYears NrOfSeasons  Calc. index");
    w.line(i(g.NrOfMonths, 7) + i(g.NrOfSeasons, 10) + i(g.CalcIndex, 9));
    w.line("   Season   Duration (months)");
    for (int s = 0; s < blocks; ++s) w.line(i(s + 1, 7) + f(g.Ts[static_cast<size_t>(s)], 10, 1));
    w.line(" TotNrOfPoly NrOfIntPoly NrOfExtPoly");
    w.line(i(g.TotNrOfPoly, 7) + i(g.NrOfIntPoly, 10) + i(g.NrOfExtPoly, 9));
    w.line("    Scale  Time step  Accuracy");
    // The time step is fixed text; only the scale and the accuracy come from the data.
    w.line(i(g.Scale, 7) + "    1     " + i(g.Accuracy, 9));
    w.line("");

    if (!workFiles.readGeometry()) return failed(workFiles.lastReadError().message());
    const PolygonGeometry& geo = data.geometry;
    // Places run through the internal polygons first and the external ones from nint on. A place
    // beyond the geometry gives node number 0 instead of reading past the end.
    auto node = [&](int p) { return p < static_cast<int>(geo.Node.size()) ? geo.Node[static_cast<size_t>(p)] : 0; };
    w.line("Overall_system_geometry:");
    w.line("   Node      X        Y         BL      Ki/e");
    // Only the length of Node is checked here, so X, Y, BL and Kie must be at least as long.
    for (int p = 0; p < nint + next && p < static_cast<int>(geo.Node.size()); ++p) {
        const auto q = static_cast<size_t>(p);
        w.line(i(geo.Node[q], 7) + f(geo.X[q], 10, 2) + f(geo.Y[q], 9, 2) + f(geo.BL[q], 9, 1) + i(geo.Kie[q], 9));
    }
    w.line("");

    // Internal properties; the aquifer types decide what applies.
    const auto internal = w.group(GroupCode::Internal, nint);
    // Filled before the first call of semiConfined, which looks up this vector each time. The
    // conductivity, effective porosity and hydraulic head tables depend on it.
    data.index.Ksc.assign(static_cast<size_t>(nint), 0);
    for (int p = 0; p < nint; ++p) data.index.Ksc[static_cast<size_t>(p)] = roundToInt(at(internal[3], p));
    auto semiConfined = [&](int p) { return applicability::semiConfined(data.index.Ksc[static_cast<size_t>(p)], Use::Record); };
    w.line("Internal_system_geometry:");
    w.line("    Node       SL       Dr       Dx      Ksc");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(internal[0], p), 10, 3) + f(at(internal[1], p), 9, 3) + f(at(internal[2], p), 9, 3) +
               f(at(internal[3], p), 9, 0));
    w.line("");

    if (!workFiles.readNetwork(NetworkRead::AsStored)) return failed(workFiles.lastReadError().message());
    const NetworkRelations& net = data.network;
    w.line("Hydraulic_conductivity:");
    w.line(" From_Node to_Node  K_hori    K_top    K_vert   D_top");
    for (int p = 0; p < nint; ++p) {
        const auto q = static_cast<size_t>(p);
        // A polygon without an entry in NrOfSides gets no rows, and the upper limit keeps the side
        // index within MaxSides.
        const int sides = std::clamp(p < static_cast<int>(net.NrOfSides.size()) ? net.NrOfSides[q] : 0, 0, MaxSides);
        for (int s = 0; s < sides; ++s) {
            const auto side = static_cast<size_t>(s);
            std::string row = i(node(p), 8) + i(net.Neighbour[side][q], 6) + "  " + f(net.Kaq[side][q], 9, 3);
            // Kvert and Dtop belong to the polygon, not to the side, so they repeat on each row of
            // a polygon.
            if (semiConfined(p)) row += f(net.Ktop[side][q], 9, 3) + f(net.Kvert[q], 9, 3) + f(net.Dtop[q], 9, 3);
            else row += std::string(NotApplicable9) + NotApplicable9 + NotApplicable9;
            w.line(row);
        }
    }
    w.line("");

    const auto totpor = w.group(GroupCode::Totpor, nint);
    w.line("Total_porosity:");
    w.line("    Node      Ptr      Ptx      Ptq");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(totpor[0], p), 10, 3) + f(at(totpor[1], p), 9, 3) + f(at(totpor[2], p), 9, 3));
    w.line("");

    // The fourth value applies to semi-confined polygons only and is printed with four decimals,
    // where the others have three.
    const auto effpor = w.group(GroupCode::Effpor, nint);
    w.line("Effective_porosity/storage_coefficient:");
    w.line("    Node      Per      Pex      Peq     Psq");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(effpor[0], p), 10, 3) + f(at(effpor[1], p), 9, 3) + f(at(effpor[2], p), 9, 3) +
               (semiConfined(p) ? f(at(effpor[3], p), 9, 4) : std::string("    n.a.")));
    w.line("");

    const auto leaching = w.group(GroupCode::Leaching, nint);
    w.line("Leaching_efficiencies:");
    w.line("    Node      Flr      Flx      Flq      Flq");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(leaching[0], p), 10, 3) + f(at(leaching[1], p), 9, 3) + f(at(leaching[2], p), 9, 3) +
               f(at(leaching[3], p), 9, 3));
    w.line("");

    const auto agricult = w.group(GroupCode::Agricult, nint);
    // Filled before the first call of drained, which serves the drainage, subsoil salinity, well
    // and re-use tables.
    data.index.Kd.assign(static_cast<size_t>(nint), 0);
    bool anyDrained = false;
    for (int p = 0; p < nint; ++p) {
        data.index.Kd[static_cast<size_t>(p)] = roundToInt(at(agricult[0], p));
        // The drainage section is written when any polygon has drains as the editors count them.
        if (applicability::drained(data.index.Kd[static_cast<size_t>(p)], Use::Editing)) anyDrained = true;
    }
    // Rows and cells ask with Use::Record, while anyDrained was found with Use::Editing. One
    // decides what a cell shows, the other whether a section is written, so they are not
    // interchangeable.
    auto drained = [&](int p) { return applicability::drained(data.index.Kd[static_cast<size_t>(p)], Use::Record); };
    w.line("Presence of a subsurface drainage system:");
    w.line("    Node       Kd ");
    for (int p = 0; p < nint; ++p) w.line(i(node(p), 7) + f(at(agricult[0], p), 10, 0));
    w.line("");

    // When this is false the drainage work file is not opened at all, so its absence cannot fail
    // the record.
    if (anyDrained) {
        const auto drainage = w.group(GroupCode::Drainage, nint);
        w.line("Subsurface_drainage_system:");
        w.line("    Node       Dd       QH1      QH2");
        for (int p = 0; p < nint; ++p) {
            if (drained(p))
                w.line(i(node(p), 7) + f(at(drainage[0], p), 10, 3) + f(at(drainage[1], p), 9, 3) + f(at(drainage[2], p), 9, 3));
            else
                w.line(i(node(p), 7) + NotApplicable10 + NotApplicable9 + NotApplicable9);
        }
        w.line("");
    }

    const auto heads = w.group(GroupCode::Hydhead, nint);
    w.line("Initial_hydraulic_head_and_critical_depth_watertable:");
    w.line("    Node       H        Dc     H conf");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(heads[0], p), 10, 3) + f(at(heads[1], p), 9, 3) +
               (semiConfined(p) ? f(at(heads[2], p), 9, 2) : std::string(NotApplicable9)));
    w.line("");

    const auto saltroot = w.group(GroupCode::Saltroot, nint);
    w.line("Initial_salinity_conditions_root_zone:");
    w.line("    Node      CAo      CBo      CUo");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(saltroot[0], p), 10, 3) + f(at(saltroot[1], p), 9, 3) + f(at(saltroot[2], p), 9, 3));
    w.line("");

    const auto saltdeep = w.group(GroupCode::Saltdeep, nint);
    w.line("Initial_salinity_conditions_subsoil:");
    w.line("   Node     Cxa0     Cxb0     Cx0     Cq0");
    // A drained polygon shows values 0 and 1 and n.a. for value 2; an undrained one shows value 2
    // and n.a. for the first two. Value 3 is shown for both.
    for (int p = 0; p < nint; ++p) {
        if (drained(p))
            w.line(i(node(p), 7) + f(at(saltdeep[0], p), 10, 3) + f(at(saltdeep[1], p), 9, 3) + NotApplicable9 +
                   f(at(saltdeep[3], p), 9, 3));
        else
            w.line(i(node(p), 7) + "     n.a. " + "    n.a. " + f(at(saltdeep[2], p), 9, 3) + f(at(saltdeep[3], p), 9, 3));
    }
    w.line("");

    const auto qinflow = w.group(GroupCode::Qinflow, nint);
    w.line("Aquifer_inflow/outflow_conditions:");
    w.line("    Node      Qinf     Cinf     Qout");
    for (int p = 0; p < nint; ++p)
        w.line(i(node(p), 7) + f(at(qinflow[0], p), 11, 3) + f(at(qinflow[1], p), 9, 1) + f(at(qinflow[2], p), 9, 3));
    w.line("");

    {
        // This file has one line of Cq0 and then one line of heads per block, a shape monthly()
        // does not handle, so it is read directly with 1 + stored lines of `next` values.
        const WorkFile file = groupInfo(GroupCode::Exthead).workFile;
        const int stored = workFiles.blocksInFile(file);
        const auto boundary = w.polygonal(file, 1 + stored, next);
        w.line("Boundary_conditions:");
        std::string heading = "    Node      Cq0";
        for (int s = 1; s <= blocks; ++s) heading += "    H(s=" + std::to_string(s) + ")";
        w.line(heading);
        for (int e = 0; e < next; ++e) {
            std::string row = i(node(nint + e), 7) + f(at(boundary[0], e), 10, 3);
            for (int s = 1; s <= blocks; ++s) row += f(at(boundary[static_cast<size_t>(std::min(s, stored))], e), 10, 2);
            w.line(row);
        }
        w.line("");
    }

    // Monthly sections: one row per polygon and block.
    using Present = std::vector<std::vector<bool>>;  // [block][polygon]
    // All flags start as false. The loop over the areas sets those for A, B and U, and the loop
    // over the wells sets wellsPresent; each must run before a section that asks for its flags.
    Present aPresent(static_cast<size_t>(blocks), std::vector<bool>(static_cast<size_t>(nint)));
    Present bPresent = aPresent, uPresent = aPresent, wellsPresent = aPresent;
    // One entry of a row. When `applies` is false the value is dropped and n.a. is written in its
    // place.
    struct Cell {
        double value;
        bool applies;
    };
    // Calls `cells` once per row, and each returned cell becomes a column. All blocks of a polygon
    // come before the next polygon: 2 polygons and 2 blocks give (0,0), (0,1), (1,0), (1,1) as
    // polygon and block. The first value is 12 wide and the others 10, which the column heading
    // must match.
    auto monthlySection = [&](const char* heading, const char* columns, auto cells) {
        w.line(heading);
        w.line(columns);
        for (int p = 0; p < nint; ++p)
            for (int s = 0; s < blocks; ++s) {
                std::string row = i(node(p), 7) + i(s + 1, 9);
                const std::vector<Cell> values = cells(p, s);
                for (size_t c = 0; c < values.size(); ++c) {
                    if (c == 0) row += values[c].applies ? f(values[c].value, 12, 3) : std::string(NotApplicableFirst);
                    else row += values[c].applies ? f(values[c].value, 10, 3) : std::string(NotApplicable10);
                }
                w.line(row);
            }
        w.line("");
    };
    // Here and in `has` the block comes before the polygon, while the `cells` functions receive
    // the polygon first. All are plain ints, so swapped arguments would compile without an error.
    auto v = [](const std::vector<std::vector<Values>>& group, int variable, int s, int p) {
        return at(group[static_cast<size_t>(variable)][static_cast<size_t>(s)], p);
    };
    auto has = [](const Present& present, int s, int p) { return static_cast<bool>(present[static_cast<size_t>(s)][static_cast<size_t>(p)]); };

    const auto areas = w.monthly(GroupCode::Areas, blocks, nint);
    for (int s = 0; s < blocks; ++s)
        for (int p = 0; p < nint; ++p) {
            const double a = v(areas, 0, s, p), b = v(areas, 1, s, p);
            aPresent[static_cast<size_t>(s)][static_cast<size_t>(p)] = applicability::landUsePresent(a, Use::Record);
            bPresent[static_cast<size_t>(s)][static_cast<size_t>(p)] = applicability::landUsePresent(b, Use::Record);
            // The table has areas for A and B but none for U, so the presence of U is worked out
            // from both.
            uPresent[static_cast<size_t>(s)][static_cast<size_t>(p)] = applicability::unirrigatedPresent(a, b, 0, Use::Record);
        }
    monthlySection("Irrigated_area_and_rice_crop_index:", "    Node   Season          A         B       KcA       KcB",
                   [&](int p, int s) {
                       // The two areas are shown in every row because the flags come from them;
                       // KcA and KcB are shown only where their own land use is present.
                       return std::vector<Cell>{{v(areas, 0, s, p), true}, {v(areas, 1, s, p), true},
                                                {v(areas, 2, s, p), has(aPresent, s, p)}, {v(areas, 3, s, p), has(bPresent, s, p)}};
                   });

    const auto climate = w.monthly(GroupCode::Climate, blocks, nint);
    monthlySection("Rainfall_and_crop_evapotranspiration:", "    Node   Season         Pp       EpA       EpB       EpU",
                   [&](int p, int s) {
                       return std::vector<Cell>{{v(climate, 0, s, p), true}, {v(climate, 1, s, p), has(aPresent, s, p)},
                                                {v(climate, 2, s, p), has(bPresent, s, p)}, {v(climate, 3, s, p), has(uPresent, s, p)}};
                   });

    const auto surface = w.monthly(GroupCode::Surfdrain, blocks, nint);
    monthlySection("Surface_inflow/outflow/drainage:", "    Node   Season        SiU       SoU       SoA       SoB",
                   [&](int p, int s) {
                       return std::vector<Cell>{{v(surface, 0, s, p), has(uPresent, s, p)}, {v(surface, 1, s, p), has(uPresent, s, p)},
                                                {v(surface, 2, s, p), has(aPresent, s, p)}, {v(surface, 3, s, p), has(bPresent, s, p)}};
                   });

    const auto wells = w.monthly(GroupCode::Welldis, blocks, nint);
    bool anyWells = false;
    for (int s = 0; s < blocks; ++s)
        for (int p = 0; p < nint; ++p) {
            // Wells are judged per block, unlike drainage, which is judged once per polygon. A
            // single block with wells in one polygon is enough to set anyWells.
            const bool present = applicability::wellsPresent(v(wells, 0, s, p), Use::Record);
            wellsPresent[static_cast<size_t>(s)][static_cast<size_t>(p)] = present;
            anyWells = anyWells || present;
        }
    monthlySection("Well_discharge_and_drainage_reduction_factor:", "    Node   Season         Gw       Fcd",
                   [&](int p, int s) {
                       return std::vector<Cell>{{v(wells, 0, s, p), true}, {v(wells, 1, s, p), drained(p)}};
                   });

    const auto irrigation = w.monthly(GroupCode::Irrigation, blocks, nint);
    monthlySection("Data_on_irrigation_water:", "    Node   Season         Lc       Cic       IaA       IaB",
                   [&](int p, int s) {
                       // The first two columns serve A and B together, so either is enough. With
                       // only A present in a block, the first three columns show numbers and IaB
                       // shows n.a.
                       const bool irrigated = has(aPresent, s, p) || has(bPresent, s, p);
                       return std::vector<Cell>{{v(irrigation, 0, s, p), irrigated}, {v(irrigation, 1, s, p), irrigated},
                                                {v(irrigation, 2, s, p), has(aPresent, s, p)},
                                                {v(irrigation, 3, s, p), has(bPresent, s, p)}};
                   });

    // Either source is enough to write the section; the cells then decide column by column. With
    // neither, the re-use work file is not opened and may be missing.
    if (anyDrained || anyWells) {
        const auto reuse = w.monthly(GroupCode::Reuse, blocks, nint);
        monthlySection("Re-use_of_drain_and_well_water:", "    Node   Season         Gu        Fw", [&](int p, int s) {
            return std::vector<Cell>{{v(reuse, 0, s, p), drained(p)}, {v(reuse, 1, s, p), has(wellsPresent, s, p)}};
        });
    }

    const auto storeff = w.monthly(GroupCode::Storeff, blocks, nint);
    monthlySection("Storage/irrigation_efficiency:", "    Node   Season        FsA       FsB       FsU", [&](int p, int s) {
        return std::vector<Cell>{{v(storeff, 0, s, p), has(aPresent, s, p)}, {v(storeff, 1, s, p), has(bPresent, s, p)},
                                 {v(storeff, 2, s, p), has(uPresent, s, p)}};
    });

    // Without this check the zeros that stand in for a missing file would be saved as if they were
    // data.
    if (!w.allOpened) return failed("The work file " + w.missing + " could not be read");
    const fs::path record = inputRecordPath(inputFile);
    if (!writeFileAtomically(record, w.text)) return failed("The input record " + record.string() + " could not be written");
    return InputFileResult{};
}

}  // namespace

fs::path inputRecordPath(const fs::path& inputFile) {
    fs::path record = inputFile;
    // Only the last extension is dropped, and += adds the text without a separator: "run/case.inp"
    // becomes "run/caseInput.txt", and "a.b.inp" becomes "a.bInput.txt".
    record.replace_extension();
    record += "Input.txt";
    return record;
}

InputFileResult writeInputRecord(const fs::path& inputFile, WorkFiles& workFiles) {
    // Standard exceptions, such as running out of memory while the text grows, become a failed
    // result, so the caller has one way of failing to check.
    try {
        return writeRecord(inputFile, workFiles);
    } catch (const std::exception& failure) {
        return failed(failure.what());
    }
}

}  // namespace terravel
