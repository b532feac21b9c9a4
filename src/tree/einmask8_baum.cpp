// The installation editor's tree of locations and combinations, the grid
// of the open combination and the dialog that creates and changes one.
#include "tree/einmask8.h"

#include "devices/bilder.h"
#include "devices/geraetetypen.h"
#include "tree/einmask8_intern.h"
#include "tree/installation.h"

namespace rir {

using namespace einmask8_intern;

namespace {

// Case folded, umlauts and accented letters with their base letter, "ß" as
// "ss": the order a German reader expects of a list of names.
QString sortierform(const QString& s) {
    QString f = s.toCaseFolded();
    f.replace(QChar(0xDF), "ss");
    f = f.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(f.size());
    for (QChar c : f)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

class Baumeintrag : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& o) const override {
        const QString a = sortierform(text(0)), b = sortierform(o.text(0));
        // Texts that differ only in case or accents keep a fixed order.
        return a != b ? a < b : text(0) < o.text(0);
    }
};

} // namespace

// ---------------------------------------------------------------- tree and grid

void Einmask8::Baum_aufbauen() {
    // kKombis stands for "none free": "Löschen" then moves the last number,
    // 255, and "Import" is refused.
    Naechste_Kombi = static_cast<i16>(Naechste_freie_Kombi(p()).value_or(kKombis));
    Text7->setText(Naechste_Kombi < kKombis ? QString::number(Naechste_Kombi) : QString("keine"));
    // Rebuilding the tree opens nothing: the node of the open combination is
    // only marked again.
    const QSignalBlocker still(TreeView1);
    per_wechsel_ = nullptr;
    TreeView1->setSortingEnabled(false);
    TreeView1->clear();
    QTreeWidgetItem* auswahl = nullptr;
    for (const Baumort& o : Baum_Daten(p())) {
        auto* ort = new Baumeintrag(TreeView1, QStringList{q(o.text)});
        ort->setData(0, Qt::UserRole, q(o.text));
        ort->setData(0, Qt::UserRole + 1, "haus");
        ort->setIcon(0, QIcon(Baumsymbol(true)));
        for (const Baumkombi& c : o.kombis) {
            auto* kind = new Baumeintrag(ort, QStringList{q(c.text)});
            kind->setData(0, Qt::UserRole, q(c.schluessel));
            kind->setData(0, Qt::UserRole + 1, "wetter");
            kind->setIcon(0, QIcon(Baumsymbol(false)));
            if (c.nummer == Akt_Kombi()) auswahl = kind;
        }
        if (!o.kombis.empty()) ort->setExpanded(true);
    }
    TreeView1->setSortingEnabled(true);
    TreeView1->sortItems(0, Qt::AscendingOrder);
    // The node of the combination shown is marked, number 0 as any other:
    // Return in the tree then opens it.
    if (kombi_offen_ && baum_gebaut_ && auswahl) {
        TreeView1->setCurrentItem(auswahl);
        TreeView1->show();
    }
    baum_gebaut_ = true;
}

void Einmask8::TreeView1_NodeClick(QTreeWidgetItem* knoten) {
    standort_leer_zurueck();
    tastenfeld_verbergen();
    Combo4->hide();
    Label36->hide();
    // Only combination nodes open a combination, also when a location text
    // happens to carry the marker of their keys.
    if (!knoten || knoten->data(0, Qt::UserRole + 1).toString() != "wetter") return;
    const auto n = Kombi_aus_Schluessel(s(knoten->data(0, Qt::UserRole).toString()));
    if (!n) return;
    kombi_oeffnen(*n, 0);
}

void Einmask8::kombi_oeffnen(int n, int position) {
    Akt_Kombi() = static_cast<i16>(n);
    kombi_offen_ = true;
    Text6->setText(QString::number(n));
    kombi_texte_zeigen(n);
    Kombination_zeichnen();
    Image3_Click(Layout_zeigt(p().Kombi_Layout[n], position) ? position : 0);
    positionsbilder_setzen();
    for (QWidget* w : {static_cast<QWidget*>(Command6), static_cast<QWidget*>(Command13),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command11),
                       static_cast<QWidget*>(Command12)})
        w->setEnabled(true);
    Frame2->show();
}

