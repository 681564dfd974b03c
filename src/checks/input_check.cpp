/*
 * Reads the whole input file of a run in one forward pass, fills the run data and collects every
 * broken rule in an error list. runFullInputCheck loads the text, lets FullInputCheck read and
 * test it, and writes the list whatever the outcome. The reading methods must be called in the
 * order of the file, and the tests that need several groups come after the last read. A broken
 * rule normally adds a line and reading goes on; an unreadable value or a broken limit ends the
 * pass by an exception, with the earlier lines kept. readBackErrorList later decides from the
 * number of lines whether errors were found.
 */
#include "checks/input_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "checks/check_messages.h"
#include "checks/input_reader.h"
#include "checks/network_geometry.h"
#include "model/atomic_file.h"
#include "model/number_forms.h"

namespace terravel {

namespace msg = messages;

// Leaves out the heading and the empty line after it. The test on the size also keeps begin() + 2
// from passing the end of a shorter list.
std::vector<std::string> InputCheckResult::messageLines() const {
    if (lines.size() <= 2) return {};
    return {lines.begin() + 2, lines.end()};
}

namespace {

// Thrown when the file breaks a limit the run arrays rely on; its line is
// already in the error list.
struct LimitStop {
    std::string line;
};

// Two overloads, because keys are read as integers and the rice indices as real values. Both
// compare exactly.
bool isZeroOrOne(int key) { return key == 0 || key == 1; }
bool isZeroOrOne(double value) { return value == 0.0 || value == 1.0; }

// Used on the rest of a line to recognise a flag such as "99". The carriage return is dropped too,
// since the file is read in binary mode and a line may end in CR LF.
std::string withoutBlanks(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r') result.push_back(c);
    return result;
}

// One pass over the input file. The rules are applied in the order in which
// the values stand in the file; a rule marked "once" writes its message a
// single time after its scan.
class FullInputCheck {
public:
    // Keeps references only, so the reader, the run data and the list must outlive the object.
    // StepNr is stored here because readGeneralData derives from it whether the initial state is
    // read.
    FullInputCheck(InputReader& reader, RunInput& run, int StepNr, std::vector<std::string>& lines)
        : in_(reader), run_(run), lines_(lines) {
        run_.stepwise.StepNr = StepNr;
    }

    // The order of the reads is the order of the file and cannot be changed. The last four steps
    // read nothing: land use needs the area fractions of all seasons, the salinity test needs that
    // land use, and the level test needs the initial levels.
    void run() {
        readGeneralData();
        readOverallGeometry();
        readInternalSystem();
        readNetworkRelations();
        readSemiConfiningLayer();
        readPorosities();
        readLeaching();
        readStorageEfficiencies();
        readAgriculturalKeys();
        readDrainage();
        readMonthlyData();
        readInitialStateAndBoundary();
        derivePermanentLandUse();
        if (run_.stepwise.readsInitialState) testInitialSalinities();
        testSeasonalConsistency();
        testLevels();
    }

private:
    // ---- reading ----

    int NI() const { return run_.settings.NI(); }
    int NE() const { return run_.settings.NE(); }
    int NT() const { return run_.settings.NT(); }
    int NS() const { return run_.settings.NrOfSeasons; }
    // The conversion is sound only because readGeneralData stops on a negative count; a negative
    // value would turn into a huge size.
    size_t ni() const { return static_cast<size_t>(NI()); }
    // Turns a position counted from 0 into the node number that messages show. It may be called
    // only after the node numbers have been read.
    int node(int p) const { return run_.geometry.Node[static_cast<size_t>(p)]; }

    void add(std::string line) { lines_.push_back(std::move(line)); }
    void add(std::string_view line) { lines_.emplace_back(line); }

    // Values are collected as they are read, so a count larger than the file
    // can hold ends at the end of the file, not in a huge allocation.
    std::vector<double> readReals(int count, std::string_view what) {
        std::vector<double> values;
        for (int i = 0; i < count; ++i) values.push_back(in_.readReal(what));
        in_.skipLine();
        return values;
    }
    std::vector<int> readIntegers(int count, std::string_view what) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(static_cast<int>(in_.readInteger(what)));
        in_.skipLine();
        return values;
    }
    std::vector<int> readKeys(int count, std::string_view what) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(in_.readKey(what));
        in_.skipLine();
        return values;
    }
    // An internal line and an external line joined into one array of NT values.
    template <typename T, typename Read>
    std::vector<T> readBothLines(Read read, std::string_view what) {
        // Internal values come first, here as in the file. Other code relies on it: position p
        // below NI is an internal polygon, and p - NI counts the external ones.
        std::vector<T> values = read(NI(), what);
        std::vector<T> external = read(NE(), what);
        values.insert(values.end(), external.begin(), external.end());
        return values;
    }
    // The result is indexed by season first and polygon second, one line of the file for each
    // season.
    SeasonValues readSeasonLines(std::string_view what) {
        SeasonValues values;
        for (int s = 0; s < NS(); ++s) values.push_back(readReals(NI(), what));
        return values;
    }

    // ---- 1, 2: general data ----

