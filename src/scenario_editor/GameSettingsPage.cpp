/*
 * Builds the Game Settings page from controls placed in twips and keeps its funds box in step with
 * the scenario. The event filter on the box commits the amount when the box loses focus. ReadMoney
 * parses the text, a parsed value is pushed as an undoable StartFunds command, and the box is then
 * rewritten from the stored amount. The scenario's PartsChanged signal reloads the box when the
 * funds part changes.
 */
#include "GameSettingsPage.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "NumberText.h"
#include "PageLayout.h"
#include "PictureWidget.h"
#include "ScenarioFieldCommand.h"
#include "VX_Scenario.h"

using PageLayout::Caption;
using PageLayout::Place;

namespace {

// The preview's side in twips. The surface size and the placement both use it, and DrawPreview
// stretches maps to 30 twips less.
constexpr int kPreviewSize = 3795;
const QColor kGrey(192, 192, 192);

}  // namespace

GameSettingsPage::GameSettingsPage(VX_Scenario& scenario, QWidget* parent)
    : QWidget(parent),
      mScenario(scenario),
      mFunds(new QLineEdit(this)),
      mMap(new QComboBox(this)),
      mCaution(new QLabel(QStringLiteral("Caution:"), this)),
      mCautionText(new QLabel(CautionText(), this)),
      mPreview(new PictureWidget(this)) {
    // The captions name their fields for a screen reader.
    Caption(this, QStringLiteral("Starting Funds:"), 120, 165, 1335, 255)->setBuddy(mFunds);
    mFunds->setObjectName(QStringLiteral("txtFunds"));
    mFunds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(mFunds, 1500, 120, 1875, 315);
    Caption(this, QStringLiteral("Map:"), 120, 600, 555, 255)->setBuddy(mMap);
    mMap->setObjectName(QStringLiteral("cboMap"));
    mMap->setEditable(false);
    Place(mMap, 720, 555, 2655, 315);

    mCaution->setObjectName(QStringLiteral("lblCaution1"));
    QFont bold = mCaution->font();
    bold.setBold(true);
    mCaution->setFont(bold);
    QPalette palette = mCaution->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    mCaution->setPalette(palette);
    Place(mCaution, 120, 1200, 3075, 255);
    mCautionText->setObjectName(QStringLiteral("lblCautionText"));
    mCautionText->setWordWrap(true);
    mCautionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(mCautionText, 120, 1500, 3075, 2415);

    mPreview->setObjectName(QStringLiteral("picMap3"));
    mPreview->setAccessibleName(QStringLiteral("Map preview"));
    mPreview->Surface().SetBackColor(kGrey);
    mPreview->Surface().SetSizeTwips(kPreviewSize, kPreviewSize);
    mPreview->Surface().Clear();
    Place(mPreview, 3495, 120, kPreviewSize, kPreviewSize);
    mPreview->Refresh();

    mFunds->installEventFilter(this);
    // Undo and redo of the funds show the amount they bring back.
    connect(&mScenario, &VX_Scenario::PartsChanged, this, [this](VX_Scenario::Parts parts) {
        if (parts.testFlag(VX_Scenario::Part::Funds)) Load();
    });
}

QString GameSettingsPage::CautionText() {
    return QStringLiteral(
        "Unit and some player information are dependent on the map selection.  Changing the Map "
        "after modifying those settings may result in losing some or all of the data.             "
        "(In other words: select the map FIRST)");
}

void GameSettingsPage::Load() {
    mFunds->setText(NumberText::Money(mScenario.StartFunds()));
}

void GameSettingsPage::ListMaps(const QString& folder) {
    // Blocking signals keeps the clear and the refill from reporting index changes to whatever
    // listens for a map choice. The list ends with nothing selected.
    const QSignalBlocker block(mMap);
    mMap->clear();
    const QDir dir(folder);
    mMap->addItems(dir.entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name));
    mMap->setCurrentIndex(-1);
}

std::optional<int32_t> GameSettingsPage::ReadMoney(const QString& text) {
    QString rest = NumberText::TrimBlanks(text).toString();
    QString sign;
    // Strips one leading + or - and the blanks after it, but only while no sign has been taken, so
    // it can run both before and after the dollar sign: "-$1,000" and "$-1,000" both reach
    // WholeInt32 as "-1000".
    auto takeSign = [&] {
        if (sign.isEmpty() &&
            (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+')))) {
            sign = rest.left(1);
            rest = rest.mid(1).trimmed();
        }
    };
    takeSign();
    if (rest.startsWith(QLatin1Char('$'))) rest = rest.mid(1).trimmed();
    takeSign();
    rest.remove(QLatin1Char(','));
    rest = rest.trimmed();
    // A lone sign or dollar sign leaves nothing to read, so there is no value.
    if (rest.isEmpty()) return std::nullopt;
    return NumberText::WholeInt32(sign + rest);
}

void GameSettingsPage::CommitFunds() {
    const std::optional<int32_t> value = ReadMoney(mFunds->text());
    // An unreadable amount pushes nothing. Either way the box is rewritten from the stored funds,
    // which replaces any bad text.
    if (value) ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(mScenario, *value));
    mFunds->setText(NumberText::Money(mScenario.StartFunds()));
}

void GameSettingsPage::DrawPreview(const QImage& map) {
    PictureSurface& surface = mPreview->Surface();
    surface.Clear();
    // A null image leaves the grey surface just cleared.
    if (!map.isNull()) {
        const QSize size(surface.ToPixelX(kPreviewSize - 30), surface.ToPixelY(kPreviewSize - 30));
        surface.DrawPictureAt(map.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 0,
                              0);
    }
    mPreview->Refresh();
}

bool GameSettingsPage::eventFilter(QObject* watched, QEvent* event) {
    // Focus-out is only observed here, not consumed; the base filter still decides what happens to
    // the event.
    if (watched == mFunds && event->type() == QEvent::FocusOut) CommitFunds();
    return QWidget::eventFilter(watched, event);
}
