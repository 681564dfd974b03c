/*
 * Turns the edit buffers and the network arrays into the text cells of a group grid, and reads the
 * edited cells back. For filling, the group decides the rows and columns, and the role of each
 * column decides how its cells are written. Reading converts all cells first and stops with a
 * message, the data untouched, if one fails; then it stores the numbers and applies the rules of
 * the group, which may adjust dependent arrays, report changes or refuse values. Both directions
 * find a value by the polygon, block and side of the row and the slot of the column, so a change
 * of that mapping must be made in both.
 */
#include "editing/grid_buffer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editing/editor_texts.h"
#include "model/applicability.h"
#include "model/number_forms.h"

namespace terravel::editing {

namespace {

using applicability::Use;

// Only lengthens: existing elements keep their values, new ones take the fill, and a vector that
// is already longer stays so. Callers rely on it before they index by polygon, and must not take
// the vector's size for the number of polygons.
template <typename T>
void growTo(std::vector<T>& values, int size, T fill) {
    if (size > static_cast<int>(values.size())) values.resize(static_cast<size_t>(size), fill);
}

// A negative count is taken as 0, so that the row loops run zero times and sizes computed from it
// stay valid.
int internalCount(const TDataMod& data) { return std::max(data.general.NrOfIntPoly, 0); }
int externalCount(const TDataMod& data) { return std::max(data.general.NrOfExtPoly, 0); }
// At least one block, so that a monthly grid has a row per polygon even with a season count of 0;
// at most MaxSeasons, because the block indexes the monthly arrays.
int blockCount(const TDataMod& data) { return std::clamp(data.general.NrOfSeasons, 1, MaxSeasons); }
// The upper limit matters because callers use the side number as an index into arrays of MaxSides
// elements.
int sidesOf(const TDataMod& data, int p) { return std::clamp(valueAt(data.network.NrOfSides, p, 0), 0, MaxSides); }

// A block outside the range is moved to the nearest valid one: -1 reads block 0.
double copyAt(const std::array<std::vector<double>, MaxSeasons>& copy, int s, int p) {
    return valueAt(copy[static_cast<size_t>(std::clamp(s, 0, MaxSeasons - 1))], p, 0.0);
}

// Whether a value of the row's polygon is shown: the monthly rules judge the
// area fractions and the pumping as they were last loaded, and take Kf as 0.
bool shown(ShownWhen rule, const TDataMod& data, const GridRow& row) {
    const int p = row.polygon;
    const double A = copyAt(data.copies.A, row.block, p), B = copyAt(data.copies.B, row.block, p);
    switch (rule) {
        case ShownWhen::Always: return true;
        case ShownWhen::SemiConfined: return applicability::semiConfined(valueAt(data.index.Ksc, p), Use::Editing);
        case ShownWhen::Drained: return applicability::drained(valueAt(data.index.Kd, p), Use::Editing);
        case ShownWhen::Undrained: return !applicability::drained(valueAt(data.index.Kd, p), Use::Editing);
        // This rule looks at the edit buffer and not at the loaded copies. Slot 0 means the inflow
        // only while the Qinflow group is in the buffer; other groups use the same slot for their
        // own values.
        case ShownWhen::Inflow: return applicability::inflowPresent(valueAt(data.polyBuffer.Slot[0], p, 0.0));
        case ShownWhen::ALand: return applicability::landUsePresent(A, Use::Editing);
        case ShownWhen::BLand: return applicability::landUsePresent(B, Use::Editing);
        case ShownWhen::ULand: return applicability::unirrigatedPresent(A, B, 0, Use::Editing);
        case ShownWhen::Irrigated: return applicability::irrigated(A, B, Use::Editing);
        case ShownWhen::Wells: return applicability::wellsPresent(copyAt(data.copies.Gw, row.block, p), Use::Editing);
    }
    return true;
}

// Rows run by polygon first, then by side or block: two polygons and three blocks give (0,0),
// (0,1), (0,2), (1,0) and so on. Block 0 or side 0 therefore opens each polygon, and fillGroupGrid
// counts on this when it writes the node number once.
std::vector<GridRow> rowsOf(GroupCode group, const TDataMod& data, const GridFilling& filling) {
    std::vector<GridRow> rows;
    const int NI = internalCount(data), NE = externalCount(data), NS = blockCount(data);
    switch (groupInfo(group).rows) {
        case RowKind::EveryPolygon:
            // The number of rows comes from the caller and not from TotNrOfPoly, so that the grid
            // can have rows for polygons that are not stored yet.
            for (int p = 0; p < std::max(filling.overallRows, 0); ++p) rows.push_back({p, 0, 0});
            break;
        case RowKind::InternalPolygon:
            for (int p = 0; p < NI; ++p) rows.push_back({p, 0, 0});
            break;
        case RowKind::Side:
            // A polygon with no sides gets no row, so the network relations have to be known
            // before this grid can show it.
            for (int p = 0; p < NI; ++p)
                for (int k = 0; k < sidesOf(data, p); ++k) rows.push_back({p, 0, k});
            break;
        case RowKind::ExternalPolygon:
            // External polygons are numbered after the internal ones: with NI = 5 the first
            // external polygon is 5.
            for (int e = 0; e < NE; ++e) rows.push_back({NI + e, 0, 0});
            break;
        case RowKind::InternalPolygonByBlock:
            for (int p = 0; p < NI; ++p)
                for (int s = 0; s < NS; ++s) rows.push_back({p, s, 0});
            break;
        case RowKind::ExternalPolygonByBlock:
            for (int e = 0; e < NE; ++e)
                for (int s = 0; s < NS; ++s) rows.push_back({NI + e, s, 0});
            break;
    }
    return rows;
}

std::vector<ColumnText> columnsOf(GroupCode group, const TDataMod& data, const GridFilling& filling) {
    const GroupColumns& table = groupColumns(group);
    std::vector<ColumnText> columns(table.columns.begin(), table.columns.end());
    if (group == GroupCode::Network) {
        // A number given by the caller comes first; otherwise the polygon with the most sides
        // decides, and where no polygon has sides the full MaxSides are offered.
        int sides = filling.networkSides;
        if (sides <= 0)
            for (int p = 0; p < internalCount(data); ++p) sides = std::max(sides, sidesOf(data, p));
        if (sides <= 0) sides = MaxSides;
        // The extra column is the node number: four sides give five columns.
        columns.resize(static_cast<size_t>(1 + std::min(sides, MaxSides)));
    }
    // The replaced explanation goes to the last column, so the internal/external index has to stay
    // last in the Overall table.
    if (group == GroupCode::Overall && filling.removing) columns.back().explanation = KieRemovingExplanation;
    return columns;
}

std::string integerText(long long value) { return std::to_string(value); }

// The value a value column shows for a row, from the edit buffers and the network.
double bufferValue(GroupCode group, const ColumnText& column, const TDataMod& data, const GridRow& row) {
    const int p = row.polygon;
    const auto v = static_cast<size_t>(column.slot);
    const NetworkRelations& net = data.network;
    switch (group) {
        case GroupCode::Overall: {
            const PolygonGeometry& geo = data.geometry;
            switch (column.slot) {
                case 0: return valueAt(geo.X, p, 0.0);
                case 1: return valueAt(geo.Y, p, 0.0);
                case 2: return valueAt(geo.BL, p, 0.0);
                default: return valueAt(geo.Kie, p, 0);
            }
        }
        case GroupCode::Conduct: {
            const auto k = static_cast<size_t>(row.side);
            // Kaq and Ktop are kept per side and then per polygon, which is why the Conduct grid
            // has one row per side.
            return column.slot == 0 ? valueAt(net.Kaq[k], p, 0.0) : valueAt(net.Ktop[k], p, 0.0);
        }
        case GroupCode::Resist: return column.slot == 0 ? valueAt(net.Kvert, p, 0.0) : valueAt(net.Dtop, p, 0.0);
        // The buffer counts external polygons from 0, whereas the rows number them after the
        // internal ones: with NI = 5, polygon 6 is element 1.
        case GroupCode::Extsal: return valueAt(data.polyBuffer.Slot[v], p - internalCount(data), 0.0);
        case GroupCode::Exthead:
            // Each block has a slot of its own, starting at slot 1: block 0 is slot 1 and block 3
            // is slot 4. The limit keeps the index inside the buffer. readGroupGrid stores by the
            // same formula.
            return valueAt(data.polyBuffer.Slot[static_cast<size_t>(std::min(1 + row.block, MaxPolygonalSlots - 1))],
                           p - internalCount(data), 0.0);
        default: break;
    }
    if (!isPolygonalGroup(group))
        return valueAt(data.monthBuffer.Value[std::min(v, size_t{MaxMonthlyVariables - 1})][static_cast<size_t>(row.block)], p, 0.0);
    return valueAt(data.polyBuffer.Slot[v], p, 0.0);
}

}  // namespace

// Brings all network arrays to at least this many polygons, for all MaxSides sides and not just
// those in use, so that any side can be indexed afterwards. New polygons start with no sides, no
// neighbours and zero values.
void growNetwork(TDataMod& data, int size) {
    NetworkRelations& net = data.network;
    growTo(net.NrOfSides, size, 0);
    for (int k = 0; k < MaxSides; ++k) {
        growTo(net.Neighbour[static_cast<size_t>(k)], size, 0);
        growTo(net.Kaq[static_cast<size_t>(k)], size, 0.0);
        growTo(net.Ktop[static_cast<size_t>(k)], size, 0.0);
    }
    growTo(net.Kvert, size, 0.0);
    growTo(net.Dtop, size, 0.0);
}

GroupGrid fillGroupGrid(GroupCode group, const TDataMod& data, const GridFilling& filling) {
    GroupGrid grid(group, columnsOf(group, data, filling), rowsOf(group, data, filling), groupColumns(group).unitRow);
    std::vector<std::string> comment;
    // Empty lines at the end of the table's comment are dropped; those between filled lines stay.
    for (std::string_view line : groupColumns(group).comment) comment.emplace_back(line);
    while (!comment.empty() && comment.back().empty()) comment.pop_back();
    grid.setComment(std::move(comment));

    const char separator = filling.decimalSeparator;
    const bool notShownMinus = group == GroupCode::Resist;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const GridRow& row = grid.row(r);
        for (int c = 0; c < grid.columnCount(); ++c) {
            const ColumnText& column = grid.column(c);
            // Starts empty for each cell, so a branch below that assigns nothing leaves an empty
            // cell. Reading back takes an empty cell as no new value.
            std::string text;
            switch (column.role) {
                case ColumnRole::Node:
                    // With emptyOverall the nodes are numbered 1, 2, 3 by row. Otherwise the
                    // stored number appears once per polygon: on side 0 in the Conduct grid and on
                    // block 0 in a monthly grid.
                    if (group == GroupCode::Overall && filling.emptyOverall) text = integerText(r + 1);
                    else if (group == GroupCode::Conduct && row.side > 0) text.clear();
                    else if (!grid.monthly() || row.block == 0) {
                        // Rows past the stored polygons belong to ones being added and get no
                        // number here.
                        if (group != GroupCode::Overall || row.polygon < data.general.TotNrOfPoly)
                            text = integerText(valueAt(data.geometry.Node, row.polygon, 0));
                    }
                    break;
                case ColumnRole::Block: text = integerText(row.block + 1); break;
                case ColumnRole::ToNode:
                    text = integerText(valueAt(data.network.Neighbour[static_cast<size_t>(row.side)], row.polygon, 0));
                    break;
                case ColumnRole::Side:
                    // The grid is as wide as the polygon with the most sides: in a grid of five
                    // sides, a polygon with three leaves the last two cells empty.
                    if (column.slot < sidesOf(data, row.polygon)) {
                        const int neighbour =
                            valueAt(data.network.Neighbour[static_cast<size_t>(column.slot)], row.polygon, 0);
                        if (neighbour != 0) text = integerText(neighbour);  // no neighbour yet: an empty cell
                    }
                    break;
                case ColumnRole::Value:
                    // Comes before the test of what is shown, so with zeros even the cells of
                    // values that do not apply hold 0.
                    if (filling.zeros && group != GroupCode::Overall) {
                        text = "0";
                    } else if (group == GroupCode::Overall) {
                        // Rows of polygons being added, and a new network, start empty.
                        if (!filling.emptyOverall && row.polygon < data.general.TotNrOfPoly) {
                            const double value = bufferValue(group, column, data, row);
                            text = column.slot == 3 ? integerText(static_cast<long long>(value))
                                                    : formatGeneral(value, separator);
                        }
                    } else if (!shown(column.shown, data, row)) {
                        // Only the Resist grid has its own mark for a value that does not apply.
                        // Where Ksc is 0, readGroupGrid stores -1 for both its values without
                        // looking at the cell.
                        text = notShownMinus ? NotShownResist : NotShown;
                    } else {
                        text = formatGeneral(bufferValue(group, column, data, row), separator);
                    }
                    break;
            }
            grid.put(r, c, std::move(text));
        }
    }
    return grid;
}