    void readGeneralData() {
        RunSettings& set = run_.settings;
        set.Title1 = in_.readLine();
        set.Title2 = in_.readLine();
        set.NrOfMonths = static_cast<int>(in_.readInteger("NrOfMonths"));
        set.NrOfSeasons = static_cast<int>(in_.readInteger("NrOfSeasons"));
        set.CalcIndex = static_cast<int>(in_.readInteger("CalcIndex"));
        // "99" after the three numbers: storage efficiencies per season block;
        // without it they are given once for every block.
        storEffPerBlock_ = withoutBlanks(in_.readLine()) == "99";
        // The three switches depend on CalcIndex and StepNr. Step 0 reads the initial state and
        // step 1 or later keeps the values already in the run data, while a stepwise calculation
        // leaves Kf and Krf untested.
        run_.stepwise.stepwise = set.CalcIndex == 1;
        run_.stepwise.readsInitialState = run_.stepwise.StepNr < 1;
        run_.stepwise.testsKfKrf = !run_.stepwise.stepwise;

        // Has to come before the first line whose length is the number of seasons.
        if (set.NrOfSeasons < 1 || set.NrOfSeasons > MaxSeasons) stop(msg::LimitSeasons(set.NrOfSeasons));
        // A length of exactly 12 is accepted. Lengths outside the range are reported with the
        // season counted from 1, and reading continues.
        set.Ts = readReals(NS(), "Ts");
        // A season block of no length would run no steps at all; the month
        // loop takes a block as a part of a year.
        for (int s = 0; s < NS(); ++s)
            if (!(set.Ts[static_cast<size_t>(s)] > 0) || set.Ts[static_cast<size_t>(s)] > 12) add(msg::SeasonLength(s + 1));

        // Kept as long long until the limits have been tested, so a number too large for int is
        // judged by its real value and not by the narrowed one.
        const long long total = in_.readInteger("TotNrOfPoly");
        const long long internal = in_.readInteger("NrOfIntPoly");
        const long long external = in_.readInteger("NrOfExtPoly");
        // "1" after the three numbers: the Agricult group holds Krf.
        krfPresent_ = withoutBlanks(in_.readLine()) == "1";
        set.TotNrOfPoly = static_cast<int>(total);
        set.NrOfIntPoly = static_cast<int>(internal);
        set.NrOfExtPoly = static_cast<int>(external);
        // The three rules are written before the limit below may stop the check. With 3 polygons,
        // 1 internal and 2 external, the first and third lines are added, and reading goes on
        // because 1 + 2 is 3.
        if (total < 4) add(msg::G1);
        if (internal < 1) add(msg::G2);
        if (external < 3) add(msg::G3);
        // Every per-polygon line and array depends on these counts.
        if (internal < 0 || external < 0 || total != internal + external)
            stop(msg::LimitPolygonCounts(total, internal, external));

        run_.geometry.NrOfSides = readIntegers(NI(), "NrOfSides");
        set.Scale = static_cast<int>(in_.readInteger("Scale"));
        // Read only to move past it; the value is not kept.
        in_.readInteger("TimeStep");
        // The accuracy may be absent from the line, and then the level stays at 1 without a
        // message.
        const auto accuracy = in_.tokenOnLine();
        in_.skipLine();
        set.TimeStep = 1;  // the time step is a month, whatever the file holds
        set.Accuracy = 1;
        if (accuracy) {
            // Only 1, 2 and 3 are taken. Any other entry, say 4 or a word, leaves the level at 1
            // and prepares an error line, which is held back so that it follows the scale and time
            // step rules.
            const auto level = parseInteger(*accuracy);
            if (level && *level >= 1 && *level <= 3)
                set.Accuracy = static_cast<int>(*level);
            else
                accuracyLine_ = msg::LimitAccuracy(*accuracy);
        }
        if (set.Scale < 200) add(msg::G4);
        if (set.TimeStep < 1 || set.NrOfMonths < set.TimeStep) add(msg::G5);
        if (!accuracyLine_.empty()) add(accuracyLine_);
    }

    // ---- 3: overall geometry ----

    void readOverallGeometry() {
        RunGeometry& g = run_.geometry;
        auto ints = [this](int n, std::string_view w) { return readIntegers(n, w); };
        auto reals = [this](int n, std::string_view w) { return readReals(n, w); };
        auto keys = [this](int n, std::string_view w) { return readKeys(n, w); };
        g.Node = readBothLines<int>(ints, "node number");
        g.X = readBothLines<double>(reals, "X");
        g.Y = readBothLines<double>(reals, "Y");
        g.BL = readBothLines<double>(reals, "BL");
        g.Kie = readBothLines<int>(keys, "Ki/e");

        // The i-th polygon with Ki/e = 1 is paired with the i-th number of sides.
        int internalCount = 0;
        for (int p = 0; p < NT(); ++p) {
            const int Kie = g.Kie[static_cast<size_t>(p)];
            if (Kie != 1 && Kie != 2) add(msg::O1(node(p)));
            if (Kie == 1) {
                if (internalCount < NI()) {
                    // The numbers of sides stand in the file for internal polygons only. If the
                    // index runs 1, 2, 1, the third polygon takes the second number. The test
                    // above keeps the position inside that list when too many polygons are marked
                    // internal.
                    const int sides = g.NrOfSides[static_cast<size_t>(internalCount)];
                    if (sides < 3)
                        add(msg::O2(node(p)));
                    else if (sides > MaxSides)
                        add(msg::O3(node(p)));
                }
                // Counts on past NI so that the surplus can be reported with its real number after
                // the loop.
                ++internalCount;
            }
        }
        if (internalCount > NI()) add(msg::LimitTooManyInternal(internalCount, NI()));
        // The neighbour table and the node position map take node numbers as
        // positions in the polygon list.
        for (int p = 0; p < NT(); ++p) {
            // Numbers must run 1, 2, 3 and so on. Only the first break is reported, since one
            // number too many or too few would shift all that follow.
            if (node(p) != p + 1) {
                add(msg::LimitNodeNumbers(p + 1, node(p), NT()));
                break;
            }
        }
        // Six side slots per polygon: a network line with more sides cannot be read.
        for (int p = 0; p < NI(); ++p)
            if (g.NrOfSides[static_cast<size_t>(p)] > MaxSides) stop(msg::LimitTooManySides());
    }

