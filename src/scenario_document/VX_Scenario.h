#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <array>
#include <cstdint>
#include <memory>

#include "BlockInfo.h"
#include "FileStamp.h"
#include "ScenarioError.h"
#include "VX_Map.h"
#include "cConditions.h"
#include "cPlayers.h"
#include "cUnits.h"

class Prompt;

// The scenario document: title, plot texts, funds, players, units, victory
// conditions and the map it names, with the reading and writing of .sce files.
// Errors go to the caller as ScenarioError; messages to the user go through
// the prompt. Whoever shows or keeps the document hears of its changes
// through Edited and SavedChanged.
//
// The document keeps the undo stack of the edits a designer makes: each is a
// ScenarioCommand (pushed through ScenarioCommand::Push), and each undo or
// redo announces the parts it touched through PartsChanged. The document counts as saved when
// its undo stack stands where it was read or last saved and nothing was
// changed past the stack.
class VX_Scenario : public QObject {
    Q_OBJECT

public:
    static constexpr int kTextCount = 6;
    // Scenario files larger than this are refused rather than read into
    // memory: a real one is a few kilobytes, and every line of a file can
    // become an object of the document.
    static constexpr qint64 kMaxFileSize = 16ll * 1024 * 1024;

    // What became of the map the scenario names when the file was read.
    enum class MapLoad { NotRead, Read, Truncated, Unreadable, Refused };
    // Where the map the scenario names is looked for: the map folder, or
    // there and then in the scenario file's own folder.
    enum class MapSearch { MapFolder, AlsoBesideFile };
    // The parts of the document an undo step changed.
    enum class Part {
        Name = 0x1,
        Texts = 0x2,
        Funds = 0x4,
        Random = 0x8,
        Players = 0x10,
        Units = 0x20,
        Conditions = 0x40,
        Map = 0x80,
    };
    Q_DECLARE_FLAGS(Parts, Part)
    // The map in force and what is known of it, as a map change trades it.
    struct MapState {
        std::shared_ptr<VX_Map> map;
        QString name;
        MapLoad load = MapLoad::NotRead;
        QString filePath;
    };

    // The catalogue goes to the document's map; the prompt carries the map
    // reader's messages and the one-unit-per-cell message.
    VX_Scenario(BlockInfo catalogue, Prompt& prompt, QObject* parent = nullptr);
    ~VX_Scenario() override;
    VX_Scenario(const VX_Scenario&) = delete;
    VX_Scenario& operator=(const VX_Scenario&) = delete;

    QString FileName = QStringLiteral("Untitled.sce");
    QString ScenarioName = QStringLiteral("<untitled>");
    QString MapName = QStringLiteral("NewEqualFour.map");
    bool RandomStart = false;
    cPlayers Players;
    cConditions Conditions;
    cUnits Units;

    // True when the document has no unsaved changes: none outside the undo
    // stack, and the stack where it was read or saved.
    bool Saved() const { return mSaved && mUndoStack.isClean(); }
    // Every edit made through the public fields outside the undo stack ends
    // with SetSaved(false), so that Edited reaches the listeners; such a
    // change stays unsaved whatever is undone. A read or a save that
    // completes sets it to true, which also makes the stack's present step
    // the saved one.
    void SetSaved(bool saved);

    // The designer's edits, one step each.
    QUndoStack& UndoStack() { return mUndoStack; }
    const QUndoStack& UndoStack() const { return mUndoStack; }
    // For the undo steps: announces what they changed.
    void NotifyChanged(Parts parts) { emit PartsChanged(parts); }
    // For the undo steps: a value written without touching Saved (the undo
    // stack tells whether the document is saved).
    void PutStartFunds(int32_t funds) { mStartFunds = funds; }
    void PutMapText(int nIndex, const QString& text);
    // The plot item a text is listed under ("Story Text"); empty for an
    // index outside 0..5.
    static QString PlotItemName(int nIndex);

    int32_t StartFunds() const { return mStartFunds; }
    void SetStartFunds(int32_t NewStartingFund);
    // Plot text 0..5; empty text for any other index, where writes are ignored.
    QString MapText(int nIndex) const;
    void SetMapText(int nIndex, const QString& TextVal);
    static QString TextKeyword(int nIndex);
    static QString DefaultText(int nIndex);