// --- reading back -------------------------------------------------------------------------

namespace {

// The cells of a grid converted to numbers: `given` is false where the cell
// keeps the stored value.
struct Converted {
    // Cells lie row by row, so row 2, column 3 of a grid with five columns is element 13. Where
    // has() is false the value is a mere 0.0, so has() must be asked before at() is used.
    int columns = 0;
    std::vector<double> value;
    std::vector<char> given;
    bool has(int r, int c) const { return given[static_cast<size_t>(r * columns + c)] != 0; }
    double at(int r, int c) const { return value[static_cast<size_t>(r * columns + c)]; }
};

// Whether a column is read as whole numbers.
bool integerColumn(GroupCode group, const ColumnText& column) {
    if (column.role == ColumnRole::Side) return true;
    // Slot 3 is the internal/external index here, and in the Internal grid the aquifer type; both
    // are later cast to int.
    if (group == GroupCode::Overall) return column.role == ColumnRole::Node || column.slot == 3;
    if (group == GroupCode::Internal) return column.slot == 3;
    return false;
}

// Whether a column is read back at all: labels are not.
bool readColumn(GroupCode group, const ColumnText& column) {
    switch (column.role) {
        case ColumnRole::Value:
        case ColumnRole::Side: return true;
        // Node numbers are input in the Overall grid alone; elsewhere the column only labels the
        // row, and edits to it would be ignored.
        case ColumnRole::Node: return group == GroupCode::Overall;
        case ColumnRole::Block:
        case ColumnRole::ToNode: return false;
    }
    return false;
}

const char* invalidMessage(GroupCode group, const ColumnText& column) {
    switch (group) {
        case GroupCode::Overall:
        case GroupCode::Network:
        case GroupCode::Conduct:
        case GroupCode::Resist: return texts::ValuesNotValid;
        case GroupCode::Internal: return column.slot == 3 ? texts::AquiferTypeInvalid : texts::InvalidEntries;
        case GroupCode::Exthead: return texts::InvalidEntries;
        default: return isPolygonalGroup(group) ? texts::InvalidEntries : texts::SeasonalInvalid;
    }
}

// Converts every cell that is read back; the first one that cannot be
// converted gives the message.
std::optional<const char*> convert(const GroupGrid& grid, const GridReading& reading, Converted& out) {
    // When a message is returned, the result is filled only up to the failing cell and must not be
    // used.
    const GroupCode group = grid.group();
    out.columns = grid.columnCount();
    out.value.assign(static_cast<size_t>(grid.rowCount() * grid.columnCount()), 0.0);
    out.given.assign(out.value.size(), 0);
    // The Network grid reads every side cell as a whole number; its other
    // rules follow the conversion.
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Cells are visited column by column, so the first bad cell is the topmost one of the
        // leftmost bad column: a bad cell in column 1, row 9 is reported before one in column 2,
        // row 0.
        const ColumnText& column = grid.column(c);
        if (!readColumn(group, column)) continue;
        const bool integer = integerColumn(group, column);
        for (int r = 0; r < grid.rowCount(); ++r) {
            const std::string& text = grid.cell(r, c);
            // Leaves the given mark at 0, so storing later passes over the cell and an empty cell
            // is no error at this stage.
            if (keepsStoredValue(text)) continue;
            std::optional<double> value;
            if (integer) {
                // The limits keep the later cast to int in range: 999999999 is accepted,
                // 1000000000 is refused with the message of the column.
                if (const auto whole = parseInteger(text); whole && *whole > -1000000000LL && *whole < 1000000000LL)
                    value = static_cast<double>(*whole);
            } else {
                // The separator has to be the one the grid was filled with, or the program's own
                // fractions might not be read back as they were written.
                value = parseNumber(text, reading.decimalSeparator);
            }
            if (!value) return invalidMessage(group, column);
            const size_t i = static_cast<size_t>(r * out.columns + c);
            out.value[i] = *value;
            out.given[i] = 1;
        }
    }
    return std::nullopt;
}

