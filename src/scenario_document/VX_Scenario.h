#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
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

    // True when the document has no unsaved changes.
    bool Saved() const { return mSaved; }
    // Every edit made through the public fields ends with SetSaved(false),
    // so that Edited reaches the listeners; a read or a save that completes
    // sets it to true.
    void SetSaved(bool saved);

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

private:
    class Reader;
    void ReadText(const QByteArray& text, const QStringList& MapFolders);
    void LoadMap(const QStringList& MapFolders);
    // The map file in the folders, exact name first, then ignoring case;
    // empty when there is none.
    QString FindMap(const QStringList& folders) const;

    Prompt* mPrompt;
    BlockInfo mCatalogue;
    std::unique_ptr<VX_Map> mMap;
    bool mSaved = false;
    int32_t mStartFunds = 200000;
    std::array<QString, kTextCount> mTexts;
    MapLoad mMapLoad = MapLoad::NotRead;
    QString mMapFilePath;
    QString mMapFolder;
    FileStamp mSavedStamp;
};