    // The scenario's map; null only when a caller has taken it away.
    VX_Map* Map() const { return mMap.get(); }
    void SetMap(std::unique_ptr<VX_Map> map);
    // The map in force with its name, how it was read and from where; and,
    // for the undo step of a map change, all of that put in force.
    MapState CurrentMapState() const;
    void PutMapState(const MapState& state);
    // Reads a map file for a map change, with the document's catalogue and
    // prompt, without putting it in force. A map read that way before that
    // is still held (by an undo step) is taken again while its file is
    // unchanged, so switching maps back and forth keeps one copy of each.
    std::shared_ptr<VX_Map> ReadMap(const QString& path, MapLoad& load);
    static MapLoad LoadOf(VX_Map::ReadResult result);
    MapLoad MapLoadResult() const { return mMapLoad; }
    // The map file that reading the scenario read (the name on disk may
    // differ from MapName in letter case); empty when none was read.
    QString MapFilePath() const { return mMapFilePath; }
    // The folder the map was looked for in; empty until one was named.
    QString MapFolder() const { return mMapFolder; }
    // For an editor that reads the map itself: where from and how it went.
    void SetMapFolder(const QString& folder) { mMapFolder = folder; }
    void NoteMapRead(VX_Map::ReadResult result);
    // True when a map name stays inside the map folder: no folder part, no
    // drive, not "." or "..".
    static bool IsPlainFileName(const QString& name);

    // Reads the scenario from FilePath, then its map from MapFolder (the
    // current folder when empty), and with AlsoBesideFile from the
    // scenario's own folder when it is not in MapFolder. A map name that
    // differs from the file's only in letter case finds the file, as in the
    // game. Throws ScenarioError; what was read before the error stays, the
    // map is not read and Saved stays false. Lines may end in CR LF, LF or CR
    // (the last one in nothing), and a UTF-8 byte-order mark at the start is
    // skipped. In a file whose lines do not end in CR LF, the line breaks
    // inside plot texts become CR LF; in one whose lines do, every byte of a
    // text is kept. A file that
    // holds no scenario line at all (empty, binary, a map) is refused whole
    // (kNotAScenario).
    void ReadFile(const QString& FilePath, const QString& MapFolder,
                  MapSearch search = MapSearch::MapFolder);
    // Reads the scenario from the text of a file (FileName is not changed).
    void ReadText(const QByteArray& text, const QString& MapFolder);
    // True when the reader would act on some line of the text (a keyword it
    // knows, in any letter case) or the text has a version line (VOD_VER...):
    // only then is the text a scenario. A text that would read as nothing at
    // all is none, whatever ends its lines.
    static bool HoldsScenarioLines(const QByteArray& text);
    static QString NotAScenarioText();
    // The message for a map found in none of the folders searched.
    static QString MissingMapMessage(const QString& mapName, const QStringList& folders);
    // Writes the scenario to sFile, through a temporary file renamed into
    // place after the backup rule. Throws ScenarioError for errors 1, 5 and 6
    // and when the file system fails; Saved becomes true only on success. A
    // save that went through without its backup says why through the prompt.
    void SaveScenario(const QString& sFile);
    // The text SaveScenario writes, in the game's code page.
    QByteArray FileText() const;
    // The characters of the scenario's texts and names that the file's code
    // page cannot hold (each once); the writer would put "?" for them.
    QString Unencodable() const;
    // The scenario file as it was when this document last read or wrote it;
    // a default stamp when it never did.
    FileStamp SavedStamp() const { return mSavedStamp; }
    // For a document read from a copy of its file (crash recovery): what it
    // knew of its own file before.
    void SetSavedStamp(const FileStamp& stamp) { mSavedStamp = stamp; }

    // Comment line the writer ends the file with.
    static QByteArray CommentLine();

signals:
    // The document was changed (SetSaved(false), StartFunds, MapText).
    void Edited();
    // Saved turned to the value given.
    void SavedChanged(bool saved);
    // An undo step was carried out, undone or redone: what it changed.
    void PartsChanged(VX_Scenario::Parts parts);

private:
    class Reader;
    void ReadText(const QByteArray& text, const QStringList& MapFolders);
    void LoadMap(const QStringList& MapFolders);
    // The map file in the folders, exact name first, then ignoring case;
    // empty when there is none.
    QString FindMap(const QStringList& folders) const;
    // Emits SavedChanged when Saved turned since it was last announced.
    void AnnounceSaved();

    Prompt* mPrompt;
    BlockInfo mCatalogue;
    // Shared with the undo steps of map changes, which keep the maps they
    // trade.
    std::shared_ptr<VX_Map> mMap;
    // The maps ReadMap read, while anyone holds them.
    std::vector<std::weak_ptr<VX_Map>> mMapsRead;
    bool mSaved = false;
    bool mAnnouncedSaved = false;
    int32_t mStartFunds = 200000;
    std::array<QString, kTextCount> mTexts;
    MapLoad mMapLoad = MapLoad::NotRead;
    QString mMapFilePath;
    QString mMapFolder;
    FileStamp mSavedStamp;
    // Last, so that it goes first: its steps hold parts of the document.
    QUndoStack mUndoStack;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VX_Scenario::Parts)
