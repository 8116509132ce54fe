// File > Create > Generate City... through the real frame: the dialog's
// settings redraw the preview, "New seed" gives another city, a city that
// cannot be made keeps "Ok" off with the reason, and "Ok" opens the city in a
// new, unsaved map window with nothing to undo.
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

#include "CityGenerator.h"
#include "EditorFixture.h"
#include "FileCommands.h"
#include "ScriptedPrompt.h"
#include "VX_Map.h"
#include "VX_Map_2d.h"
#include "frmCreateOpts.h"
#include "frmGenerateCity.h"

namespace {

BlockInfo Shipped() {
    return BlockInfo::Load(QStringLiteral(RIDUDO_DATA_DIR));
}

// The frame's own menu item, as a person would choose it.
QAction* MenuItem(VX_Main& frame, const QString& menu, const QString& sub, const QString& item) {
    for (QAction* top : frame.menuBar()->actions()) {
        if (top->text() != menu || !top->menu()) continue;
        for (QAction* a : top->menu()->actions()) {
            if (a->text() != sub || !a->menu()) continue;
            for (QAction* i : a->menu()->actions())
                if (i->text() == item) return i;
        }
    }
    return nullptr;
}

}  // namespace

class TestGenerateCityDialog : public QObject {
    Q_OBJECT

private slots:
    void createMenuKeepsNewMapAndAddsGenerate() {
        EditorFixture f(Shipped);
        QAction* newMap = MenuItem(*f.frame, "&File", "&Create", "&Map");
        QAction* generate =
            MenuItem(*f.frame, "&File", "&Create", QStringLiteral("&Generate City\u2026"));
        QVERIFY(newMap && generate);
        // The new-map dialog is the one it always was.
        int selected = -1;
        f.prompt.ScriptDialog([&selected](QDialog& d) {
            auto& opts = dynamic_cast<frmCreateOpts&>(d);
            selected = opts.SelectedOption();
            opts.PressOk();
            return d.result();
        });
        newMap->trigger();
        QCOMPARE(selected, frmCreateOpts::kDefaultOption);
        QCOMPARE(f.frame->MapWindows().size(), 1);
        QCOMPARE(f.frame->MapWindows().first()->Map()->BlockList().Count(), 0);
    }

    void settingsPreviewOk() {
        EditorFixture f(Shipped);
        f.prompt.ScriptDialog([this](QDialog& d) {
            UseDialog(dynamic_cast<frmGenerateCity&>(d));
            return d.result();
        });
        MenuItem(*f.frame, "&File", "&Create", QStringLiteral("&Generate City\u2026"))->trigger();
        if (QTest::currentTestFailed()) return;
        CheckWindow(f);
    }

    void planChoiceShown() {
        // The preview's caption names the plan the seed chose; a plan chosen
        // in the list is the one drawn.
        frmGenerateCity dialog(Shipped(), mPrompt, 5);
        dialog.SetSeedText(QStringLiteral("11"));
        QVERIFY2(dialog.Message().contains(QStringLiteral("the seed chose the %1 plan")
                                               .arg(CityStyleNames::Name(dialog.UsedStyle()))),
                 qPrintable(dialog.Message()));
        QSet<QByteArray> previews;
        for (CityStyle style :
             {CityStyle::Ring, CityStyle::Cross, CityStyle::Twin, CityStyle::Satellites}) {
            dialog.SetStyle(style);
            QCOMPARE(dialog.UsedStyle(), style);
            QVERIFY2(dialog.Message().endsWith(
                         QStringLiteral("%1 plan.").arg(CityStyleNames::Name(style))),
                     qPrintable(dialog.Message()));
            const QImage preview = dialog.Preview();
            previews.insert(QByteArray(reinterpret_cast<const char*>(preview.constBits()),
                                       int(preview.sizeInBytes())));
        }
        QCOMPARE(previews.size(), 4);
    }