    // ---- 4: internal system ----

    void readInternalSystem() {
        InternalSystem& is = run_.internal;
        is.SL = readReals(NI(), "SL");
        is.Dr = readReals(NI(), "Dr");
        is.Dx = readReals(NI(), "Dx");
        is.Ksc = readKeys(NI(), "Ksc");
        for (size_t p = 0; p < ni(); ++p) {
            const int n = node(static_cast<int>(p));
            if (is.Dr[p] < 0.1) add(msg::I1(n));
            if (is.Dx[p] < 0.1) add(msg::I2(n));
            // What is left below the first two layers must be above 0. testLevels is stricter with
            // the same difference: SL 10, Dr 1, Dx 3 and BL 5.5 leave 0.5 and pass both, while BL
            // 5.95 leaves 0.05, passes here and is reported there.
            if (is.SL[p] - is.Dr[p] - is.Dx[p] <= run_.geometry.BL[p]) add(msg::I3(n));
            if (!isZeroOrOne(is.Ksc[p])) add(msg::I4(n));
        }
    }

    // ---- 5: network relations ----

    int sides(size_t p) const { return std::clamp(run_.geometry.NrOfSides[p], 0, MaxSides); }

    void readNetworkRelations() {
        RunNetwork& net = run_.network;
        const size_t nt = static_cast<size_t>(NT());
        // Sized for all polygons although only the internal ones have lines in the file. Unused
        // sides stay 0, which is no valid node number.
        net.neighbour.assign(nt, std::array<int, MaxSides>{});
        net.Kaq.assign(nt, std::array<double, MaxSides>{});
        net.Ktop.assign(nt, std::array<double, MaxSides>{});
        for (size_t j = 0; j < ni(); ++j) {
            in_.readInteger("node number of a network line");  // the polygon's own number, not used
            // Reads as many groups of three values as the polygon has sides. Counts above MaxSides
            // have already ended the check, so the limit inside sides() matters here only for
            // negative counts.
            for (int k = 0; k < sides(j); ++k) {
                net.neighbour[j][static_cast<size_t>(k)] = static_cast<int>(in_.readInteger("neighbour node number"));
                net.Kaq[j][static_cast<size_t>(k)] = in_.readReal("Kaq");
                net.Ktop[j][static_cast<size_t>(k)] = in_.readReal("Ktop");
            }
            in_.skipLine();
        }

        std::unordered_map<int, int> occurrences;  // how many polygons carry each node number
        for (int p = 0; p < NT(); ++p) ++occurrences[node(p)];
        // Gives 0 for a number that no polygon has, and more than 1 when node numbers are
        // repeated.
        auto carriers = [&](int number) {
            const auto found = occurrences.find(number);
            return found == occurrences.end() ? 0 : found->second;
        };

        std::vector<int> counts(ni(), 0);
        for (size_t j = 0; j < ni(); ++j) {
            const int n = node(static_cast<int>(j));
            const auto& nb = net.neighbour[j];
            for (int k = 0; k < sides(j); ++k) {
                const size_t sk = static_cast<size_t>(k);
                if (nb[sk] < 1) add(msg::N1(n));
                // Each equal pair gives a line of its own, so a neighbour listed three times is
                // reported three times.
                for (int l = k + 1; l < sides(j); ++l)
                    if (nb[static_cast<size_t>(l)] == nb[sk]) add(msg::N2(n));
                if (net.Kaq[j][sk] < 0) add(msg::N3(n, nb[sk]));
                // Ktop matters only where Ksc is 1; elsewhere a negative value is accepted.
                if (net.Ktop[j][sk] < 0 && run_.internal.Ksc[j] == 1) add(msg::N4(n, nb[sk]));
                // With node numbers that occur once, each known neighbour adds 1. A polygon with 4
                // sides and one unknown neighbour reaches 3, and the comparison with its number of
                // sides below reports it.
                counts[j] += carriers(nb[sk]);
            }
        }
        for (size_t j = 0; j < ni(); ++j)
            if (counts[j] != run_.geometry.NrOfSides[j]) add(msg::N5(node(static_cast<int>(j))));
        // A neighbour that is no node number has no place in the network.
        for (size_t j = 0; j < ni(); ++j)
            for (int k = 0; k < sides(j); ++k) {
                const int number = net.neighbour[j][static_cast<size_t>(k)];
                // Numbers below 1 are left out, as they already have their own line from the scan
                // above.
                if (number >= 1 && carriers(number) == 0)
                    add(msg::LimitUnknownNeighbour(node(static_cast<int>(j)), number));
            }

        // Neighbour table: internal rows hold the neighbours, external rows the
        // internal polygons that border them, by side.
        net.nodePosition = buildNodePosition(run_.geometry.Node, NT());
        net.neighbourTable.assign(nt, std::array<int, MaxSides>{});
        for (size_t j = 0; j < ni(); ++j) {
            for (int k = 0; k < sides(j); ++k) {
                const size_t sk = static_cast<size_t>(k);
                // The internal row is a plain copy. For an external neighbour the link is also
                // entered the other way round, in the slot of the internal polygon's side: if node
                // 2 has external node 9 at side index 3, row 9 gets a 2 at index 3.
                net.neighbourTable[j][sk] = net.neighbour[j][sk];
                const int l = positionOf(net.nodePosition, net.neighbour[j][sk]);
                if (l >= NI()) net.neighbourTable[static_cast<size_t>(l)][sk] = node(static_cast<int>(j));
            }
        }
        // Comes last because it is handed the run data with the node positions and the neighbour
        // table already filled. It receives the error list as well, so what it adds stands after
        // the network rules.
        computeNetworkGeometry(run_, lines_);
    }