void Einmask8::kombi_zu() {
    Akt_Kombi() = 0;
    kombi_offen_ = false;
    Text6->clear();
    kombi_texte_zeigen(-1);
    Frame3->setTitle("Kombination");
    for (auto* b : Image3) {
        b->setPixmap(Geraetebild(kApparatLeer));
        b->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(Command6), static_cast<QWidget*>(Command13),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command11),
                       static_cast<QWidget*>(Command12)})
        w->setEnabled(false);
    tasten_apparat_ = -1;
    tastenfeld_verbergen();
    Frame2->hide();
}

void Einmask8::tastenfeld_verbergen() {
    Frame1->hide();
    tastenknoepfe_setzen();
}

void Einmask8::geaendert() { p().Projekt_geaendert = 1; }

Einmask8::Aenderung_pruefen::Aenderung_pruefen(Einmask8& fenster) : p_(fenster.p()) {
    // A project already marked needs no copy to compare with.
    if (p_.Projekt_geaendert != 1) marke_.emplace(p_);
}

Einmask8::Aenderung_pruefen::~Aenderung_pruefen() {
    if (marke_) marke_->nachfuehren(p_);
}

void Einmask8::Command28_Click() { TreeView1->resize(twips(2895), TreeView1->height()); }

void Einmask8::Command29_Click() {
    TreeView1->resize(twips(4000), TreeView1->height());
    TreeView1->raise();
}

void Einmask8::positionsbilder_setzen() {
    for (int i = 0; i < 16; ++i) Image3[i]->setPixmap(Geraetebild(p().Apparat_Typ[Akt_Kombi() * 16 + i]));
}

void Einmask8::Kombination_zeichnen() {
    for (int i = 0; i < 16; ++i) {
        Image3[i]->hide();
        Image3[i]->resize(twips(855), twips(855));
        Image3[i]->rahmen_setzen(false);
    }
    const int c = Akt_Kombi();
    Frame3->setTitle("Kombination " + q(p().Kombi_Standort[c]) + " - " + q(p().Kombi_Bezeichnung[c]));
    const int layout = p().Kombi_Layout[c];
    const Kombilayout* l = Kombilayout_von(layout);
    if (!l) return;
    Label1->setText(QString::fromUtf8(l->name));
    for (int i = 0; i < 16; ++i)
        if (Layout_zeigt(layout, i)) Image3[i]->show();
}

void Einmask8::Command10_Click() {
    standort_leer_zurueck();
    // The import is work of its own: closing must ask to save it.
    const Aenderung_pruefen pruefen{*this};
    // The import numbers its combinations from 0: any number still holding
    // one, also behind a gap, would be overwritten.
    bool belegt = false;
    for (int n = 0; n < kKombis && !belegt; ++n) belegt = !Kombi_frei(p(), n);
    if (belegt) {
        melden(k_.melder, "Import nicht zulässig, wenn schon Kombinationen bestehen. Bitte löschen Sie alle "
                          "Kombinationen oder erstellen Sie ein neues Projekt.");
    } else {
        const std::vector<std::string> ausgelassen = Import_alte_Eingaenge(p());
        tasten_apparat_ = -1;
        if (!ausgelassen.empty()) {
            std::string text = "Diese Baugruppen wurden nicht übernommen:";
            for (const std::string& z : ausgelassen) text += "\r\n" + z;
            melden(k_.melder, text);
        }
    }
    Baum_aufbauen();
    tastenknoepfe_setzen();
}

// ---------------------------------------------------------------- combination dialog

void Einmask8::kombi_felder_zeigen(bool an) {
    Frame2->setVisible(an && kombi_offen_);
    Frame7->setVisible(an);
    TreeView1->setVisible(an);
}

