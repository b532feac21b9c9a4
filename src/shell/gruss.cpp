/*
 * Builds and runs the modal welcome dialog in which the user picks the project to start with. The
 * constructor creates the widgets, wires the buttons and calls Form_Load(), which fills in the
 * recent files and hides what is not needed yet. zeigen() then blocks until a click handler closes
 * the dialog, and it returns ausgang_, which that handler has set before closing. The chosen
 * project does not travel through the return value: the handlers write it straight into the
 * project of the shared Kontext, where the caller finds it afterwards.
 */
#include "shell/gruss.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"
#include "platform/uhr.h"
#include "shell/bilder.h"
#include "shell/dateidienst.h"
#include "shell/start.h"

namespace rir {

namespace {

// Entry i (0..3) is stored under the key "last_file_0" to "last_file_3". An absent key yields
// "---", and Form_Load() and Command1_Click() compare with exactly this text to recognise an empty
// slot, so it has to stay the same in all three places.
QString letzte_datei(const Kontext& k, int i) {
    return k.speicher.lesen(QStringLiteral("last_file_") + QString::number(i), QStringLiteral("---"));
}

// A fixed-size picture with its caption centred below it, wrapped in one widget so that the caller
// can put it into a row as a unit. The returned widget belongs to eltern, and picture and caption
// belong to the widget.
QWidget* bild_mit_text(Bildart art, const QString& text, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* b = new Bild(art, w);
    b->setMinimumSize(96, 72);
    // Nothing in this dialog is connected to the picture's click, so the pointer stays a plain
    // arrow over it.
    b->setCursor(Qt::ArrowCursor);
    l->addWidget(b, 0, Qt::AlignHCenter);
    auto* t = new QLabel(text, w);
    t->setAlignment(Qt::AlignHCenter);
    l->addWidget(t);
    return w;
}

} // namespace

QString Gruss::Haftungsausschluss() {
    return QStringLiteral(
        "HAFTUNGSAUSSCHLUSS\n\n"
        "RIRazer wird kostenlos und ohne jede Gewähr zur Verfügung gestellt. Der Hersteller haftet nicht für "
        "Schäden, die durch die Verwendung des Programms, durch fehlerhafte Projektdaten oder durch die "
        "Übermittlung von Daten zum VEVavezov entstehen, soweit dies gesetzlich zulässig ist.\n\n"
        "Prüfen Sie jede Anlage nach der Übermittlung der Daten vor Ort. Sichern Sie Ihre Projektdateien "
        "regelmässig.\n\n"
        "Mit der Verwendung von RIRazer erklären Sie sich mit diesen Bedingungen einverstanden.");
}

// Builds the text from the newest version down, each heading preceded by a line of 60 dashes. A
// new version goes in front, and the caption of Command4_ names the newest one as well, so both
// change together.
QString Gruss::Neuerungen() {
    const QString linie = QString(60, QChar('-')) + QStringLiteral("\n");
    return linie + QStringLiteral("Version 9.102, gültig ab 01.03.2012\n") +
           QStringLiteral("- Dateityp 910 mit den Tasteneigenschaften für RARodo und vier IP-Kameras.\n"
                          "- Export der Beschreibung für RARodo.\n\n") +
           linie + QStringLiteral("Version 9.001, gültig ab 01.09.2011\n") +
           QStringLiteral("- Dateityp 900 mit EnOcean-Funkempfängern.\n"
                          "- Sommer-/Winterzeitumstellung für die nächsten 10 Jahre berechnen.\n\n") +
           linie + QStringLiteral("Version 8.000, gültig ab 01.02.2010\n") +
           QStringLiteral("- Installationsbaum mit Standorten, Kombinationen und Apparaten.\n"
                          "- Wetterfunktionen und Timer Manager.\n");
}

// The order of the addWidget() and addLayout() calls on haupt is the order from top to bottom.
// Text1_ and Text4_ sit directly below each other, and as one of them at most is visible, they
// appear to share one place.
Gruss::Gruss(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Gruss"));
    setWindowTitle(QStringLiteral("Willkommen bei RIRazer von REZadi"));
    setModal(true);

    auto* haupt = new QVBoxLayout(this);

    auto* bilder = new QHBoxLayout;
    bilder->addWidget(bild_mit_text(Bildart::Steuerung, QStringLiteral("RIRazer für VEVavezov-K10"), this));
    bilder->addWidget(bild_mit_text(Bildart::Telefon, QStringLiteral("RARodo"), this));
    bilder->addWidget(bild_mit_text(Bildart::Kamera, QStringLiteral("Kameras"), this));
    haupt->addLayout(bilder);

    Text2_ = new QLineEdit(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    nur_anzeige(Text2_);
    Text2_->setAlignment(Qt::AlignHCenter);
    haupt->addWidget(Text2_);
    Text3_ = new QPlainTextEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    nur_anzeige(Text3_);
    Text3_->setMaximumHeight(twips(700));
    haupt->addWidget(Text3_);

    Label3_ = new QLabel(QStringLiteral("Zuletzt verwendete Dateien öffnen:"), this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    haupt->addWidget(Label3_);
    auto* liste = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        // The captions count from 1 while the index counts from 0: button 0 reads "&1", so Alt+1
        // opens the entry "last_file_0".
        auto* b = knopf(this, QStringLiteral("Command1(%1)").arg(i), QStringLiteral("&") + QString::number(i + 1));
        b->setFixedWidth(twips(500));
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        liste->addWidget(b, i, 0);
        liste->addWidget(l, i, 1);
        Command1_[static_cast<std::size_t>(i)] = b;
        Label1_[static_cast<std::size_t>(i)] = l;
        // i is captured by value, so each button keeps its own index. A reference would refer to a
        // loop variable that no longer exists when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    liste->setColumnStretch(1, 1);
    haupt->addLayout(liste);

    Text1_ = new QPlainTextEdit(Haftungsausschluss(), this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    nur_anzeige(Text1_);
    haupt->addWidget(Text1_);
    Text4_ = new QPlainTextEdit(Neuerungen(), this);
    Text4_->setObjectName(QStringLiteral("Text4"));
    nur_anzeige(Text4_);
    haupt->addWidget(Text4_);

    auto* knoepfe = new QHBoxLayout;
    // The captions carry the Alt keys of the dialog, "&W" and "&B" here beside the digits 1 to 4
    // of the file buttons. A new mnemonic must not reuse one of them, or the key would merely move
    // the focus between the two.
    OK_ = new QPushButton(QStringLiteral("&Weiter, ohne eine Datei zu öffnen"), this);
    OK_->setObjectName(QStringLiteral("OK"));
    Command5_ = new QPushButton(QStringLiteral("&Beenden"), this);
    Command5_->setObjectName(QStringLiteral("Command5"));
    Command2_ = new QPushButton(QStringLiteral("Haftungsausschluss"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command4_ = new QPushButton(QStringLiteral("Neu in 9.102"), this);
    Command4_->setObjectName(QStringLiteral("Command4"));
    Command3_ = new QPushButton(QStringLiteral("Verbergen"), this);
    Command3_->setObjectName(QStringLiteral("Command3"));
    for (auto* b : {OK_, Command5_, Command2_, Command4_, Command3_}) knoepfe->addWidget(b);
    // Return presses the button the focus frames; with the focus elsewhere,
    // "Weiter".
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    OK_->setDefault(true);
    // "Verbergen" keeps its place while hidden, so the window does not widen when it appears.
    QSizePolicy platz = Command3_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    Command3_->setSizePolicy(platz);
    haupt->addLayout(knoepfe);

    // The notice stands alone, over the window's top left corner.
    Label5_ = new QLabel(QStringLiteral("Datei wird geöffnet ..."), this);
    Label5_->setObjectName(QStringLiteral("Label5"));
    // A label normally lets what lies behind it show through. As this one is in no layout and
    // covers other widgets, it needs a filled background to be readable.
    Label5_->setAutoFillBackground(true);
    QFont f = Label5_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    Label5_->setFont(f);

    connect(OK_, &QPushButton::clicked, this, &Gruss::OK_Click);
    connect(Command5_, &QPushButton::clicked, this, &Gruss::Command5_Click);
    connect(Command2_, &QPushButton::clicked, this, &Gruss::Command2_Click);
    connect(Command4_, &QPushButton::clicked, this, &Gruss::Command4_Click);
    connect(Command3_, &QPushButton::clicked, this, &Gruss::Command3_Click);

    resize(twips(8400), twips(6600));
    // Last, because Form_Load() uses the widgets created above without checking them for null.
    Form_Load();
}

// The result code of exec() is ignored in favour of ausgang_. That member starts as Weiter and
// Command5_Click() alone sets Beenden, so closing the window with Escape also returns Weiter.
Gruss::Ausgang Gruss::zeigen() {
    exec();
    return ausgang_;
}

void Gruss::Form_Load() {
    // Both long texts and "Verbergen" start hidden. Command2_Click() and Command4_Click() bring
    // them up.
    Text1_->hide();
    Text4_->hide();
    Command3_->hide();
    Text2_->setText(QString::fromUtf8(kVersionText));
    Text3_->setPlainText(QStringLiteral(
        "RIRazer ist das Konfigurations- und Serviceprogramm für die REZadi Gebäudeautomation mit dem "
        "VEVavezov-K10. © REZadi. Alle Rechte vorbehalten."));
    Label5_->hide();
    for (int i = 0; i < 4; ++i) {
        const QString eintrag = letzte_datei(k_, i);
        // A slot without a file keeps its row and shows "---", but its button is disabled. With
        // two stored files, buttons 0 and 1 can be pressed and buttons 2 and 3 are grey.
        Command1_[static_cast<std::size_t>(i)]->setEnabled(eintrag != QStringLiteral("---"));
        Label1_[static_cast<std::size_t>(i)]->setText(eintrag);
    }
    // The newest project is what one opens most often.
    (Command1_[0]->isEnabled() ? Command1_[0] : OK_)->setFocus();
}

// Opens recent file number index. The entry is read again from the settings instead of from the
// label, so a change made since Form_Load() is noticed.
void Gruss::Command1_Click(int index) {
    const QString eintrag = letzte_datei(k_, index);
    if (eintrag == QStringLiteral("---")) {
        // The list changed since the window opened: nothing to open.
        OK_Click();
        return;
    }
    // The list stores paths without their extension: the entry "C:/Projekte/Haus" becomes
    // "C:/Projekte/Haus.qel". The path must be set before projekt_laden(), which is handed nothing
    // but the Kontext.
    k_.p().Projekt_Pfad = eintrag.toStdString() + ".qel";
    // The list type is spelled out because the pointers are of different classes, and the compiler
    // could not deduce a common element type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{Command2_, Command4_, Text1_, Text4_, Label3_}) w->hide();
    // Label5_ is in no layout, so its position and size are set by hand. raise() puts it above the
    // widgets it overlaps.
    Label5_->move(twips(480), twips(240));
    Label5_->adjustSize();
    Label5_->show();
    Label5_->raise();
    // Loading runs in this same thread and holds up the event loop. Without handling the pending
    // events first, the notice would not be painted before the loading is over.
    ereignisse_verarbeiten();
    projekt_laden(k_);
    ausgang_ = Ausgang::Weiter;
    accept();
}

// Starts with an empty, unnamed project. The name is assigned after Projekt_loeschen(), so it
// holds whatever that call does to the path. Command1_Click() also ends here when its entry has
// vanished.
void Gruss::OK_Click() {
    Projekt_loeschen(k_.p(), k_.zufall);
    k_.p().Projekt_Pfad = kNamenlos;
    ausgang_ = Ausgang::Weiter;
    accept();
}

void Gruss::Command5_Click() {
    // Set before reject(), because zeigen() reads the member as soon as exec() returns.
    ausgang_ = Ausgang::Beenden;
    reject();
}

// Shows the disclaimer in place of the news. Command4_Click() is its mirror image, and both reveal
// "Verbergen", with which Command3_Click() takes either text away again.
void Gruss::Command2_Click() {
    Text1_->show();
    Text4_->hide();
    Command3_->show();
}

void Gruss::Command4_Click() {
    Text1_->hide();
    Text4_->show();
    Command3_->show();
}

void Gruss::Command3_Click() {
    Text1_->hide();
    Text4_->hide();
    Command3_->hide();
    Command2_->show();
    Command4_->show();
}

} // namespace rir