    // ---- 6: semi-confining layer ----

    void readSemiConfiningLayer() {
        RunNetwork& net = run_.network;
        const InternalSystem& is = run_.internal;
        net.Kvert = readReals(NI(), "Kvert");
        net.Dtop = readReals(NI(), "Dtop");
        // Each rule has its own loop, so the list shows all polygons with a negative Kvert before
        // those with a negative Dtop.
        for (size_t p = 0; p < ni(); ++p)
            if (is.Ksc[p] == 1 && net.Kvert[p] < 0) add(msg::S1(node(static_cast<int>(p))));
        for (size_t p = 0; p < ni(); ++p)
            if (is.Ksc[p] == 1 && net.Dtop[p] < 0) add(msg::S2(node(static_cast<int>(p))));
        for (size_t p = 0; p < ni(); ++p) {
            // Equal depths pass. With Dr 1 and Dx 3 a Dtop of 4 is accepted and 5 is reported, in
            // two lines that belong together.
            if (is.Ksc[p] == 1 && is.Dr[p] + is.Dx[p] < net.Dtop[p]) {
                add(msg::S3First(node(static_cast<int>(p))));
                add(msg::S3Second());
            }
        }
    }

    // ---- 7, 8: porosities and leaching efficiencies ----

    void readPorosities() {
        Porosities& po = run_.porosities;
        po.Ptr = readReals(NI(), "Ptr");
        po.Ptx = readReals(NI(), "Ptx");
        po.Ptq = readReals(NI(), "Ptq");
        po.Per = readReals(NI(), "Per");
        po.Pex = readReals(NI(), "Pex");
        po.Peq = readReals(NI(), "Peq");
        po.Psq = readReals(NI(), "Psq");
        bool p1 = false, p2 = false, p3 = false;
        auto outsideTotal = [](double v) { return v <= 0 || v >= 1; };
        // Compares an effective porosity with the total porosity of its own layer, so the upper
        // bound differs from polygon to polygon.
        auto outsideEffective = [](double e, double t) { return e <= 0 || e >= t; };
        for (size_t p = 0; p < ni(); ++p) {
            if (outsideTotal(po.Ptr[p]) || outsideTotal(po.Ptx[p]) || outsideTotal(po.Ptq[p])) p1 = true;
            if (outsideEffective(po.Per[p], po.Ptr[p]) || outsideEffective(po.Pex[p], po.Ptx[p]) ||
                outsideEffective(po.Peq[p], po.Ptq[p]))
                p2 = true;
            // Psq is tested only where Ksc is at least 1. A value equal to Ptq passes, unlike the
            // effective porosities, which must stay below their total.
            if (run_.internal.Ksc[p] >= 1 && (po.Psq[p] <= 0 || po.Psq[p] > po.Ptq[p])) p3 = true;
        }
        if (p1) add(msg::P1);
        if (p2) add(msg::P2);
        if (p3) add(msg::P3);
    }

    void readLeaching() {
        LeachingEfficiencies& le = run_.leaching;
        le.Flr = readReals(NI(), "Flr");
        // Tested before the next line is read, so the finding is in the list even if a later value
        // turns out to be unreadable.
        if (std::any_of(le.Flr.begin(), le.Flr.end(), [](double v) { return v <= 0; })) add(msg::L1);
        le.Flx = readReals(NI(), "Flx");
        le.Flq = readReals(NI(), "Flq");
        le.Fls = readReals(NI(), "Fls");
        if (std::any_of(le.Fls.begin(), le.Fls.end(), [](double v) { return v <= 0; })) add(msg::L2);
        bool l3 = false;
        for (size_t p = 0; p < ni(); ++p)
            if (le.Flx[p] <= 0 || le.Flq[p] <= 0) l3 = true;
        if (l3) add(msg::L3);
    }

    // ---- 9: storage efficiencies (tested with the seasonal rules) ----

