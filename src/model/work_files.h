// The group work files Name0, Name01 .. Name20: while a data set is edited,
// each data group lives in a small text file of its own in the data folder.
// A WorkFiles object is bound to one data folder and to the data module; it
// never changes the process's current folder. Every failure reaches the user
// through the run interface and makes the operation return false.
//
// Counts: the general data, the geometry and the network use NrOfIntPoly and
// NrOfExtPoly; the group loads and saves, and adding and removing polygons,
// use the counts of the group being edited (editor.NrOfIntPolyEdited and
// NrOfExtPolyEdited), which are the previous counts while the network is
// being changed. Reading an input file and prepareForEditing() set them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/data_mod.h"
#include "model/run_interface.h"
#include "model/text_reader.h"

namespace terravel {

// How the network file is read: as stored (a new network, or the network
// joined into the input file), or with the values that do not apply to a
// phreatic polygon set to -1 (Ktop, Kvert and Dtop), as the editors of an
// existing network see them.
enum class NetworkRead { AsStored, PhreaticMarked };

// How the network file is written: the network as it stands, or a new network
// (or one with added polygons), whose new internal polygons get -1 for Kaq,
// Ktop, Kvert, Dtop and Ksc.
enum class NetworkWrite { AsItStands, NewPolygonsNotGiven };

// Whether reading the geometry reads the general data (Name0) first.
enum class GeometryRead { GeometryOnly, WithGeneralData };

// Order in which the geometry is written: by Ki/e (internal entries first,
// entries marked -1 left out), as the editors need it; or as stored, each
// polygon at its position, as the input file reader needs it.
enum class GeometryOrder { ByKie, AsStored };

// The network file's text in `format`: the lines of the first `count` internal
// polygons (those whose `keep` entry is true, when `keep` is given), then the
// Kvert and Dtop lines. The one writer of the network, in the work file, the
// input file and a blank set.
std::string networkText(const TDataMod& data, int count, const NetworkFormat& format,
                        const std::vector<bool>* keep = nullptr);

// Lines 1 to 7 of the input file (and the whole of Name0) from the data module.
std::string generalDataText(const TDataMod& data);

// Reads lines 1 to 7 (general data) into the data module: titles, the line-3
// counts and the flag StorEffPerBlock (unreadable numbers there read as 0 and
// the flag as absent), Ts, the line-5 counts (and KrfPresent when
// `readKrfFlag`), NrOfSides, Scale, TimeStep (always 1) and Accuracy.
// Returns false at a number that cannot be read or a count out of range;
// reader.lastError() then tells where.
bool readGeneralLines(TextReader& reader, TDataMod& data, bool readKrfFlag);

// The check made before Name0 is written. Returns true when the data pass.
bool generalDataPass(const GeneralData& general);

class WorkFiles {
public:
    WorkFiles(std::filesystem::path folder, TDataMod& data, RunInterface& ui);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(WorkFile file) const;
    bool exists(WorkFile file) const;
    // Whether the general data (Name0), or the work file of a group, is there.
    bool hasGeneralData() const { return exists(WorkFile::Name0); }
    bool hasGroup(GroupCode group) const { return exists(groupInfo(group).workFile); }
    TDataMod& data() { return data_; }
    RunInterface& ui() { return ui_; }
    // Where the last read of Name0, Name01 or Name03 stopped, when it failed.
    const ReadError& lastReadError() const { return lastReadError_; }

    // General data (Name0).
    bool readGeneralData();
    // Checks the general data and writes Name0 only when they pass; returns
    // whether they passed and Name0 was written.
    bool writeGeneralData();

    // Geometry (Name01).
    bool readGeometry(GeometryRead read = GeometryRead::GeometryOnly);
    bool writeGeometry(GeometryOrder order = GeometryOrder::ByKie);

    // Network relations (Name03).
    bool readNetwork(NetworkRead read);
    bool writeNetwork(NetworkWrite write);

    // A data group, as the editors ask for it: its work file loaded into (or
    // saved from) the edit buffer, with the keys and copies its loading sets.
    // Overall is the geometry (read with the general data); Network, Conduct
    // and Resist are the network file as an existing network is edited.
    bool loadGroup(GroupCode group);
    bool saveGroup(GroupCode group);

    // The same by work file, `nrOfVariables` of its variables. Polygonal
    // groups (Name02, Name04 .. Name06, Name08 .. Name13) pass through the
    // polygonal edit buffer; Name14 is the external group.
    bool loadPolygonalGroup(WorkFile file, int nrOfVariables);
    bool savePolygonalGroup(WorkFile file, int nrOfVariables);

    // The external group Name14: Cq in slot 1, the heads of block s in slot 1 + s.
    bool loadExternalGroup();
    bool saveExternalGroup();

    // Monthly groups (Name07, Name15 .. Name20) through the monthly edit buffer.
    bool loadMonthlyGroup(WorkFile file, int nrOfVariables);
    bool saveMonthlyGroup(WorkFile file, int nrOfVariables);

    // A blank set of group work files for a new network: " -1 " everywhere.
    bool createBlankSet();
    // Appends " -1 " for the added polygons (NrOfIntPoly - NrOfIntPolyEdited
    // internal, NrOfExtPoly - NrOfExtPolyEdited external) to every value line.
    bool addPolygons();
    // Drops the values of the polygons whose Ki/e is -1 from every value line
    // and from the network file and the resident network and index arrays.
    bool removePolygons();
    // Deletes every work file present in the folder.
    void deleteAll();
    // Moves every work file present to `newFolder` and binds this set to it.
    bool moveAllTo(const std::filesystem::path& newFolder);

    // Seasonal blocks held by a monthly work file (Name14: head lines), found
    // from its number of lines; the stored block count when the file does
    // not tell.
    int blocksInFile(WorkFile file) const;
    // The same from the number of lines of the file, for a caller that has
    // it open already.
    int blocksFromLineCount(WorkFile file, int lines) const;

private:
    enum class PolygonChange { Adding, Removing };
    bool writeText(WorkFile file, const std::string& text, const char* failureMessage);
    bool rewriteValueLines(WorkFile file, PolygonChange change);

    std::filesystem::path folder_;
    TDataMod& data_;
    RunInterface& ui_;
    ReadError lastReadError_;
};

// Moves the work files present in folder `from` to folder `to`. A name that
// does not exist in `from` is skipped. Returns false when a file could not be
// moved.
bool moveWorkFiles(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace terravel
