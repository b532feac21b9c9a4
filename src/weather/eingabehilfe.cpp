#include "weather/eingabehilfe.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include "link/protokoll.h"
#include "platform/twips.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/meldung.h"
#include "weather/enocean.h"
#include "weather/sonder.h"

namespace rir {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }

QLabel* label(QWidget* eltern, const QString& name, const QString& text, int x, int y, int b) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setWordWrap(true);
    twips_setzen(l, x, y, b, 285);
    return l;
}

constexpr const char* kAntwort = "Antwort ...";
} // namespace

Eingabehilfe::Eingabehilfe(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Eingabehilfe"), u("Konfiguration über Tunnel"), 8400, 5400);

    Frame9_ = rahmen(this, QStringLiteral("Frame9"), QStringLiteral("Passwort"), 2400, 1200, 3600, 2400);
    Label6_ = label(Frame9_, QStringLiteral("Label6"), QStringLiteral("Bitte Passwort eingeben:"), 240, 360, 3120);
    // One masked line: the code is never shown, and Enter confirms it.
    Text5_ = new QLineEdit(Frame9_);
    Text5_->setObjectName(QStringLiteral("Text5"));
    Text5_->setEchoMode(QLineEdit::Password);
    twips_setzen(Text5_, 240, 720, 3120, 315);
    connect(Text5_, &QLineEdit::returnPressed, this, &Eingabehilfe::Command4_Click);
    auto* ok = knopf(Frame9_, QStringLiteral("Command4"), QStringLiteral("&OK"), 240, 1560, 1500, 435);
    auto* abbrechen = knopf(Frame9_, QStringLiteral("Command5"), QStringLiteral("&Abbrechen"), 1860, 1560, 1500, 435);
    connect(ok, &QPushButton::clicked, this, &Eingabehilfe::Command4_Click);
    connect(abbrechen, &QPushButton::clicked, this, &Eingabehilfe::Command5_Click);

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1_->addTab(QStringLiteral("B+O"));
    TabStrip1_->addTab(QStringLiteral("Diverse"));
    twips_setzen(TabStrip1_, 120, 120, 8160, 390);
    // A click on another tab, the wheel or the arrow keys change the tab;
    // a click on the tab already chosen changes nothing but still counts.
    connect(TabStrip1_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i == TabStrip1_->currentIndex()) TabStrip1_Click();
    });
    connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) TabStrip1_Click();
    });

    Frame1_ = new QGroupBox(QStringLiteral("Konfiguration B+O"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    label(Frame1_, QStringLiteral("Label5"),
          u("Konfiguration Buskoppler CAN <---> Masterlink-Gateway B+O über RS232"), 120, 300, 7800);
    const char* const beschriftung[4] = {"Adresse 0...127 (Tunneling-Adressblock)",
                                         "Adresse 0...250 (belegt 6 Eingangsadressen, Block 1)",
                                         "Adresse 0...250 (belegt 6 Eingangsadressen, Block 2)",
                                         "Adresse 0...56 (belegt 8 Switch-Adressen)"};
    for (int i = 0; i < 4; ++i) {
        const int y = 720 + i * 390;
        label(Frame1_, QStringLiteral("Label%1").arg(i + 1), u(beschriftung[i]), 1200, y, 5000);
        Text_[static_cast<std::size_t>(i)] = new QLineEdit(Frame1_);
        Text_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        twips_setzen(Text_[static_cast<std::size_t>(i)], 120, y - 15, 960, 315);
    }
    auto* standard = knopf(Frame1_, QStringLiteral("Command2"), QStringLiteral("Standard"), 6240, 720, 1680, 435);
    connect(standard, &QPushButton::clicked, this, &Eingabehilfe::Command2_Click);
    const char* const befehle[3] = {"B+O Adressen im REZadi zum Buskoppler senden (AX)", "Kontrollieren (Ax)",
                                    "Aus VEVavezov holen (X)"};
    for (int i = 0; i < 3; ++i) {
        Command1_[static_cast<std::size_t>(i)] =
            knopf(Frame1_, QStringLiteral("Command1(%1)").arg(i), u(befehle[i]), 120, 2400 + i * 480, 4800, 435);
        connect(Command1_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Text9_ = textfeld(Frame1_, QStringLiteral("Text9"), 5040, 2400, 2880, 315);
    Text10_ = textfeld(Frame1_, QStringLiteral("Text10"), 5040, 2880, 2880, 315);
    gesperrt(Text9_);
    gesperrt(Text10_);
    Label7_ = label(Frame1_, QStringLiteral("Label7"), QString(), 5040, 3300, 2880);
    twips_setzen(Label7_, 5040, 3300, 2880, 600);
    auto* s3 = knopf(Frame1_, QStringLiteral("Command3"), QStringLiteral("&Schliessen"), 6120, 3960, 1800, 435);
    connect(s3, &QPushButton::clicked, this, &Eingabehilfe::Command3_Click);

    Frame2_ = new QGroupBox(QStringLiteral("Diverse Sonderfunktionen"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Command6_ = knopf(Frame2_, QStringLiteral("Command6"), u("Alle Eigenschaften für RARodo löschen (Defaultwerte)"),
                      120, 480, 5400, 435);
    connect(Command6_, &QPushButton::clicked, this, &Eingabehilfe::Command6_Click);
    ProgressBar1_ = new QProgressBar(Frame2_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setTextVisible(false);
    twips_setzen(ProgressBar1_, 120, 1080, 7800, 300);
    Command7_ = knopf(Frame2_, QStringLiteral("Command7"), QStringLiteral("&Schliessen"), 6120, 3960, 1800, 435);
    connect(Command7_, &QPushButton::clicked, this, &Eingabehilfe::Command7_Click);

    Form_Load();
}

void Eingabehilfe::Form_Load() {
    TabStrip1_->hide();
    Frame1_->hide();
    Frame2_->hide();
    twips_setzen(Frame1_, 120, 600, 8160, 4560);
    twips_setzen(Frame2_, 120, 600, 8160, 4560);
    Text_[0]->setText(QStringLiteral("1"));
    Text_[1]->setText(QStringLiteral("200"));
    Text_[2]->setText(QStringLiteral("206"));
    Text_[3]->setText(QStringLiteral("32"));
    antwort_leeren();
}

// A new question makes the shown answer old: it goes, so the next one
// cannot be taken for an answer to an earlier question.
void Eingabehilfe::antwort_leeren() {
    Text9_->setText(QString::fromLatin1(kAntwort));
    Text10_->setText(QString::fromLatin1(kAntwort));
    Label7_->clear();
}

void Eingabehilfe::Command4_Click() {
    const std::string code = s(k_.speicher.lesen(QString::fromLatin1(kZugangscode_Schluessel),
                                                 QString::fromLatin1(kZugangscode_Standard)));
    if (Zugangscode_richtig(s(Text5_->text()), code)) {
        Text5_->clear();
        Frame9_->hide();
        TabStrip1_->show();
        TabStrip1_->setCurrentIndex(0);
        Frame1_->show();
        // The code's box is gone with its frame: the keys go to the first field.
        Text_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    Label6_->setText(QStringLiteral("Falsch, erneut versuchen:"));
    kursiv(Label6_, true);
    Text5_->clear();
    Text5_->setFocus();
}

void Eingabehilfe::tab_waehlen(int tab) {
    if (TabStrip1_->currentIndex() == tab - 1) TabStrip1_Click();
    else TabStrip1_->setCurrentIndex(tab - 1);
}

void Eingabehilfe::TabStrip1_Click() {
    if (TabStrip1_->currentIndex() == 0) {
        Frame1_->show();
        Frame2_->hide();
    } else {
        Frame1_->hide();
        Frame2_->show();
        ProgressBar1_->setValue(0);
    }
}

void Eingabehilfe::Command2_Click() {
    Text_[0]->setText(QStringLiteral("1"));
    Text_[1]->setText(QStringLiteral("200"));
    Text_[2]->setText(QStringLiteral("206"));
    Text_[3]->setText(QStringLiteral("32"));
    antwort_leeren();
}

void Eingabehilfe::Command1_Click(int index) {
    if (laeuft_) return;   // one command of this window at a time
    laeuft_ = true;
    Zeiger_Melder melder(k_.melder);
    Leitung l = Leitung_holen(k_.link, melder, k_.uhr, &k_.speicher);
    Verbindung& v = l.v;
    auto holen = [&](std::string& antwort) {
        if (Einzelbefehl_senden(l, "x", kAntwort_Busantwort) != Einzelbefehl::Ok) return false;
        antwort = v.Antwort;
        return true;
    };
    if (index == 0 || index == 1) {
        Koppler_Adressen a;
        const std::string fehler =
            Koppler_Adressen_lesen(s(Text_[0]->text()), s(Text_[1]->text()), s(Text_[2]->text()), s(Text_[3]->text()), a);
        if (!fehler.empty()) {
            melden(melder, fehler);
        } else {
            Sanduhr sanduhr;
            antwort_leeren();
            koppler_gefragt_ = false;
            if (index == 0) {
                // The emptied answer boxes say nothing of what comes next: the label does.
                if (Telegramm_senden(l, Koppler_Adressen_Telegramm(a)))
                    Label7_->setText(u("Adressen gesendet. Prüfen mit 'Kontrollieren (Ax)', dann 'Aus VEVavezov holen (X)'."));
            } else {
                // The coupler's report counts only when it can be told from
                // what the controller held before the question. Nothing in a
                // bus answer says whose it is, so the held one may be the
                // coupler's earlier report: a receiver's answer is put in
                // between where the project has one.
                std::string gehalten;
                bool weiter = holen(gehalten);
                bool eigen = false;
                const int r = Empfaenger_fuer_Zwischenfrage(k_.p(), a.tunnel);
                if (weiter && r >= 0) {
                    std::string neu;
                    weiter = Telegramm_senden(l, Versionsfrage_Telegramm(r));
                    const Busantwort art =
                        weiter ? Busantwort_abwarten(l.uhr, gehalten, holen, neu) : Busantwort::Fehler;
                    weiter = art != Busantwort::Fehler;
                    if (art == Busantwort::Frisch) {
                        gehalten = neu;
                        eigen = true;
                    }
                }
                if (weiter) {
                    koppler_vorher_ = gehalten;
                    koppler_vorher_eigen_ = eigen;
                    koppler_adresse_ = a.tunnel;
                    koppler_gesendet_ = a;
                    koppler_gefragt_ = Telegramm_senden(l, Koppler_Kontrolle_Telegramm(a));
                    if (koppler_gefragt_)
                        Label7_->setText(u("Buskoppler gefragt. Seine Antwort holt 'Aus VEVavezov holen (X)'."));
                }
            }
        }
    } else if (index == 2) {
        Sanduhr sanduhr;
        if (!koppler_gefragt_) {
            melden(melder, "Bitte zuerst 'Kontrollieren (Ax)' wählen: Erst danach hält der VEVavezov die Antwort "
                           "des Buskopplers.");
        } else {
            // The coupler's report is awaited as any bus answer: it may come
            // later than the first fetch right after "Kontrollieren (Ax)".
            std::string antwort;
            const std::string wo = "Buskoppler an Adresse " + std::to_string(koppler_adresse_);
            switch (Busantwort_abwarten(l.uhr, koppler_vorher_, holen, antwort)) {
            case Busantwort::Frisch:
                Text9_->setText(q(Busantwort_gruppiert(antwort)));
                Text10_->setText(q(antwort));
                Label7_->setText(QString::fromStdString(Koppler_Bericht(antwort, koppler_gesendet_)));
                break;
            case Busantwort::Keine:
                if (koppler_vorher_eigen_) {
                    // What is held is the receiver's answer put in between.
                    melden(melder, "Keine Antwort vom " + wo + "!");
                    break;
                }
                // Shown, but marked: it may be the coupler's earlier report.
                Text9_->setText(q(Busantwort_gruppiert(antwort)));
                Text10_->setText(u("nicht bestätigt"));
                melden(melder, "Keine neue Antwort vom " + wo + ": Der VEVavezov hält dieselbe Antwort wie vor "
                               "'Kontrollieren (Ax)'. Sie wird angezeigt, ist aber nicht bestätigt: Sie kann von "
                               "einer früheren Kontrolle stammen.\r\n\r\nZur Bestätigung eine der Adressen ändern, "
                               "mit 'B+O Adressen im REZadi zum Buskoppler senden (AX)' senden und erneut "
                               "kontrollieren: Eine neue Antwort unterscheidet sich dann von der gehaltenen. Danach "
                               "die richtigen Adressen wieder senden.");
                break;
            default:
                break;   // the failed exchange has been reported
            }
        }
    }
    laeuft_ = false;
}

void Eingabehilfe::Command6_Click() {
    if (laeuft_) return;
    const Knopf k = k_.melder.zeigen(Meldung{"Alle Eigenschaften für RARodo löschen (Defaultwerte)?",
                                             Knoepfe::JaNeinAbbrechen, Symbol::Frage, "RARodo", 2});
    if (k != Knopf::Ja) return;
    laeuft_ = true;
    Sanduhr sanduhr;
    Command6_->setEnabled(false);
    Command7_->setEnabled(false);
    ProgressBar1_->setRange(0, 60);
    for (int i = 0; i <= 60; ++i) {
        ProgressBar1_->setValue(i);
        k_.uhr.warten(1);   // one tick of the window timer
    }
    // The reset is a change of the project like any other: without the flag
    // quitting would not ask to save, and the reset would be lost. Properties
    // that already held their defaults change nothing.
    const Aenderungsmarke marke(k_.p());
    App_Eigenschaften_zuruecksetzen(k_.p());
    marke.nachfuehren(k_.p());
    Command6_->setEnabled(true);
    Command7_->setEnabled(true);
    laeuft_ = false;
}

void Eingabehilfe::Command3_Click() { accept(); }
void Eingabehilfe::Command5_Click() { QDialog::reject(); }
void Eingabehilfe::Command7_Click() { accept(); }

// A command that still waits for the controller keeps the window open.
void Eingabehilfe::closeEvent(QCloseEvent* e) {
    if (laeuft_) e->ignore();
    else QDialog::closeEvent(e);
}

void Eingabehilfe::reject() {
    if (!laeuft_) QDialog::reject();
}

} // namespace rir