    SeasonValues readStorageEfficiency(std::string_view what) {
        // The flag was read with the general data and decides how many lines stand here. With 4
        // seasons each efficiency takes 4 lines or 1, and a wrong choice would shift all later
        // reads.
        if (storEffPerBlock_) return readSeasonLines(what);
        // Given once: the same values apply to every season block.
        const std::vector<double> once = readReals(NI(), what);
        // Every season gets its own copy of the line, so later code can index by season without
        // knowing which form the file had.
        return SeasonValues(static_cast<size_t>(NS()), once);
    }

    void readStorageEfficiencies() {
        SeasonInputs& si = run_.season;
        si.FsA = readStorageEfficiency("FsA");
        si.FsB = readStorageEfficiency("FsB");
        si.FsU = readStorageEfficiency("FsU");
    }

    // ---- 10, 11: agricultural keys and drainage ----

    void readAgriculturalKeys() {
        AgriculturalKeys& k = run_.keys;
        k.Kd = readKeys(NI(), "Kd");
        k.Kf = readKeys(NI(), "Kf");
        k.Kr = readKeys(NI(), "Kr");
        // The run works without rotation whatever the file holds; the engine relies on it.
        std::fill(k.Kr.begin(), k.Kr.end(), 0);
        // Without the flag there is no Krf line to read, and each polygon gets 1, a value the key
        // test accepts.
        if (krfPresent_)
            k.Krf = readKeys(NI(), "Krf");
        else
            k.Krf.assign(ni(), 1);

        const bool testsKf = run_.stepwise.testsKfKrf;
        bool k1 = false;
        for (size_t p = 0; p < ni(); ++p) {
            if (!isZeroOrOne(k.Kd[p])) k1 = true;
            if (testsKf && !isZeroOrOne(k.Kf[p])) k1 = true;
            if (k.Kr[p] < 0 || k.Kr[p] > 4) k1 = true;
            if (testsKf && k.Kf[p] == 1 && !isZeroOrOne(k.Krf[p])) k1 = true;
        }
        if (k1) add(msg::K1);
    }

    void readDrainage() {
        DrainageSystem& d = run_.drainage;
        const InternalSystem& is = run_.internal;
        d.Dd = readReals(NI(), "Dd");
        d.QH1 = readReals(NI(), "QH1");
        d.QH2 = readReals(NI(), "QH2");
        bool d1 = false, d2 = false;
        for (size_t p = 0; p < ni(); ++p) {
            const int Kd = run_.keys.Kd[p];
            // Written as a negated condition because Dd must lie strictly between the two bounds.
            // Polygons with Kd 0 are not tested, whatever their drain values are.
            if (Kd >= 1 && !(is.Dr[p] < d.Dd[p] && d.Dd[p] < is.Dr[p] + is.Dx[p])) d1 = true;
            if (Kd == 1 && (d.QH1[p] < 0 || d.QH2[p] < 0)) d2 = true;
        }
        if (d1) add(msg::D1);
        if (d2) add(msg::D2);
    }

    // ---- 12 to 16: monthly data ----

    // True when `fails` holds for any season and internal polygon.
    template <typename Fails>
    bool anySeasonPolygon(Fails fails) const {
        // The scan ends at the first failure, which is enough because the callers write one
        // message however many cells fail.
        for (size_t s = 0; s < static_cast<size_t>(NS()); ++s)
            for (size_t p = 0; p < ni(); ++p)
                if (fails(s, p)) return true;
        return false;
    }

    // Reads the monthly groups in file order and tests each rule as soon as all its values are
    // present. Rules for values that stand before the area fractions but depend on them are left
    // to testSeasonalConsistency.
    void readMonthlyData() {
        SeasonInputs& si = run_.season;
        const AgriculturalKeys& k = run_.keys;
        si.Pp = readSeasonLines("Pp");
        if (anySeasonPolygon([&](size_t s, size_t p) { return si.Pp[s][p] < 0; })) add(msg::R1);

        si.EpA = readSeasonLines("EpA");
        si.EpB = readSeasonLines("EpB");
        si.EpU = readSeasonLines("EpU");
        si.Lc = readSeasonLines("Lc");
        si.Cic = readSeasonLines("Cic");
        si.IaA = readSeasonLines("IaA");
        si.IaB = readSeasonLines("IaB");
        si.SiU = readSeasonLines("SiU");
        si.SoU = readSeasonLines("SoU");
        si.SoA = readSeasonLines("SoA");
        si.SoB = readSeasonLines("SoB");
        si.A = readSeasonLines("A");
        si.B = readSeasonLines("B");

        // Area fractions: polygon outer, season inner.
        bool a2 = false;
        // With the polygon outside, the findings of one polygon stand together in the list,
        // ordered by season.
        for (size_t p = 0; p < ni(); ++p) {
            for (size_t s = 0; s < static_cast<size_t>(NS()); ++s) {
                const double A = si.A[s][p], B = si.B[s][p];
                if (A < 0 || A > 1 || B < 0 || B > 1) a2 = true;
                // Independent of the range test above: 0.7 and 0.4 are both valid fractions, but
                // their sum of 1.1 writes the two lines for this polygon and season.
                if (A + B > 1) {
                    add(msg::A3First(node(static_cast<int>(p))));
                    add(msg::A3Second(static_cast<int>(s) + 1));
                }
            }
        }
        if (a2) add(msg::A2);

        if (anySeasonPolygon([&](size_t s, size_t p) {
                // Irrigation of a crop without area is not tested, so a cell marked -1 there is
                // accepted.
                return (si.A[s][p] > 0 && si.IaA[s][p] < 0) || (si.B[s][p] > 0 && si.IaB[s][p] < 0);
            }))
            add(msg::F1);

        si.RcA = readSeasonLines("RcA");
        si.RcB = readSeasonLines("RcB");
        si.Gu = readSeasonLines("Gu");
        if (anySeasonPolygon([&](size_t s, size_t p) { return k.Kd[p] >= 1 && si.Gu[s][p] < 0; })) add(msg::U1);
        si.Fw = readSeasonLines("Fw");
        si.Gw = readSeasonLines("Gw");
        if (anySeasonPolygon([&](size_t s, size_t p) { return si.Gw[s][p] < 0; })) add(msg::U2);
        // Fw stands before Gw in the file, so its test has to wait until the discharge is known.
        if (anySeasonPolygon([&](size_t s, size_t p) {
                return si.Gw[s][p] > 0 && (si.Fw[s][p] < 0 || si.Fw[s][p] > 1);
            }))
            add(msg::U3);
        si.Frd = readSeasonLines("Frd");
        if (anySeasonPolygon([&](size_t s, size_t p) {
                return k.Kd[p] == 1 && (si.Frd[s][p] < 0 || si.Frd[s][p] > 1);
            }))
            add(msg::U4);
    }

