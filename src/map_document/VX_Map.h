#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "BlockInfo.h"
#include "Blocks.h"
#include "CoverageIndex.h"
#include "FileStamp.h"
#include "MapProblem.h"
#include "Prompt.h"
#include "Start_Points.h"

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
    // has been shown).
    bool SaveFile(const QString& sFile = QString());
    ReadResult ReadFile(const QString& FilePath = QString());
    // The map file's text exactly as SaveFile writes it.
    QByteArray FileText() const;
    // The file as it was when this map last read or wrote it; a default
    // stamp when it never did.
    FileStamp SavedStamp() const { return mSavedStamp; }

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

    // Drawing.
    void Draw2d(PictureSurface& pic, bool ShowStartNums) const;
    void DrawBlock(PictureSurface& ctl, double X, double Y, int Block_Type) const;
    void DrawStartPoint(PictureSurface& ctl, int X, int Y, int StartNumber) const;

    // The largest side the checks, the fill and the drawing work on; a file
    // may claim more, which the check reports.
    static constexpr int kMaxSide = 200;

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
    static QString RecordText(const QString& journal);
    void ShrinkAxis(int limit, bool columns, bool& asked, bool& cancelled);
    void NotifyChanged();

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
    ::BlockInfo mCatalogue;
    Prompt* mPrompt;
    CoverageIndex mIndex;
    int mChangeDepth = 0;
    bool mChangePending = false;
};
