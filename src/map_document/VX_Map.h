#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "BlockInfo.h"
#include "Blocks.h"
#include "CellTransform.h"
#include "CoverageIndex.h"
#include "FileStamp.h"
#include "JournalGroups.h"
#include "MapContents.h"
#include "MapSnapshot.h"
#include "MapEditResult.h"
#include "MapProblem.h"
#include "MapRegion.h"
#include "MapSymmetry.h"
#include "Prompt.h"
#include "Start_Points.h"

class BlockTwins;
class PictureSurface;

// One map: its size, blocks and start points, file name, version, the changed
// flag, the undo and redo journals and its own block catalogue. The map keeps
// no occupancy grid of its own; lookups go through an index that follows the
// block list (CoverageIndex), with the same answers a scan of the list gives.
class VX_Map : public QObject, private Blocks::Observer {
    Q_OBJECT

public:
    enum class ReadResult { Read, Truncated, Unreadable, NoName, NotAMap };
    enum class ResizeResult { Resized, Unchanged, Cancelled, InvalidSize };

    // The message shown when a shrink would delete blocks.
    static QString ShrinkWarning() {
        return QStringLiteral(
            "Warning: this action will cause one or more blocks to be deleted, continue?");
    }

    VX_Map(BlockInfo catalogue, Prompt& prompt, QObject* parent = nullptr);
    ~VX_Map() override;

    // Properties.
    QString FileName() const { return mFileName; }
    void SetFileName(const QString& nNewFileName) { mFileName = nNewFileName; }
    int16_t Version() const { return mVersion; }
    void SetVersion(int16_t VersionNumber) { mVersion = VersionNumber; }
    int16_t X_Size() const { return mX_Size; }
    int16_t Y_Size() const { return mY_Size; }
    bool Changed() const { return mChanged; }
    void SetChanged(bool MapHasChanged) { mChanged = MapHasChanged; }
    int NumStartPoints() const { return mStartPoints.Count(); }
    const ::BlockInfo& Catalogue() const { return mCatalogue; }
    const ::Blocks& BlockList() const { return mBlocks; }
    const ::Start_Points& StartPointList() const { return mStartPoints; }
    // The map's size, lists and catalogue, for the check and regions.
    operator MapContents() const {
        return MapContents(mX_Size, mY_Size, mBlocks, mStartPoints, mCatalogue);
    }
    QString UndoJournal() const { return mUndoJournal; }
    QString RedoJournal() const { return mRedoJournal; }
    Prompt& UserPrompt() const { return *mPrompt; }
    void SetPrompt(Prompt& prompt) { mPrompt = &prompt; }

    // Placement rules and lookups.
    bool CheckBlock(int X, int Y, int BlockType) const;
    bool CheckStartPoint(int X, int Y) const;
    int IsStartPoint(int X, int Y) const { return mStartPoints.NumberAt(X, Y); }
    // The first block in list order covering the cell; null when none. The
    // pointer stays valid until the block list changes.
    const Block* GetBlock(int X, int Y) const;
    int16_t ConvertX(double X) const;
    int16_t ConvertY(double Y) const;
    // Size of one cell in the drawing, in twips.
    double CellTwips() const;

    // Journaled edits.
    void AddBlock(int16_t X, int16_t Y, int16_t BlockType);
    void DeleteBlock(int X, int Y);
    void AddStartPoint(int16_t X, int16_t Y);
    void DeleteStartPoint(int X, int Y);
    ResizeResult ChangeSize(int NewX_Size, int NewY_Size);

    // Journal.
    void Undo();
    void Redo();
    QString UndoText() const { return RecordText(mUndoJournal); }
    // Empties both journals: for a map built in one piece (a generated city),
    // which has no earlier state to go back to. The map counts as changed
    // until it is saved.
    void ClearJournals();
    QString RedoText() const { return RecordText(mRedoJournal); }
    // The text of every record, as UndoText and RedoText give the first: the
    // undo journal's newest first, the redo journal's next redo first.
    QStringList UndoTexts() const { return RecordTexts(mUndoJournal); }
    QStringList RedoTexts() const { return RecordTexts(mRedoJournal); }