// The Network grid: every side cell empty or an integer (converted above);
// sides 1 and 2 filled; no filled side after an empty one.
const char* checkNetworkCells(const GroupGrid& grid) {
    // Column 0 holds the node number, so side k stands in column 1 + k.
    const int sides = grid.columnCount() - 1;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int k = 0; k < std::min(2, sides); ++k)
            if (keepsStoredValue(grid.cell(r, 1 + k))) return texts::SidesMissing;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Starts anew for each row and stays set after the first empty side, so that any filled
        // side further right is caught.
        bool gap = false;
        for (int k = 0; k < sides; ++k) {
            const bool empty = keepsStoredValue(grid.cell(r, 1 + k));
            if (!empty && gap) return texts::EmptyFields;
            gap = gap || empty;
        }
    }
    return nullptr;
}

void readOverall(const GroupGrid& grid, const Converted& cells, TDataMod& data) {
    GeneralData& g = data.general;
    PolygonGeometry& geo = data.geometry;
    const int rows = grid.rowCount();
    // Rows of polygons being added have no elements yet; without the growth the direct indexing
    // below would run past the end.
    growTo(geo.Node, rows, 0);
    growTo(geo.X, rows, 0.0);
    growTo(geo.Y, rows, 0.0);
    growTo(geo.BL, rows, 0.0);
    growTo(geo.Kie, rows, 0);
    for (int r = 0; r < rows; ++r) {
        const auto p = static_cast<size_t>(grid.row(r).polygon);
        for (int c = 0; c < grid.columnCount(); ++c) {
            // An empty cell leaves the stored value alone; for a polygon just added that is the 0
            // from the growth.
            if (!cells.has(r, c)) continue;
            const double value = cells.at(r, c);
            const ColumnText& column = grid.column(c);
            if (column.role == ColumnRole::Node) {
                geo.Node[p] = static_cast<int>(value);
                continue;
            }
            switch (column.slot) {
                case 0: geo.X[p] = value; break;
                case 1: geo.Y[p] = value; break;
                case 2: geo.BL[p] = value; break;
                default: geo.Kie[p] = static_cast<int>(value); break;
            }
        }
    }
    // Counts only the rows of the grid, because Kie can be longer: with 6 rows and 8 elements the
    // last two are left out. While polygons are being removed, an index that is neither internal
    // nor external drops out of the total: 8 rows with 5 internal and 2 external give 7.
    const auto first = geo.Kie.begin();
    g.NrOfIntPoly = static_cast<int>(std::count(first, first + rows, KieInternal));
    g.NrOfExtPoly = static_cast<int>(std::count(first, first + rows, KieExternal));
    // The rows are the polygons and those being added; while removing, the
    // polygons that stay.
    g.TotNrOfPoly = data.removingPolygons() ? g.NrOfIntPoly + g.NrOfExtPoly : rows;
}

