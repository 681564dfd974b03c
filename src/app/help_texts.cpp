/*
 * Supplies the fixed wording of the help, introduction, closing and figure windows as QString
 * values. The functions take no arguments, keep no state and can be called in any order; they
 * share one piece of data, the list of rotation cases, which the two symbol lists and the rotation
 * key text splice in so that the wording cannot drift apart. Line breaks and column alignment are
 * part of the strings, so the layout comes out as intended in a fixed-width font. Numbers, ranges
 * and button captions quoted in the texts are plain copies, not linked to the code they describe.
 */
#include "app/help_texts.h"

namespace terravel::app {

namespace {

// The five cases of the rotation key, shared by the three lists.
const char* rotationCases =
    "     Kr=0: no crop rotation; the A, B and U lands keep their place from month to month\n"
    "     Kr=4: full rotation; the A, B and U lands all take part in the rotation\n"
    "     Kr=1: the U land (or part of it) stays permanently unirrigated, the rest is under full rotation\n"
    "     Kr=2: the A land (or part of it) stays permanently under group A crops, the rest is under full rotation\n"
    "     Kr=3: the B land (or part of it) stays permanently under group B crops, the rest is under full rotation\n";

}  // namespace

// Ranges such as 0.01 - 2 or 1 - 99 are words here and check nothing, so a limit changed in the
// input checks has to be changed in this text too. The area a quantity refers to matters as much
// as its unit: with A = 0.4, an IaA of 0.1 m/month per m2 of A land is 0.4 * 0.1 = 0.04 m/month
// over the total area, whereas Gw and Lc are given per m2 of total area already.
QString inputSymbolsText() {
    // The first piece is wrapped in QString because two plain C strings cannot be added with +;
    // from there the sum runs left to right. A symbol is padded to five characters before its
    // colon, and a continued line starts with seven spaces so that it falls under the description.
    // The piece before rotationCases has to end in a line break, and the cases end in one
    // themselves, so Ky starts on a line of its own.
    return QString(
               "LIST OF SYMBOLS OF INPUT DATA\n"
               "\n"
               "The sign # stands for the month number (# = 1, 2, 3 or 4).\n"
               "Water amounts are in m3 of water per m2 of the area named, per month (m/month).\n"
               "\n"
               "A#   : fraction of the area under irrigated group A crops (0 - 1, A + B at most 1)\n"
               "B#   : fraction of the area under irrigated group B crops (0 - 1, A + B at most 1)\n"
               "Cic  : salt concentration of the irrigation water, dS/m (not negative)\n"
               "CA0  : initial salinity of the root zone under group A crops, dS/m\n"
               "CB0  : initial salinity of the root zone under group B crops, dS/m\n"
               "Ch   : salt concentration of the inflow Qinf into the aquifer (Cinf), dS/m\n"
               "Cp   : salinity of the water in an external polygon's aquifer, dS/m\n"
               "Cq0  : initial salinity of the aquifer, dS/m\n"
               "Cx0  : initial salinity of the transition zone without subsurface drains, dS/m\n"
               "Cxa0 : initial salinity of the transition zone above drain level, dS/m\n"
               "Cxb0 : initial salinity of the transition zone below drain level, dS/m\n"
               "CU0  : initial salinity of the root zone of the unirrigated (U) land, dS/m\n"
               "Dc   : critical depth of the water table for capillary rise, m (greater than Dr);\n"
               "       below it there is no capillary rise\n"
               "Dd   : depth of the subsurface drains, m (greater than the root zone depth)\n"
               "Dq   : thickness of the aquifer, m (follows from the levels)\n"
               "Dr   : depth of the root zone, the depth to which evaporation reaches, m (> 0.1)\n"
               "Dx   : thickness of the transition zone between root zone and aquifer, m (> 0.1)\n"
               "Dw0  : initial depth of the water table below the soil surface, m\n"
               "EpA# : potential evapotranspiration of the land under group A crops, m/month per m2 of A land\n"
               "EpB# : potential evapotranspiration of the land under group B crops, m/month per m2 of B land\n"
               "EpU# : potential evapotranspiration of the unirrigated (U) land, m/month per m2 of U land\n"
               "Fla  : leaching efficiency of the aquifer (0.01 - 2)\n"
               "Flr  : leaching efficiency of the root zone (0.01 - 2)\n"
               "Flt  : leaching efficiency of the transition zone (0.01 - 2)\n"
               "Frd  : drainage reduction factor: 0 = no reduction, 1 = drainage fully restricted\n"
               "FsA# : storage efficiency of irrigation water in the root zone of A land (0 - 1)\n"
               "FsB# : storage efficiency of irrigation water in the root zone of B land (0 - 1)\n"
               "FsU# : storage efficiency of water in the root zone of U land (0 - 1)\n"
               "Fw#  : fraction of the pumped well water used for irrigation (0 - 1)\n"
               "Gu#  : subsurface drainage water used for irrigation, m/month per m2 of total area\n"
               "Gw#  : pumping from wells tapping the aquifer, m/month per m2 of total area\n"
               "IaA# : field irrigation of the A land, m/month per m2 of A land, re-use excluded\n"
               "IaB# : field irrigation of the B land, m/month per m2 of B land, re-use excluded\n"
               "Io#  : water passing the irrigation system without reaching the fields (bypass), m/month\n"
               "Kd   : subsurface drainage system present: 0 = no, 1 = yes\n"
               "Kf   : farmers' responses simulated: 0 = no, 1 = yes\n"
               "Kr   : rotation key (0 - 4):\n") +
           rotationCases +
           "Ky   : aquifer type: 0 = phreatic (free), 1 = semi-confined\n"
           "Lc#  : percolation losses from the irrigation canals, m/month per m2 of total area\n"
           "Ns   : number of seasonal blocks per year as stored in the input file (the program works with 1)\n"
           "Ny   : number of months for which the calculations are done (1 - 99)\n"
           "Peq  : effective (drainable) porosity of the aquifer (0.01 - 0.5)\n"
           "Per  : effective porosity of the root zone (0.01 - 0.5)\n"
           "Pex  : effective porosity of the transition zone (0.01 - 0.5)\n"
           "Pp#  : rainfall, m/month\n"
           "Ptq  : total porosity of the aquifer (0.1 - 0.9)\n"
           "Ptr  : total porosity of the root zone (0.1 - 0.9)\n"
           "Ptx  : total porosity of the transition zone (0.1 - 0.9)\n"
           "QH1  : ratio of drain discharge to height of the water table for flow below drain level,\n"
           "       m/day per m\n"
           "QH2  : the same ratio for flow above drain level, m/day per m2\n"
           "RcA# : group A crop is submerged rice: 1 = yes, 0 = no\n"
           "RcB# : group B crop is submerged rice: 1 = yes, 0 = no\n"
           "SiU# : surface inflow into the U land, m/month per m2 of U land\n"
           "SoA# : surface drainage from the A land, m/month per m2 of A land\n"
           "SoB# : surface drainage from the B land, m/month per m2 of B land\n"
           "SoU# : surface runoff from the U land, m/month per m2 of U land\n"
           "Ts#  : duration of seasonal block #, months (the program works with one block of 1 month)\n";
}

// Symbols shared with the input list do not always mean the same thing: IaA and IaB include
// re-used drainage and well water here, while the input values IaA# and IaB# exclude it. The month
// sign # is absent because an output value belongs to the month of its table. C1*, C2* and C3*
// follow the numbering of Kr = 1, 2 and 3, the keys with a permanently unirrigated, A or B part,
// and Cr4 is the land under full rotation.
QString outputSymbolsText() {
    // The two balance formulas in the text build on each other, so their signs must stay in step.
    // With Gqi = 0.05, Gqo = 0.02 and Gw = 0.01, Gaq is 0.05 - 0.02 - 0.01 = 0.02 m/month; adding
    // Gti = 0.01 and taking off Gto = 0.005 gives Gnt = 0.025 m/month. Pumping is thus already
    // counted in Gnt through Gaq and must not be subtracted again.
    return QString(
               "LIST OF SYMBOLS OF OUTPUT DATA\n"
               "\n"
               "Water amounts are in m3 of water per m2 of the area named, per month (m/month);\n"
               "salinities are electrical conductivities in dS/m.\n"
               "\n"
               "A    : fraction of the area under irrigated group A crops\n"
               "Ac   : fraction of the area permanently under group A crops (rotation)\n"
               "B    : fraction of the area under irrigated group B crops\n"
               "Bc   : fraction of the area permanently under group B crops (rotation)\n"
               "Cd   : salinity of the subsurface drainage water\n"
               "Cqf  : salinity of the aquifer water at the end of the month\n"
               "CrA  : salinity of the root zone of the A land at field saturation\n"
               "CrB  : salinity of the root zone of the B land at field saturation\n"
               "CrU  : salinity of the root zone of the unirrigated (U) land at field saturation\n"
               "C1*  : salinity of the root zone of the land that is permanently unirrigated (rotation)\n"
               "C2*  : salinity of the root zone of the land permanently under A crops (rotation)\n"
               "C3*  : salinity of the root zone of the land permanently under B crops (rotation)\n"
               "Cr4  : average root-zone salinity of the land under full rotation\n"
               "Cxa  : salinity of the transition zone above drain level\n"
               "Cxb  : salinity of the transition zone below drain level\n"
               "Cxf  : salinity of the transition zone as a whole\n"
               "Cw   : salinity of the well water\n"
               "Dw   : depth of the water table below the soil surface, m, average over the month\n"
               "EaU  : actual evaporation from the unirrigated land, m/month\n"
               "FfA  : field irrigation efficiency of the A land (fraction)\n"
               "FfB  : field irrigation efficiency of the B land (fraction)\n"
               "Fft  : overall irrigation efficiency (fraction)\n"
               "Gd   : total subsurface drain discharge, m/month\n"
               "Ga   : drain discharge from above drain level, m/month\n"
               "Gb   : drain discharge from below drain level, m/month\n"
               "Gqi  : ground water entering the aquifer from neighbouring polygons, m/month\n"
               "Gqo  : ground water leaving the aquifer to neighbouring polygons, m/month\n"
               "Gti  : ground water entering the transition zone from neighbouring polygons, m/month\n"
               "Gto  : ground water leaving the transition zone to neighbouring polygons, m/month\n"
               "Gtv  : upward seepage into the transition zone, m/month\n"
               "Gw   : pumping from wells, m/month\n"
               "Gaq  : net upward seepage from the aquifer, Gaq = Gqi - Gqo - Gw, m/month\n"
               "Gnt  : net ground-water inflow, Gnt = Gaq + Gti - Gto, m/month\n"
               "IaA  : field irrigation of the A land including re-used water, m/month\n"
               "IaB  : field irrigation of the B land including re-used water, m/month\n"
               "Io   : water passing the irrigation system without reaching the fields (bypass), m/month\n"
               "Is   : irrigation water reaching the fields, m/month\n"
               "It   : total irrigation water entering the area, m/month\n"
               "JsA  : irrigation sufficiency of the A land (fraction)\n"
               "JsB  : irrigation sufficiency of the B land (fraction)\n"
               "Kr   : rotation key:\n") +
           rotationCases +
           "LrA  : percolation from the root zone of the A land, m/month\n"
           "LrB  : percolation from the root zone of the B land, m/month\n"
           "LrT  : total percolation from the root zone, m/month\n"
           "LrU  : percolation from the root zone of the U land, m/month\n"
           "Qv   : vertical flow from the aquifer into the transition zone, m/month\n"
           "RrA  : capillary rise into the root zone of the A land, m/month\n"
           "RrB  : capillary rise into the root zone of the B land, m/month\n"
           "RrT  : total capillary rise into the root zone, m/month\n"
           "RrU  : capillary rise into the root zone of the U land, m/month\n"
           "U    : fraction of the area that is unirrigated in the month\n"
           "Uc   : fraction of the area that is permanently unirrigated\n"
           "Zs   : salt stored at the soil surface, m.dS/m\n";
}

// Explains the key on its own, with the land types spelled out first because the case lines use
// the letters A, B and U without defining them. The fractions must add up to one, so two of them
// fix the third: A = 0.5 and B = 0.3 leave U = 0.2.
QString rotationKeyText() {
    // The shared cases come last here, so this text ends with their closing line break. A new key
    // value added to rotationCases appears here and in both symbol lists at once, but the range "0
    // - 4" beside Kr in the input list is separate text and would need its own change.
    return QString(
               "THE ROTATION KEY Kr\n"
               "\n"
               "Each polygon has three types of land use:\n"
               "   A: irrigated land under group A crops,\n"
               "   B: irrigated land under group B crops,\n"
               "   U: land that is not irrigated.\n"
               "Their area fractions add up to one: A + B + U = 1.\n"
               "\n"
               "The rotation key tells which lands change place over the months:\n") +
           rotationCases;
}

// The worked example rests on the standard network of 5 polygons: 9 internal and 12 external nodes
// make 21, and 21 - 5 = 16 are to be added. If the standard network or the example network
// changes, these numbers must be worked out again. The user enters the number to add, not the
// total.
QString networkHelpText() {
    // The quoted captions have to match the labels on the input tabs letter for letter, or the
    // user looks for a button that is not there. The words "button below" also tie the text to a
    // window that has the example button under it. The second way described is the one TGuidedForm
    // carries out, in steps.
    return "HELP FOR A NEW POLYGONAL NETWORK\n"
           "\n"
           "A new data set starts with the standard network of 5 polygons. For a new project,\n"
           "first give the number of polygons to be added to these 5 in the box\n"
           "\"Number to be added\" of the general input.\n"
           "\n"
           "Example: the example network (button below) has 21 nodes, 9 internal and 12\n"
           "external, so 16 polygons are to be added to the standard 5.\n"
           "\n"
           "After \"Save general input\" you choose between two ways on the polygonal input tab:\n"
           " - enter the node numbers, coordinates and neighbours of a network that you prepared\n"
           "   beforehand on a polygonal map (\"Network map is available\"), or\n"
           " - let the program prepare a regular network from grid lines that you give step by\n"
           "   step (\"Network guidance required\").\n";
}

// Two files are needed because the values and the coordinates come from different tables; the node
// number is the one column they have in common, which is why step 3 joins on it. Step 1 asks for a
// single month so that a node has one value: with 12 months in the file, a node would match 12
// rows and a contour program could not tell which to draw.
QString mappingHelpText() {
    // The plain literal is converted to QString on return, since there is no shared piece to add
    // to it. The numbered steps are typed by hand, so inserting one means renumbering the rest.
    return "MAPPING HELP\n"
           "\n"
           "Terravel draws the polygons in the colour of the class of a value, but it draws no\n"
           "contour lines. To make contour maps with other software:\n"
           " 1. On the output tab, select the table of all polygons for one month of the quantity\n"
           "    you want to map, and save it as an output group file (.prn).\n"
           " 2. Select the overall system geometry of the input in the same way and save the node\n"
           "    numbers with their X and Y coordinates as an output group file too.\n"
           " 3. Open both files in a spreadsheet or a mapping program, join them on the node number,\n"
           "    and let that program draw the contour lines from X, Y and the value.\n";
}

// Says that the work files have been removed, but removes nothing itself. The message is true only
// when it is shown after the cleanup has been done.
QString exitText() {
    return "Thank you for using Terravel.\n"
           "\n"
           "The temporary work files of the data set have been removed.";
}

// The division into internal and external polygons introduced here returns elsewhere: the input
// list gives Cp, the aquifer salinity of an external polygon, as a known value, because external
// polygons are boundary conditions and are not computed.
QString introText() {
    // The last paragraph names the general input tab as the starting point, so it depends on that
    // tab's name and on the order of work in the main window.
    return "TERRAVEL\n"
           "\n"
           "Terravel predicts, month by month, the salinity of the soil moisture, the ground water\n"
           "and the drainage water, the depth of the water table, and the drain and well discharge\n"
           "in irrigated agricultural land, for different hydrological conditions and water\n"
           "management options.\n"
           "\n"
           "The area is divided into polygons around nodal points. Internal polygons are computed;\n"
           "external polygons form the boundary with given water levels and aquifer salinities.\n"
           "\n"
           "Start on the general input tab: open an existing input file, or give the general data\n"
           "of a new data set.";
}

// Draws the layers from the soil surface down, using the symbols of the input and output lists.
// The drains stand in the transition zone because Dd must be greater than the root zone depth Dr.
// The aquifer gets what is left between the levels: with SL = 10, BL = -20, Dr = 1 and Dx = 4, its
// thickness is 10 + 20 - 1 - 4 = 25 m.
QString figureText() {
    // The picture is made of spaces and dashes, so a changed word must keep the opening brackets
    // in one column; the line with the wells is indented to continue the bracket of the aquifer
    // line above it.
    return "THE RESERVOIRS OF A POLYGON\n"
           "\n"
           "          rain Pp, irrigation IaA IaB, evaporation EpA EpB EpU\n"
           "   ------------------------------------------------------------ soil surface (SL)\n"
           "     root zone          (depth Dr;  porosities Ptr, Per;  salinity CrA CrB CrU)\n"
           "   ------------------------------------------------------------\n"
           "     transition zone    (thickness Dx;  Ptx, Pex;  drains at depth Dd, Kd = 1)\n"
           "   ------------------------------------------------------------\n"
           "     aquifer            (Ptq, Peq;  conductivity Kaq to the neighbours;\n"
           "                         wells Gw;  salinity Cq)\n"
           "   ------------------------------------------------------------ aquifer bottom (BL)\n"
           "\n"
           "   Fractions of the area: A (group A crops), B (group B crops), U = 1 - A - B (not irrigated).";
}

}  // namespace terravel::app
