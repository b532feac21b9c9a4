/*
 * Builds the main window, runs its start-up and shutdown, and sends buttons, menu items and
 * pictures on to the other windows. The constructor creates the widgets and the menus, but the
 * window is ready for use only after Form_Load() has read the settings, shown the welcome dialog
 * and returned true. From then on most handlers merely stop the monitor panel's timer or check the
 * COM ports and then call oeffnen() with a window name. Project, link, settings and session are
 * shared with those windows through the Kontext k_, so title and notes are refreshed from it after
 * the file window closes. Closing runs through closeEvent() and Form_Unload(), which can keep the
 * window open.
 */
#include "shell/haupt.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

#include "link/dienste/monitorpanel.h"
#include "link/dienste/uhrpanel.h"
#include "link/leitung.h"
#include "link/neustart.h"
#include "platform/fenster/fensterregeln.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tastenbedienung.h"
#include "platform/twips.h"
#include "platform/uhr.h"
#include "shell/bilder.h"
#include "shell/datei.h"
#include "platform/fenster/mausknopf.h"
#include "shell/notizfeld.h"
#include "shell/start.h"

namespace rir {

Haupt::Haupt(Kontext& k, QWidget* parent) : QMainWindow(parent), k_(k) {
    setObjectName(QStringLiteral("Haupt"));
    // bauen() must come first: menues_bauen() connects menu items to the panel Frame_zerirev_,
    // which is created there.
    bauen();
    menues_bauen();
    Titel_setzen();
}

Haupt::~Haupt() = default;

// Places the widgets at fixed positions given in twips, without layouts. A changed size or
// position therefore has to be carried over by hand to the neighbours, to the minimum size of
// flaeche and to the figures in monitor_laeuft().
void Haupt::bauen() {
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Flaeche"));
    setCentralWidget(flaeche);
    flaeche->setMinimumSize(twips(12015), twips(6735));

    // The yellow status line above the functions. It is visible during longer operations, driven
    // by text3_anzeige() and by Eingaenge_MouseUp().
    Text3_ = new QLineEdit(flaeche);
    Text3_->setObjectName(QStringLiteral("Text3"));
    nur_anzeige(Text3_);
    Text3_->setStyleSheet(QStringLiteral("QLineEdit { background: #ffff80; color: black; }"));
    twips_setzen(Text3_, 120, 120, 11655, 375);

    Frame2_ = rahmen(flaeche, QStringLiteral("Frame2"), QStringLiteral("Hauptfunktionen"), 120, 600, 11655, 3375);
    // Three columns of width b with gaps of 225: 180 + 3615 + 225 = 4020, and 4020 + 3615 + 225 =
    // 7860. The last column ends at 11475, which leaves the same margin of 180 in the frame of
    // 11655 as on the left. The rows are 750 apart, a height of 615 plus 135 of space.
    const int b = 3615, h = 615, x0 = 180, x1 = 4020, x2 = 7860;
    Dateien_ = knopf(Frame2_, "Dateien", QStringLiteral("&Daten..."), x0, 360, b, h);
    // A MausKnopf instead of a plain button, because its release signal also reports the modifier
    // keys, by which Eingaenge_MouseUp() chooses the window.
    Eingaenge_ = new MausKnopf(QStringLiteral("&Eingänge - LEDs - IR - Wetter - Touchpanel"), Frame2_);
    Eingaenge_->setObjectName(QStringLiteral("Eingaenge"));
    Eingaenge_->setAutoDefault(false);
    // Covers two columns and the gap between them: 2 * 3615 + 225 = 7455, so it ends at 11475 like
    // the buttons below it.
    twips_setzen(Eingaenge_, x1, 360, 2 * b + 225, h);
    Uhr_button_ = knopf(Frame2_, "Uhr_button", QStringLiteral("Schaltuh&ren..."), x0, 1110, b, h);
    // Alt+U is the menu "&Update-Assistent"; an underlined "q" reads as a "g".
    Setup_uhr_ = knopf(Frame2_, "Setup_uhr", QStringLiteral("S&chaltuhr- Sequenzer..."), x1, 1110, b, h);
    Timer_button_ = knopf(Frame2_, "Timer_button", QStringLiteral("&Timer Manager..."), x2, 1110, b, h);
    Command6_ = knopf(Frame2_, "Command6", QStringLiteral("Zust&and bei Neustart..."), x0, 1860, b, h);
    Dimmer_ = knopf(Frame2_, "Dimmer", QStringLiteral("Di&mmer (An- und Abschnitt)..."), x1, 1860, b, h);
    Command5_ = knopf(Frame2_, "Command5", QStringLiteral("U&hr stellen..."), x2, 1860, b, h);
    Command1_ = knopf(Frame2_, "Command1", QStringLiteral("Daten senden..."), x0, 2610, b, h);
    Closen_ = knopf(Frame2_, "Closen", QStringLiteral("&Beenden"), x2, 2610, b, h);

    auto* notizrahmen = rahmen(flaeche, QStringLiteral("Frame1"), QStringLiteral("Notizen zur aktuellen Datei"), 120, 4095, 8175, 2520);
    Notizen_ = new Notizfeld(notizrahmen);
    Notizen_->setObjectName(QStringLiteral("Notizen"));
    // Called for input the notes do not accept. Each refusal beeps, but the explanation appears
    // just once per session and only for the reserved characters. The flag is set before the
    // message is shown, so a further refusal cannot bring up a second one.
    Notizen_->abgelehnt = [this](Notizablehnung grund) {
        k_.melder.piep();
        if (grund != Notizablehnung::Zeichen || k_.sitzung.Notizzeichen_erklaert) return;
        k_.sitzung.Notizzeichen_erklaert = true;
        melden(k_.melder,
               "Die Zeichen \"ý\" und \"ú\" können in den Notizen nicht verwendet werden: die Projektdatei "
               "speichert mit ihren Zeichencodes (253 und 250) die Zeilenumbrüche der Notizen. Sie werden deshalb "
               "nicht angenommen.",
               Symbol::Information, "Notizen");
    };
    twips_setzen(Notizen_, 120, 300, 7935, 2100);

    auto* infos = new QGroupBox(QStringLiteral("Infos"), flaeche);
    Frame6_ = infos;
    infos->setObjectName(QStringLiteral("Frame6"));
    twips_setzen(infos, 8415, 4095, 3360, 2520);
    Image1_ = new Bild(Bildart::Wetter, infos);
    Image1_->setObjectName(QStringLiteral("Image1"));
    twips_setzen(Image1_, 180, 420, 1440, 1440);
    Image2_ = new Bild(Bildart::Touchpanel, infos);
    Image2_->setObjectName(QStringLiteral("Image2"));
    twips_setzen(Image2_, 1740, 420, 1440, 1440);
    auto* l1 = new QLabel(QStringLiteral("Wetter"), infos);
    twips_setzen(l1, 180, 1920, 1440, 300);
    l1->setAlignment(Qt::AlignHCenter);
    auto* l2 = new QLabel(QStringLiteral("Touchpanel"), infos);
    twips_setzen(l2, 1740, 1920, 1440, 300);
    l2->setAlignment(Qt::AlignHCenter);

    // The bus monitor's and the clock's panels cover "Hauptfunktionen" while they are shown.
    Frame_zerirev_ = new Monitorpanel(k_, flaeche);
    Frame_zerirev_->move(twips(120), twips(600));
    Frame4_ = new Uhrpanel(k_, flaeche);
    Frame4_->move(twips(120), twips(600));
    // Both panels cover "Hauptfunktionen" while they are shown.
    Frame_zerirev_->setAutoFillBackground(true);
    Frame4_->setAutoFillBackground(true);
    // Lets a restart started from the clock panel report its progress in this window's status
    // line.
    Frame4_->neustart_anzeige = text3_anzeige();
    connect(Frame_zerirev_, &Monitorpanel::ComPorts_pruefen, this, &Haupt::ComPorts_pruefen);
    connect(Frame_zerirev_, &Monitorpanel::Monitor_laeuft, this, &Haupt::monitor_laeuft);
    connect(Frame_zerirev_, &Monitorpanel::Infos_aktiv, Frame6_, &QWidget::setEnabled);

    connect(Dateien_, &QPushButton::clicked, this, &Haupt::Dateien_Click);
    connect(Eingaenge_, &MausKnopf::losgelassen, this,
            [this](Qt::MouseButton knopf, int umschalt, QPoint) { Eingaenge_MouseUp(knopf, umschalt); });
    connect(Uhr_button_, &QPushButton::clicked, this, &Haupt::Uhr_button_Click);
    connect(Setup_uhr_, &QPushButton::clicked, this, &Haupt::Setup_uhr_Click);
    connect(Timer_button_, &QPushButton::clicked, this, &Haupt::Timer_button_Click);
    connect(Command6_, &QPushButton::clicked, this, &Haupt::Command6_Click);
    connect(Dimmer_, &QPushButton::clicked, this, &Haupt::Dimmer_Click);
    connect(Command1_, &QPushButton::clicked, this, &Haupt::Command1_Click);
    connect(Command5_, &QPushButton::clicked, this, &Haupt::Command5_Click);
    connect(Closen_, &QPushButton::clicked, this, &Haupt::Closen_Click);
    // textChanged also fires when the program fills the box, which is why notizen_zeigen() blocks
    // the signal while it does so.
    connect(Notizen_, &QPlainTextEdit::textChanged, this, &Haupt::Notizen_Change);
    connect(Image1_, &Bild::geklickt, this, &Haupt::Image1_Click);
    connect(Image2_, &Bild::geklickt, this, &Haupt::Image2_Click);
    // The pictures open their windows by keys too.
    tastenbedienbar(Image1_, {.links = [this] { Image1_Click(); }});
    tastenbedienbar(Image2_, {.links = [this] { Image2_Click(); }});
}

void Haupt::menues_bauen() {
    auto* leiste = menuBar();
    // Creates one menu item and connects it to a handler of this class. The target is a plain
    // QWidget because addAction() exists there, so the same helper serves the drop-down menu and
    // the bar itself.
    auto eintrag = [this](QWidget* ziel, const char* name, const QString& text, void (Haupt::*h)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        ziel->addAction(a);
        connect(a, &QAction::triggered, this, h);
        return a;
    };
    auto* mnu = leiste->addMenu(QStringLiteral("&ZeriREV"));
    mnu->setObjectName(QStringLiteral("mnu"));
    backref_command_ = eintrag(mnu, "backref_command", QStringLiteral("Erei&gnissuche"), &Haupt::backref_command_Click);
    mnu->addSeparator();
    // The bus monitor's own items.
    auto monitor_eintrag = [this, mnu](const char* name, const QString& text, void (Monitorpanel::*h)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        mnu->addAction(a);
        connect(a, &QAction::triggered, Frame_zerirev_, h);
        return a;
    };
    neustartlist_ = monitor_eintrag("neustartlist", QStringLiteral("Auf&listen aller Busteilnehmer"),
                                    &Monitorpanel::neustartlist_Click);
    protokoll_ = monitor_eintrag("protokoll", QStringLiteral("P&rotokollieren aller Ereignisse"),
                                 &Monitorpanel::protokoll_Click);
    backtonormal_ = monitor_eintrag("backtonormal", QStringLiteral("Zurüc&k zur normalen Betriebsart"),
                                    &Monitorpanel::backtonormal_Click);
    mnu->addSeparator();
    // Items collected in leitung_nutzer_ are disabled by monitor_laeuft() while the monitor runs.
    // A new item whose window or action uses the link has to be added to this list too.
    leitung_nutzer_.push_back(
        eintrag(mnu, "Sonderfunktionen", QStringLiteral("Sonderfunktionen"), &Haupt::Sonderfunktionen_Click));

    eintrag(leiste, "start_storentimer", QStringLiteral("St&orenparameter"), &Haupt::start_storentimer_Click);
    leitung_nutzer_.push_back(
        eintrag(leiste, "System_Optionen", QStringLiteral("O&ptionen"), &Haupt::System_Optionen_Click));
    leitung_nutzer_.push_back(
        eintrag(leiste, "mnu_ResetMaster", QStringLiteral("&Neustart"), &Haupt::mnu_ResetMaster_Click));
    eintrag(leiste, "mnu_Zeige_Fotos", QStringLiteral("&Schemas"), &Haupt::mnu_Zeige_Fotos_Click);
    leitung_nutzer_.push_back(eintrag(leiste, "Update", QStringLiteral("&Update-Assistent"), &Haupt::Update_Click));
    eintrag(leiste, "Sonnenrechner", QStringLiteral("Sonnen-In&fo"), &Haupt::Sonnenrechner_Click);
    eintrag(leiste, "Touchpanel_Mnu", QStringLiteral("Touchpane&l"), &Haupt::Touchpanel_Mnu_Click);
    eintrag(leiste, "IP_Kameras_Mnu", QStringLiteral("IP-&Kameras"), &Haupt::IP_Kameras_Mnu_Click);
    leitung_nutzer_.push_back(eintrag(leiste, "InfoRIRazer", QStringLiteral("&Info"), &Haupt::InfoRIRazer_Click));

    // F10 reaches the menu bar from anywhere in the window, as Alt does: the
    // bar keeps the keys, so the arrows walk every item, menus and plain items
    // alike, Return opens the one highlighted, and Escape gives the keys back
    // to the control that had them.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("Menueleiste_F10"));
    connect(f10, &QShortcut::activated, this, [this] { menueleiste_tastatur(*this); });
}

// Finishes the start-up in a fixed order and returns false when the user chose to end the program
// in the welcome dialog. In that case geladen_ stays false, so closeEvent() later neither asks
// about the project nor writes settings.
bool Haupt::Form_Load() {
    // 1
    Frame4_->hide();
    Frame_zerirev_->hide();
    backtonormal_->setEnabled(false);
    Text3_->hide();
    Frame_zerirev_->Timer1().setEnabled(false);

    // 2 to 9: the settings, the link kind, then the clock panel's fields from them.
    Einstellungen_lesen(k_);
    Schnittstelle_setzen(k_.link);
    Frame4_->laden();

    // 10, 11
    Projekt_loeschen(k_.p(), k_.zufall);
    k_.link.Erstes_Senden_erledigt = 0;
    k_.sitzung.Schreibgeschuetzt = 0;

    // 12
    {
        Gruss gruss(k_, this);
        // A function set in anzeige.gruss takes the place of the modal display and supplies the
        // result itself. Dateien_Click() offers the same with anzeige.datei.
        const Gruss::Ausgang a = anzeige.gruss ? anzeige.gruss(gruss) : gruss.zeigen();
        if (a == Gruss::Ausgang::Beenden) return false;
    }

    // 13 to 17
    notizen_zeigen();
    setWindowState(windowState() | Qt::WindowMaximized);
    Titel_setzen();

    Dateien_->setToolTip(QStringLiteral("Datei Neu, Öffnen und Speichern"));
    Closen_->setToolTip(QStringLiteral("RIRazer beenden"));
    Eingaenge_->setToolTip(
        QStringLiteral("Texte für Ein- und Ausgänge definieren und Verknüpfungen und Funktionen festlegen"));
    Uhr_button_->setToolTip(QStringLiteral("Schalt- und Sperrzeiten für die Ausgänge festlegen"));
    Setup_uhr_->setToolTip(QStringLiteral(
        "Die Schaltuhren nach Datum in eine Reihenfolge bringen und manuelle Bedienung zulassen oder sperren"));
    Command1_->setToolTip(
        QStringLiteral("Verknüpfungen zum VEVavezov senden. Währenddessen werden keine Aktionen am Bus ausgeführt"));
    Command5_->setToolTip(QStringLiteral("Uhr im VEVavezov neu stellen und Korrekturarten festlegen"));
    Timer_button_->setToolTip(QStringLiteral("Timer (Treppenhausfunktion) an Ereignisse und Ausgänge zuweisen"));
    Command6_->setToolTip(QStringLiteral("Zustand der Ausgänge bei einem Neustart festlegen"));
    Dimmer_->setToolTip(
        QStringLiteral("PhasenANschnitt- oder PhasenABschnittsteuerung für jeden Dimmerausgang definieren"));
    Notizen_->setToolTip(QStringLiteral("Feld für Notizen zu dieser Datei (maximal 900 Zeichen)"));
    Image1_->setToolTip(QStringLiteral("Wetterinfos anzeigen"));
    Image2_->setToolTip(QStringLiteral("Touchpanel Adressen-Referenz anzeigen"));

    // Cleared at the very end, so nothing done during start-up counts as an edit, and the user is
    // not asked about unsaved changes right away.
    k_.p().Projekt_geaendert = 0;
    geladen_ = true;
    return true;
}

// Returns true when the window must stay open, the reverse of what the name suggests. The monitor
// is told to stop and the link is closed before the question about the project, so both have
// happened even if the user decides to stay. The settings are written only when the window really
// closes.
bool Haupt::Form_Unload() {
    Frame_zerirev_->monitor().Stop_Monitor = 1;
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    Verbindung_schliessen(l);
    if (!Schliessen_erlaubt(k_.p(), k_.melder)) return true;
    Einstellungen_schreiben(k_);
    return false;
}

void Haupt::closeEvent(QCloseEvent* e) {
    // A window that never finished its start-up has nothing to store.
    if (!geladen_) {
        e->accept();
        return;
    }
    if (Form_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
}

void Haupt::Titel_setzen() {
    setWindowTitle(q(haupt_titel(k_.p().Projekt_Pfad, k_.sitzung.Schreibgeschuetzt == 1)));
}

// Called first by the button handlers that open a window or panel, so that the monitor panel's
// timer does not keep running beneath it.
void Haupt::Timer1_aus() { Frame_zerirev_->Timer1().setEnabled(false); }

// Switches between normal operation and the running bus monitor. It sets which commands are
// available, moves notes and infos below the panel or back, and adjusts the height of the window
// by the same amount.
void Haupt::monitor_laeuft(bool laeuft) {
    Command1_->setEnabled(!laeuft);
    Command5_->setEnabled(!laeuft);
    neustartlist_->setEnabled(!laeuft);
    protokoll_->setEnabled(!laeuft);
    backref_command_->setEnabled(!laeuft);
    backtonormal_->setEnabled(laeuft);
    // Their operations would take the monitor's link (a restart would also
    // switch the event output off); whatever else tries is refused by the link.
    for (QAction* a : leitung_nutzer_) a->setEnabled(!laeuft);
    // The monitor's panel reaches lower than "Hauptfunktionen": while it runs
    // the notes and the infos stand below it, whole, and the window grows by
    // as much; afterwards both return.
    QWidget* notizen = Notizen_->parentWidget();
    const int oben = laeuft ? Frame_zerirev_->geometry().bottom() + 1 + twips(120) : twips(4095);
    // The shift in pixels, with its sign. If the notes stand at 270 and must go to 330, mehr is
    // 60; when the monitor ends it is -60. A repeated call with the same state gives 0 and returns
    // here, leaving vor_monitor_ untouched.
    const int mehr = oben - notizen->y();
    if (mehr == 0) return;
    // A maximised or full-screen window keeps its state and size; a normal one
    // grows, moving up where its bottom would leave the free area of its screen.
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    // Taken before the minimum height changes below, since that change can already enlarge the
    // window.
    const QRect rahmen_vorher = frameGeometry();
    // An invalid rectangle records that the window was not in its normal state at the start, and
    // then nothing is restored at the end. pos() and size() are the values that move() and
    // resize() take later, so no conversion for the window frame is needed.
    if (laeuft) vor_monitor_ = normal ? QRect(pos(), size()) : QRect();
    for (QWidget* w : {notizen, static_cast<QWidget*>(Frame6_)}) w->move(w->x(), oben);
    // As mehr is negative when the monitor ends, the same line takes back the earlier increase.
    centralWidget()->setMinimumHeight(centralWidget()->minimumHeight() + mehr);
    if (QLayout* l = layout()) l->activate();   // the window's own minimum follows at once
    if (!normal) return;
    if (!laeuft) {
        if (vor_monitor_.isValid()) {
            resize(vor_monitor_.size());
            move(vor_monitor_.topLeft());
        }
        return;
    }
    // Computed for the whole window including its title bar. With top 100, height 700 and mehr 60
    // the bottom edge would be at 859; if the free area ends at 839, the rectangle moves up and
    // its top becomes 80.
    QRect rahmen = rahmen_vorher;
    rahmen.setHeight(rahmen.height() + mehr);
    if (const QScreen* schirm = screen()) {
        const QRect frei = schirm->availableGeometry();
        if (rahmen.bottom() > frei.bottom()) rahmen.moveBottom(frei.bottom());
        // Even moved up, the window is too tall for the screen. It then gets exactly the height of
        // the free area, since a top edge above it would put the title bar out of reach.
        if (rahmen.top() < frei.top()) {
            rahmen.moveTop(frei.top());
            rahmen.setBottom(frei.bottom());
        }
    }
    move(rahmen.topLeft());
    // resize() expects the size without the window frame, so the height of the frame is
    // subtracted. With 700 outside and 670 inside before, the frame takes 30, and a new outer
    // height of 760 gives 730. vor_monitor_ was set earlier in this same call and still holds the
    // old inner height.
    resize(width(), rahmen.height() - (rahmen_vorher.height() - vor_monitor_.height()));
}


// The starter finds the window by its name, so the string must match the one known there. A wrong
// name is not noticed when compiling.
void Haupt::oeffnen(const char* fenster) { k_.starter.oeffnen(fenster, k_, this); }

// Bundles the callbacks through which longer operations report their progress here. They capture
// this and share sanduhr_, so an object from here must not be used after the window is gone.
Fortschritt_Anzeige Haupt::text3_anzeige() {
    Fortschritt_Anzeige a;
    a.status = [this](const std::string& text) {
        Text3_->setText(q(text));
        Text3_->show();
        // Qt stacks override cursors, and each one set has to be restored. sanduhr_ makes sure
        // that several status texts in a row set just one, which fertig then removes.
        if (!sanduhr_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        sanduhr_ = true;
        ereignisse_verarbeiten();
    };
    a.fertig = [this] {
        Text3_->hide();
        if (sanduhr_) QApplication::restoreOverrideCursor();
        sanduhr_ = false;
    };
    // A restart that answers "F99" leaves its "ok" in the monitor panel's help text box.
    a.monitor_anhaengen = [this](const std::string& text) { Frame_zerirev_->Text1_anhaengen(text); };
    return a;
}

// Checks the COM ports and shows the progress in the status line. The local l has to live until
// the end, because the lambda reaches the ports through a reference into it.
void Haupt::ComPorts_pruefen() {
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const Fortschritt_Anzeige a = text3_anzeige();
    SeriellePorts& sio = l.sio;
    ::rir::ComPorts_pruefen(k_.link, [&sio](int n) { return Com_Port_frei(sio, n); }, a);
    // If the check ended without calling fertig, the status line and the wait cursor would remain.
    // sanduhr_ tells whether that is still to be done.
    if (sanduhr_) a.fertig();
}

void Haupt::Dateien_Click() {
    // The file window is no window of the launcher: the same return of the keyboard.
    const Fokus_zurueck zurueck;
    // A default folder that does not exist does not keep the file window shut.
    QDir::setCurrent(q(k_.einstellungen.Standardordner));
    Timer1_aus();
    {
        // The inner block destroys the file window before title and notes are refreshed.
        Datei datei(k_, this, anzeige.dialoge);
        if (anzeige.datei)
            anzeige.datei(datei);
        else
            datei.exec();
    }
    Titel_setzen();
    notizen_zeigen();
}

// The notes of the project now in memory. A save leaves them as typed: the
// box keeps its caret and scroll position; another project's notes start at
// their beginning.
void Haupt::notizen_zeigen() {
    // The comparison uses the same conversion as Notizen_Change(), so text that was merely typed
    // and saved counts as equal and the box is left alone.
    if (Notizen_aus_Feld(Notizen_->document()->toRawText()) == k_.p().Notizen_Text) return;
    // Without the blocker, setPlainText() would call Notizen_Change() and mark a project just
    // loaded as changed.
    const QSignalBlocker still(Notizen_);
    Notizen_->setPlainText(q(k_.p().Notizen_Text));
}

// The mouse button does not matter here. A modifier value of exactly 6 opens "Einmask"; any other
// value, such as 0 without modifiers, opens "Einmask8".
void Haupt::Eingaenge_MouseUp(Qt::MouseButton, int umschalt) {
    Timer1_aus();
    Text3_->setText(QStringLiteral("Eingabefenster wird geöffnet..."));
    Text3_->show();
    // Lets the status text appear before the window is built, which keeps the event loop busy.
    ereignisse_verarbeiten();
    oeffnen(umschalt == 6 ? "Einmask" : "Einmask8");
    Text3_->hide();
}

void Haupt::Uhr_button_Click() {
    Timer1_aus();
    oeffnen("Uhr");
}

void Haupt::Setup_uhr_Click() {
    Timer1_aus();
    oeffnen("Form_Setup_uhr");
}

void Haupt::Timer_button_Click() {
    Timer1_aus();
    oeffnen("Timer_trepp");
}

void Haupt::Command6_Click() {
    Timer1_aus();
    oeffnen("Actmask_init");
}

void Haupt::Dimmer_Click() {
    Timer1_aus();
    oeffnen("Dimmermode");
}

void Haupt::Command1_Click() {
    Timer1_aus();
    // The COM ports are checked only when no TCP connection is set; Update_Click() makes the same
    // distinction.
    if (k_.link.TCP_Verbindung == 0) ComPorts_pruefen();
    oeffnen("Init_flash");
}

void Haupt::Command5_Click() {
    Timer1_aus();
    ComPorts_pruefen();
    // The clock panel is part of this window and appears over the main functions, so it does not
    // go through oeffnen().
    Frame4_->anzeigen();
}

// close() leads to closeEvent(), so the button asks the same questions as the window's own close
// box.
void Haupt::Closen_Click() { close(); }

// Carries each change into the project at once, so saving needs no separate step to collect the
// notes.
void Haupt::Notizen_Change() {
    // The raw text: the plain text would turn a no-break space into a blank.
    k_.p().Notizen_Text = Notizen_aus_Feld(Notizen_->document()->toRawText());
    k_.p().Projekt_geaendert = 1;
}

void Haupt::Image1_Click() {
    Timer1_aus();
    oeffnen("Wetterdisplay");
}

void Haupt::Image2_Click() { oeffnen("Touchpanel_Referenz"); }
void Haupt::backref_command_Click() { oeffnen("Backref"); }
void Haupt::Sonderfunktionen_Click() { oeffnen("Eingabehilfe"); }
void Haupt::start_storentimer_Click() { oeffnen("Storentimer"); }

void Haupt::System_Optionen_Click() {
    // Reset before the check, so the check and the settings window both start with the flag at 0.
    k_.link.Erstes_Senden_erledigt = 0;
    ComPorts_pruefen();
    oeffnen("Setup");
}

void Haupt::mnu_ResetMaster_Click() {
    const Knopf a = k_.melder.zeigen(Meldung{"Im VEVavezov einen Neustart durchführen?", Knoepfe::JaNeinAbbrechen,
                                             Symbol::Frage, "Neustart VEVavezov?", 0});
    // "Nein", "Abbrechen" and closing the message all end here, before the link is fetched, so a
    // refusal leaves it untouched.
    if (a != Knopf::Ja) return;
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const Fortschritt_Anzeige anz = text3_anzeige();
    Neustart_Master(l, anz);
    // As in ComPorts_pruefen(), this clears status line and wait cursor if the restart has not
    // done so itself.
    if (sanduhr_) anz.fertig();
}

void Haupt::mnu_Zeige_Fotos_Click() { oeffnen("Fotos"); }

void Haupt::Update_Click() {
    if (k_.link.TCP_Verbindung == 0) {
        k_.link.Erstes_Senden_erledigt = 0;
        ComPorts_pruefen();
    }
    oeffnen("Bootloader");
}

void Haupt::Sonnenrechner_Click() { oeffnen("Uhr_Astro_Rechner"); }
void Haupt::Touchpanel_Mnu_Click() { oeffnen("Touchpanel_Referenz"); }
void Haupt::IP_Kameras_Mnu_Click() { oeffnen("IP_Kameras"); }
void Haupt::InfoRIRazer_Click() { oeffnen("Infofenster"); }

} // namespace rir