void readNetwork(const GroupGrid& grid, const Converted& cells, TDataMod& data) {
    NetworkRelations& net = data.network;
    const int rows = grid.rowCount();
    growNetwork(data, rows);
    for (int r = 0; r < rows; ++r) {
        const auto p = static_cast<size_t>(grid.row(r).polygon);
        int count = 0;
        // Goes over all MaxSides, also those without a column in this grid, so that no neighbour
        // from an earlier, wider network remains.
        for (int k = 0; k < MaxSides; ++k) {
            const int c = 1 + k;
            // Unlike in the other groups, an empty cell does not keep the old value here: it
            // stores 0, and so clearing a cell removes that side.
            const int neighbour = c < grid.columnCount() && cells.has(r, c) ? static_cast<int>(cells.at(r, c)) : 0;
            net.Neighbour[static_cast<size_t>(k)][p] = neighbour;
            if (neighbour > 0) ++count;
        }
        net.NrOfSides[p] = count;
    }
}

}  // namespace

// A result that is not ok can mean two things. With valuesRefused false, a cell failed to convert
// or the sides were incomplete, and the data are unchanged; with valuesRefused true, the numbers
// are already stored and the user has to correct them.
ReadBack readGroupGrid(const GroupGrid& grid, TDataMod& data, const GridReading& reading) {
    ReadBack result;
    const GroupCode group = grid.group();
    Converted cells;
    if (const auto message = convert(grid, reading, cells)) {
        result.ok = false;
        result.message = *message;
        return result;
    }
    if (group == GroupCode::Network) {
        // Has to come before readNetwork, which overwrites all neighbours of the rows and would
        // take missing sides for removed ones.
        if (const char* message = checkNetworkCells(grid)) {
            result.ok = false;
            result.message = message;
            return result;
        }
        readNetwork(grid, cells, data);
        return result;
    }
    if (group == GroupCode::Overall) {
        readOverall(grid, cells, data);
        return result;
    }

    const int NI = internalCount(data);
    NetworkRelations& net = data.network;
    auto& slot = data.polyBuffer.Slot;
    // The loops below index these arrays directly for each internal polygon, even where no cell
    // was given. The buffer slots are lengthened as values are stored.
    if (group == GroupCode::Conduct || group == GroupCode::Resist) growNetwork(data, NI);
    // Taken before the loop overwrites slot 0, because the Qinflow rule at the end compares the
    // old inflow with the new one.
    const std::vector<double> inflowBefore = group == GroupCode::Qinflow ? slot[0] : std::vector<double>{};

    for (int r = 0; r < grid.rowCount(); ++r) {
        const GridRow& row = grid.row(r);
        const int p = row.polygon;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const ColumnText& column = grid.column(c);
            // Passes over label columns and over cells that keep the stored value.
            if (column.role != ColumnRole::Value || !cells.has(r, c)) continue;
            const double value = cells.at(r, c);
            const auto v = static_cast<size_t>(column.slot);
            switch (group) {
                case GroupCode::Conduct: {
                    const auto k = static_cast<size_t>(row.side);
                    // Ktop is stored only where Ksc is 1; in other polygons a number in that cell
                    // is dropped and the array keeps what it had.
                    if (column.slot == 0) net.Kaq[k][static_cast<size_t>(p)] = value;
                    else if (valueAt(data.index.Ksc, p) == 1) net.Ktop[k][static_cast<size_t>(p)] = value;
                    break;
                }
                case GroupCode::Resist:
                    if (valueAt(data.index.Ksc, p) == 0) break;  // set to -1 below
                    (column.slot == 0 ? net.Kvert : net.Dtop)[static_cast<size_t>(p)] = value;
                    break;
                case GroupCode::Extsal:
                    growTo(slot[v], NI + externalCount(data), 0.0);
                    // Counted from the first external polygon, as bufferValue reads it.
                    slot[v][static_cast<size_t>(p - NI)] = value;
                    break;
                case GroupCode::Exthead: {
                    auto& heads = slot[static_cast<size_t>(std::min(1 + row.block, MaxPolygonalSlots - 1))];
                    growTo(heads, externalCount(data), 0.0);
                    heads[static_cast<size_t>(p - NI)] = value;
                    break;
                }
                default:
                    if (!isPolygonalGroup(group)) {
                        auto& values = data.monthBuffer.Value[std::min(v, size_t{MaxMonthlyVariables - 1})]
                                                             [static_cast<size_t>(row.block)];
                        growTo(values, NI, 0.0);
                        values[static_cast<size_t>(p)] = value;
                    } else {
                        growTo(slot[v], NI, 0.0);
                        slot[v][static_cast<size_t>(p)] = value;
                    }
                    break;
            }
        }
    }

    // These rules run after all cells are stored, because they compare the new buffer values with
    // the index arrays, which still hold the state before this edit.
    IndexArrays& idx = data.index;
    switch (group) {
        case GroupCode::Internal: {
            // The aquifer type is also the integer array Ksc.
            growTo(idx.Ksc, NI, 0);
            growTo(slot[3], NI, 0.0);
            for (int p = 0; p < NI; ++p) {
                const int Ksc = static_cast<int>(slot[3][static_cast<size_t>(p)]);
                // Must come before the next line replaces the old type. A change from 0 to 1 is
                // reported, one from 1 to 0 is not. A polygon new to Ksc starts at 0, so a
                // positive type given to it counts as a change too.
                if (idx.Ksc[static_cast<size_t>(p)] == 0 && Ksc > 0) result.aquiferChanged = true;
                idx.Ksc[static_cast<size_t>(p)] = Ksc;
            }
            break;
        }
        case GroupCode::Conduct:
            // Looks at the stored arrays and not at the cells, so a negative value from earlier
            // holds the group back even if its cell was left empty.
            for (int p = 0; p < NI; ++p)
                for (int k = 0; k < sidesOf(data, p); ++k) {
                    const auto sk = static_cast<size_t>(k);
                    if (net.Kaq[sk][static_cast<size_t>(p)] < 0 ||
                        (valueAt(idx.Ksc, p) == 1 && net.Ktop[sk][static_cast<size_t>(p)] < 0))
                        result.valuesRefused = true;
                }
            if (result.valuesRefused) result.message = texts::ConductNegative;
            break;
        case GroupCode::Resist:
            for (int p = 0; p < NI; ++p) {
                const auto q = static_cast<size_t>(p);
                // Where Ksc is 0 both values are forced to -1, whatever was there before. The test
                // for negative values applies to Ksc 1 alone, so these -1 entries are not refused.
                if (valueAt(idx.Ksc, p) == 0) {
                    net.Kvert[q] = -1.0;
                    net.Dtop[q] = -1.0;
                } else if (valueAt(idx.Ksc, p) == 1 && (net.Kvert[q] < 0 || net.Dtop[q] < 0)) {
                    result.valuesRefused = true;
                }
            }
            if (result.valuesRefused) result.message = texts::ResistNegative;
            break;
        case GroupCode::Agricult:
            // The keys the grid does not show, where they were never given
            // (a new network or new polygons): no farmers' responses, no
            // rotation, the rotation included in the responses.
            for (int v = 1; v < 4; ++v) growTo(slot[static_cast<size_t>(v)], NI, v == 3 ? 1.0 : 0.0);
            for (int p = 0; p < NI; ++p) {
                const auto q = static_cast<size_t>(p);
                // The growth above fills only elements that were lacking. A negative entry in an
                // existing element also counts as never given and gets the same default.
                if (slot[1][q] < 0) slot[1][q] = 0.0;
                if (slot[2][q] < 0) slot[2][q] = 0.0;
                if (slot[3][q] < 0) slot[3][q] = 1.0;
            }
            // Without this option Kd and Kf stay untouched and no drainage change is reported.
            if (!reading.drainageMarks) break;
            growTo(slot[0], NI, 0.0);
            growTo(idx.Kd, NI, 0);
            growTo(idx.Kf, NI, 0);
            for (int p = 0; p < NI; ++p) {
                const auto q = static_cast<size_t>(p);
                const double Kd = slot[0][q];
                // Only the step from 0 to 1 counts: the polygon becomes drained, and its Kf is set
                // back to 0.
                if (idx.Kd[q] == 0 && Kd == 1) {
                    result.drainageChanged = true;
                    idx.Kf[q] = 0;
                }
            }
            // One polygon that has become drained is enough for Kd to be taken over from the
            // buffer for all of them.
            if (result.drainageChanged)
                for (int p = 0; p < NI; ++p) idx.Kd[static_cast<size_t>(p)] = static_cast<int>(slot[0][static_cast<size_t>(p)]);
            break;
        case GroupCode::Qinflow:
            growTo(slot[1], NI, 0.0);
            for (int p = 0; p < NI; ++p) {
                // Without an inflow its salinity does not apply and is not
                // shown: one never given does not hold the group back.
                if (valueAt(slot[0], p, 0.0) == 0.0 && slot[1][static_cast<size_t>(p)] < 0)
                    slot[1][static_cast<size_t>(p)] = 0.0;
                // An inflow that was 0 and is now positive, say 0.5, needs a salinity: slot 1 is
                // set to -1, which marks it as not given, whatever it held. The fallback of -1.0
                // keeps a polygon without an earlier value from counting as a change.
                if (valueAt(inflowBefore, p, -1.0) == 0.0 && valueAt(slot[0], p, 0.0) > 0) {
                    slot[1][static_cast<size_t>(p)] = -1.0;
                    result.inflowChanged = true;
                }
            }
            break;
        default: break;
    }
    // The change reports alone do not make the result fail; they only tell the caller what else is
    // affected.
    result.ok = !result.valuesRefused;
    return result;
}

}  // namespace terravel::editing