    // ---- 17: initial state and aquifer conditions ----

    // A line of the initial state: read in a fresh run; in later steps of a
    // stepwise calculation skipped, the array keeping the previous step's values.
    void initialLine(PolygonValues& values, std::string_view what) {
        if (run_.stepwise.readsInitialState) {
            values = readReals(NI(), what);
        } else {
            // The line must still be passed over, or the next read would take its values. The
            // resize keeps the values carried over from the previous step and fills with 0 only
            // where the array was shorter.
            in_.skipLine();
            values.resize(ni(), 0.0);
        }
    }

    void readInitialStateAndBoundary() {
        InitialState& st = run_.initial;
        initialLine(st.Hw, "Hw");
        // Read in every step, unlike the lines around it, so it does not go through initialLine.
        st.Dc = readReals(NI(), "Dc");
        initialLine(st.Hp, "Hp");
        initialLine(st.CrA, "CrA");
        initialLine(st.CrB, "CrB");
        initialLine(st.CrU, "CrU");
        initialLine(st.Cxa, "Cxa");
        initialLine(st.Cxb, "Cxb");
        initialLine(st.Cx, "Cx");
        // The stored array holds internal and external values together, so only the internal part
        // is taken to be carried over. The limit covers a first run, where the array is still
        // empty.
        PolygonValues internalCq(st.Cq.begin(), st.Cq.begin() + static_cast<long>(std::min(st.Cq.size(), ni())));
        initialLine(internalCq, "Cq");
        if (std::any_of(st.Dc.begin(), st.Dc.end(), [](double v) { return v <= 0; })) add(msg::C1);

        AquiferExchange& ex = run_.exchange;
        ex.Qinf = readReals(NI(), "Qinf");
        ex.Cinf = readReals(NI(), "Cinf");
        ex.Qout = readReals(NI(), "Qout");
        for (size_t p = 0; p < ni(); ++p) {
            if (ex.Qinf[p] < 0 || ex.Qout[p] < 0) add(msg::Q1(node(static_cast<int>(p))));
            if (ex.Cinf[p] < 0) add(msg::Q2(node(static_cast<int>(p))));
        }

        const std::vector<double> externalCq = readReals(NE(), "Cq of an external polygon");
        // Replaces the whole array, internal part first, so that a polygon's position indexes it
        // directly. The external values are read anew in every step.
        st.Cq = internalCq;
        st.Cq.insert(st.Cq.end(), externalCq.begin(), externalCq.end());
        if (std::any_of(externalCq.begin(), externalCq.end(), [](double v) { return v < 0; })) add(msg::E1);

        // Each season has room for all polygons, so the levels are indexed by polygon position.
        // The internal places stay 0.
        run_.boundary.Hw.assign(static_cast<size_t>(NS()), PolygonValues(static_cast<size_t>(NT()), 0.0));
        for (size_t s = 0; s < static_cast<size_t>(NS()); ++s) {
            const std::vector<double> levels = readReals(NE(), "Hw of an external polygon");
            std::copy(levels.begin(), levels.end(), run_.boundary.Hw[s].begin() + NI());
        }
    }

    // ---- 18, 19: permanent land use and initial salinities ----