    // File.
    static QString UnreadableMessage() { return QStringLiteral("Unable to read map file!"); }
    // For a file in which not even the first map keyword stands.
    static QString NotAMapMessage(const QString& path) {
        return QStringLiteral("Unable to read map file! This file is not a map: ") + path;
    }
    static QString TruncatedMessage() {
        return QStringLiteral(
            "Warning: the map file ended early; the map holds what was read up to there.");
    }
    // Writes the map; false when the save was refused or failed (the message
    // has been shown). A save that went through without its backup is true,
    // after a note that says why no backup could be made.
    bool SaveFile(const QString& sFile = QString());
    ReadResult ReadFile(const QString& FilePath = QString());
    // The map file's text exactly as SaveFile writes it.
    QByteArray FileText() const;
    // Replaces size, version, blocks and start points at once, as a read
    // does, for a map put together elsewhere (a merge of two maps): both
    // journals are emptied and the map counts as changed.
    void ReplaceContents(const MapSnapshot& content);
    // A copy of size, version, blocks and start points, in list order.
    MapSnapshot Snapshot() const;
    // The file as it was when this map last read or wrote it; a default
    // stamp when it never did.
    FileStamp SavedStamp() const { return mSavedStamp; }
    // For a document read from a copy of its file (crash recovery): what it
    // knew of its own file before.
    void SetSavedStamp(const FileStamp& stamp) { mSavedStamp = stamp; }

    // Checks and bulk edits.
    // The check's two answers from one pass: the report text as CheckMap gives
    // it, and every problem found, without the report's cap.
    struct CheckResult {
        QString report;
        QList<MapProblem> problems;
    };
    // No busy pointer: the editor may ask after every edit.
    CheckResult RunCheck() const;
    QList<MapProblem> Problems() const;
    // Hands each problem to sink as the check finds it, in report order,
    // building neither the report nor the list: for maps too large to hold them.
    void ForEachProblem(const std::function<void(const MapProblem&)>& sink) const;
    // The report, with the busy pointer.
    QString CheckMap() const;
    bool FloodFill(int nBlockType);
    void ZapBlocks(int nBlockType);

    // Regions and symmetry. Each command that changes the map is one step of
    // the undo journal, captioned by its name ("Paste", "Mirror", "Turn Map",
    // "Symmetrize"...), whose undo gives back the block and start point lists
    // exactly, order included; a refused command changes nothing and says why.
    //
    // Places a region with its box's top-left cell at (X, Y) when every block
    // lies inside the map on free cells and every start point on one of the
    // region's blocks; otherwise names a cell in the way or the start points.
    MapEditResult PasteRegion(const MapRegion& region, int X, int Y);
    // Removes the blocks lying wholly inside the box and the start points on them.
    MapEditResult DeleteRegion(const QRect& box);
    // The same, captioned "Cut"; the region taken is handed back.
    MapEditResult CutRegion(const QRect& box, MapRegion* taken = nullptr);
    // Mirrors or turns the blocks lying wholly inside the box (and the start
    // points on them) within the box; a turn by 90 or 270 degrees keeps the
    // box's top-left cell and swaps its sides. Each block becomes its
    // catalogue twin (BlockTwins); a type without one refuses, naming it.
    MapEditResult TransformRegion(const QRect& box, CellTransform transform);
    // Fills the free cells of the box with blocks of the type, row by row from
    // the top-left as Flood Fill does, each block placed where it fits wholly
    // inside the box on free cells.
    MapEditResult FillRegion(const QRect& box, int BlockType);
    // Mirrors or turns the whole map ("Mirror Map", "Turn Map"); turns by 90
    // and 270 degrees need a square map. Start points keep their numbers.
    MapEditResult TransformMap(CellTransform transform);
    // What Symmetrize would do: the resulting blocks and start points and how
    // many start points there will be, or why it cannot.
    SymmetryPlan PlanSymmetrize(MapSymmetry symmetry) const;
    // Copies the source part onto the rest, holes and all; refused (changing
    // nothing) only where symmetry cannot be had (PlanSymmetrize says why).
    MapEditResult Symmetrize(MapSymmetry symmetry);
    // The catalogue's twins of the map's block types.
    const BlockTwins& Twins() const;