    void labelsShowTheirAccessKeys() {
        // A label with an access key names the field it stands for; without
        // one it would show its "&".
        frmGenerateCity dialog(Shipped(), mPrompt, 5);
        int labels = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->text().contains(QLatin1Char('&'))) continue;
            ++labels;
            QVERIFY2(label->buddy(), qPrintable(label->text()));
        }
        QCOMPARE(labels, 5);
    }

    void previewAtThePixelRatio() {
        // Drawn at the screen's device pixel ratio, the preview stays sharp
        // at twice the scale (this test also runs with QT_SCALE_FACTOR=2).
        frmGenerateCity dialog(Shipped(), mPrompt, 5);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const qreal ratio = dialog.devicePixelRatioF();
        const QPixmap pixmap = dialog.PreviewPixmap();
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.width(), qRound(frmGenerateCity::kPreviewSide * ratio));
        QCOMPARE(qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2, ratio == 2.0);
    }

    void cancelCreatesNothing() {
        EditorFixture f(Shipped);
        f.prompt.ScriptDialog([](QDialog& d) {
            dynamic_cast<frmGenerateCity&>(d).PressCancel();
            return d.result();
        });
        f.frame->Files().GenerateCity();
        QCOMPARE(f.frame->MapWindows().size(), 0);
        QCOMPARE(f.frame->nFormCount(), 0);
    }

private:
    ScriptedPrompt mPrompt;

    // What a person does in the dialog: every setting, a city that does not
    // fit, a new seed, then seed 7 with both mirrors, and "Ok".
    void UseDialog(frmGenerateCity& dialog) {
        QVERIFY2(dialog.OkEnabled(), qPrintable(dialog.Refusal()));
        QCOMPARE(dialog.Side(), 128);
        QVERIFY(!dialog.Preview().isNull());
        const QImage first = dialog.Preview();
        int count = dialog.PreviewCount();
        dialog.SelectSize(frmCreateOpts::kCustomOption);
        dialog.SetCustomText(QStringLiteral("64"));
        QVERIFY(dialog.PreviewCount() > count);
        QVERIFY(dialog.Preview() != first);
        // Sixteen players do not fit: no preview, the reason, no "Ok".
        dialog.SetPlayers(16);
        QVERIFY(!dialog.OkEnabled());
        QVERIFY2(dialog.Refusal().contains(QLatin1String("need at least")),
                 qPrintable(dialog.Refusal()));
        QVERIFY(dialog.Preview().isNull());
        dialog.SetPlayers(4);
        QVERIFY(dialog.OkEnabled());
        const uint64_t seed = dialog.Seed();
        const QImage before = dialog.Preview();
        dialog.PressNewSeed();
        QVERIFY(dialog.Seed() != seed);
        QVERIFY(dialog.Preview() != before);
        dialog.SetSeedText(QStringLiteral("7"));
        dialog.SetSymmetry(CitySymmetry::XY);
        dialog.PressOk();
    }

    void CheckWindow(EditorFixture& f) {
        QCOMPARE(f.prompt.Unexpected(), 0);
        QCOMPARE(f.frame->MapWindows().size(), 1);
        VX_Map_2d* window = f.frame->MapWindows().first();
        const VX_Map& map = *window->Map();
        ScriptedPrompt quiet;
        QString refusal;
        auto expected =
            GenerateCity(QSize(64, 64), 4, 7, CitySymmetry::XY, Shipped(), quiet, refusal);
        QVERIFY(expected);
        QCOMPARE(map.FileText(), expected->FileText());
        QCOMPARE(map.CheckMap(), QStringLiteral("No errors found."));
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvasso Map: (untitled)"));
        QCOMPARE(map.FileName(), FileCommands::Untitled());
        QVERIFY(map.UndoText().isEmpty());
        QVERIFY(map.Changed());
        QCOMPARE(window->FormNumber(), 1);
    }
};

QTEST_MAIN(TestGenerateCityDialog)
#include "tst_generate_city_dialog.moc"