void Einmask8::Command9_Click() {
    standort_leer_zurueck();
    const Aenderung_pruefen pruefen{*this};
    // The number free at this click, not the one found when the tree was
    // last built: a number taken since is never handed out again.
    const auto frei = Naechste_freie_Kombi(p());
    if (!frei) {
        // Every number is in use: a new combination would overwrite one.
        melden(k_.melder, "Es sind bereits alle 256 Kombinationen belegt.");
        return;
    }
    dialog_neu_ = true;
    kombi_oeffner_ = Command9;
    vor_dialog_kombi_ = kombi_offen_ ? Akt_Kombi() : -1;
    vor_dialog_position_ = Akt_Position();
    tastenfeld_verbergen();
    rahmen_verbergen(Frame4);
    rahmen_verbergen(Frame9);
    // The new number is no combination until "OK" stores it.
    kombi_offen_ = false;
    kombi_felder_zeigen(false);
    Label1->setText("Neue Kombination...");
    Naechste_Kombi = static_cast<i16>(*frei);
    Text7->setText(QString::number(*frei));
    Akt_Kombi() = static_cast<i16>(*frei);
    Text6->setText(QString::number(*frei));
    for (int i = 0; i < 16; ++i) {
        Image3[i]->setPixmap(Geraetebild(kApparatLeer));
        Image3[i]->hide();
        p().Apparat_Typ[Akt_Kombi() * 16 + i] = kApparatLeer;
    }
    Frame5->show();
    Text31->clear();
    Text21->setFocus();
    Layout_Auswahl = p().Kombi_Layout[Akt_Kombi()];
    Image1->setPixmap(Layoutbild(Layout_Auswahl));
    Apparat_Felder_leeren(p(), slot());
    for (QLineEdit* f : {Text4, Text5, Text8, Text9, Text20}) f->clear();
}

void Einmask8::Command6_Click() {
    standort_leer_zurueck();
    dialog_neu_ = false;
    kombi_oeffner_ = Command6;
    vor_dialog_kombi_ = Akt_Kombi();
    vor_dialog_position_ = Akt_Position();
    tastenfeld_verbergen();
    rahmen_verbergen(Frame4);
    rahmen_verbergen(Frame9);
    kombi_felder_zeigen(false);
    Frame5->show();
    Text21->setText(Text2->text());
    Text31->setText(Text3->text());
    Text21->setFocus();
    Layout_Auswahl = p().Kombi_Layout[Akt_Kombi()];
    Image1->setPixmap(Layoutbild(Layout_Auswahl));
}

void Einmask8::Image6_Click(int index) {
    Layout_Auswahl = static_cast<i16>(index);
    Image1->setPixmap(Layoutbild(index));
}

void Einmask8::Image6_DblClick(int index) {
    Image6_Click(index);
    Command1_Click();
}

void Einmask8::eingabe_verlangen(QLineEdit* f, const QColor& farbe) {
    grundfarbe(f, kGelb);
    melden(k_.melder, "Eingabe erforderlich");
    grundfarbe(f, farbe);
}

void Einmask8::Command1_Click() {
    const Aenderung_pruefen pruefen{*this};
    for (QLineEdit* f : {Text21, Text31}) {
        if (!f->text().isEmpty()) continue;
        eingabe_verlangen(f, fensterfarbe());
        f->setFocus();
        return;
    }
    if (const std::string nein = Layout_pruefen(p(), Akt_Kombi(), Layout_Auswahl); !nein.empty()) {
        // The dialog stays open with what was typed: another layout or
        // "Abbrechen" is the user's choice.
        melden(k_.melder, nein);
        return;
    }
    const int n = Akt_Kombi();
    p().Kombi_Layout[n] = Layout_Auswahl;
    p().Kombi_belegt[n] = 1;
    p().Kombi_Standort[n] = s(Text21->text());
    p().Kombi_Bezeichnung[n] = s(Text31->text());
    // Opened first, so the rebuilt tree marks it.
    kombidialog_schliessen(true);
    Baum_aufbauen();
}

void Einmask8::Command14_Click() { kombidialog_schliessen(false); }