    void derivePermanentLandUse() {
        const SeasonInputs& si = run_.season;
        PermanentLandUse& lu = run_.landUse;
        lu.Ac.assign(ni(), 0.0);
        lu.Bc.assign(ni(), 0.0);
        lu.Uc.assign(ni(), 0.0);
        for (size_t p = 0; p < ni(); ++p) {
            for (size_t s = 0; s < static_cast<size_t>(NS()); ++s) {
                const double A = si.A[s][p], B = si.B[s][p], U = unirrigatedFraction(A, B);
                // Keeps the smallest fraction over the seasons, which is the share in use all
                // year. Fractions of 0.5 and 0.3 give 0.3, and a single season with 0 gives 0. The
                // first season sets the start value, because the 0 assigned above would always be
                // the minimum.
                lu.Ac[p] = s == 0 ? A : std::min(lu.Ac[p], A);
                lu.Bc[p] = s == 0 ? B : std::min(lu.Bc[p], B);
                // The minimum is taken from the seasonal values of U and is not computed from Ac
                // and Bc, which may have their minima in different seasons.
                lu.Uc[p] = s == 0 ? U : std::min(lu.Uc[p], U);
            }
        }
    }

    void testInitialSalinities() {
        const InitialState& st = run_.initial;
        const PermanentLandUse& lu = run_.landUse;
        for (size_t p = 0; p < ni(); ++p) {
            const int n = node(static_cast<int>(p));
            // The root-zone salinities tested depend on the rotation key (0 for every polygon in a run).
            const int Kr = run_.keys.Kr[p];
            // A salinity is tested only where its land use is present in every season; an area
            // that drops to 0 in one season switches the test off.
            const bool testA = lu.Ac[p] > 0;
            const bool testB = (Kr == 0 || Kr == 2 || Kr == 3) && lu.Bc[p] > 0;
            const bool testU = (Kr == 0 || Kr == 1) && lu.Uc[p] > 0;
            if ((testA && st.CrA[p] < 0) || (testB && st.CrB[p] < 0) || (testU && st.CrU[p] < 0)) add(msg::Z1(n));
            const int Kd = run_.keys.Kd[p];
            // Kd decides which salinities are in use: Cxa and Cxb with 1, Cx with 0. A mark of -1
            // in the other cells is therefore not an error.
            if ((Kd == 1 && (st.Cxa[p] < 0 || st.Cxb[p] < 0)) || (Kd == 0 && st.Cx[p] < 0)) add(msg::Z2(n));
            if (st.Cq[p] < 0) add(msg::Z3(n));
        }
    }

    // ---- 20: seasonal consistency ----

    void testSeasonalConsistency() {
        const SeasonInputs& si = run_.season;
        const AgriculturalKeys& k = run_.keys;
        // Supplies the fractions to a rule and writes its message at most once, however many
        // seasons and polygons fail. Each rule can then state just the cells that apply to the
        // land use present.
        auto rule = [&](std::string_view message, auto fails) {
            if (anySeasonPolygon([&](size_t s, size_t p) {
                    const double A = si.A[s][p], B = si.B[s][p];
                    return fails(s, p, A, B, unirrigatedFraction(A, B));
                }))
                add(message);
        };
        // A fraction of exactly 1 is accepted and 0 is not.
        auto badFraction = [](double f) { return f <= 0 || f > 1; };
        rule(msg::M1, [&](size_t s, size_t p, double A, double B, double U) {
            return (A > 0 && badFraction(si.FsA[s][p])) || (B > 0 && badFraction(si.FsB[s][p])) ||
                   (U > 0 && badFraction(si.FsU[s][p]));
        });
        rule(msg::M2, [&](size_t s, size_t p, double A, double B, double U) {
            // The last condition is stricter than the others: with Kf at least 1, EpU must be
            // above 0 even where U is 0. Otherwise only negative values count.
            return (A > 0 && si.EpA[s][p] < 0) || (B > 0 && si.EpB[s][p] < 0) || (U > 0 && si.EpU[s][p] < 0) ||
                   (si.EpU[s][p] <= 0 && k.Kf[p] >= 1);
        });
        rule(msg::M3, [&](size_t s, size_t p, double A, double B, double) { return A + B > 0 && si.Lc[s][p] < 0; });
        rule(msg::M4, [&](size_t s, size_t p, double A, double B, double) { return A + B > 0 && si.Cic[s][p] < 0; });
        rule(msg::M5, [&](size_t s, size_t p, double, double, double U) {
            const double SiU = si.SiU[s][p], SoU = si.SoU[s][p];
            const bool Kf = k.Kf[p] >= 1;
            // Either an unirrigated area or Kf at least 1 makes both flows count; with neither of
            // them negative values are accepted.
            return (U > 0 && SiU < 0) || (SiU < 0 && Kf) || (U > 0 && SoU < 0) || (SoU < 0 && Kf);
        });
        rule(msg::M6, [&](size_t s, size_t p, double A, double B, double) {
            return (A > 0 && si.SoA[s][p] < 0) || (B > 0 && si.SoB[s][p] < 0);
        });
        rule(msg::M7, [&](size_t s, size_t p, double A, double B, double) {
            return (A > 0 && !isZeroOrOne(si.RcA[s][p])) || (B > 0 && !isZeroOrOne(si.RcB[s][p]));
        });
    }

    // ---- 21: levels ----

