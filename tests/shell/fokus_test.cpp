// Every window, opened as the program opens it, shows where the keyboard is:
// a control of it has the focus, its first field or its default button, and
// the focus can be seen before the first Tab.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fenster_registrieren.h"
#include "shell/datei.h"
#include "shell/gruss.h"
#include "shell/haupt.h"
#include "tastatur.h"
#include "texte_passen.h"

using namespace rir;
using namespace rir::test;

namespace {

// One line when the window shows no focus.
std::vector<std::string> fokus_zu_sehen(QWidget& fenster) {
    const std::string name = fenster.objectName().toStdString();
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != &fenster) return {name + ": kein Element hat den Fokus"};
    const QRect feld(f->mapTo(&fenster, QPoint(-2, -2)), f->size() + QSize(4, 4));
    const QImage mit = fenster.grab(feld).toImage();
    // A default button shows as the one Return presses, with the focus or without.
    auto* knopf = qobject_cast<QPushButton*>(f);
    const bool standard = knopf && knopf->isDefault();
    if (standard) knopf->setDefault(false);
    f->clearFocus();
    const QImage ohne = fenster.grab(feld).toImage();
    f->setFocus();
    if (standard) knopf->setDefault(true);
    if (mit == ohne) return {name + "/" + f->objectName().toStdString() + ": der Fokus ist nicht zu sehen"};
    return {};
}

TEST(Fokus, JedesFensterDesStartersZeigtSeinenFokus) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    for (const auto& name : u.k.starter.namen()) {
        SCOPED_TRACE(name);
        for (const auto& b : fenster_pruefen(u.k, name, fokus_zu_sehen)) ADD_FAILURE() << b;
    }
}

// The windows the program opens without the launcher, and the main window
// again after a dialog closed.
TEST(Fokus, HauptfensterWillkommenUndDateifensterZeigenIhrenFokus) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    Gruss g(u.k);
    Datei d(u.k);
    for (QWidget* w : std::initializer_list<QWidget*>{&g, &d}) {
        SCOPED_TRACE(w->objectName().toStdString());
        aktiv_zeigen(*w);
        for (const auto& b : fokus_zu_sehen(*w)) ADD_FAILURE() << b;
        w->hide();
    }
    Haupt h(u.k);
    aktiv_zeigen(h);
    for (const auto& b : fokus_zu_sehen(h)) ADD_FAILURE() << b;
    // A dialog opened from it and closed with Escape.
    QTimer::singleShot(0, [] {
        if (auto* w = QApplication::activeModalWidget()) QTest::keyClick(w, Qt::Key_Escape);
    });
    u.k.starter.oeffnen("Infofenster", u.k, &h);
    aktiv_zeigen(h);
    for (const auto& b : fokus_zu_sehen(h)) ADD_FAILURE() << b;
}

} // namespace
