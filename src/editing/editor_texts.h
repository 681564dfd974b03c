// The messages, notes and panel texts of the group editors, as the user sees
// them. Plain spelling slips of the original texts are corrected here; the
// texts written into files are not affected (the editors write none).
#pragma once

namespace terravel::editing::texts {

// --- reading a grid back ------------------------------------------------------------
inline constexpr const char* InvalidEntries = "The data group contains invalid entries";
// invalidMessage picks this for the Overall, Network, Conduct and Resist grids, whichever column
// failed. The conversion stops there, so none of the typed values has been stored when the user
// sees it.
inline constexpr const char* ValuesNotValid = "One or more of the data values are not valid";
// Belongs to slot 3 of the Internal grid, which is read as a whole number; the other columns of
// that grid answer with InvalidEntries.
inline constexpr const char* AquiferTypeInvalid = "The aquifer type contains invalid entries";
// Unlike the conversion messages, this one comes after storing: readGroupGrid finds a Kaq below 0,
// or a Ktop below 0 where Ksc is 1. The result is not ok, yet the numbers already stand in the
// network arrays.
inline constexpr const char* ConductNegative = "The aquifer type was changed.  Please check the negative  values.";
// Applies where Ksc is 1 and Kvert or Dtop is below 0. The -1 that readGroupGrid itself stores
// where Ksc is 0 does not lead to this message.
inline constexpr const char* ResistNegative = "Negative values are present.  Please correct";
// The answer for the groups that are not polygonal, except Exthead, which has its own case and
// answers with InvalidEntries.
inline constexpr const char* SeasonalInvalid = "The seasonal data contain invalid values";
// checkNetworkCells returns this when side 1 or side 2 of a row is empty. It tests this for all
// rows before it looks for gaps, so this text wins over EmptyFields.
inline constexpr const char* SidesMissing = "You have added polygons.  Please complete the empty spaces.";
// Stands for a gap in a Network row: sides 4, 7, empty, 9 are refused, while 4, 7, empty, empty
// pass as a polygon with two sides.
inline constexpr const char* EmptyFields = "There are empty fields. Please correct.";
// Outside the adding and removing of polygons the internal/external index
// stays as it is: the group files keep one value per polygon in that order.
inline constexpr const char* KieChangedOutsideNetworkChange =
    "The internal/external index (Ki/e) can only be changed while polygons are added or removed. Use \"Number to "
    "be added\" or \"Number to be removed\" on the general input tab.";

// --- a new network, adding and removing polygons --------------------------------------
inline constexpr const char* OverallSavedEnterRelations =
    "The overall data were saved.  Please enter the nodal network relations";
inline constexpr const char* RelationsSavedGraphicCheck =
    "The nodal network relations were saved. A graphic check will follow.";
inline constexpr const char* RestartWithOverall = "Restart checking first the overall data group";
inline constexpr const char* OverallNotSaved = "The overall data were not saved due to errors";
inline constexpr const char* OverallCheckedEnterRelations =
    "The overall data were checked and saved.  Please enter the nodal network relations";
// Reading the Overall grid lengthens the geometry arrays alone. The arrays of the other groups get
// their elements for new polygons when those groups are read back.
inline constexpr const char* PolygonsAdded =
    "The polygons were added.  Their properties must be entered in all other data groups";
// A warning and not a refusal: the text differs from PolygonsRemoved by the count that does not
// match, but it too tells the user that the data were saved and the polygons removed.
inline constexpr const char* PolygonsRemovedMismatch =
    "Warning.  The number of nodes removed do not correspond to the number given in the general data group.  Yet "
    "the overall data were checked and saved.  Polygons were removed.  Please adjust the nodal network relations in "
    "the following table";
inline constexpr const char* PolygonsRemoved =
    "The overall data were checked and saved.  Polygons were removed.  Please adjust the nodal network relations "
    "in the following table";

// --- saving a polygonal group of a loaded data set --------------------------------------
inline constexpr const char* OverallSaved = "The overall data group data was saved all right";
inline constexpr const char* NetworkSaved = "The nodal network relations were saved.  The check follows.";
inline constexpr const char* InternalSaved = "The internal group data were checked and saved";
// First of three texts that lead the user on after a changed aquifer type: from here to the
// conductivities, then to the resistances, then to the aquifer pressure. readGroupGrid reports
// such a change as aquiferChanged when Ksc goes from 0 to a positive value.
inline constexpr const char* InternalSavedAquifer =
    "The internal group data were checked and saved.  You have changed aquifer conditions.  Please check hydraulic "
    "aquifer properties.";
inline constexpr const char* ConductSaved = "The conductivity data were checked and saved";
inline constexpr const char* ConductSavedAquifer =
    "The conductivity data were checked and saved.  As you have changed aquifer conditions, please check hydraulic "
    "resistance values.";
inline constexpr const char* ResistSaved = "The resistance data were checked and saved";
inline constexpr const char* ResistSavedAquifer =
    "The resistance data were checked and saved.  As you have changed aquifer conditions, please check the "
    "hydraulic aquifer pressure.";
inline constexpr const char* TotporSaved = "The total porosity group data were checked and saved";
inline constexpr const char* EffporSaved = "The effective porosity group data were checked and saved";
inline constexpr const char* LeachingSaved = "The leaching efficiency group data were checked and saved";
inline constexpr const char* AgricultSaved = "The agricultural practices group data were checked and saved";
// Starts the matching chain for the drainage index: drainage system, initial salinity of the
// transition zone, drainage control factor, reuse data. readGroupGrid reports drainageChanged when
// the index goes from 0 to 1.
inline constexpr const char* AgricultSavedDrainage =
    "The agricultural practices group data were checked and saved.  As you have changed the drainage index, please "
    "check the subsurface drainage system data group.";
inline constexpr const char* DrainageSaved = "The data on drainage system properties were checked and saved";
// The blank at the start is part of the text, so a comparison with it has to include that blank.
inline constexpr const char* DrainageSavedDrainage =
    " The data on drainage system properties were checked and saved.  As you have changed the drainage index, "
    "please check the initial salinity data of the transition zone.";
inline constexpr const char* SaltrootSaved = "The data on root zone salinity were checked and saved";
inline constexpr const char* SaltdeepSaved = "The data on sub soil salinity were checked and saved";
inline constexpr const char* SaltdeepSavedDrainage =
    " The data on sub soil salinity were checked  As you have changed the drainage index, please check the drainage "
    "control factor.";
inline constexpr const char* CritdepthSaved =
    "The data on critical depth of the water table for capillary rise were partly checked and saved. A further check "
    "follows when doing calculations.";
inline constexpr const char* ExtsalSaved =
    "The data on groundwater salinity of the external polygons were checked and saved";
inline constexpr const char* HydheadSaved =
    "The data on initial water level/pressure were saved. A check follows when doing calculations.";
inline constexpr const char* QinflowSaved = "The data aquifer inflow/outflow conditions were checked and saved";
// Ksc, which the Internal group sets, decides which Conduct and Resist values readGroupGrid
// stores, so those groups depend on it.
inline constexpr const char* EditInternalFirst = "Please edit the internal system properties first";

// --- saving a monthly group ---------------------------------------------------------------
inline constexpr const char* AreasSaved = "The crop area fraction group data were provisionally checked and saved";
// Both conditions bring new land use into play. With A 0.6 and B 0.4 the sum is 1 and no other
// land is left; lowering A to 0.5 leaves 0.1, and values that did not apply before are then
// needed. The texts below pass the user on through climate, surface drainage, irrigation and
// storage efficiency.
inline constexpr const char* AreasSavedCascade =
    "The crop area fraction group data were checked and saved. One or more areas were increased from 0 up or the sum "
    "of A and B areas was decreased from 1 down. Please check the seasonal climatic data.";
inline constexpr const char* ClimateSaved = "The climatic data group was provisionally checked and saved";
inline constexpr const char* SurfdrainSaved = "The surface drainage data group was provisionally checked and saved";
inline constexpr const char* IrrigationSaved = "The irrigation data group was provisionally checked and saved";
inline constexpr const char* StoreffSaved = "The storage efficiency data group was provisionally checked and saved";
inline constexpr const char* ClimateSavedCascade =
    "The climatic group data were checked and saved  One or more areas were increased from 0 up or the sum of A and "
    "B areas was decreased from 1 down.  Please check the surface drainage data.";
inline constexpr const char* SurfdrainSavedCascade =
    "The surface drainage data were checked and saved  One or more areas were increased from 0 up or the sum of A "
    "and B areas was decreased from 1 down.  Please check the irrigation data.";
inline constexpr const char* IrrigationSavedCascade =
    "The irrigation data were checked and saved  One or more areas were increased from 0 up or the sum of A and B "
    "areas was decreased from 1 down.  Please check the storage efficiency data.";
// End of that chain: it names no further group to check.
inline constexpr const char* StoreffSavedCascade = "The storage efficiency data were checked and saved.";
inline constexpr const char* WelldisSaved =
    "The data on well discharge and drainage control were checked and saved. If the well discharge data were "
    "changed, check also the reuse table.";
inline constexpr const char* WelldisSavedDrainage =
    " The data on well discharge and drainage control were checked and saved. If you have changed the drainage "
    "index, please check the drainage reuse data.";
inline constexpr const char* ReuseSaved =
    " The data on reuse of drainage and well water were provisionally checked and saved.";
inline constexpr const char* ExtheadSaved = "The external boundary head conditions were checked and saved";

// --- the grid and its panels ------------------------------------------------------------
inline constexpr const char* AnnualNote1 = " For annual calculations ";
// Second half of the sentence begun in AnnualNote1; a change of wording in one has to fit the
// other.
inline constexpr const char* AnnualNote2 = " these data cannot be changed";
inline constexpr const char* MoveMouseOverSymbol = "Move mouse over symbol to see explanation";
inline constexpr const char* PasteIncompatible = "There are no data to be pasted or the data are incompatible";
// The blank at the end keeps the words apart when FillPanel2 follows directly.
inline constexpr const char* FillPanel1 = "Fill columns entirely ";
inline constexpr const char* FillPanel2 = "with the same value";
inline constexpr const char* FillCaption = "Terravel input: fill entire column";
// Four pieces make up two sentences: the first two say where to type the value, the last two what
// a blank position means.
inline constexpr const char* FillExplanation1 = "Enter the value with which the column should be ";
inline constexpr const char* FillExplanation2 = "filled in the corresponding position.";
// FillColumns::apply keeps this promise by skipping cells that are blank after trimming. To set a
// column to zero, the user has to type 0.
inline constexpr const char* FillExplanation3 = "Leave the position blank if the column is to remain ";
inline constexpr const char* FillExplanation4 = "unchanged.";

}  // namespace terravel::editing::texts
