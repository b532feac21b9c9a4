/*
 * Shows the 256 bus addresses as a grid of coloured cells and writes the one chosen to AdrNeu. The
 * constructor builds the cells and then calls Form_Load, which reads AdrAktuell and AdrAnzahl from
 * the project, so both must be set before the dialog is constructed. The cell list computed there
 * gives the colours and later the checks in Label1_Click. Choosing an address ends in accept,
 * "Abbrechen" in reject.
 */
#include "tree/dialog_kombination.h"

#include <QGroupBox>

#include "devices/tastenlogik.h"
#include "model/zahltext.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tastenbedienung.h"
#include "platform/twips.h"

namespace rir {

namespace {

// A label paints no background by itself; without the auto fill the Window colour set here would
// not show.
void farbe(QLabel* l, const QColor& c) {
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, c);
    l->setPalette(pal);
}
} // namespace

Dialog_Kombination::Dialog_Kombination(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName("Dialog_Kombination");
    setWindowTitle(QString::fromUtf8("Auswahl der Adressen für die Eingänge"));
    auto* frame1 = rahmen(this, "Frame1", "Adressen", 120, 120, 13800, 8200);
    for (int a = 0; a < 256; ++a) {
        auto* z = new Bildfeld(frame1);
        z->setObjectName(QString("Label1(%1)").arg(a));
        z->setScaledContents(false);
        // The cells run down eight columns of 32. Address 37 lies in column 1, row 5, so at 240 +
        // 1680 = 1920 and 360 + 1200 = 1560 twips.
        twips_setzen(z, 240 + 1680 * (a / 32), 360 + 240 * (a % 32), 1500, 200);
        z->maus.klick = [this, a] { Label1_Click(a); };
        // Up and Down go to the neighbouring address.
        tastenbedienbar(z, {.links = [this, a] { Label1_Click(a); },
                            .pfeil = [this, a](int s) { Label1[(a + s + 256) % 256]->setFocus(Qt::TabFocusReason); }});
        Label1[a] = z;
    }
    Label2 = beschriftung(this, "Label2", "Freie Adressen", 240, 8400, 2000, 255);
    Label3 = beschriftung(this, "Label3", "Besetzte Adressen", 2400, 8400, 2000, 255);
    Label4 = beschriftung(this, "Label4", "Aktuelle Adresse(n)", 4560, 8400, 2000, 255);
    Command1 = new QPushButton("&Abbrechen", this);
    Command1->setObjectName("Command1");
    twips_setzen(Command1, 12000, 8400, 1500, 375);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(twips(14100), twips(9000));
    Form_Load();
}

void Dialog_Kombination::Form_Load() {
    farbe(Label2, kHellgruen);
    farbe(Label3, kHellrot);
    farbe(Label4, kGelb);
    Projekt& p = k_.p();
    // Set before any click, so a cancelled dialog leaves the old address in AdrNeu.
    p.AdrNeu = p.AdrAktuell;
    zellen_ = Adresszellen(p, p.AdrAktuell, p.AdrAnzahl);
    for (int a = 0; a < 256; ++a) {
        const Adresszelle& z = zellen_[a];
        Bildfeld* l = Label1[a];
        l->setText(QString::fromStdString(z.text));
        l->setToolTip(QString::fromStdString(z.tipp));
        l->setProperty("Tag", z.besetzt ? "besetzt" : "frei");
        // Yellow is tested first: a cell marked as the device's own stays yellow even where
        // belegt_farbe is set.
        farbe(l, z.gelb ? kGelb : z.belegt_farbe ? kHellrot : kHellgruen);
        l->resize(twips(z.schmal ? 1400 : 1500), twips(200));
    }
    // The keyboard starts on the device's own address, else on "Abbrechen":
    // Return chooses no address the user has not gone to.
    const auto jetzt = Busadresse(p.AdrAktuell);
    if (jetzt)
        Label1[*jetzt]->setFocus();
    else
        Command1->setFocus();
}

void Dialog_Kombination::Label1_Click(int x) {
    Projekt& p = k_.p();
    const int n = Adressenzahl(p.AdrAnzahl).value_or(0);
    // An empty text means the address can be taken. Otherwise the reason is shown and the dialog
    // stays open for another choice.
    const std::string nein = Adresse_pruefen(zellen_, x, n);
    if (!nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    if (const auto f = Adresse_Frage(zellen_, p.AdrAktuell, p.AdrAnzahl, x)) {
        const Knopf a = k_.melder.zeigen(Meldung{f->text, Knoepfe::JaNeinAbbrechen, Symbol::Frage, f->titel, 0});
        if (a != Knopf::Ja) return;
    }
    p.AdrNeu = std::to_string(x);
    accept();
}

void Dialog_Kombination::Command1_Click() { reject(); }

} // namespace rir
