#pragma once
// The installation editor over a scripted context: stand-ins for the windows
// it opens, helpers to place combinations and devices and to open a
// combination as a click on its node does.
#include <string>
#include <vector>

#include <QTreeWidget>

#include "devices/geraetetypen.h"
#include "shell/shell_fixture.h"
#include "tree/einmask8.h"
#include "tree_fixture.h"

namespace rir::test {

// The key text box the orange mark of the chosen key stands beside: -1 for
// none, -2 for a mark beside no shown box.
inline int markierte_box(const Einmask8& e) {
    if (!e.Tastenmarke->isVisibleTo(e.Frame1)) return -1;
    const QRect m = e.Tastenmarke->geometry();
    for (int k = 0; k < 24; ++k) {
        const QRect t = e.TTxt[static_cast<std::size_t>(k)]->geometry();
        if (!e.TTxt[static_cast<std::size_t>(k)]->isHidden() && m.top() == t.top() && m.bottom() == t.bottom() &&
            m.right() < t.left() && t.left() - m.right() <= 4)
            return k;
    }
    return -2;
}

struct Editorumgebung {
    Umgebung u;
    Kontext& k = u.k;
    Projekt& p = *k.projekt;
    std::vector<int> aktionen;   // Akt_Taste of every opening of the action editor
    std::string adresse_neu;     // what the address window returns ("" = cancel)

    Editorumgebung() {
        p.LedGeaendert.fill(0);
        for (const char* n : {"Init_flash", "Backref", "Touchpanel_Referenz", "Wetterdisplay", "Wetterlogik",
                              "Enocean_Definition"})
            k.starter.registrieren(n, [](Kontext&, QWidget*) {});
        k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) { aktionen.push_back(kk.auswahl.Akt_Taste); });
        k.starter.registrieren("Dialog_Kombination", [this](Kontext& kk, QWidget*) {
            kk.p().AdrNeu = adresse_neu.empty() ? kk.p().AdrAktuell : adresse_neu;
        });
    }

    void kombi(int n, const std::string& ort, const std::string& bez, int layout = 15) {
        kombi_setzen(p, n, ort, bez, layout);
    }
    // A device with its type's count (or with its count missing).
    void geraet(int kombi, int pos, int typ, const std::string& adresse, bool mit_anzahl = true) {
        geraet_setzen(p, kombi, pos, typ, adresse, mit_anzahl ? std::to_string(Geraetetyp_von(typ)->adressen) : "");
    }

    // The node of combination n, nullptr when the tree shows none.
    static QTreeWidgetItem* knoten(Einmask8& e, int n) {
        for (auto* i : e.TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
            if (i->data(0, Qt::UserRole).toString() == QString("%1key1547852").arg(n)) return i;
        return nullptr;
    }
    static bool oeffne(Einmask8& e, int n) {
        QTreeWidgetItem* i = knoten(e, n);
        if (!i) return false;
        e.TreeView1_NodeClick(i);
        return true;
    }
};

} // namespace rir::test