    void testLevels() {
        const InternalSystem& is = run_.internal;
        const InitialState& st = run_.initial;
        run_.internal.Dq.assign(ni(), 0.0);
        for (size_t p = 0; p < ni(); ++p) {
            const int n = node(static_cast<int>(p));
            const double SL = is.SL[p], BL = run_.geometry.BL[p];
            // Ksc chooses which level is compared with the bottom: Hp where it is 1, otherwise Hw.
            // In later steps these are the values carried over from the previous step.
            const double level = is.Ksc[p] == 1 ? st.Hp[p] : st.Hw[p];
            // SL stands on both sides, so the test asks whether the level lies below the bottom.
            // With SL 10 and BL 2, a level of 1 gives 8 < 9 and is reported, while a level of 2
            // gives 8 < 8 and passes.
            if (SL - BL < SL - level) add(msg::W1(n));
            // Stored for the run as well as tested. It is computed even when the rules fail, so it
            // can be 0 or negative in a run whose list holds errors.
            run_.internal.Dq[p] = SL - BL - is.Dr[p] - is.Dx[p];
            if (run_.internal.Dq[p] < 0.1) add(msg::W2(n));
            if (SL - BL < 0.1) add(msg::W3(n));
        }
    }

    // The line goes into the list before the throw, so the handler must not add it again. It is
    // copied first and moved afterwards, because both places need it.
    [[noreturn]] void stop(std::string line) {
        add(line);
        throw LimitStop{std::move(line)};
    }

    InputReader& in_;
    RunInput& run_;
    std::vector<std::string>& lines_;
    // This flag and the next are set by readGeneralData before any use; they carry what the file
    // header says to groups read much later.
    bool storEffPerBlock_ = true;
    bool krfPresent_ = true;
    std::string accuracyLine_;
};

}  // namespace

// Every line gets its own line end, the empty second one too. The reading side counts lines, so
// the empty line must not be dropped.
bool writeErrorList(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return writeFileAtomically(file, text);
}

// Writes the list for every outcome, so a file that cannot be opened also leaves an error list. A
// completed outcome only means that the file was read to its end; whether rules were broken shows
// in the lines.
InputCheckResult runFullInputCheck(const InputCheckSettings& settings, RunInput& run) {
    InputCheckResult result;
    // The heading may name another file than the one read, for a caller that checks a copy.
    // Failure texts use the name of the file really read.
    const std::filesystem::path header = settings.headerFile.empty() ? settings.inputFile : settings.headerFile;
    result.lines.push_back(std::string(messages::ErrorListHeader) + header.string());
    result.lines.emplace_back();
    const std::string inputName = settings.inputFile.string();

    std::string text;
    std::ifstream file(settings.inputFile, std::ios::binary);
    if (!file || std::filesystem::is_directory(settings.inputFile)) {
        result.outcome = InputCheckOutcome::FileNotOpened;
        result.failure = messages::CannotOpen(inputName);
    } else {
        std::ostringstream content;
        content << file.rdbuf();
        if (file.bad()) {
            result.outcome = InputCheckOutcome::FileNotOpened;
            result.failure = messages::CannotOpen(inputName);
        }
        text = content.str();
    }
    file.close();

    // Nothing is parsed after a failed open or read, whatever part of the text was loaded.
    if (result.outcome == InputCheckOutcome::Completed) {
        InputReader reader(std::move(text));
        FullInputCheck check(reader, run, settings.StepNr, result.lines);
        // Both exceptions leave the run data partly filled, so it is complete only when neither
        // was thrown. The lines added before the throw remain in the list.
        try {
            check.run();
        } catch (const InputReadError& e) {
            result.outcome = InputCheckOutcome::ReadFailure;
            result.failure = e.endOfFile ? messages::EndOfFile(inputName, e.line, e.expected)
                                         : messages::UnreadableNumber(inputName, e.line, e.text, e.expected);
        } catch (const LimitStop& e) {
            result.outcome = InputCheckOutcome::LimitBroken;
            result.failure = e.line;
        }
    }
    // A broken limit is left out here because stop() has already added its line; the other two
    // failures have no line yet.
    if (result.outcome == InputCheckOutcome::FileNotOpened || result.outcome == InputCheckOutcome::ReadFailure)
        result.lines.push_back(result.failure);

    const std::filesystem::path listFile = settings.workingFolder / messages::ErrorListName;
    // A failure to write replaces the earlier outcome and its text, since the caller can no longer
    // count on the list in the folder.
    if (!writeErrorList(listFile, result.lines)) {
        result.outcome = InputCheckOutcome::ListNotWritten;
        result.failure = messages::ErrorListNotWritten(listFile.string());
    }
    return result;
}

// A list that does not exist gives no lines and so counts as no errors. A list with only the
// heading and the empty line is deleted, while one with findings stays in the folder.
ErrorListReadBack readBackErrorList(const std::filesystem::path& workingFolder) {
    ErrorListReadBack back;
    const std::filesystem::path listFile = workingFolder / messages::ErrorListName;
    std::ifstream file(listFile);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        back.lines.push_back(line);
    }
    // Closed before the possible removal, because Windows does not normally delete a file that is
    // still open.
    file.close();
    // Taken before the lines may be cleared, so it still tells how many lines the file had.
    back.lineCount = static_cast<int>(back.lines.size());
    back.errorsFound = back.lineCount > 2;
    if (!back.errorsFound) {
        back.lines.clear();
        std::error_code ignored;
        std::filesystem::remove(listFile, ignored);
    }
    return back;
}

}  // namespace terravel
