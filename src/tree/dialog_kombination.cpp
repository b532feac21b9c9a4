#include "tree/dialog_kombination.h"

#include <QGroupBox>

#include "devices/tastenlogik.h"
#include "platform/twips.h"

namespace rir {

namespace {
QColor vb(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
const QColor kGruen = vb(0xC0FFC0);
const QColor kRot = vb(0xC0C0FF);
const QColor kGelb = vb(0x00FFFF);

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
    auto* rahmen = new QGroupBox("Adressen", this);
    rahmen->setObjectName("Frame1");
    twips_setzen(rahmen, 120, 120, 13800, 8200);
    for (int a = 0; a < 256; ++a) {
        auto* z = new Bildfeld(rahmen);
        z->setObjectName(QString("Label1(%1)").arg(a));
        z->setScaledContents(false);
        twips_setzen(z, 240 + 1680 * (a / 32), 360 + 240 * (a % 32), 1500, 200);
        z->maus.klick = [this, a] { Label1_Click(a); };
        Label1[a] = z;
    }
    Label2 = new QLabel("Freie Adressen", this);
    Label2->setObjectName("Label2");
    twips_setzen(Label2, 240, 8400, 2000, 255);
    Label3 = new QLabel("Besetzte Adressen", this);
    Label3->setObjectName("Label3");
    twips_setzen(Label3, 2400, 8400, 2000, 255);
    Label4 = new QLabel("Aktuelle Adresse(n)", this);
    Label4->setObjectName("Label4");
    twips_setzen(Label4, 4560, 8400, 2000, 255);
    Command1 = new QPushButton("Abbrechen", this);
    Command1->setObjectName("Command1");
    twips_setzen(Command1, 12000, 8400, 1500, 375);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(twips(14100), twips(9000));
    Form_Load();
}

void Dialog_Kombination::Form_Load() {
    farbe(Label2, kGruen);
    farbe(Label3, kRot);
    farbe(Label4, kGelb);
    Projekt& p = k_.p();
    p.AdrNeu = p.AdrAktuell;
    zellen_ = Adresszellen(p, p.AdrAktuell, p.AdrAnzahl);
    for (int a = 0; a < 256; ++a) {
        const Adresszelle& z = zellen_[a];
        Bildfeld* l = Label1[a];
        l->setText(QString::fromStdString(z.text));
        l->setToolTip(QString::fromStdString(z.tipp));
        l->setProperty("Tag", z.besetzt ? "besetzt" : "frei");
        farbe(l, z.gelb ? kGelb : z.belegt_farbe ? kRot : kGruen);
        l->resize(twips(z.schmal ? 1400 : 1500), twips(200));
    }
}

void Dialog_Kombination::Label1_Click(int x) {
    Projekt& p = k_.p();
    const int n = Adressenzahl(p.AdrAnzahl).value_or(0);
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
