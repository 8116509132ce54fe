// The scenario file: the game's plain-text .sce format.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "AppInfo.h"
#include "CodePage.h"
#include "NumberText.h"
#include "Prompt.h"
#include "SafeFile.h"
#include "Scenarios.h"
#include "TextLines.h"
#include "VX_Scenario.h"

namespace {

const char kCrLf[] = "\r\n";

// Writing order of the plot texts, by index.
const int kTextOrder[VX_Scenario::kTextCount] = {0, 4, 1, 2, 3, 5};

// Blanks at both ends removed; a leading "{" and then a trailing "}" dropped.
QString StripBraces(QStringView text) {
    QStringView s = NumberText::TrimBlanks(text);
    if (s.startsWith(QLatin1Char('{'))) s = s.mid(1);
    if (s.endsWith(QLatin1Char('}'))) s.chop(1);
    return s.toString();
}

// The error of a token that must be a whole number and is not one.
enum class Whole { Ok, NotNumber, Overflow };

Whole ToWhole(const QString& token, int64_t min, int64_t max, int64_t& value) {
    std::optional<double> number = NumberText::NumberValue(token);
    if (!number) return Whole::NotNumber;
    std::optional<int64_t> whole = NumberText::WholeNumber(token, min, max);
    if (!whole) return Whole::Overflow;
    value = *whole;
    return Whole::Ok;
}

[[noreturn]] void RaiseConversion(Whole result) {
    if (result == Whole::Overflow) throw ScenarioError(ScenarioError::kOverflow, "Overflow");
    throw ScenarioError(ScenarioError::kTypeMismatch, "Type mismatch");
}

// A token that must be a whole number of the field's range.
int64_t Required(const QString& token, int64_t min, int64_t max) {
    int64_t value = 0;
    Whole result = ToWhole(token, min, max, value);
    if (result != Whole::Ok) RaiseConversion(result);
    return value;
}

int32_t Required32(const QString& token) {
    return int32_t(Required(token, INT32_MIN, INT32_MAX));
}
int16_t Required16(const QString& token) {
    return int16_t(Required(token, INT16_MIN, INT16_MAX));
}

// A token that may be something else than a number: nullopt then. A number
// too large for 32 bits is still a conversion error.
std::optional<int32_t> Tolerated32(const QString& token) {
    int64_t value = 0;
    Whole result = ToWhole(token, INT32_MIN, INT32_MAX, value);
    if (result == Whole::NotNumber) return std::nullopt;
    if (result == Whole::Overflow) RaiseConversion(result);
    return int32_t(value);
}

bool SameKeyword(QByteArrayView keyword, const char* upper) {
    const qsizetype n = qsizetype(std::strlen(upper));
    if (keyword.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = keyword[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

// The lines of a scenario file, each cut into its keyword and value. A line
// ends at CR LF, CR or LF, or at the end of the text, and a byte-order mark
// before the first line is skipped, so a file saved on any system reads
// alike. The keyword is the text before the line's first blank, the value the
// rest, both trimmed of blanks; a line with no blank is all keyword, and
// where no blank follows anywhere in the text the keyword is empty.
class ScenarioLines {
public:
    explicit ScenarioLines(const QByteArray& text) { mLines.SetText(text); }

    struct Line {
        qsizetype start = 0;   // where the line starts in the text
        qsizetype blank = -1;  // the first blank from there on, -1: none
        QByteArrayView text;   // the whole line, without its end
        QByteArrayView keyword;
        QByteArrayView value;
    };

    bool Next(Line& line) {
        const QByteArray& text = mLines.Text();
        line.start = mLines.Position();
        if (!mLines.Next(line.text)) return false;
        const qsizetype end = line.start + line.text.size();
        line.blank = NextBlank(line.start);
        line.keyword = {};
        line.value = {};
        if (line.blank >= 0 && line.blank < end) {
            line.keyword = QByteArrayView(text).sliced(line.start, line.blank - line.start);
            line.value = QByteArrayView(text).sliced(line.blank + 1, end - line.blank - 1);
        } else if (line.blank >= 0) {
            line.keyword = line.text;
        }
        line.keyword = NumberText::TrimBlanks(line.keyword);
        line.value = NumberText::TrimBlanks(line.value);
        return true;
    }

    // Goes on from pos, past one more character: where a text block ends,
    // what follows its "}" (normally the end of that line) is passed over.
    // A CR LF counts as one character.
    void ContinuePastOneAfter(qsizetype pos) {
        const QByteArray& text = mLines.Text();
        if (pos < text.size()) {
            const bool crLf = text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
            pos += crLf ? 2 : 1;
        }
        mLines.Seek(pos);
    }

    const QByteArray& Text() const { return mLines.Text(); }

private:
    // The first blank at or after p; the answer is kept, so a text with few
    // blanks is not searched again for every line.
    qsizetype NextBlank(qsizetype p) {
        if (mBlank == kUnknown || (mBlank >= 0 && mBlank < p)) mBlank = Text().indexOf(' ', p);
        return mBlank;
    }

    static constexpr qsizetype kUnknown = -2;
    TextLines mLines;
    qsizetype mBlank = kUnknown;
};

// The keywords the reader acts on, the plot texts' among them.
constexpr const char* kTextKeywords[VX_Scenario::kTextCount] = {
    "STORYTEXT", "OBJECTIVETEXT", "SUCCESSTEXT", "FAILURETEXT", "TIPTEXT", "COMMENTTEXT"};
constexpr const char* kLineKeywords[] = {"FUNDS",  "MAP",          "RANDOM",
                                         "PLAYER", "BRIBEADVANCE", "ALLIANCE",
                                         "VCOND",  "UNIT",         "SCENARIONAME"};

int TextIndex(QByteArrayView keyword) {
    for (int i = 0; i < VX_Scenario::kTextCount; ++i) {
        if (SameKeyword(keyword, kTextKeywords[i])) return i;
    }
    return -1;
}

// Whether the text's first line ends in CR LF, as the game's files do (a
// text of one line counts as such).
bool EndsLinesWithCrLf(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') return false;
        if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n';
    }
    return true;
}

// A text block's line breaks as the document keeps them, CR LF: for a file
// whose lines end otherwise, the breaks inside its texts are its line ends.
QByteArray WithCrLf(QByteArrayView block) {
    QByteArray out;
    out.reserve(block.size());
    for (qsizetype i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < block.size() && block[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// One pass over a scenario file's text into the document.
class VX_Scenario::Reader {
public:
    Reader(VX_Scenario& doc, const QByteArray& text)
        : mDoc(doc), mLines(text), mTextBreaksAsRead(EndsLinesWithCrLf(text)) {}

    void Run() {
        ScenarioLines::Line line;
        while (mLines.Next(line)) {
            CountLinesTo(line.start);
            try {
                const int text = TextIndex(line.keyword);
                if (text >= 0) {
                    ReadTextBlock(text, line.blank);
                } else {
                    Dispatch(line.keyword, line.value);
                }
            } catch (ScenarioError& error) {
                error.SetPlace(mLine, QString::fromLatin1(line.keyword).toUpper());
                throw;
            }
        }
    }

private:
    // Brings mLine to the 1-based number of the line that starts at pos,
    // counting every line end (CR LF once); counts on from where it counted
    // last, so the whole text is counted once.
    void CountLinesTo(qsizetype pos) {
        const QByteArray& text = mLines.Text();
        qsizetype ends = 0;
        for (qsizetype i = mCounted; i < pos; ++i) {
            if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) ++ends;
        }
        mLine = int(std::min<qsizetype>(qsizetype(mLine) + ends, INT_MAX - 1));
        mCounted = pos;
    }

    // The block runs from after the blank that follows the keyword to the next
    // "}", across line ends; reading goes on after it.
    void ReadTextBlock(int index, qsizetype blank) {
        const QByteArray& text = mLines.Text();
        const qsizetype start = blank + 1;
        const qsizetype close = text.indexOf('}', start);
        if (close < 0) {
            throw ScenarioError(ScenarioError::kInputPastEnd,
                                QStringLiteral("Input past end of file: the %1 text has no "
                                               "closing \"}\".")
                                    .arg(TextKeyword(index)));
        }
        // In the game's own CR LF files every byte of a text is kept, a lone
        // CR or LF too.
        const QByteArrayView bytes = QByteArrayView(text).sliced(start, close - start + 1);
        const QString block =
            mTextBreaksAsRead ? CodePage::ToUnicode(bytes) : CodePage::ToUnicode(WithCrLf(bytes));
        mDoc.mTexts[static_cast<std::size_t>(index)] = StripBraces(block);
        mLines.ContinuePastOneAfter(close + 1);
    }

    void Dispatch(QByteArrayView keyword, QByteArrayView bytes) {
        if (keyword.isEmpty()) return;
        const QString value = CodePage::ToUnicode(bytes);
        if (SameKeyword(keyword, "FUNDS")) {
            mDoc.mStartFunds = Required32(value);
        } else if (SameKeyword(keyword, "MAP")) {
            mDoc.MapName = value;
        } else if (SameKeyword(keyword, "RANDOM")) {
            mDoc.RandomStart = value == QLatin1String("1");
        } else if (SameKeyword(keyword, "PLAYER")) {
            ReadPlayerEntry(value);
        } else if (SameKeyword(keyword, "BRIBEADVANCE")) {
            ReadBribeEntry(value);
        } else if (SameKeyword(keyword, "ALLIANCE")) {
            ReadAllianceEntry(value);
        } else if (SameKeyword(keyword, "VCOND")) {
            ReadConditionEntry(value);
        } else if (SameKeyword(keyword, "UNIT")) {
            ReadUnitEntry(value);
        } else if (SameKeyword(keyword, "SCENARIONAME")) {
            mDoc.ScenarioName = StripBraces(value);
        }
    }

    cPlayers::Ptr Player(int32_t pid) const {
        auto it = mPlayers.find(pid);
        return it == mPlayers.end() ? nullptr : it->second;
    }

    void ReadPlayerEntry(QString value) {
        const int32_t pid = Tolerated32(NumberText::NextToken(value)).value_or(0);
        if (Player(pid)) throw ScenarioError::Object(9);
        auto player = std::make_shared<cPlayer>();
        player->InitPlayer(pid);
        player->FileLine = mLine;
        if (auto type = Tolerated32(NumberText::NextToken(value))) player->PlayerType = *type;
        player->HQ = NumberText::NextToken(value) == QLatin1String("1");
        if (!value.isEmpty()) player->PlayerName = value;
        mPlayers.emplace(pid, player);
        mDoc.Players.Add(player);
        mDoc.mSaved = false;
    }

    void ReadBribeEntry(QString value) {
        const cPlayers::Ptr player = Player(Required32(NumberText::NextToken(value)));
        if (!player) throw ScenarioError::Object(8);
        const std::optional<int32_t> target = Tolerated32(NumberText::NextToken(value));
        const std::optional<int32_t> iou = Tolerated32(NumberText::NextToken(value));
        const std::optional<int32_t> dollars = Tolerated32(NumberText::NextToken(value));
        // A target outside 1..4 names no pair of the bribe information: the
        // line's numbers are left out.
        if (target && *target >= 1 && *target <= Scenarios::kBribeTargets) {
            if (iou) player->SetBribeInfo(2 * *target - 2, *iou);
            if (dollars) player->SetBribeInfo(2 * *target - 1, *dollars);
        }
        mDoc.mSaved = false;
    }

    void ReadAllianceEntry(QString value) {
        const int32_t pid = Required32(NumberText::NextToken(value));
        const int32_t ally = Required32(NumberText::NextToken(value));
        const cPlayers::Ptr player = Player(pid);
        if (!player || !Player(ally)) throw ScenarioError::Object(7);
        player->Ally = ally;
        mDoc.mSaved = false;
    }

    // Type and player that are not numbers keep their defaults, without error.
    static std::optional<int32_t> Lenient32(const QString& token) {
        return NumberText::WholeInt32(token);
    }

    void ReadConditionEntry(QString value) {
        auto condition = std::make_shared<cCondition>();
        condition->FileLine = mLine;
        if (auto type = Lenient32(NumberText::NextToken(value))) condition->VictoryType = *type;
        if (auto pid = Lenient32(NumberText::NextToken(value))) condition->PID = *pid;
        if (const cPlayers::Ptr player = Player(condition->PID)) {
            condition->PlayerName = player->PlayerName;
        }
        // The array holds eight values; any further ones are dropped.
        for (int i = 0; i < cCondition::kParmCount && !value.isEmpty(); ++i) {
            double number = NumberText::LeadingValue(NumberText::NextToken(value));
            // A value too large for a double reads as 0, so it can be written again.
            condition->SetParms(i, std::isfinite(number) ? number : 0.0);
        }
        mDoc.Conditions.Add(condition);
        mDoc.mSaved = false;
    }

    void ReadUnitEntry(QString value) {
        auto unit = std::make_shared<cUnit>();
        unit->FileLine = mLine;
        unit->UnitType = Required16(NumberText::NextToken(value));
        unit->Owner = Required16(NumberText::NextToken(value));
        unit->X = Required16(NumberText::NextToken(value));
        unit->Y = Required16(NumberText::NextToken(value));
        unit->Salary = NumberText::NextToken(value) == QLatin1String("1");
        unit->Stationary = NumberText::NextToken(value) == QLatin1String("1");
        unit->UnitName = value;
        // The map is read after the file, so its size is not known here.
        mDoc.Units.Add(unit);
        mDoc.mSaved = false;
    }

    VX_Scenario& mDoc;
    ScenarioLines mLines;
    bool mTextBreaksAsRead;
    // The line being read and how far its number has been counted.
    int mLine = 1;
    qsizetype mCounted = 0;
    std::unordered_map<int32_t, cPlayers::Ptr> mPlayers;
};

void VX_Scenario::ReadFile(const QString& FilePath, const QString& MapFolder, MapSearch search) {
    FileName = FilePath.mid(FilePath.lastIndexOf(QLatin1Char('/')) + 1);
    SetSaved(false);
    // Only a plain file is read: a folder, a device or a pipe could not be,
    // or would never end.
    const QFileInfo info(FilePath);
    if (info.exists() && !info.isFile()) {
        throw ScenarioError(ScenarioError::kFileAccess,
                            QStringLiteral("Path/File access error: not a plain file"));
    }
    // Taken before reading: a change while the file is read shows up later as
    // a change made by another program.
    mSavedStamp = FileStamp::Of(FilePath);
    QByteArray text;
    const SafeFile::Failure failure = SafeFile::Read(FilePath, kMaxFileSize, text);
    if (failure.failed()) throw ScenarioError(failure.number, failure.reason);
    QStringList folders{MapFolder.isEmpty() ? QDir::currentPath() : MapFolder};
    if (search == MapSearch::AlsoBesideFile) {
        const QString beside = QFileInfo(FilePath).absolutePath();
        if (QDir(beside) != QDir(folders.first())) folders << beside;
    }
    ReadText(text, folders);
}

void VX_Scenario::ReadText(const QByteArray& text, const QString& MapFolder) {
    ReadText(text, QStringList{MapFolder.isEmpty() ? QDir::currentPath() : MapFolder});
}

QString VX_Scenario::NotAScenarioText() {
    return QStringLiteral(
        "Invalid file format: this file is not a scenario. A scenario file holds lines such as "
        "VOD_VER10, FUNDS, MAP and PLAYER; this one holds none.");
}

bool VX_Scenario::HoldsScenarioLines(const QByteArray& text) {
    // The lines as the reader cuts them: up to the first line it would act
    // on, it reads nothing, so this finds whether it reads anything at all.
    ScenarioLines lines(text);
    ScenarioLines::Line line;
    while (lines.Next(line)) {
        const QByteArrayView trimmed = NumberText::TrimBlanks(line.text);
        if (trimmed.size() >= 7 && SameKeyword(trimmed.first(7), "VOD_VER")) return true;
        if (TextIndex(line.keyword) >= 0) return true;
        for (const char* keyword : kLineKeywords) {
            if (SameKeyword(line.keyword, keyword)) return true;
        }
    }
    return false;
}

void VX_Scenario::ReadText(const QByteArray& text, const QStringList& MapFolders) {
    SetSaved(false);
    mMapLoad = MapLoad::NotRead;
    mMapFilePath.clear();
    // Anything else would open as an empty scenario, and a save would then
    // replace the file with one.
    if (!HoldsScenarioLines(text))
        throw ScenarioError(ScenarioError::kNotAScenario, NotAScenarioText());
    Players.Clear();
    Conditions.Clear();
    Units.Clear();
    for (QString& t : mTexts) t.clear();
    Reader(*this, text).Run();
    LoadMap(MapFolders);
    SetSaved(true);
}

QString VX_Scenario::MissingMapMessage(const QString& mapName, const QStringList& folders) {
    QString text = VX_Map::UnreadableMessage() + QStringLiteral("\n\nThe scenario's map ") +
                   mapName + QStringLiteral(" is in none of these folders:");
    for (const QString& folder : folders)
        text += QStringLiteral("\n") + QDir::toNativeSeparators(folder);
    return text;
}

QString VX_Scenario::FindMap(const QStringList& folders) const {
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + MapName;
        if (QFileInfo(path).isFile()) return path;
        // The game's own file system ignores letter case; so does the lookup
        // when the exact name is missing.
        const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (name.compare(MapName, Qt::CaseInsensitive) == 0)
                return folder + QLatin1Char('/') + name;
        }
    }
    return QString();
}

void VX_Scenario::LoadMap(const QStringList& MapFolders) {
    const QString folder = MapFolders.isEmpty() ? QDir::currentPath() : MapFolders.first();
    mMapFolder = folder;
    if (MapName.isEmpty()) return;
    const QFileInfo info(folder + QLatin1Char('/') + MapName);
    // A name from the file must not lead out of the map folder, and only a
    // plain file is read: either is treated as a map missing from the folder.
    if (!IsPlainFileName(MapName) || (info.exists() && !info.isFile())) {
        mMap = std::make_unique<VX_Map>(mCatalogue, *mPrompt);
        mPrompt->Message(VX_Map::UnreadableMessage(), AppInfo::kTitle);
        mMapLoad = MapLoad::Refused;
        return;
    }
    const QString path = FindMap(MapFolders);
    if (path.isEmpty()) {
        // Said here, naming the file and where it was looked for, rather than
        // by the map reader, which knows neither.
        mMap = std::make_unique<VX_Map>(mCatalogue, *mPrompt);
        mPrompt->Message(MissingMapMessage(MapName, MapFolders), AppInfo::kTitle);
        mMapLoad = MapLoad::Unreadable;
        return;
    }
    if (!mMap) mMap = std::make_unique<VX_Map>(mCatalogue, *mPrompt);
    NoteMapRead(mMap->ReadFile(path));
    if (mMapLoad == MapLoad::Read || mMapLoad == MapLoad::Truncated) mMapFilePath = path;
}

void VX_Scenario::NoteMapRead(VX_Map::ReadResult result) {
    mMapLoad = LoadOf(result);
}

QByteArray VX_Scenario::CommentLine() {
    return "' Written by RU_Ridudo " + AppInfo::kVersion.toLatin1() + " - Corvasso scenario editor";
}

QByteArray VX_Scenario::FileText() const {
    QByteArray out;
    // Texts go out in the game's code page, byte for byte as they were read.
    auto line = [&out](const QString& text) { out += CodePage::FromUnicode(text) + kCrLf; };
    out += "VOD_VER10\r\n\r\n";
    line(QStringLiteral("FUNDS %1").arg(mStartFunds));
    line(QStringLiteral("MAP ") + MapName);
    line(QStringLiteral("RANDOM ") + (RandomStart ? QLatin1Char('1') : QLatin1Char('0')));
    out += kCrLf;
    for (const auto& player : Players) out += CodePage::FromUnicode(player->PlayerEntry());
    out += kCrLf;
    for (const auto& condition : Conditions) out += CodePage::FromUnicode(condition->Entry());
    out += kCrLf;
    for (const auto& unit : Units) out += CodePage::FromUnicode(unit->Entry());
    out += kCrLf;
    for (const auto& player : Players) {
        if (player->Ally > 0) out += CodePage::FromUnicode(player->AllyEntry());
    }
    out += kCrLf;
    for (const auto& player : Players) out += CodePage::FromUnicode(player->BribeEntries());
    out += kCrLf;
    line(QStringLiteral("SCENARIONAME {") + ScenarioName + QLatin1Char('}'));
    out += kCrLf;
    for (int index : kTextOrder) {
        line(TextKeyword(index) + QStringLiteral(" {") + mTexts[static_cast<std::size_t>(index)] +
             QLatin1Char('}'));
        out += kCrLf;
    }
    out += CommentLine() + kCrLf;
    out += kCrLf;
    return out;
}

QString VX_Scenario::Unencodable() const {
    QString all = ScenarioName + MapName;
    for (const QString& text : mTexts) all += text;
    for (const auto& player : Players) all += player->PlayerName;
    for (const auto& unit : Units) all += unit->UnitName;
    return CodePage::Unencodable(all);
}

void VX_Scenario::SaveScenario(const QString& sFile) {
    if (sFile.isEmpty()) throw ScenarioError::Object(1);
    if (!mMap) throw ScenarioError::Object(5);
    if (Players.Count() == 0) throw ScenarioError::Object(6);
    const QByteArray text = FileText();
    // Keep the oldest version this editor overwrote. A failed backup does not
    // stop the save, which says so once it went through. A failed write
    // leaves the old file whole and no backup made for it.
    SafeFile::Failure backup;
    const SafeFile::Failure failure = SafeFile::WriteWithBackup(sFile, text, &backup);
    if (failure.failed()) throw ScenarioError(failure.number, failure.reason);
    mSavedStamp = FileStamp::Of(sFile);
    SetSaved(true);
    if (backup.failed()) {
        mPrompt->Message(SafeFile::BackupNote(sFile, backup), AppInfo::kTitle,
                         Prompt::Icon::Warning);
    }
}