    // Drawing.
    void Draw2d(PictureSurface& pic, bool ShowStartNums) const;
    // Draw2d with start numbers, given clean, this map as Draw2d drew it
    // without them: the picture is taken over and only the numbered start
    // points are drawn again, with the very pixels Draw2d would give. Where
    // that cannot be promised (another resolution, or a start point where an
    // earlier one's label placement reads a cell Draw2d has not painted yet) the map is drawn in
    // full.
    void Draw2dNumbered(PictureSurface& pic, const PictureSurface& clean) const;
    void DrawBlock(PictureSurface& ctl, double X, double Y, int Block_Type) const;
    void DrawStartPoint(PictureSurface& ctl, int X, int Y, int StartNumber) const;

    // The largest side the checks, the fill and the drawing work on; a file
    // may claim more, which the check reports.
    static constexpr int kMaxSide = MapContents::kMaxSide;

signals:
    // Emitted once after every operation that changed the map.
    void MapChanged();

private:
    friend class MapChangeScope;

    // Blocks::Observer: keeps the coverage index in step with the list.
    void BlockAdded(int slot, const Block& block) override;
    void BlockRemoved(int slot, const Block& block) override;
    void BlocksRenumbered() override;

    // DeleteBlock of the block at a 1-based list position.
    void DeleteBlockAt(int position);
    bool Covers(const Block& block, int x, int y) const;
    bool Overlaps(const Block& block, int x, int y, int w, int h) const;
    void PushUndo(const char* code, int X, int Y, int type);
    void ApplyRecord(QString& record, bool undo);
    QString RecordText(const QString& journal) const;
    QStringList RecordTexts(const QString& journal) const;
    void ShrinkAxis(int limit, bool columns, bool& asked, bool& cancelled);
    void NotifyChanged();
    // Carries out a group's steps forwards (do, redo) or backwards (undo).
    void ApplySteps(const std::vector<JournalGroups::Step>& steps, bool forward);
    void RemoveStep(const JournalGroups::Step& step);
    // Additions to one list at rising positions, put in together.
    void InsertSteps(const std::vector<JournalGroups::Step>& run);
    // Carries out the steps and journals them as one record; Unchanged when
    // there are none.
    MapEditResult CommitGroup(const QString& caption, std::vector<JournalGroups::Step> steps);
    // Steps that take a region taken from the box at `corner`, its items at
    // the positions given, off the map.
    std::vector<JournalGroups::Step> RemovalSteps(const MapRegion& region,
                                                  const MapRegion::Positions& at,
                                                  QPoint corner) const;
    // Why the region cannot stand with its corner at (X, Y) once the blocks
    // inside `vacated` are gone: a block off the map or in the way, or a start
    // point on none of the region's blocks; empty when it can.
    QString PlacementProblem(const MapRegion& region, int X, int Y, const QRect& vacated) const;

    QString mFileName;
    FileStamp mSavedStamp;
    int16_t mVersion = 0;
    int16_t mX_Size = 0;
    int16_t mY_Size = 0;
    bool mChanged = false;
    ::Start_Points mStartPoints;
    ::Blocks mBlocks;
    QString mUndoJournal;
    QString mRedoJournal;
    // Edits since the last read or save that the undo journal no longer holds.
    bool mJournalCut = false;
    JournalGroups mGroups;
    mutable std::shared_ptr<const BlockTwins> mTwins;
    ::BlockInfo mCatalogue;
    Prompt* mPrompt;
    CoverageIndex mIndex;
    int mChangeDepth = 0;
    bool mChangePending = false;
};

// Groups the changes of one map operation so that MapChanged is emitted once,
// when the outermost operation ends.
class MapChangeScope {
public:
    explicit MapChangeScope(VX_Map& map) : mMap(map) { ++mMap.mChangeDepth; }
    ~MapChangeScope() {
        if (--mMap.mChangeDepth == 0 && mMap.mChangePending) {
            mMap.mChangePending = false;
            emit mMap.MapChanged();
        }
    }
    MapChangeScope(const MapChangeScope&) = delete;
    MapChangeScope& operator=(const MapChangeScope&) = delete;

private:
    VX_Map& mMap;
};