void Einmask8::kombidialog_schliessen(bool gespeichert) {
    rahmen_verbergen(Frame5);
    if (gespeichert) {
        // The stored combination is the one shown, as if opened in the tree.
        kombi_oeffnen(Akt_Kombi(), dialog_neu_ ? 0 : vor_dialog_position_);
    } else if (vor_dialog_kombi_ >= 0) {
        // Back to what the window showed: "Neu" took a number it now gives back.
        kombi_oeffnen(vor_dialog_kombi_, vor_dialog_position_);
    } else {
        kombi_zu();
        Label1->clear();
    }
    dialog_neu_ = false;
    vor_dialog_kombi_ = -1;
    kombi_felder_zeigen(true);
    // The button that opened the dialog has the keys again, not the next
    // Tab stop Qt chose while its frame was hidden ("<--" would move the
    // combination).
    if (kombi_oeffner_ && kombi_oeffner_->isVisible() && kombi_oeffner_->isEnabled())
        kombi_oeffner_->setFocus(Qt::OtherFocusReason);
    else if (TreeView1->isVisible())
        TreeView1->setFocus(Qt::OtherFocusReason);
    kombi_oeffner_ = nullptr;
}

void Einmask8::kombi_texte_zeigen(int n) {
    text_kombi_ = n;
    Text2->setText(n >= 0 ? q(p().Kombi_Standort[n]) : QString());
    Text3->setText(n >= 0 ? q(p().Kombi_Bezeichnung[n]) : QString());
    // Without a combination shown the boxes have nothing to edit.
    Text2->setEnabled(n >= 0);
    Text3->setEnabled(n >= 0);
}

// The boxes edit the combination whose texts they show, which after "Neu"
// and "Abbrechen" is not the open number.
void Einmask8::Text2_Change() {
    // An empty location would take the combination out of the tree and
    // its devices out of the saved file: it is never stored.
    if (text_kombi_ < 0 || Text2->text().isEmpty()) return;
    p().Kombi_Standort[text_kombi_] = s(Text2->text());
    geaendert();
    kombi_titel_setzen();
}

void Einmask8::Text3_Change() {
    if (text_kombi_ < 0) return;
    p().Kombi_Bezeichnung[text_kombi_] = s(Text3->text());
    geaendert();
    kombi_titel_setzen();
}

void Einmask8::kombi_titel_setzen() {
    // The grid's caption names what the boxes edit, as typed.
    if (kombi_offen_ && text_kombi_ == Akt_Kombi())
        Frame3->setTitle("Kombination " + q(p().Kombi_Standort[text_kombi_]) + " - " +
                         q(p().Kombi_Bezeichnung[text_kombi_]));
}

void Einmask8::standort_leer_zurueck() {
    if (text_kombi_ < 0 || !Text2->text().isEmpty()) return;
    // Refused as the combination dialog refuses it; the stored text comes
    // back first, so the box is never left empty behind the message.
    Text2->setText(q(p().Kombi_Standort[text_kombi_]));
    eingabe_verlangen(Text2, kHellgrau);
}

void Einmask8::Command13_Click() {
    const Aenderung_pruefen pruefen{*this};
    if (!kombi_offen_) {
        melden(k_.melder, "Bitte wählen Sie zuerst im Baum die Kombination aus, die gelöscht werden soll.");
        return;
    }
    const int g = Akt_Kombi();
    for (int i = 0; i < 16; ++i)
        if (p().Apparat_Typ[g * 16 + i] != kApparatLeer) {
            melden(k_.melder, "Bitte löschen Sie vorher alle Apparate");
            return;
        }
    const Knopf a = k_.melder.zeigen(Meldung{"Die Kombination wird endgültig gelöscht. Wollen Sie das?",
                                             Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Löschen", 1});
    if (a != Knopf::Ja) return;
    Kombi_loeschen(p(), g);
    kombi_zu();
    Label1->setText("Kombination gelöscht");
    Baum_aufbauen();
}

} // namespace rir
