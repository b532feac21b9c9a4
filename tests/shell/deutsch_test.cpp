// Standard dialogs and calendars speak German: Qt's own translations and a
// German default locale, set up as the program sets them.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "shell/datei.h"

using namespace rir;

namespace {

// Opens the program's file dialogs and a Qt calendar and compares the texts they show with the
// expected German ones. A modal dialog holds up its caller, so each reading is queued on a
// zero-delay timer beforehand, runs inside the dialog's own event loop and ends by rejecting the
// dialog; the expectations follow once the call has returned. The tests install neither
// translation nor default locale, so both must be in place before they run.
struct Dialogtexte {
    QString titel;
    QStringList knoepfe;
    QStringList beschriftungen;
};

// Opens one of the program's file dialogs, reads its texts and cancels it.
template <class F> Dialogtexte dialog_lesen(F oeffnen) {
    Dialogtexte t;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        t.titel = d->windowTitle();
        // Finds texts only where Qt builds the dialog from its own widgets; a native dialog has no
        // such children.
        for (auto* b : d->findChildren<QDialogButtonBox*>())
            for (auto* k : b->buttons()) t.knoepfe << k->text();
        for (auto* l : d->findChildren<QLabel*>()) t.beschriftungen << l->text();
        // Ends the modal loop, which lets oeffnen() below return.
        d->reject();
    });
    oeffnen();
    return t;
}

TEST(Deutsch, DateidialogeSprechenDeutsch) {
    QTemporaryDir dir;
    QtDateidialoge dialoge(nullptr);
    const Dialogtexte auf = dialog_lesen([&] { dialoge.oeffnen(dir.path().toStdString()); });
    // The button text may carry the mnemonic marker &, so both spellings count.
    EXPECT_TRUE(auf.knoepfe.contains("&Öffnen") || auf.knoepfe.contains("Öffnen")) << auf.knoepfe.join('|').toStdString();
    EXPECT_TRUE(auf.knoepfe.contains("Abbrechen")) << auf.knoepfe.join('|').toStdString();
    EXPECT_TRUE(auf.beschriftungen.contains("Suchen in:")) << auf.beschriftungen.join('|').toStdString();
    // Catches an English label left beside a German one, which the check above would let through.
    EXPECT_FALSE(auf.beschriftungen.contains("Look in:"));

    const Dialogtexte zu = dialog_lesen([&] { dialoge.speichern_unter(dir.path().toStdString(), "neu.qel", 1); });
    EXPECT_EQ(zu.titel, "Speichern unter");
    EXPECT_TRUE(zu.knoepfe.contains("Abbrechen")) << zu.knoepfe.join('|').toStdString();
}

// Whatever the system locale, the file list shows German dates, and every
// column is as wide as its contents and heading.
TEST(Deutsch, DateidialogeZeigenDeutscheDatenUndGanzeSpalten) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Unterordner mit langem Namen");
    QFile datei(dir.filePath("projekt.qel"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("910\r\n");
    datei.flush();   // a later write would set the time anew
    // Day 14 cannot be a month, so a month-first format is sure to show.
    ASSERT_TRUE(datei.setFileTime(QDateTime(QDate(2024, 12, 14), QTime(10, 5)), QFileDevice::FileModificationTime));
    datei.close();

    // The columns as Qt first gives them, not as an earlier dialog left them.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog/treeViewHeader"));
    QtDateidialoge dialoge(nullptr);
    QString datum;
    QStringList zu_schmal;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        auto* liste = d->findChild<QTreeView*>("treeView");
        // Rejecting here lets the blocked call return; datum stays empty and the date check fails.
        if (!liste) return d->reject();
        // Two rows are awaited, the subfolder and projekt.qel, for at most 200 rounds of 10 ms,
        // about two seconds.
        auto* modell = liste->model();
        // The folder is read in the background.
        for (int i = 0; i < 200 && modell->rowCount(liste->rootIndex()) < 2; ++i) QTest::qWait(10);
        QApplication::processEvents();
        for (int r = 0; r < modell->rowCount(liste->rootIndex()); ++r) {
            const QModelIndex name = modell->index(r, 0, liste->rootIndex());
            // Column 3 of Qt's file system model holds the modification date.
            if (name.data().toString() == "projekt.qel") datum = modell->index(r, 3, liste->rootIndex()).data().toString();
        }
        QHeaderView* kopf = liste->header();
        // Starts at 1, so the name column is not measured.
        for (int c = 1; c < kopf->count(); ++c) {
            // QTreeView makes sizeHintForColumn protected, hence the call through the base class,
            // which still reaches the tree's override. With contents 120, heading 90 and section
            // 100, the column is reported as 100 < 120.
            const int noetig = std::max(static_cast<QAbstractItemView*>(liste)->sizeHintForColumn(c), kopf->sectionSizeHint(c));
            if (kopf->sectionSize(c) < noetig)
                zu_schmal << QStringLiteral("%1: %2 < %3").arg(modell->headerData(c, Qt::Horizontal).toString())
                                 .arg(kopf->sectionSize(c)).arg(noetig);
        }
        d->reject();
    });
    dialoge.oeffnen(dir.path().toStdString());
    // The year between the two parts is left open, so 24 and 2024 both pass.
    EXPECT_TRUE(datum.startsWith("14.12.") && datum.endsWith("10:05")) << datum.toStdString();
    EXPECT_TRUE(zu_schmal.isEmpty()) << zu_schmal.join(", ").toStdString();
}

TEST(Deutsch, KalenderUndDatumSprechenDeutsch) {
    EXPECT_EQ(QLocale().language(), QLocale::German);
    QCalendarWidget k;
    // Fixes the order of the day names compared below, whatever the locale's first weekday.
    k.setFirstDayOfWeek(Qt::Monday);
    k.setCurrentPage(2013, 12);
    k.show();
    QStringList monat;
    for (auto* b : k.findChildren<QToolButton*>()) monat << b->text();
    EXPECT_TRUE(monat.contains("Dezember")) << monat.join('|').toStdString();
    auto* tabelle = k.findChild<QTableView*>();
    ASSERT_NE(tabelle, nullptr);
    QStringList tage;
    // Row 0 holds the weekday headings and column 0 the week numbers, so the days are columns 1 to
    // 7.
    for (int s = 1; s <= 7; ++s) tage << tabelle->model()->index(0, s).data().toString();
    EXPECT_EQ(tage, QStringList({"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."}));
}

} // namespace
