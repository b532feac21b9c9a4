// The installation editor's device at a position: showing it with its key
// panel, the choice of its type, its address and its EnOcean fields.
#include "tree/einmask8.h"

#include <algorithm>
#include <tuple>

#include <QSignalBlocker>

#include "devices/bilder.h"
#include "devices/geraetetypen.h"
#include "devices/tastenfeld.h"
#include "devices/tastenlogik.h"
#include "platform/fenster/tabfolge.h"
#include "tree/einmask8_intern.h"
#include "tree/installation.h"

namespace rir {

using namespace einmask8_intern;

// ---------------------------------------------------------------- building

void Einmask8::baue_typwahl() {
    // As high as the key panel and the pictures beside it that they cover,
    // no higher, so the window fits a screen of 768 pixels.
    Frame4 = mausrahmen(this, "Frame4", "Feller und Diverse", 240, 4440, 14400, 6240);
    Frame9 = mausrahmen(this, "Frame9", "Enocean und Diverse", 240, 4440, 14400, 6240);
    int n4 = 0, n9 = 0;
    for (int i = 0; i < kGeraetetypen; ++i) {
        const int c = i + 1;
        const bool enocean = Im_Enocean_Waehler(c);
        Rahmen* r = enocean ? Frame9 : Frame4;
        int& n = enocean ? n9 : n4;
        auto* b = new Bildfeld(r);
        b->setObjectName(feldname("Image4", i));
        twips_setzen(b, 120 + 810 * (n % 17), 600 + 810 * (n / 17), 780, 780);
        ++n;
        b->setPixmap(Geraetebild(c));
        b->setToolTip(q(Typwahl_Tipp(i)));
        b->maus.klick = [this, i] { Image4_Click(i); };
        b->maus.doppelklick = [this, i] { Image4_DblClick(i); };
        b->maus.bewegt = [this, i](int, int, QPoint) { Image4_MouseMove(i); };
        Image4[i] = b;
    }
    Command8 = knopf(Frame4, "Command8", "&Schliessen", 12600, 5700, 1500);
    Command19 = knopf(Frame9, "Command19", "&Schliessen", 12600, 5700, 1500);
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    Label38 = beschriftung(Frame4, "Label38", "  Normal         Flanken", 120, 300, 4000, 255);
    Label18 = new QLabel(Frame4);
    Label18->setObjectName("Label18");
    twips_setzen(Label18, 120, 4000, 12000, 255);
    Label19 = new QLabel(Frame4);
    Label19->setObjectName("Label19");
    twips_setzen(Label19, 120, 4320, 12000, 255);
}

// ---------------------------------------------------------------- position and panel

void Einmask8::Image3_Click(int index) {
    if (index < 0 || index > 15) return;
    // The key buttons hide and show again: the focus they hand on chooses
    // nothing, and a key button that had it gets it back.
    QWidget* fokus = focusWidget();
    const bool taste_fokus = std::find(Command15.begin(), Command15.end(), fokus) != Command15.end();
    panel_baut_ = true;
    // Showing a position stores nothing and marks nothing as changed.
    taste_kennzeichnen(-1);
    Label3->setText("Diverse Apparate");
    for (auto* l : Label10_13) l->hide();
    Enocean_Felder_verbergen();
    Combo4->hide();
    Label36->hide();
    for (auto* l : Line1) {
        l->hide();
        l->breite = 1;
    }
    for (auto* t : TTxt) t->hide();
    for (auto* b : Command15) b->hide();
    for (auto* b : Image3) {
        b->resize(twips(855), twips(855));
        b->rahmen_setzen(false);
    }
    Akt_Position() = static_cast<i16>(index);
    // A key chosen on another device is no key of this one.
    if (tasten_apparat_ != slot()) tasten_apparat_ = -1;
    Image3[index]->resize(twips(820), twips(820));
    Image3[index]->rahmen_setzen(true);
    const int d = slot();
    const int typ = p().Apparat_Typ[d];
    Image2->setPixmap(Geraetebild(typ));
    Frame1->show();
    for (int k = 0; k < 8; ++k) {
        TTxt[k]->setText(q(p().Tasten_Text[tastenbasis() + k]));
        TTxt[k]->hide();
        fett(TTxt[k], false);
        Combo_LED[k]->hide();
    }
    Funktionstasten_markieren();
    Text1->setText(QString::number(typ));
    Combo_LED_wird_gesetzt = 1;
    for (int k = 0; k < 8; ++k) {
        const int s = LED_Listenslot(p(), Akt_Kombi(), Akt_Position(), k);
        led_liste_setzen(k, s >= 0 ? p().Tasten_LED[s] : -1);
    }
    Combo_LED_wird_gesetzt = 0;
    Text4->setText(q(p().Apparat_Adresse[d]));
    Text5->setText(q(p().Apparat_Anzahl[d]));
    Text8->setText(q(p().Enocean_ID[d]));
    Text9->setText(q(p().Enocean_Schluessel[d]));
    Text20->setText(QString::number(p().Enocean_Lux[d]));
    {
        // Showing the stored value is no user's move: a value beyond the
        // slider's range must not be clamped into the project.
        const QSignalBlocker sperre(Slider20);
        Slider20->setValue(p().Enocean_Lux[d]);
    }
    panel_anwenden(typ);
    // The count comes from the type when the device is placed; showing a
    // device shows the stored count, a missing one as missing (the user is
    // offered the type's where a count is needed).
    Text5->setText(q(p().Apparat_Anzahl[d]));
    // A 40 or 78 beside another device (an older project) shows its lists but
    // cannot change that device's LED links through them.
    const bool listen = LED_Listen_frei(p(), Akt_Kombi(), Akt_Position());
    for (auto* c : Combo_LED) c->setEnabled(listen && Frame11->isHidden());
    LED_Hinweis->setVisible(!listen);
    tastenknoepfe_setzen();
    tastatur_setzen();
    gewaehlte_taste_zeigen();
    if (taste_fokus && fokus->isVisible() && fokus->isEnabled()) fokus->setFocus(Qt::OtherFocusReason);
    panel_baut_ = false;
}

void Einmask8::panel_anwenden(int typ) {
    const Tastenfeld f = Tastenfeld_fuer(typ, p().Apparat_Adresse[slot()]);
    Label3->setText(q(f.titel));
    if (f.anzahl) Text5->setText(q(*f.anzahl));
    if (f.texte_0_bis_23)
        for (int k = 0; k < 24; ++k) {
            // A box without a slot of the device (a following device's, or
            // one beyond the combination) stays empty.
            const int s = Tastenfeld_Slot(p(), Akt_Kombi(), Akt_Position(), k);
            TTxt[k]->setText(s >= 0 ? q(p().Tasten_Text[s]) : QString());
        }
    for (const Steuerplatz& t : f.texte) {
        twips_setzen(TTxt[t.index], t.links, t.oben, 2775, 285);
        // A box without a slot of the device's own takes no typing: the text
        // could not be kept, and the box would show what the file never gets.
        TTxt[t.index]->setReadOnly(Tastenfeld_Slot(p(), Akt_Kombi(), Akt_Position(), t.index) < 0);
        TTxt[t.index]->show();
    }
    for (const Steuerplatz& l : f.leds) {
        twips_setzen(Combo_LED[l.index], l.links, l.oben, 2775, 315);
        // Tab takes the lists under the key texts by key number, a column
        // of lists under headings of its own as it stands.
        tastenfeld_teil(Combo_LED[l.index], Tastenfeldteil::Led, f.leds_eigene_spalte ? 0 : l.index);
        Combo_LED[l.index]->show();
    }
    for (const Steuerplatz& b : f.knoepfe) {
        QPushButton* k = Command15[b.index];
        twips_setzen(k, b.links, b.oben, b.breite > 0 ? b.breite : 855, b.hoehe > 0 ? b.hoehe : 375);
        k->setText(q(b.text));
        k->setToolTip(q(b.tipp));
        k->show();
    }
    for (const Steuerplatz& u : f.ueberschriften) {
        QLabel* l = Label10_13[u.index - 10];
        l->setText(q(u.text));
        platz(l, u.links, u.oben);
        l->show();
    }
    for (const auto& l : f.linien) {
        Line1[l.index]->setzen(QPoint(twips(l.x1), twips(l.y1)), QPoint(twips(l.x2), twips(l.y2)));
        Line1[l.index]->show();
        Line1[l.index]->raise();
    }
    if (f.suche != Suchpunkt::Unveraendert) mnuRucksuch->setEnabled(f.suche == Suchpunkt::Ein);
    if (f.enocean_felder) Enocean_Felder_zeigen();
    if (f.lux) {
        platz(Slider20, 7560, 800);
        platz(Text20, 10500, 800);
        Slider20->show();
        Text20->show();
    }
}

void Einmask8::Enocean_Felder_zeigen() {
    for (QWidget* w : {static_cast<QWidget*>(Command20), static_cast<QWidget*>(Text8), static_cast<QWidget*>(Text9),
                       static_cast<QWidget*>(Label21), static_cast<QWidget*>(Label22)})
        w->show();
}

void Einmask8::Enocean_Felder_verbergen() {
    for (QWidget* w : {static_cast<QWidget*>(Command20), static_cast<QWidget*>(Text8), static_cast<QWidget*>(Text9),
                       static_cast<QWidget*>(Text20), static_cast<QWidget*>(Slider20),
                       static_cast<QWidget*>(Label21), static_cast<QWidget*>(Label22)})
        w->hide();
}

void Einmask8::Command20_Click() {
    const std::string f = Formatmeldung(p().Dateityp);
    if (!f.empty()) {
        melden(k_.melder, f);
        return;
    }
    if (adresse_fehlt()) return;
    // The window's "OK" also writes the receivers and takes the ID from other
    // devices: the whole project decides about the mark.
    const Aenderung_pruefen pruefen{*this};
    const int d = slot();
    auto felder = [this, d] {
        return std::tuple(p().Enocean_ID[d], p().Enocean_Schluessel[d], p().Enocean_Ort[d], p().Enocean_Empfaenger[d],
                          p().Enocean_Typ[d], p().Enocean_Lux[d], p().Enocean_Option3[d], p().Enocean_Option4[d]);
    };
    const auto vorher = felder();
    oeffnen("Enocean_Definition");
    if (felder() != vorher) {
        // A confirmed definition also gives the device the kind of its type.
        Enocean_Art_setzen(p(), d);
    }
    Kombination_zeichnen();
    Image3_Click(Akt_Position());
}

// ---------------------------------------------------------------- type choice and address

bool Einmask8::anzahl_klaeren() {
    const int d = slot();
    const std::string& anzahl = p().Apparat_Anzahl[d];
    if (Apparat_Adressenzahl(p(), d)) return true;
    const Geraetetyp* g = Geraetetyp_von(p().Apparat_Typ[d]);
    if (!g || p().Apparat_Typ[d] == kApparatLeer) {
        melden(k_.melder, "Ungültige Adressen-Anzahl");
        return false;
    }
    const std::string neu = std::to_string(g->adressen);
    const std::string grund = anzahl.empty() ? std::string("Für diesen Apparat ist keine Adressen-Anzahl gespeichert.")
                                             : "Die gespeicherte Adressen-Anzahl dieses Apparats (" + anzahl +
                                                   ") ist ungültig.";
    const Knopf a = k_.melder.zeigen(Meldung{grund + " Soll die Anzahl seines Typs (" + neu + ") übernommen werden?",
                                             Knoepfe::JaNein, Symbol::Frage, "Adressen-Anzahl", 1});
    if (a != Knopf::Ja) return false;
    // Without a count of its type the device held no inputs; its type's run
    // must be free of other devices before it takes it.
    if (const auto adr = Busadresse(p().Apparat_Adresse[d])) {
        const std::string nein = Adresse_pruefen(Adresszellen(p(), "", "", d), *adr, g->adressen);
        if (!nein.empty()) {
            melden(k_.melder, "Die Adressen-Anzahl kann nicht gesetzt werden: " + nein +
                                  ". Bitte löschen Sie den Apparat und setzen Sie ihn neu.");
            return false;
        }
    }
    p().Apparat_Anzahl[d] = neu;
    Text5->setText(q(neu));
    geaendert();
    return true;
}

void Einmask8::Image3_MouseUp(int index, int knopf, int, QPoint wo) {
    if (knopf == 2)
        position_menue(index, wo);
    else
        Image3_Click(index);
}

void Einmask8::position_menue(int index, QPoint wo) {
    Image3_Click(index);
    mnuImage3->popup(wo);
}

void Einmask8::Image3_DblClick(int) { mnuImage3->popup(QCursor::pos()); }

void Einmask8::mnuChoose_Click() {
    rahmen_verbergen(Frame5);
    Frame7->hide();
    TreeView1->hide();
    Frame4->show();
    rahmen_verbergen(Frame9);
}

void Einmask8::mnuChooseEnocean_Click() {
    rahmen_verbergen(Frame5);
    Frame7->hide();
    TreeView1->hide();
    Frame9->show();
    rahmen_verbergen(Frame4);
}

void Einmask8::Image4_Click(int index) {
    const int c = index + 1;
    // The test of an addressed device's count needs a count to test.
    if (!p().Apparat_Adresse[slot()].empty() && !anzahl_klaeren()) return;
    std::string nein = Typwahl_pruefen(p(), Akt_Kombi(), slot(), c);
    if (nein.empty()) nein = Platz_pruefen(p(), Akt_Kombi(), Akt_Position(), c);
    if (!nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    // The inputs of an address the new type leaves to other devices go
    // with the old type; what they hold goes only when the user says so.
    if (const std::string frage = Umtypen_Frage(p(), slot(), c); !frage.empty()) {
        const Knopf a = k_.melder.zeigen(Meldung{frage, Knoepfe::JaNein, Symbol::Frage, "Typ ändern", 1});
        if (a != Knopf::Ja) return;
    }
    tasten_apparat_ = -1;
    const Aenderung_pruefen pruefen{*this};
    if (!Typ_setzen(p(), Akt_Kombi(), Akt_Position(), c)) return;
    Image3[Akt_Position()]->setPixmap(Geraetebild(c));
    Text1->setText(QString::number(c));
    Image3_Click(Akt_Position());
}

void Einmask8::Image4_DblClick(int index) {
    Image4_Click(index);
    if (Image4[index]->parentWidget() == Frame4)
        Command8_Click();
    else
        Command19_Click();
}

void Einmask8::Image4_MouseMove(int index) {
    if (index == 40) {
        Label18->setText("Bis Dezember 2008: 'alter' Bewegungsmelder Feller mit statischer Auswertung, belegt 1 Adresse.");
        Label18->show();
    } else if (index == 44) {
        Label19->setText(
            "Ab Januar 2009: 'neuer' Bewegungsmelder Feller mit Flankenauswertung, belegt 2 Adressen.");
        Label19->show();
    } else {
        Label18->hide();
        Label19->hide();
    }
}

void Einmask8::Command8_Click() {
    rahmen_verbergen(Frame4);
    Frame7->show();
    TreeView1->show();
}

void Einmask8::Command19_Click() {
    rahmen_verbergen(Frame9);
    Frame7->show();
    TreeView1->show();
}

void Einmask8::Frame3_MouseUp(int, int umschalt) {
    if (umschalt == 6) {
        Frame6->show();
        return;
    }
    Command8_Click();
    Command19_Click();
}

void Einmask8::Command2_Click() {
    const Aenderung_pruefen pruefen{*this};
    const int s = slot();
    // An empty position holds no count and no device to address.
    if (p().Apparat_Typ[s] == kApparatLeer && p().Apparat_Adresse[s].empty() && p().Apparat_Anzahl[s].empty()) {
        melden(k_.melder, "Apparat ohne Adresse");
        return;
    }
    if (!anzahl_klaeren()) return;
    p().AdrAktuell = p().Apparat_Adresse[s];
    p().AdrAnzahl = p().Apparat_Anzahl[s];
    if (p().AdrAnzahl == "0") {
        melden(k_.melder, "Apparat ohne Adresse");
        return;
    }
    p().AdrNeu = p().AdrAktuell;
    oeffnen("Dialog_Kombination");
    const auto alt = Busadresse(p().AdrAktuell), neu = Busadresse(p().AdrNeu);
    // What the new address would make of it is refused; the device keeps
    // the address it had.
    if (neu && p().AdrNeu != p().AdrAktuell)
        if (const std::string nein = Adresswechsel_pruefen(p(), s, *neu); !nein.empty()) {
            melden(k_.melder, nein);
            return;
        }
    Text4->setText(q(p().AdrNeu));
    p().Apparat_Adresse[s] = p().AdrNeu;
    if (!p().AdrAktuell.empty() && p().AdrNeu != p().AdrAktuell) {
        const auto n = Adressenzahl(p().AdrAnzahl);
        if (alt && neu && n) Eingaenge_verschieben(p(), p().Apparat_Typ[s], *alt, *neu, *n);
    }
    Kombination_zeichnen();
    Image3_Click(Akt_Position());
}

} // namespace rir
