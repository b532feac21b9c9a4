// Standard dialogs and calendars speak German: Qt's own translations and a
// German default locale, set up as the program sets them.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "shell/datei.h"

using namespace rir;

namespace {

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
        for (auto* b : d->findChildren<QDialogButtonBox*>())
            for (auto* k : b->buttons()) t.knoepfe << k->text();
        for (auto* l : d->findChildren<QLabel*>()) t.beschriftungen << l->text();
        d->reject();
    });
    oeffnen();
    return t;
}

TEST(Deutsch, DateidialogeSprechenDeutsch) {
    QTemporaryDir dir;
    QtDateidialoge dialoge(nullptr);
    const Dialogtexte auf = dialog_lesen([&] { dialoge.oeffnen(dir.path().toStdString()); });
    EXPECT_TRUE(auf.knoepfe.contains("&Öffnen") || auf.knoepfe.contains("Öffnen")) << auf.knoepfe.join('|').toStdString();
    EXPECT_TRUE(auf.knoepfe.contains("Abbrechen")) << auf.knoepfe.join('|').toStdString();
    EXPECT_TRUE(auf.beschriftungen.contains("Suchen in:")) << auf.beschriftungen.join('|').toStdString();
    EXPECT_FALSE(auf.beschriftungen.contains("Look in:"));

    const Dialogtexte zu = dialog_lesen([&] { dialoge.speichern_unter(dir.path().toStdString(), "neu.qel", 1); });
    EXPECT_EQ(zu.titel, "Speichern unter");
    EXPECT_TRUE(zu.knoepfe.contains("Abbrechen")) << zu.knoepfe.join('|').toStdString();
}

TEST(Deutsch, KalenderUndDatumSprechenDeutsch) {
    EXPECT_EQ(QLocale().language(), QLocale::German);
    QCalendarWidget k;
    k.setFirstDayOfWeek(Qt::Monday);
    k.setCurrentPage(2013, 12);
    k.show();
    QStringList monat;
    for (auto* b : k.findChildren<QToolButton*>()) monat << b->text();
    EXPECT_TRUE(monat.contains("Dezember")) << monat.join('|').toStdString();
    auto* tabelle = k.findChild<QTableView*>();
    ASSERT_NE(tabelle, nullptr);
    QStringList tage;
    for (int s = 1; s <= 7; ++s) tage << tabelle->model()->index(0, s).data().toString();
    EXPECT_EQ(tage, QStringList({"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."}));
}

} // namespace
