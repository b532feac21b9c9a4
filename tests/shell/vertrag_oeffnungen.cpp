// How a case opens its window (see vertrag_oeffnungen.h): the project of each
// kind written as a file and opened as a user opens it, the ways a window is
// opened, the aimed steps (`wege`) and the openings table.
#include "vertrag_oeffnungen.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <rapidcheck.h>

#include "../../bench/common/grosses_projekt.h"
#include "../update/update_hilfe.h"
#include "../model/altdatei_hilfe.h"
#include "app/kamera.h"
#include "bootlader_pty.h"
#include "devices/geraetetypen.h"
#include "link/dienste/monitorpanel.h"
#include "link/dienste/uhrpanel.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "model/zufall.h"
#include "platform/seriell.h"
#include "platform/speicher_adapter.h"
#include "shell/notizen.h"
#include "tree/installation.h"
#include "vertrag_ansicht.h"

namespace rir::vertrag {

// ---- projects ----

const std::vector<Projektwahl> kProjekte = {
    {Fuellung::Leer, "910"},      // 0
    {Fuellung::Typisch, "910"},   // 1
    {Fuellung::Typisch, "800"},   // 2
    {Fuellung::Voll, "910"},      // 3
    {Fuellung::Voll, "900"},      // 4
    {Fuellung::Voll, "800"},      // 5
    {Fuellung::Alt, "910"},       // 6: an older file, converted on opening
    {Fuellung::Eng, "910"},       // 7: a display thermostat beside another device
};
const std::size_t kProjekte_gezogen = 7;

std::string beschreiben(const Projektwahl& w) {
    static const char* namen[] = {"leer", "typisch", "voll", "alt", "eng"};
    return std::string(namen[static_cast<int>(w.fuellung)]) + " " + w.typ;
}

test::Satzwahl volle_saetze() {
    test::Satzwahl w = test::typische_saetze();
    for (const char* f : {"Apparat", "Tastenslot", "Baugruppe"}) w.erase(f);
    return w;
}

void projekt_oeffnen(Fall& f, const Projektwahl& w) {
    const std::string pfad = f.datei("projekt.qel");
    std::string bytes;
    if (w.fuellung == Fuellung::Alt) {
        test::AltDatei d("710", test::bloecke_7x());
        bytes = d.bytes();
    } else {
        Zufall z(5);
        std::unique_ptr<Projekt> p = w.fuellung == Fuellung::Voll ? bench::grosses_projekt(7) : neues_projekt(z);
        if (w.fuellung == Fuellung::Typisch || w.fuellung == Fuellung::Eng) test::typisch_fuellen(*p);
        if (w.fuellung == Fuellung::Eng) {
            // A display thermostat where the typical project's first
            // push-button stands, as a program that did not yet keep the
            // position after it free saved it: that position holds the
            // EnOcean transmitter, so the thermostat's keys 9 to 16 have no
            // text slot of their own. At address 0 its keys are inputs 0 to 3
            // and 8 to 15, which hold actions; the first camera names key 9
            // (its valve button, input 8).
            p->Apparat_Typ[0] = 40;
            p->Apparat_Adresse[0] = "0";
            p->Apparat_Anzahl[0] = "4";
            p->Kamera_Taste1[0] = "8";
            p->Kamera_Datensatz[0] = Kamera_Datensatz_bilden(*p, 0);
        }
        if (w.fuellung == Fuellung::Voll) {
            test::saetze_fuellen(*p, volle_saetze());
            // Keys for the camera pages, which only a combination of any
            // devices holds, over the addresses of the devices it replaces
            // (no other device has them): the camera window offers them.
            const int d = 16 * 30;
            p->Kombi_Layout[30] = 16;
            p->Apparat_Typ[d] = kKameraseiten_Tasten;
            p->Apparat_Anzahl[d] = std::to_string(*Typ_Adressenzahl(kKameraseiten_Tasten));
            for (int pos = 1; pos < 6; ++pos) {
                p->Apparat_Typ[d + pos] = kApparatLeer;
                p->Apparat_Adresse[d + pos].clear();
                p->Apparat_Anzahl[d + pos].clear();
            }
        }
        Ableitungen(*p);
        bytes = Projektdatei_erzeugen(*p, w.typ);
    }
    {
        std::ofstream o(pfad, std::ios::binary);
        o << bytes;
    }
    Projekt& p = f.k.p();
    p.Projekt_Pfad = pfad;
    Speicher_Adapter sa(f.k.speicher);
    Dateidienste d{f.k.melder, sa, f.k.zufall};
    Projekt_laden(p, d);
    p.Projekt_geaendert = 0;
    f.datei_pfad.clear();
    f.gespeichert_nachfuehren();
    if (p.Projekt_Pfad == "Namenlos") f.gespeichert = inhalt(p);
    f.zuletzt_markiert = p.Projekt_geaendert != 0;
    f.sendestand_nehmen();
}

// ---- the windows ----

namespace {

using A = Fall::Art;
using Z = Fall::Ziel;
// Times a weather box must not take as they are: no time, out of range, empty.
const std::vector<std::string> kFalscheZeiten = {"abc", "99.99.99", "25.61.00", "1.30", "", "-1", "6000x", "12:00"};

// The names of a control array's elements von..bis: "Image3(0)", "Image3(1)" ...
std::vector<std::string> reihe(const char* name, int von, int bis) {
    std::vector<std::string> r;
    for (int i = von; i <= bis; ++i) r.push_back(std::string(name) + "(" + std::to_string(i) + ")");
    return r;
}
std::vector<std::string> und(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The installation editor's tree walked down by the keyboard by n entries
// (2: the typical project's first device).
Z baum_hinab(int n) {
    return Z{"Einmask8", A::Tasten, {"TreeView1"}, {}, {}, {}, std::vector<Qt::Key>(static_cast<std::size_t>(n), Qt::Key_Down)};
}
// An entry of the key menu, opened by the menu key on the device's picture.
Z tastenmenue(const char* eintrag) { return Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Menu}, eintrag}; }
// Held as the main window's button "Eingaenge" is clicked, Ctrl and Alt open
// the four-key editor.
const Qt::KeyboardModifiers kStrgAlt = Qt::ControlModifier | Qt::AltModifier;

std::function<void(Fall&)> knopf(const char* name, Qt::KeyboardModifiers m = {}) {
    return [name, m](Fall& f) {
        auto* c = f.h->findChild<QWidget*>(QString::fromLatin1(name));
        RC_ASSERT(c != nullptr);
        QTest::mouseClick(c, Qt::LeftButton, m, c->rect().center());
    };
}
std::function<void(Fall&)> menue(const char* name) {
    return [name](Fall& f) {
        auto* a = f.h->findChild<QAction*>(QString::fromLatin1(name));
        RC_ASSERT(a != nullptr);
        if (a->isEnabled()) a->trigger();
    };
}
// The main window's notes typed, a way per case, each leaving them changed:
// plain keys; a new line by Return (a typo taken back by Backspace), by
// Shift+Return, Ctrl+Enter adding none;
// "ý" and "ú" typed, which the notes refuse (the first time with a box that
// says why); a tab by Ctrl+Tab; a text pasted past the notes' room (cut to
// it), then a key that no longer fits; a text composed by an input method,
// with "ý" and without; a picture pasted (nothing) and a text with "ú".
void notiz_tippen(Fall& f, QWidget* n) {
    auto einfuegen = [n](QMimeData* m) {
        QApplication::clipboard()->setMimeData(m);
        QTest::keyClick(n, Qt::Key_V, Qt::ControlModifier);
        QApplication::clipboard()->clear();
    };
    auto zusammensetzen = [n](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(n, &e);
    };
    static const char* const wie[] = {"Tasten", "Return", "Shift+Return, Strg+Enter", "ý und ú",
                                      "Strg+Tab", "zu lang eingefügt", "Eingabemethode", "Bild und ú eingefügt"};
    const int art = f.fall_nr % 8;
    f.notiz(std::string("Notizen: ") + wie[art]);
    switch (art) {
    case 0: QTest::keyClicks(n, QStringLiteral(" Notiz")); break;
    case 1:
        QTest::keyClicks(n, QStringLiteral(" Notiz"));
        QTest::keyClick(n, Qt::Key_Return);
        QTest::keyClicks(n, QStringLiteral("zweii"));
        QTest::keyClick(n, Qt::Key_Backspace);
        break;
    case 2:
        QTest::keyClicks(n, QStringLiteral(" Notiz"));
        QTest::keyClick(n, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(n, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QTest::keyClicks(n, QStringLiteral("zwei"));
        break;
    case 3: {
        QTest::keyClicks(n, QStringLiteral(" Notiz "));
        // Keys QTest has none for come as their text.
        for (const QChar ch : {QChar(0xFD), QChar(0xFA)}) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(n, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(n, &los);
        }
        QTest::keyClicks(n, QStringLiteral("x"));
        break;
    }
    case 4:
        QTest::keyClick(n, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(n, QStringLiteral("Notiz"));
        break;
    case 5: {
        auto* m = new QMimeData;
        m->setText(QString(kNotizenMax + 50, QLatin1Char('N')));
        einfuegen(m);
        QTest::keyClicks(n, QStringLiteral("x"));
        break;
    }
    case 6:
        zusammensetzen(QStringLiteral("\u00FD Notiz"));
        zusammensetzen(QStringLiteral(" gut"));
        QTest::keyClick(n, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    default: {
        auto* bild = new QMimeData;
        QImage punkt(4, 4, QImage::Format_RGB32);
        punkt.fill(Qt::red);
        bild->setImageData(punkt);
        einfuegen(bild);
        auto* text = new QMimeData;
        text->setText(QStringLiteral(" Notiz \u00FA"));
        einfuegen(text);
        break;
    }
    }
}

// The main window's notes typed first (the project is then unsaved), then the
// window opened as `dann` opens it; opened again for the round trip, the
// notes are left alone.
std::function<void(Fall&)> nach_notiz(std::function<void(Fall&)> dann) {
    return [dann](Fall& f) {
        if (!f.im_vergleich) {
            auto* n = f.h->findChild<QWidget*>(QStringLiteral("Notizen"));
            RC_ASSERT(n != nullptr);
            n->setFocus();
            notiz_tippen(f, n);
            QApplication::processEvents();
            f.notiz("Notizen getippt");
        }
        dann(f);
    };
}
// Two windows opened one after the other, each driven until it closes (the
// aimed steps of the second follow those of the first). What the first
// changed is marked as the window that opens it in the program marks it (the
// device window around the EnOcean window), so the second begins on a
// project whose mark says what its file does not hold, and keeps that mark
// (it is not begun as if just saved).
std::function<void(Fall&)> nacheinander(std::function<void(Fall&)> erst, std::function<void(Fall&)> dann) {
    return [erst, dann](Fall& f) {
        const Aenderungsmarke marke(f.k.p());
        f.marke_behalten = true;
        erst(f);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        marke.nachfuehren(f.k.p());
        dann(f);
        f.marke_behalten = false;
    };
}
// The connection window over settings an earlier session left: a device
// stored for COM 1, or a COM number outside 1..8 (a settings file may hold
// any number) and a default folder that is gone. Opened again for the round trip, they are left as the
// window left them.
std::function<void(Fall&)> optionen_mit_geraet() {
    return [](Fall& f) {
        if (!f.im_vergleich) f.speicher.schreiben(comdevice_schluessel(1), QStringLiteral("/dev/ttyS3"));
        menue("System_Optionen")(f);
    };
}
std::function<void(Fall&)> optionen_ohne_com() {
    return [](Fall& f) {
        if (!f.im_vergleich) {
            f.k.link.Comport = static_cast<i16>(f.fall_nr % 2 ? 0 : 9);
            f.k.einstellungen.Standardordner = f.datei("entfernt");
        }
        menue("System_Optionen")(f);
    };
}
// The clock panel over the main window, driven as a window of its own.
std::function<void(Fall&)> uhrfeld() {
    return [](Fall& f) {
        knopf("Command5")(f);
        QApplication::processEvents();
        QWidget* panel = &f.h->uhrpanel();
        if (panel->isVisible()) f.treiben(panel, true);
    };
}
// The bus monitor, a panel of the main window, started by one of its menu
// entries: its loop reads the line until the user goes back to normal
// operation. The panel is driven from inside that loop, as the user acts
// while it runs; then the monitor is stopped by its menu entry. With a
// controller that starts the monitor (a sound one, or one whose event lines
// come damaged) the user first watches what the bus brings (a line after the
// controller's reply, or a while), so the loop has read the line; with
// another failing one the panel is driven as it shows.
std::function<void(Fall&)> monitor(const char* eintrag) {
    return [eintrag](Fall& f) {
        QPointer<QWidget> panel(static_cast<QWidget*>(&f.h->monitorpanel()));
        // Once the loop shows the panel (a serial link is probed first).
        QTimer warten;
        warten.setInterval(0);
        QElapsedTimer sichtbar;
        QObject::connect(&warten, &QTimer::timeout, f.h.get(), [&f, panel, &warten, &sichtbar] {
            if (!panel || !panel->isVisible()) return;
            if (!f.gestoert || f.ereignisse_gestoert) {
                if (!sichtbar.isValid()) sichtbar.start();
                auto* t = panel->findChild<QPlainTextEdit*>(QStringLiteral("Terminal_Fenster"));
                if (t && t->document()->blockCount() < 4 && !sichtbar.hasExpired(2500)) return;
            }
            warten.stop();
            f.schleifenpanel_ende = "ZeriREV verlassen";
            f.treiben(panel, true);
            f.schleifenpanel_ende.clear();
            // However the driver left it: the monitor ends.
            if (auto* a = f.h->findChild<QAction*>(QStringLiteral("backtonormal")); a && a->isEnabled()) a->trigger();
        });
        warten.start();
        // But in every fourth case on a main window the user set back from
        // maximised to its normal size, as it is, dragged down to the
        // screen's bottom, or stretched over the screen's height: the
        // monitor's panel makes it grow within the screen, and its end gives
        // it its size back.
        if (const int lage = f.fall_nr % 4; lage != 0) {
            f.notiz("Hauptfenster in normaler Grösse" + std::string(lage == 2 ? ", unten" : lage == 3 ? ", bildschirmhoch" : ""));
            f.h->showNormal();
            QApplication::processEvents();
            const QRect frei = f.h->screen()->availableGeometry();
            const QRect rahmen = f.h->frameGeometry();
            const int rand = rahmen.height() - f.h->height();
            if (lage == 2) f.h->move(f.h->x(), frei.bottom() + 1 - rahmen.height());
            if (lage == 3) {
                f.h->move(f.h->x(), frei.top());
                f.h->resize(f.h->width(), frei.height() - rand);
            }
            QApplication::processEvents();
        }
        menue(eintrag)(f);
        warten.stop();
        QApplication::processEvents();
    };
}
// The main window closed by its close box on a project whose notes were
// typed (unsaved): the question of unsaved data answered, over the cases,
// "Abbrechen", "Ja" (back to the main window), "Nein" then "Ja", and "Nein"
// twice. Only the last ends the program, and then has written nothing into
// the project's file; every other answer leaves the window open and the
// project as it was, marked.
std::function<void(Fall&)> schliessfeld_haupt() {
    return [](Fall& f) {
        nach_notiz([](Fall&) {})(f);
        static const std::vector<std::vector<Knopf>> antworten = {
            {Knopf::Abbrechen}, {Knopf::Ja}, {Knopf::Nein, Knopf::Ja}, {Knopf::Nein, Knopf::Nein}};
        const auto& a = antworten[static_cast<std::size_t>(f.fall_nr) % antworten.size()];
        f.melder.vorgegeben.assign(a.begin(), a.end());
        const std::string pfad = f.k.p().Projekt_Pfad + ".qel";
        const std::string datei = lesen(pfad);
        const std::string vorher = f.inhalt_jetzt();
        const int boxen = f.melder.gezeigt;
        f.notiz("Schliessfeld des Hauptfensters");
        f.h->close();
        QApplication::processEvents();
        // The answers went to the close's own questions, in their order.
        static const char* const fragen[] = {"Es existieren ungespeicherte Projektdaten! Speichern?", "Wirklich nicht speichern?"};
        if (f.melder.gezeigt - boxen != static_cast<int>(a.size()))
            f.fehler("Haupt", "Schliessfeld", std::to_string(f.melder.gezeigt - boxen) + " questions where the answers " +
                                                  "given call for " + std::to_string(a.size()));
        else
            for (std::size_t i = 0; i < a.size(); ++i)
                if (f.melder.texte[static_cast<std::size_t>(boxen) + i].find(fragen[i]) == std::string::npos)
                    f.fehler("Haupt", "Schliessfeld", "box " + std::to_string(i + 1) + " of the close was \"" +
                                                          f.melder.texte[static_cast<std::size_t>(boxen) + i] + "\"");
        if (lesen(pfad) != datei) f.fehler("Haupt", "Schliessfeld", "closing wrote the project's file though no answer said so");
        if (f.h->isVisible()) {
            if (a.back() == Knopf::Nein) f.fehler("Haupt", "Schliessfeld", "\"Nein\" twice left the main window open");
            if (f.inhalt_jetzt() != vorher) f.fehler("Haupt", "Abbrechen", "the main window stayed open, but the project changed");
            if (f.k.p().Projekt_geaendert == 0) f.fehler("Haupt", "Markierung", "the main window stayed open with its notes, unmarked");
        } else {
            if (a.back() != Knopf::Nein) f.fehler("Haupt", "Schliessfeld", "the program ended though the answers kept it");
            // What the user chose not to save ends with the program.
            f.programm_beendet = true;
        }
        f.melder.vorgegeben.clear();
    };
}
// The update over the serial line with a boot loader at its end (on a
// pseudo-terminal given to COM1), the update's file window given a file of
// the case's kind: an update that goes through (the window closed by its
// close box while it waits for the restarted controller, which it ignores
// then), a damaged file, a file not named for the controller, a controller
// never switched on (the user gives up and closes the window), the window's
// "Schliessen" once the old system is being erased (its question answered as
// the step's answers say), then its close box, a restarted controller that
// does not answer, and a line that goes dead while the file goes out. The
// user switches the controller off and on when the window asks for it.
std::function<void(Fall&)> update_mit_bootlader() {
    return [](Fall& f) {
        if (f.im_vergleich) return menue("Update")(f);
        enum class Art { Ganz, Beschaedigt, Falscher_Name, Nie_eingeschaltet, Geloescht_geschlossen, Stumm, Leitung_weg };
        static const char* const namen[] = {"ganz",
                                            "beschädigte Datei",
                                            "Datei nicht für den VEVavezov",
                                            "nie eingeschaltet, Fenster geschlossen",
                                            "beim Löschen Schliessen",
                                            "neu gestartet stumm",
                                            "Leitung während der Datei weg"};
        const auto art = static_cast<Art>(f.fall_nr % 7);
        f.notiz(std::string("Update: ") + namen[static_cast<int>(art)]);
        sim::BootladerPty pty;
        RC_ASSERT(pty.ok());
        pty.baud(0);
        pty.zeichen_pro_s(0);
        if (art == Art::Stumm) pty.nach_start_stumm(true);
        if (art == Art::Leitung_weg) pty.trennen_nach(300);
        f.speicher.schreiben(comdevice_schluessel(1), QString::fromStdString(pty.pfad()));
        // Records of 16 bytes; a broken checksum in the third.
        std::string inhalt = test::srecord_datei(24);
        if (art == Art::Beschaedigt) {
            const std::size_t z = inhalt.find("\r\n", inhalt.find("\r\n", inhalt.find("\r\n") + 2) + 2);
            inhalt[z - 1] = inhalt[z - 1] == '0' ? '1' : '0';
        }
        f.update_datei = f.datei(art == Art::Falscher_Name ? "hausdaten.s19" : "VEVavezov_neu.s19");
        {
            std::ofstream o(f.update_datei, std::ios::binary);
            o << inhalt;
        }
        // The user at the controller and at the window while the update runs.
        bool eingeschaltet = false, geschlossen = false;
        QTimer hand;
        hand.setInterval(2);
        QObject::connect(&hand, &QTimer::timeout, f.h.get(), [&] {
            QWidget* w = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("Bootloader") && t->isVisible()) w = t;
            if (!w) return;
            const auto schritt = [w](int i) {
                auto* l = w->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
                return l ? l->text() : QString();
            };
            auto* schliessen = w->findChild<QPushButton*>(QStringLiteral("Command8"));
            if (!eingeschaltet && schritt(2).startsWith(QLatin1String("2. ")) && art != Art::Nie_eingeschaltet) {
                eingeschaltet = true;
                f.notiz("  VEVavezov aus- und eingeschaltet");
                pty.einschalten(50);
            }
            if (geschlossen || !schliessen) return;
            if (art == Art::Nie_eingeschaltet && schritt(2).startsWith(QLatin1String("2. "))) {
                geschlossen = true;
                f.notiz("  Schliessfeld während des Wartens auf den Bootloader");
                w->close();
            } else if (art == Art::Geloescht_geschlossen && schritt(3).startsWith(QLatin1String("3. "))) {
                geschlossen = true;
                f.notiz("  \"Schliessen\" nach Beginn des Löschens, dann das Schliessfeld");
                QTest::mouseClick(schliessen, Qt::LeftButton);
                // Asked again after a "Nein", the user now stops it.
                f.melder.vorgegeben.push_back(Knopf::Ja);
                if (w->isVisible()) w->close();
            } else if (art == Art::Ganz && schritt(6).startsWith(QLatin1String("6. ")) && !schliessen->isEnabled()) {
                geschlossen = true;
                f.notiz("  Schliessfeld während des Neustarts");
                w->close();
            }
        });
        hand.start();
        menue("Update")(f);
        hand.stop();
        f.update_datei.clear();
    };
}
// The window opened as `dann` opens it, by a user who, while the transfer
// window is busy with the controller, presses Escape and then its close box
// (once each; the window goes on).
std::function<void(Fall&)> ungeduldig(std::function<void(Fall&)> dann) {
    return [dann](Fall& f) {
        if (f.im_vergleich) return dann(f);
        int getan = 0;
        QTimer hand;
        hand.setInterval(0);
        QObject::connect(&hand, &QTimer::timeout, f.h.get(), [&f, &getan] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* info = w->objectName() == QLatin1String("Init_flash") && w->isVisible()
                                 ? w->findChild<QPushButton*>(QStringLiteral("Command5"))
                                 : nullptr;
                if (!info || info->isEnabled() || getan >= 2) continue;
                if (getan++ == 0) {
                    f.notiz("  Escape, während das Fenster beschäftigt ist");
                    QTest::keyClick(w, Qt::Key_Escape);
                } else {
                    f.notiz("  Schliessfeld, während das Fenster beschäftigt ist");
                    w->close();
                }
            }
        });
        hand.start();
        dann(f);
        hand.stop();
    };
}
// The file window's "Öffnen" given a file that cannot become the project:
// one whose line ends were turned into LF (damaged), one not named as a
// project file (refused; the window stays open), one that is gone
// (unreadable); or, on a project whose notes were typed, the question
// whether to save it first answered "Ja", then "Speichern unter" into a
// folder that is not there (nothing written), asked again and cancelled.
std::function<void(Fall&)> datei_nicht_lesbar() {
    return [](Fall& f) {
        if (f.im_vergleich) return knopf("Dateien")(f);
        static const char* const wie[] = {"Zeilenenden LF", "kein Projektname", "Datei fehlt",
                                          "ungespeichert, Speichern unter in fehlenden Ordner"};
        const int art = f.fall_nr % 4;
        f.notiz(std::string("Öffnen: ") + wie[art]);
        switch (art) {
        case 0: {
            std::string bytes = lesen(f.k.p().Projekt_Pfad + ".qel");
            for (std::size_t i; (i = bytes.find("\r\n")) != std::string::npos;) bytes.erase(i, 1);
            std::ofstream(f.datei("lf.qel"), std::ios::binary) << bytes;
            f.dialoge.dateien = {f.datei("lf.qel")};
            break;
        }
        case 1:
            std::ofstream(f.datei("notiz.txt"), std::ios::binary) << "Notiz\r\n";
            f.dialoge.dateien = {f.datei("notiz.txt")};
            break;
        case 2: f.dialoge.dateien = {f.datei("fehlt.qel")}; break;
        default:
            f.dialoge.dateien = {f.datei("fehlt/neu.qel")};
            f.melder.vorgegeben = {Knopf::Ja, Knopf::Abbrechen};
            return nach_notiz(knopf("Dateien"))(f);
        }
        knopf("Dateien")(f);
    };
}
// The file window as the program opens it with its own file windows.
std::function<void(Fall&)> eigene_dateidialoge() {
    return [](Fall& f) {
        f.h->anzeige.dialoge = nullptr;
        knopf("Dateien")(f);
    };
}
// The windows the launcher opens on a record of the selection: the test
// chooses the record (the first ones, which the typical project fills, or
// one far on) and opens the window on it, so a window that shows or stores
// another record is held to the one chosen.
std::function<void(Fall&)> starter(const char* name) {
    return [name](Fall& f) {
        struct Wahl {
            const char* fenster;
            i16 Auswahl::*feld;
            int anzahl;
        };
        static const Wahl wahlen[] = {{"Actmask", &Auswahl::Akt_Taste, kEingaenge},
                                      {"Actmask_uhr", &Auswahl::Akt_Schaltzeit, kSchaltzeiten},
                                      {"Actmask_timer", &Auswahl::Akt_Timerereignis, kTimerereignisse},
                                      {"Uhr_Astro", &Auswahl::Akt_Schaltzeit, kSchaltzeiten}};
        for (const Wahl& w : wahlen)
            if (std::string_view(name) == w.fenster) {
                if (!f.satzwahl.count(name)) {
                    const int kandidaten[] = {0, 1, 2, 5, w.anzahl - 1};
                    f.satzwahl[name] = kandidaten[f.z(static_cast<int>(std::size(kandidaten)))];
                }
                f.k.auswahl.*w.feld = static_cast<i16>(f.satzwahl[name]);
            }
        // The EnOcean window shows the device at the combination and
        // position chosen: the typical project's devices (its EnOcean
        // transmitter among them) or the last slot.
        if (std::string_view(name) == "Enocean_Definition") {
            if (!f.satzwahl.count(name)) {
                const int kandidaten[] = {0, 1, 16, static_cast<int>(kApparate) - 1};
                f.satzwahl[name] = kandidaten[f.z(static_cast<int>(std::size(kandidaten)))];
            }
            f.k.auswahl.Akt_Kombi = static_cast<i16>(f.satzwahl[name] / 16);
            f.k.p().Akt_Position = static_cast<i16>(f.satzwahl[name] % 16);
        }
        f.k.starter.oeffnen(name, f.k, f.h.get());
    };
}

// The aimed steps of the openings that take them, by the opening's name: per
// step one of its choices (a window, the kind of step, the controls it may
// act on, and what it types, chooses or answers; see `Fall::Ziel`).
namespace wege {

// A weather time typed on a function's page, then the window
// left by Escape or the close box with the focus still in the box.
const Weg Wetterzeit_Escape = {
    {Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
    {Z{"Wetterlogik", A::Tippen, {"Text10", "Text11", "Text12", "Text13"}, kFalscheZeiten}},
    {Z{"Wetterlogik", A::Escape}, Z{"Wetterlogik", A::Schliessfeld}},
};

// The app title typed in the app export, reached from the
// main window's file window as a user reaches it.
const Weg RARodo_ueber_Dateien = {
    {Z{"Datei", A::Knopf, {"Command4"}}},
    {Z{"RARodo_Form", A::Tippen, {"Text1"}, {"Mein Haus", "x", "", std::string(300, 'W'), "Küche Süd"}}},
};

// The clock window's "Löschen" refused.
const Weg Uhr_Loeschen_Nein = {
    {Z{"Uhr", A::Knopf, {"Delete"}, {}, {Knopf::Nein, Knopf::Abbrechen}}},
};

// The blind parameters set to their defaults, then left by
// Escape or the close box, on the typical projects, whose parameters
// are others.
const Weg Storen_Standard_Escape = {
    {Z{"Storentimer", A::Knopf, {"Command2"}}},
    {Z{"Storentimer", A::Escape}, Z{"Storentimer", A::Schliessfeld}},
};

// A sun mode with random shifts, every field of it set to a
// distinct valid value, a mode and an offset direction changed and
// changed back, then stored: opened again it shows every field where
// it was typed.
const Weg Astro_alle_Felder = {
    {Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang + Zufall"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Option3(1)", "Option3(2)"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text15"}, {"00.45.00", "01.10.00"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text16"}, {"05.00.00", "06.15.00"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Option4(1)"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text17"}, {"09.00.00", "10.45.00"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check3"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text18"}, {"00.10.00", "00.12.30"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check4"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text19"}, {"00.20.00", "00.25.00"}}},
    {Z{"Uhr_Astro", A::HinUndZurueck, {"Combo_Astro"}, {"Normal", "Normal + Zufall", "Sonnenaufgang"}}},
    {Z{"Uhr_Astro", A::HinUndZurueck, {"Option3(1)", "Option3(2)"}, {"Option3(0)"}}},
    {Z{"Uhr_Astro", A::Knopf, {"Command1"}}},
};

// The connection type and the server's address changed, then
// "Abbrechen": the settings stay as they were.
const Weg Optionen_Abbrechen = {
    {Z{"Setup", A::Ankreuzen, {"Option1(0)", "Option1(2)"}}},
    {Z{"Setup", A::Ankreuzen, {"Option1(1)", "Option1(2)"}}},
    {Z{"Setup", A::Tippen, {"Text2"}, {"192.168.1.20", "127.0.0.2"}}},
    {Z{"Setup", A::Tippen, {"Text3"}, {"4002", "5001"}}},
    {Z{"Setup", A::Knopf, {"Command4"}}},
};

// A limit ticked and given a time, unticked again, then stored: the entry
// holds no limit, as the window showed none.
const Weg Astro_Limite_weg = {
    {Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang", "Sonnenuntergang + Zufall"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}, Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text16", "Text17"}, {"05.00.00", "06.15.00"}}},
    {Z{"Uhr_Astro", A::Tasten, {"Check1", "Check2"}, {}, {}, {}, {Qt::Key_Space}}},
    {Z{"Uhr_Astro", A::Knopf, {"Command1"}}},
};

// A port typed for the server that is no port number (empty, too long,
// above 65535, not digits), then the serial connection chosen, which takes
// no port: "OK" keeps the port stored. A device typed for the COM number
// ticked (a path, a path that exists but is no serial device, none, or a
// name without its path, which is refused and left to be mended) and taken
// with Return or Enter, then the window left each way or the link checked:
// "Abbrechen", Escape and the close box keep the device the number had,
// "OK" keeps the one shown.
const Weg Optionen_Geraet = {
    {Z{"Setup", A::Tippen, {"Text3"}, {"", "123456", "65536", "4a01", "-1", "4002"}}},
    {Z{"Setup", A::Ankreuzen, {"Option1(0)"}}},
    {Z{"Setup", A::Tippen, {"Combo1"}, {"/dev/ttyS7", "/dev/pts/9", "/dev/null", "", "ttyUSB3"}}},
    {Z{"Setup", A::Tasten, {"Combo1"}, {}, {}, {}, {Qt::Key_Return}}, Z{"Setup", A::Tasten, {"Combo1"}, {}, {}, {}, {Qt::Key_Enter}}},
    {Z{"Setup", A::Knopf, {"OK", "Command4", "Command1"}}, Z{"Setup", A::Escape}, Z{"Setup", A::Schliessfeld}},
};

// A device typed for COM 1 that opens (a pseudo-terminal's master, which
// every machine has), so the number, grey before, can be chosen: clicked
// (the serial choice kept instead where the machine refuses that device),
// then the window left each way. The settings hold a device for COM 1 from
// an earlier session, which a cancel puts back.
const Weg Optionen_Geraet_frei = {
    {Z{"Setup", A::Ankreuzen, {"Option1(0)"}}},
    {Z{"Setup", A::Tippen, {"Combo1"}, {"/dev/ptmx"}}},
    {Z{"Setup", A::Tasten, {"Combo1"}, {}, {}, {}, {Qt::Key_Return}}},
    {Z{"Setup", A::Knopf, {"CBCOM1"}}, Z{"Setup", A::Ankreuzen, {"Option1(0)"}}},
    {Z{"Setup", A::Knopf, {"OK", "Command4"}}, Z{"Setup", A::Escape}, Z{"Setup", A::Schliessfeld}},
};

// The settings name no COM port (a number outside 1..8) and a default
// folder since removed: the serial connection chosen shows no number ticked
// and no device to choose; that or the wireless one taken with "OK", or
// "Abbrechen".
const Weg Optionen_ohne_Com = {
    {Z{"Setup", A::Ankreuzen, {"Option1(0)", "Option1(2)"}}},
    {Z{"Setup", A::Knopf, {"OK", "Command4"}}},
};

// "Speichern unter" an older type from the file window, on
// projects that hold app data and EnOcean data.
const Weg Speichern_unter_alt = {
    {Z{"Datei", A::Knopf, {"Command1"}, {}, {}, {2, 3}}},
};

// A condition of a weather function changed, then its page
// left by Escape or the close box, the question answered either way.
const Weg Wetterbedingung_Escape = {
    {Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
    {Z{"Wetterlogik", A::Knopf, {"Command2"}}},
    {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
    {Z{"Wetterlogik", A::Escape, {}, {}, {Knopf::Nein, Knopf::Ja}},
     Z{"Wetterlogik", A::Schliessfeld, {}, {}, {Knopf::Nein, Knopf::Ja}}},
};

// The conditions of a weather function changed and taken over
// by their OK (the page is opened again and compared).
const Weg Wetterbedingung_OK = {
    {Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
    {Z{"Wetterlogik", A::Knopf, {"Command2"}}},
    {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
    {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
    {Z{"Wetterlogik", A::Knopf, {"Command3"}}},
};

// A staircase timer time past its limit or no time at all
// typed, then "Schliessen", refused, and "Schliessen" again, on
// projects whose timers hold times.
const Weg Timerzeit_Schliessen = {
    {Z{"Timer_trepp", A::Tippen, {"Ttime(0)", "Ttime(4)", "Ttime(47)"},
       {"99.00.00", "18.00.00", "24.00", "99.59", "17.60.00", "abc", "7.30"}}},
    {Z{"Timer_trepp", A::Knopf, {"OK"}}},
    {Z{"Timer_trepp", A::Knopf, {"OK"}}},
};

// The timer event shown given actions by a quick button and
// stored by OK, opened by the launcher (the round trip shows the same
// event again) and from the Timer Manager's event buttons.
const Weg Timerereignis_OK = {
    {Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0"}}},
    {Z{"Actmask_timer", A::Knopf, {"Command2", "Command3"}}},
    {Z{"Actmask_timer", A::Knopf, {"Command5"}}},
};

const Weg Timer_Manager_Ereignis_OK = {
    {Z{"Timer_trepp", A::Knopf, {"Tevent(0)", "Tevent(6)", "Tevent(13)", "Tevent(63)"}}},
    {Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0"}}},
    {Z{"Actmask_timer", A::Knopf, {"Command2", "Command3"}}},
    {Z{"Actmask_timer", A::Knopf, {"Command5"}}},
};

// Dimmer names typed on the dimmer page of the input-event
// editor and stored by OK, on projects with and without dimmers.
const Weg Dimmernamen_OK = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
    {Z{"Actmask", A::Tippen, {"ausgangsbez_dimmer(0)", "ausgangsbez_dimmer(1)", "ausgangsbez_dimmer(2)"},
       {"Flur", "Küche Süd", std::string(20, 'D')}}},
    {Z{"Actmask", A::Tippen, {"ausgangsbez_dimmer(3)"}, {"Bad", "x"}}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

// A long app title (the title has no limit of its own) typed
// in the app export, then the window left every way; the round trip
// shows it whole.
const Weg RARodo_Titel = {
    {Z{"RARodo_Form", A::Tippen, {"Text1"},
       {std::string(21, 'T'), "Mein Haus am See mit Garten", "Küche Süd und Wohnzimmer Ost", std::string(300, 'W')}}},
    {Z{"RARodo_Form", A::Escape}, Z{"RARodo_Form", A::Schliessfeld}, Z{"RARodo_Form", A::Knopf, {"Command2"}}},
};

// A clock chosen in a sequencer row, then one of the daily
// and Mo-So ticks set apart from the other, stored by OK.
const Weg Sequenz_Haken = {
    {Z{"Form_Setup_uhr", A::Waehlen, {"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)", "Combo1(5)"}, {"1", "2"}}},
    {Z{"Form_Setup_uhr", A::Knopf, {"Check1(0)", "Check1(1)", "Check1(2)", "Check1(3)", "Check1(4)", "Check1(5)",
                                     "Check2(0)", "Check2(1)", "Check2(2)", "Check2(3)", "Check2(4)", "Check2(5)"}}},
    {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}},
};

// A camera's stream pool typed in the network settings, valid,
// one the app export refuses or one that holds a tag of the camera's
// record; the settings left again while they hold it (the button
// pressed after a change), then "OK".
const Weg Kamera_Streampool_OK = {
    {Z{"IP_Kameras", A::Knopf, {"Command3"}}},
    {Z{"IP_Kameras", A::Tippen, {"Text6(0)", "Text6(1)", "Text6(2)", "Text6(3)"},
       {"60.002", "65531", "-1", "6000x", "1,5", " 7 ", "8000", "0", "80@05#"}}},
    {Z{"IP_Kameras", A::Knopf, {"Command3"}}},
    {Z{"IP_Kameras", A::Knopf, {"Command1"}}},
};

// A transmitter ID typed, valid or not, a receiver ticked as
// built in and chosen (so taking the entry over asks nothing), or only a
// key typed (a device without a receiver is then refused), then
// "OK" (any question answered "Ja") or "Abbrechen".
const Weg Enocean_ID_OK_Abbrechen = {
    {Z{"Enocean_Definition", A::Tippen, {"ID_Text"},
       {"0012ABGH", "0012AB 4", "12-45678", "ÄÖ12AB34", "12€4AB34", "1😀2AB34", "0012AB34", "FFFFFFFE", "0012AB345"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Check1(3)"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Option1(3)"}},
     Z{"Enocean_Definition", A::Tippen, {"Key_Text"}, {"A1B2C3D4", "Schlüssel neu"}}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}},
     Z{"Enocean_Definition", A::Knopf, {"Command2"}}},
};

// The typical project's transmitter ID (held by receiver 4) typed for
// receiver 3, so "OK" asks whether it moves there, or for receiver 4 on
// another device, so "OK" asks whether it moves from that device; the
// question refused ("Nein" or "Abbrechen"), where Empfaenger_ungespeichert
// answers it "Ja".
const Weg Enocean_ID_nicht_verschieben = {
    {Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB31"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Check1(3)"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Option1(3)", "Option1(4)"}}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Nein, Knopf::Abbrechen}}},
};

// The app properties of the first device's first key, reached
// by the keyboard from the tree and the key's menu, on the typical
// project (unmarked), then its key type chosen...
const Weg App_Tastenart = {
    {baum_hinab(2)},
    {tastenmenue("mnuEigenschaften")},
    {Z{"Einmask8", A::Waehlen, {"Combo3"}}},
};

// ... or the properties of all keys found ("Alle Tasten", then its warning's button).
const Weg App_Alle_Eigenschaften = {
    {baum_hinab(2)},
    {tastenmenue("mnuEigenschaften")},
    {Z{"Einmask8", A::Knopf, {"Command25"}}},
    {Z{"Einmask8", A::Knopf, {"Command22"}}},
};

// A clock entry deleted, its question answered in turn, on
// projects with entries.
const Weg Uhr_Zeile_loeschen = {
    {Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)"}}},
    {Z{"Uhr", A::Knopf, {"Delete"}}},
};

// An entry's astronomical time set from the clock window (the
// window opened from a row is opened again from it and compared). Some
// pairs of limits are refused: typed the wrong way round (9:00 before 8:00),
// or put the wrong way round by the bound the mode sets (a late limit of
// 12:00 cut to sunrise's 11:00 below an early one of 11:30, an early one
// raised to sunset's 13:00 above a late one of 12:00).
const Weg Uhr_Astro_ueber_Uhr = {
    {Z{"Uhr", A::Knopf, {"Zeitsetz(0)", "Zeitsetz(1)", "Zeitsetz(2)", "Zeitsetz(7)"}}},
    {Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang + Zufall", "Sonnenuntergang"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text16"}, {"05.00.00", "06.15.00", "09.00.00", "11.30.00"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text17"}, {"20.00.00", "21.45.00", "08.00.00", "12.00.00"}}},
    {Z{"Uhr_Astro", A::Knopf, {"Command1"}}},
};

// The special functions behind their access code, and there
// the app properties of every key reset, its question answered in
// turn, on projects whose keys have properties of their own.
const Weg Sonderfunktionen_Zugang = {
    {Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
};

const Weg Sonderfunktionen_Zuruecksetzen = {
    {Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
    {Z{"Eingabehilfe", A::Waehlen, {"TabStrip1"}, {"1"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command6"}}},
};

// The automatic switch chosen in the clock panel; a date field's calendar
// opened (F4, Alt+Down or a click) and a day clicked in it or the calendar
// closed by Escape; a click on the panel's frames; a switch date emptied,
// left, and typed again as no date (the field goes back to empty); a switch
// date typed (not a date, or one of an older century), a time (empty, short, with a sign or
// a blank, a wrong separator) and the clock's date (two-digit years of both
// centuries, a day the month lacks); the switch dates computed from that date
// or radio time chosen; then the controller's clock set from it, the
// restart question after it answered in turn.
const Weg Uhr_stellen = {
    {Z{"Frame4", A::Ankreuzen, {"Option1(1)"}}},
    {Z{"Frame4", A::Tasten, {"Dat(0)"}, {}, {}, {}, {Qt::Key_F4}},
     Z{"Frame4", A::Tasten, reihe("Dat", 1, 20), {}, {}, {}, {Qt::Key_Down}, {}, Qt::AltModifier},
     Z{"Frame4", A::Klick, reihe("Dat", 0, 20)}},
    {Z{"Frame4", A::Klick, {"qt_scrollarea_viewport"}}, Z{"Frame4", A::Tasten, {"MonthView1"}, {}, {}, {}, {Qt::Key_Escape}},
     Z{"Frame4", A::Tasten, reihe("Dat", 0, 20), {}, {}, {}, {Qt::Key_Escape}}},
    {Z{"Frame4", A::Klick, {"Frame3", "Frame5"}}},
    {Z{"Frame4", A::Tippen, {"Dat(1)"}, {""}}},
    {Z{"Frame4", A::Tippen, {"Dat(2)"}, {"", "31.10.2027"}}},
    {Z{"Frame4", A::Tippen, {"Dat(1)"}, {"01.ab.2024", "31.03.xx"}}},
    {Z{"Frame4", A::Tippen, reihe("Dat", 1, 20), {"01.ab.2024", "31.03.xx", "25.10.45", "29.02.2023", "3.10.2024"}}},
    {Z{"Frame4", A::Tippen, {"Akt_zeit"}, {"", "12.30", "12:30", "-1.00.00", "+1.00.00", " 1.00.00", "12.30x00", "09.15.00"}}},
    {Z{"Frame4", A::Tippen, {"Dat(0)"}, {"24.12.25", "01.01.1995", "05.05.95", "31.06.2024"}}},
    {Z{"Frame4", A::Ankreuzen, {"Option1(2)"}}, Z{"Frame4", A::Knopf, {"Command8"}, {}, {Knopf::Ja}}},
    {Z{"Frame4", A::Knopf, {"Command3"}}},
};

// The gateway's coupler given its addresses, checked, and its
// report fetched, behind the special functions' access code. First an
// address no number of its range (blank, no number, not finite, past its
// range) is sent: refused, nothing goes out. Then the standard addresses,
// the tunnelling address typed within blanks or as a decimal (rounded), are
// sent, one of the others typed again before the check: mostly the check
// then asks for other addresses than the coupler holds, and its report
// names them.
const Weg Koppler_pruefen = {
    {Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
    {Z{"Eingabehilfe", A::Tippen, {"Text1", "Text2", "Text3", "Text4"}, {"  ", "abc", "12x", "1e999", "-1", "300"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command1(0)"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command2"}}},
    {Z{"Eingabehilfe", A::Tippen, {"Text1"}, {" 1 ", "1,4", "0 "}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command1(0)"}}},
    {Z{"Eingabehilfe", A::Tippen, {"Text2", "Text3", "Text4"}, {"20", "33", "32"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command1(1)"}}},
    {Z{"Eingabehilfe", A::Knopf, {"Command1(2)"}}},
};

// A transmitter's ID learned from the receivers on the bus
// (every receiver asked), a received one taken over by its click and
// stored by OK, its questions answered in turn.
const Weg Enocean_lernen = {
    {Z{"Enocean_Definition", A::Ankreuzen, {"Check2"}}},
    {Z{"Enocean_Definition", A::Knopf, {"Command5"}}},
    {Z{"Enocean_Definition", A::Klick, reihe("Label3", 0, 15)}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}}},
};

// The weather station's values queried from the weather display.
const Weg Wetter_abfragen = {
    {Z{"Wetterdisplay", A::Knopf, {"Command10"}}},
};

// The server's address and port typed and checked ("Prüfen"), among them
// an address short of a part, an address part and a port too large to be
// read as a number, a field
// clicked again after the check, then "Abbrechen": the settings stay as
// they were.
const Weg Optionen_Pruefen_Abbrechen = {
    {Z{"Setup", A::Ankreuzen, {"Option1(1)", "Option1(2)"}}},
    {Z{"Setup", A::Tippen, {"Text2"}, {"127.0.0.2", "192.168.1.20", "192.168.1.40000", "192.168.1"}}},
    {Z{"Setup", A::Tippen, {"Text3"}, {"4002", "5001", "99999999999"}}},
    {Z{"Setup", A::Knopf, {"Command3"}}},
    {Z{"Setup", A::Klick, {"Text2", "Text3"}}},
    {Z{"Setup", A::Knopf, {"Command4"}}},
};

// The interface field of the information window clicked, which hides the
// interface behind "----", and clicked again, which shows it again.
const Weg Info_Schnittstelle = {
    {Z{"Infofenster", A::Klick, {"Text4"}}},
    {Z{"Infofenster", A::Klick, {"Text4"}}},
};

// The controller's information fetched in the transfer window, then the
// link's text hidden by its click and shown again by the next, and the
// window closed by its close box.
const Weg Transfer_Info = {
    {Z{"Init_flash", A::Knopf, {"Command5"}}},
    {Z{"Init_flash", A::Klick, {"Text4"}}},
    {Z{"Init_flash", A::Klick, {"Text4"}}},
    {Z{"Init_flash", A::Schliessfeld}},
};

// The controller erased from the transfer window, its question
// answered in turn.
const Weg Transfer_Initialisieren = {
    {Z{"Init_flash", A::Knopf, {"Command1"}}},
};

// A clock entry copied or cut and pasted into a row of the
// page, on projects with and without entries; a row cut and pasted
// back at once; a day copied and pasted into another day.
const Weg Uhr_Zeile_Ablage = {
    {Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(5)"}}},
    {Z{"Uhr", A::Knopf, {"Copy"}}, Z{"Uhr", A::Knopf, {"Cut"}}},
    {Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(3)", "Label1(15)"}}},
    {Z{"Uhr", A::Knopf, {"Paste"}}},
};

const Weg Uhr_Ausschneiden_zurueck = {
    {Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(4)"}}},
    {Z{"Uhr", A::Knopf, {"Cut"}}},
    {Z{"Uhr", A::Knopf, {"Paste"}}},
};

const Weg Uhr_Tag_Ablage = {
    {Z{"Uhr", A::Knopf, {"Copy_day"}}},
    {Z{"Uhr", A::Waehlen, {"TabStrip1"}}},
    {Z{"Uhr", A::Knopf, {"Paste_day"}}},
};

// The first device of the typical project copied or cut and
// pasted at its place (a copy gets a new address), and one of its
// keys copied or cut by the key menu and pasted onto a key (or the
// editor left with the cut key still in the clipboard).
const Weg Apparat_Ablage = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Knopf, {"Command12"}}, Z{"Einmask8", A::Knopf, {"Command11"}}},
    {Z{"Einmask8", A::Knopf, {"Command4"}}},
};

// The first device of the typical project given another
// address by the combination dialog (its question answered "Ja").
const Weg Apparat_Adresse = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Knopf, {"Command2"}}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}}},
};

// On the display thermostat beside the EnOcean transmitter (project 7):
// key 1 (text and LED link of its own) copied, or the valve button, key 9
// (none: its slot is the transmitter's; a camera names it), cut by its menu;
// then pasted onto key 9 or onto key 1, input 0. The copied key brings a
// text and is refused on key 9, the cut one on input 0, which no camera can
// name; the clipboard keeps it. Else it replaces the key's actions, asked
// first. Then a letter typed on the picture: the framed key's text takes it.
const Weg Taste_ohne_Platz = {
    {baum_hinab(2)},
    {tastenmenue("mnuKeyCopy"), Z{"Einmask8", A::Klick, {"Command15(8)"}, {}, {}, {}, {}, "mnuKeyCut"}},
    {Z{"Einmask8", A::Klick, {"Command15(8)"}, {}, {Knopf::Ja, Knopf::Nein}, {}, {}, "mnuKeyPaste"},
     Z{"Einmask8", A::Tasten, {"Image2"}, {}, {Knopf::Ja, Knopf::Nein}, {}, {Qt::Key_Menu}, "mnuKeyPaste"}},
    {Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Left, Qt::Key_T}},
     Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_T}}},
};

const Weg Taste_Ablage = {
    {baum_hinab(2)},
    {tastenmenue("mnuKeyCopy"),
     Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Menu}, "mnuKeyCopy"},
     tastenmenue("mnuKeyCut")},
    {tastenmenue("mnuKeyPaste"),
     Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Menu}, "mnuKeyPaste"},
     Z{"Einmask8", A::Escape}, Z{"Einmask8", A::Schliessfeld}},
};

// The panel of each device type the first combination holds
// (the typical project's push-buttons and EnOcean transmitter, the
// full project's random types), its position clicked, then steps in it.
const Weg Apparat_Tafel = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 5)}},
};

// A type picker from a position's menu, a type clicked in it
// (the position then holds it), and the picker closed.
const Weg Apparat_Typwahl = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {}, {}, {}, "mnuChoose"},
     Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
    {Z{"Einmask8", A::Klick, reihe("Image4", 0, kGeraetetypen - 1)}},
    {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}},
};

// A position's menu, each entry chosen, on the typical project.
const Weg Positionsmenue = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuCut"},
     Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuCopy"},
     Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuDelete"},
     Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuClose3"}},
};

// A key's menu, each entry chosen (those that reach the
// controller among them), on the typical project.
const Weg Tastenmenue = {
    {baum_hinab(2)},
    {tastenmenue("mnuKeyDelete"),
     tastenmenue("mnuShort"),
     tastenmenue("mnuOn"),
     tastenmenue("mnuOff"),
     tastenmenue("mnuSend"),
     tastenmenue("mnuClose7")},
};

// The installation editor's service panel, opened by a click
// on the combination's frame with Ctrl and Alt held.
const Weg Dienstfeld = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, {"Frame3"}, {}, {}, {}, {}, {}, Qt::ControlModifier | Qt::AltModifier}},
};

// An output or dimmer module chosen in the settings at start,
// then a button that sets all of it.
const Weg Startwerte_Knoepfe = {
    {Z{"Actmask_init", A::Klick, und(reihe("Baugruppe", 0, kBusadressen - 1), reihe("Dimmbaugruppe", 0, 31))}},
    {Z{"Actmask_init", A::Knopf, {"Command2", "Command3", "Command4", "Command7", "Command8", "Command9"}}},
};

// The same, taken over with OK, so what the button set is
// stored and held to the module it was pressed on.
const Weg Startwerte_Knoepfe_OK = {
    {Z{"Actmask_init", A::Klick, und(reihe("Baugruppe", 0, kBusadressen - 1), reihe("Dimmbaugruppe", 0, 31))}},
    {Z{"Actmask_init", A::Knopf, {"Command2", "Command3", "Command4", "Command7", "Command8", "Command9"}}},
    {Z{"Actmask_init", A::Knopf, {"Command5"}}},
};

// A key's actions opened in the installation editor by the
// keyboard on the device's picture, a row set and taken over with OK.
const Weg Taste_Aktionen = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Return}},
     Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Return}}},
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
    {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

// The project sent to the controller that holds it, then the
// receivers' download the transfer window offers after it (every
// receiver, so there is one to send), and the restart question
// answered in turn.
const Weg Senden_und_Empfaenger = {
    {Z{"Init_flash", A::Knopf, {"Command3"}}},
    {Z{"Enocean_Send", A::Ankreuzen, {"Check1"}}},
    {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
    {Z{"Enocean_Send", A::Knopf, {"Command5"}}},
};

// From the receivers' window alone, to the controller that holds the
// project: first the receivers changed (the box unticked, as the window
// opens: the others are not chosen and get nothing), then every receiver.
const Weg Empfaenger_Download = {
    {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
    {Z{"Enocean_Send", A::Ankreuzen, {"Check1"}}},
    {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
};

// An output switched on and off, then all of them, each telegram
// compared with the output the button names (the cases take the
// outputs in turn).
Weg ausgaenge_schalten(const char* fenster, int ausgaenge) {
    return {{Z{fenster, A::Knopf, reihe("Command16", 0, ausgaenge - 1)}},
            {Z{fenster, A::Knopf, reihe("Command17", 0, ausgaenge - 1)}},
            {Z{fenster, A::Knopf, {"Command1", "Command2"}}}};
}
const Weg Ausgaenge_schalten = ausgaenge_schalten("Ausgangssimulation_Switch", 8);
const Weg Dimmkanaele_schalten = ausgaenge_schalten("Ausgangssimulation_Dim", 4);

// A sequencer row's date box clicked, which opens the calendar, a day two
// months on clicked in it, which gives the row that date; a date box
// clicked again and the rows sorted while the calendar is open (it stays
// with its row, wherever the sort moves it), then steps in it.
const Weg Sequenz_Kalender = {
    {Z{"Form_Setup_uhr", A::Klick, reihe("Text_dat", 0, 5)}},
    {Z{"Form_Setup_uhr", A::Klick, {"qt_calendar_nextmonth"}}},
    {Z{"Form_Setup_uhr", A::Klick, {"qt_calendar_nextmonth"}}},
    {Z{"Form_Setup_uhr", A::Klick, {"qt_scrollarea_viewport"}}},
    {Z{"Form_Setup_uhr", A::Klick, reihe("Text_dat", 0, 5)}},
    {Z{"Form_Setup_uhr", A::Knopf, {"SortButton"}}},
};

// The file window's buttons that neither open nor make a project: among
// them the app export (on an older type only a hint) and "Speichern unter"
// clicked with Ctrl and Alt held, the names' export, given a name.
const Weg Datei_Knoepfe = {
    {Z{"Datei", A::Knopf, {"Cancel", "Command3", "Drucken", "Command4"}}, Z{"Datei", A::Knopf, {"New"}},
     Z{"Datei", A::Klick, {"Command1"}, {}, {}, {1}, {}, {}, kStrgAlt}},
};

// The file window with the program's own file windows (not the test's
// stand-ins): each button that asks for a file, the file window cancelled.
const Weg Eigene_Dateidialoge = {
    {Z{"Datei", A::Knopf, {"Command2"}}, Z{"Datei", A::Knopf, {"Command1"}},
     Z{"Datei", A::Klick, {"Command1"}, {}, {}, {}, {}, {}, kStrgAlt}, Z{"Datei", A::Knopf, {"New"}, {}, {Knopf::Ja}}},
};

// The documentation printed into a file twice, the file window opened
// again for the second: the name it proposes then names the file the first
// wrote, and the question whether to replace it is answered in turn.
const Weg Dokumentation_ersetzen = {
    {Z{"Datei", A::Knopf, {"Drucken"}}},
    {Z{"Datei", A::Knopf, {"Drucken"}}},
};

// A key of the four-key editor's picture opened by a click on
// it or by the keyboard (the next key), a row of its actions set and
// taken over with OK: the actions are the key's the user chose.
const Weg Vierer_Bildtasten = {
    {Z{"Einmask", A::Klick, reihe("Etxt", 0, 15)}},
    {Z{"Einmask", A::Klick, reihe("Image1", 0, 50)},
     Z{"Einmask", A::Tasten, reihe("Image1", 0, 50), {}, {}, {}, {Qt::Key_Right, Qt::Key_Return}}},
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
    {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

// The pages of the four-key editor, four in a row.
const Weg Vierer_Seiten = {
    {Z{"Einmask", A::Ankreuzen, reihe("Grp", 2, 5)}},
    {Z{"Einmask", A::Ankreuzen, reihe("Grp", 6, 9)}},
    {Z{"Einmask", A::Ankreuzen, reihe("Grp", 10, 12)}},
    {Z{"Einmask", A::Ankreuzen, reihe("Grp", 13, 15)}},
};

// Each page of the action editors and a button of it that
// sets every row of the page at once, then steps on that page.
const Weg Aktionsseiten = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0", "1"}}},
    {Z{"Actmask", A::Knopf, und({"Command11", "Command12", "Command13", "Command14", "Command15", "Command16", "Command19"},
                                 reihe("Command1", 0, 7))}},
};

// The four dimmer rows given a brightness by the slider of all
// four, one row's own "<>" then taking it back to no change, stored by
// OK: opened again, the row shows what it holds.
const Weg Dimmzeile_Umschalter = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
    {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_PageUp}}},
    {Z{"Actmask", A::Knopf, reihe("Command1", 0, 3)}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

const Weg Aktionsseiten_uhr = {
    {Z{"Actmask_uhr", A::Waehlen, {"TabStrip1"}, {"1"}}},
    {Z{"Actmask_uhr", A::Knopf, und({"Command12", "Command13", "Command15", "Command16", "Command19"}, reihe("Command1", 0, 7))}},
};

const Weg Aktionsseiten_timer = {
    {Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0", "1"}}},
    {Z{"Actmask_timer", A::Knopf, und({"Command4", "Command9", "Command12", "Command13", "Command14", "Command15",
                                       "Command16", "Command19"},
                                      reihe("Command1", 0, 7))}},
};

// A timer of the timer page ticked and its function chosen.
const Weg Timerseite = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"2"}}},
    {Z{"Actmask", A::Ankreuzen, reihe("Check4", 0, kTimer - 1)}},
    {Z{"Actmask", A::Waehlen, reihe("Combo_timerfkt", 0, kTimer - 1)}},
};

const Weg Timerseite_uhr = {
    {Z{"Actmask_uhr", A::Waehlen, {"TabStrip1"}, {"2"}}},
    {Z{"Actmask_uhr", A::Ankreuzen, reihe("Check4", 0, kTimer - 1)}},
    {Z{"Actmask_uhr", A::Waehlen, reihe("Combo_timerfkt", 0, kTimer - 1)}},
};

// Places the random walk does not reach.
const Weg Dimmer_alle_vier = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
    {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_Right}}},
    {Z{"Actmask", A::Ankreuzen, {"Check5", "Check6", "Check7", "Check8"}}},
    {Z{"Actmask", A::Ankreuzen, {"Check5", "Check6", "Check7", "Check8"}}},
};

const Weg Backref_Grobauswahl = {
    {Z{"Backref", A::Waehlen, {"Combo1"}}},
    {Z{"Backref", A::Knopf, {"Command3", "Command4", "Command5"}}},
};

// The sun information's calendar opened, its next month shown and a day of
// it clicked (past the start of summer time; the help text's box is the other
// view a click may reach), the calendar opened again and
// left by Escape, then its buttons.
const Weg Astro_Rechner_Knoepfe = {
    {Z{"Uhr_Astro_Rechner", A::Knopf, {"Command5"}}},
    {Z{"Uhr_Astro_Rechner", A::Klick, {"qt_calendar_nextmonth"}}},
    {Z{"Uhr_Astro_Rechner", A::Klick, {"qt_scrollarea_viewport"}}},
    {Z{"Uhr_Astro_Rechner", A::Knopf, {"Command5"}}},
    {Z{"Uhr_Astro_Rechner", A::Escape}},
    {Z{"Uhr_Astro_Rechner", A::Knopf, {"Command3", "Command5"}}},
};

const Weg Kamera_Tasten = {
    {Z{"IP_Kameras", A::Waehlen, reihe("Combo2", 0, 3)}},
    {Z{"IP_Kameras", A::Knopf, {"Command1", "Command6"}}, Z{"IP_Kameras", A::Escape}},
};

// The first camera made active and given its first or second key, taken
// over by OK, then the app export of the same project under a title that
// holds the document's own marks and characters beyond Latin-1: the active
// camera is written with the key it names, or a key it cannot show beside it
// is named, the question whether the file goes without it answered in turn.
const Weg Kamera_Export = {
    {Z{"IP_Kameras", A::Ankreuzen, {"Check1(0)"}}},
    {Z{"IP_Kameras", A::Waehlen, {"Combo2(0)"}}, Z{"IP_Kameras", A::Waehlen, {"Combo3(0)"}}},
    {Z{"IP_Kameras", A::Knopf, {"Command1"}}},
    {Z{"RARodo_Form", A::Tippen, {"Text1"}, {"<Haus & \"Garten\">", "Küche € Süd 😀", "Dach 'Ost'"}}},
    {Z{"RARodo_Form", A::Knopf, {"Command1"}, {}, {Knopf::Ja, Knopf::Nein}}},
};

// A row of the four-key editor, chosen by Return in its text, given a type
// from each picker (the push-buttons and remote controls, then the
// push-buttons with and without LED), its key texts passed by Return and its
// keys walked by the keyboard; then the row made a multi-sender's first part
// and a key of that part opened by a click on the picture.
const Weg Vierer_Typwahl = {
    {Z{"Einmask", A::Tasten, reihe("Etxt", 0, 10), {}, {}, {}, {Qt::Key_Return}}},
    {Z{"Einmask", A::Knopf, {"Auswahl(10)"}}},
    {Z{"Auswahl_Taster", A::Klick, und(reihe("Tasterbild", 0, 5), reihe("Tasterbild", 10, 34))}},
    {Z{"Einmask", A::Tasten, reihe("Stxt", 0, 3), {}, {}, {}, {Qt::Key_Return}}},
    {Z{"Einmask", A::Tasten, reihe("Image1", 0, 50), {}, {}, {}, {Qt::Key_Right}}},
    {Z{"Einmask", A::Knopf, {"Auswahl(11)"}}},
    {Z{"Auswahl_Taster_2", A::Klick, reihe("Tasterbild", 0, 15)}},
    {Z{"Einmask", A::Tasten, reihe("Image1", 0, 50), {}, {}, {}, {Qt::Key_Right}}},
    {Z{"Einmask", A::Knopf, {"Auswahl(7)"}, {}, {Knopf::OK}}},
    {Z{"Einmask", A::Klick, {"Image1(7)"}}},
};

// The four-key editor's type buttons that lay out keys of their own or
// a multi-sender, the conversion help, then what each shows.
const Weg Vierer_Bildtypen = {
    {Z{"Einmask", A::Knopf, {"Auswahl(9)"}}, Z{"Einmask", A::Knopf, {"Auswahl(7)"}}},
    {Z{"Einmask", A::Knopf, {"Command2"}}},
    {Z{"Einmask", A::Knopf, und(reihe("Switch", 0, 3), {"Command1", "Command3"})}},
};

// The LED search of a push-button's key and a choice from what it found.
const Weg LED_Suche = {
    {baum_hinab(4)},
    {tastenmenue("mnuRucksuch")},
    {Z{"Einmask8", A::Waehlen, {"Combo4"}}},
};

// A key's confirmation with its second question, typed (the typical
// project's keys are scenes, which rest it: the scene unticked first).
const Weg App_Bestaetigung = {
    {baum_hinab(2)},
    {tastenmenue("mnuEigenschaften")},
    {Z{"Einmask8", A::Knopf, {"Check9"}}},
    {Z{"Einmask8", A::Ankreuzen, {"Check8"}}},
    {Z{"Einmask8", A::Ankreuzen, {"Option1(2)", "Option1(3)"}}},
    {Z{"Einmask8", A::Tippen, {"Text18", "Text19", "Text22"}, {"Wirklich?", "Ja", "Nein", "", std::string(60, 'F')}}},
};

// A motion detector placed from the EnOcean picker: its lux slider,
// its edge buttons and its EnOcean definition.
const Weg EnOcean_Melder = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
    {Z{"Einmask8", A::Klick, {"Image4(88)"}}},
    {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}},
    {Z{"Einmask8", A::Tasten, {"Slider20"}, {}, {}, {}, {Qt::Key_Right}},
     Z{"Einmask8", A::Tasten, {"Slider20"}, {}, {}, {}, {Qt::Key_End}}},
    {Z{"Einmask8", A::Knopf, und(reihe("Command15", 0, 3), {"Command20"})}},
};

// An older file opened again from the file window, with and without its backup.
const Weg Alte_Datei_oeffnen = {
    {Z{"Datei", A::Knopf, {"Command2"}}},
};

// The sequencer's choices after midnight and after a restart, each way.
const Weg Sequenz_Optionen = {
    {Z{"Form_Setup_uhr", A::Ankreuzen, {"Check3"}}},
    {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option1(0)", "Option1(1)"}}},
    {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option1(0)", "Option1(1)"}}},
    {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option2(0)", "Option2(1)"}}},
    {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option2(0)", "Option2(1)"}}},
    {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}, Z{"Form_Setup_uhr", A::Escape}},
};

// Receivers chosen for a transmitter given an ID (a new one, or the typical
// project's transmitter's, which then moves: from its own receiver when the
// window shows that transmitter) or only a key, then OK, "Abbrechen" or
// Escape (which asks first, as the entry changed).
const Weg Enocean_Empfaenger = {
    {Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB34", "01A2B3C4", "0012AB31"}},
     Z{"Enocean_Definition", A::Tippen, {"Key_Text"}, {"A1B2C3D4E5F6", "Schlüssel neu"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
    {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
    {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1", "Command2"}}, Z{"Enocean_Definition", A::Escape}},
};

// A device of each kind copied or cut by its position's menu, its questions
// answered "Ja" (on the full
// project the random types of the first ten combinations, the tree walked
// down to one) and pasted by the menu at another position of its
// combination or of the next ones, empty or over a device. (The typical
// project's EnOcean transmitter sits at a position its combination's layout
// does not show: Funksender_Ablage shows it first.)
const Weg Apparat_Ablage_Arten = {
    {baum_hinab(2), baum_hinab(3), baum_hinab(4), baum_hinab(5), baum_hinab(6), baum_hinab(7), baum_hinab(8),
     baum_hinab(9), baum_hinab(10), baum_hinab(11)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 5), {}, {Knopf::Ja}, {}, {}, "mnuCopy"},
     Z{"Einmask8", A::Klick, reihe("Image3", 0, 5), {}, {Knopf::Ja}, {}, {}, "mnuCut"},
     Z{"Einmask8", A::Klick, reihe("Image3", 0, 5), {}, {Knopf::Ja}, {}, {}, "mnuCut"}},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7)}, baum_hinab(1), baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {Knopf::Ja}, {}, {}, "mnuPaste"}},
};
// The typical project's EnOcean transmitter, at a position its
// combination's layout hides: the combination given a layout that shows it
// (the combination dialog's OK), then the transmitter copied or cut by its
// position's menu and pasted at a position shown, empty, over a device or
// back at its own (a copy asks for a new address).
const Weg Funksender_Ablage = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Knopf, {"Command6"}}},
    {Z{"Einmask8", A::Klick, {"Image6(4)", "Image6(9)", "Image6(15)"}}},
    {Z{"Einmask8", A::Knopf, {"Command1"}}},
    {Z{"Einmask8", A::Klick, {"Image3(1)"}, {}, {Knopf::Ja}, {}, {}, "mnuCopy"},
     Z{"Einmask8", A::Klick, {"Image3(1)"}, {}, {Knopf::Ja}, {}, {}, "mnuCut"}},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {Knopf::Ja}, {}, {}, "mnuPaste"}},
};
// The IDs heard by the built-in receivers asked first, with their versions
// (the query meets the controller's faults: silent, a bus that falls
// silent, receivers missing). Then receivers taken out (their "eingebaut"
// unticked) in the EnOcean window and stored by OK, then the receivers'
// window's download of the changed ones only, twice: the second finds none
// changed.
const Weg Empfaenger_ausgebaut = {
    {Z{"Enocean_Definition", A::Ankreuzen, {"Check3"}}},
    {Z{"Enocean_Definition", A::Knopf, {"Command5"}}},
    {Z{"Enocean_Definition", A::Klick, reihe("Check1", 0, 15)}},
    {Z{"Enocean_Definition", A::Klick, reihe("Check1", 0, 15)}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}}},
    {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
    {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
};

// A radio detector placed in the installation editor, given an address, and
// by its EnOcean window's OK the ID of the typical project's transmitter
// (moved from receiver 4, or from the other device on receiver 4, its
// question answered "Ja") and receiver 1, 2 or 4,
// receiver 4 or 9 taken out; the editor left, which marks the receivers
// whose transmitters changed and the project unsaved; then the receivers'
// window's download of the changed ones: those built in, not receiver 4
// when it was taken out, on the project still unsaved.
const Weg Empfaenger_ungespeichert = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
    {Z{"Einmask8", A::Klick, {"Image4(88)"}}},
    {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}},
    {Z{"Einmask8", A::Knopf, {"Command2"}}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}}},
    {Z{"Einmask8", A::Knopf, {"Command20"}}},
    {Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB31"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Option1(1)", "Option1(2)", "Option1(4)"}}},
    {Z{"Enocean_Definition", A::Klick, {"Check1(4)", "Check1(9)"}}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}}},
    {Z{"Einmask8", A::Escape}, Z{"Einmask8", A::Schliessfeld}},
    {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
};

// The update window over the link the options name, its update begun with
// no file chosen (the file dialog cancelled) by a click of the right, the
// middle or a side button of the mouse: refused before anything goes to the
// controller; then the link's text hidden by its click and shown again by
// the next.
const Weg Update_ohne_Datei = {
    {Z{"Bootloader", A::Klick, {"Command10"}, {}, {}, {}, {}, {}, {}, Qt::RightButton},
     Z{"Bootloader", A::Klick, {"Command10"}, {}, {}, {}, {}, {}, {}, Qt::MiddleButton},
     Z{"Bootloader", A::Klick, {"Command10"}, {}, {}, {}, {}, {}, {}, Qt::BackButton}},
    {Z{"Bootloader", A::Klick, {"Text4"}}},
    {Z{"Bootloader", A::Klick, {"Text4"}}},
};

// The update begun with a file (see update_mit_bootlader): first the
// character delay shown (Ctrl+Alt on the button) and one chosen, then the
// update, a question while it runs answered either way.
const Weg Update_mit_Datei = {
    {Z{"Bootloader", A::Klick, {"Command9"}, {}, {}, {}, {}, {}, kStrgAlt}},
    {Z{"Bootloader", A::Ankreuzen, {"Option1(0)", "Option1(2)"}}},
    {Z{"Bootloader", A::Knopf, {"Command9"}, {}, {Knopf::Ja, Knopf::Nein}}},
};

// A file opened that cannot become the project (see datei_nicht_lesbar).
const Weg Datei_nicht_lesbar = {
    {Z{"Datei", A::Knopf, {"Command2"}}},
};

// The file window opened on an unsaved project (its notes typed): a new
// project or another opened, the question about the changes answered in turn.
const Weg Datei_markiert = {
    {Z{"Datei", A::Knopf, {"New"}}, Z{"Datei", A::Knopf, {"Command2"}}},
};

// A push-button with LEDs placed at an empty position of the typical
// project's first combination; before it has an address an entry of its key
// menu that needs the key's input is chosen, or an LED list set: the editor
// asks for the address. Then it is given a free one by the combination
// dialog, an LED list set and a key opened by the keyboard: its actions are
// those of the new address's inputs, none yet, so a row is ticked, set and
// taken over with OK.
const Weg Adresse_vor_Tasten = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {}, {}, {}, "mnuChoose"}},
    {Z{"Einmask8", A::Klick, {"Image4(1)", "Image4(13)"}}},
    {Z{"Einmask8", A::Knopf, {"Command8"}}},
    {tastenmenue("mnuEigenschaften"), tastenmenue("mnuKeyCopy"), tastenmenue("mnuRucksuch"), tastenmenue("mnuShort"),
     tastenmenue("mnuOn"), Z{"Einmask8", A::Waehlen, reihe("Combo_LED", 0, 7)}},
    {Z{"Einmask8", A::Knopf, {"Command2"}}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}}},
    {Z{"Einmask8", A::Waehlen, reihe("Combo_LED", 0, 7)}},
    {Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Return}}},
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
    {Z{"Actmask", A::Ankreuzen, reihe("Check1", 0, 7)}},
    {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

// An EnOcean transmitter placed at an empty position: its EnOcean
// definition asked for before it has an address (the editor asks for one),
// then the address given by the combination dialog and the definition opened
// again, an ID typed, a receiver built in and chosen, and stored by OK.
const Weg Enocean_Adresse_vor_Definition = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
    {Z{"Einmask8", A::Klick, {"Image4(83)", "Image4(86)", "Image4(88)"}}},
    {Z{"Einmask8", A::Knopf, {"Command19"}}},
    {Z{"Einmask8", A::Knopf, {"Command20"}}},
    {Z{"Einmask8", A::Knopf, {"Command2"}}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}}},
    {Z{"Einmask8", A::Knopf, {"Command20"}}},
    {Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB34", "01A2B3C4"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Check1(3)"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, {"Option1(3)"}}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}}},
};

// A sequencer row given a clock, its daily box ticked and unticked again,
// then stored by OK: the row holds no daily tick, as the window showed none.
const Weg Sequenz_taeglich_weg = {
    {Z{"Form_Setup_uhr", A::Waehlen, {"Combo1(0)"}, {"1", "2"}}},
    {Z{"Form_Setup_uhr", A::Ankreuzen, {"Check1(0)"}}},
    {Z{"Form_Setup_uhr", A::Knopf, {"Check1(0)"}}},
    {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}},
};

// A dimmer row of the input-event editor given a brightness, one of its
// boxes (dim up, dim down, toggle, memory) ticked and unticked again, then
// stored by OK: opened again, the row shows the box unticked, as the window
// showed it.
Weg dimmbox_weg(int zeile, const char* box) {
    const std::string r = "(" + std::to_string(zeile) + ")";
    return {
        {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
        {Z{"Actmask", A::Ankreuzen, {"Check2" + r}}},
        {Z{"Actmask", A::Tasten, {"Slider1" + r}, {}, {}, {}, {Qt::Key_PageUp}}},
        {Z{"Actmask", A::Ankreuzen, {box + r}}},
        {Z{"Actmask", A::Knopf, {box + r}}},
        {Z{"Actmask", A::Knopf, {"Command5"}}},
    };
}
const Weg Dimmen_auf_weg = dimmbox_weg(1, "Check_auf");
const Weg Dimmen_ab_weg = dimmbox_weg(2, "Check_ab");
const Weg Dimmen_um_weg = dimmbox_weg(0, "Check3");
const Weg Dimmen_mem_weg = dimmbox_weg(3, "Check_mem");

// The dimmer page's slider for all four rows moved (which shows their
// common speed list), that speed chosen, then stored by OK: each row holds
// the speed its list shows.
const Weg Tempo_alle = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
    {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_PageUp}}},
    {Z{"Actmask", A::Waehlen, {"Tempo(4)"}, {"1", "2", "3"}}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

// A timer of the input-event editor ticked and given a function, then
// unticked again and stored by OK: opened again, the timer is not ticked and
// holds no function, as the window showed none.
const Weg Timer_weg = {
    {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"2"}}},
    {Z{"Actmask", A::Ankreuzen, {"Check4(0)"}}},
    {Z{"Actmask", A::Waehlen, {"Combo_timerfkt(0)"}, {"1", "2"}}},
    {Z{"Actmask", A::Knopf, {"Check4(0)"}}},
    {Z{"Actmask", A::Knopf, {"Command5"}}},
};

// A random mode's shifts both ticked and given a time, one unticked again,
// then stored: the entry holds no shift there, as the window showed none.
const Weg Astro_Zufall_weg = {
    {Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Normal + Zufall", "Sonnenuntergang + Zufall"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check3"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text18"}, {"00.10.00", "00.12.30"}}},
    {Z{"Uhr_Astro", A::Ankreuzen, {"Check4"}}},
    {Z{"Uhr_Astro", A::Tippen, {"Text19"}, {"00.20.00", "00.25.00"}}},
    {Z{"Uhr_Astro", A::Tasten, {"Check3", "Check4"}, {}, {}, {}, {Qt::Key_Space}}},
    {Z{"Uhr_Astro", A::Knopf, {"Command1"}}},
};

// A device of the typical project cut and, before it is pasted, the device
// of the next combination cut or copied: the question whether the cut one
// may be lost answered "Ja" (the clipboard takes the other) or "Nein" (it
// keeps the cut one); then the clipboard pasted.
const Weg Ablage_verloren = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuCut"}},
    {baum_hinab(1), baum_hinab(2)},
    {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja, Knopf::Nein}, {}, {}, "mnuCut"},
     Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja, Knopf::Nein}, {}, {}, "mnuCopy"}},
    {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {Knopf::Ja}, {}, {}, "mnuPaste"}},
};

// The typical project's EnOcean transmitter shown (as in
// Funksender_Ablage) and cut; a radio detector placed in its place, given
// an address and, by its EnOcean window's OK, the cut transmitter's ID;
// then the transmitter pasted at another place: its ID is taken, and the
// question whether it comes without its assignment is answered "Ja" (it
// comes without ID, key and receiver) or "Nein" (nothing is pasted, the
// clipboard keeps it).
const Weg Funksender_ID_vergeben = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Knopf, {"Command6"}}},
    {Z{"Einmask8", A::Klick, {"Image6(4)", "Image6(15)"}}},
    {Z{"Einmask8", A::Knopf, {"Command1"}}},
    {Z{"Einmask8", A::Klick, {"Image3(1)"}, {}, {Knopf::Ja}, {}, {}, "mnuCut"}},
    {Z{"Einmask8", A::Klick, {"Image3(1)"}, {}, {}, {}, {}, "mnuChooseEnocean"}},
    {Z{"Einmask8", A::Klick, {"Image4(88)"}}},
    {Z{"Einmask8", A::Knopf, {"Command19"}}},
    {Z{"Einmask8", A::Knopf, {"Command2"}}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}}},
    {Z{"Einmask8", A::Knopf, {"Command20"}}},
    {Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB31"}}},
    {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 2)}},
    {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}}},
    {Z{"Einmask8", A::Klick, {"Image3(4)", "Image3(5)"}, {}, {Knopf::Ja, Knopf::Nein}, {}, {}, "mnuPaste"}},
};

// The typical project's first device (address 10) cut; a push-button
// placed in its place and given address 10 by the combination dialog; then
// the cut device pasted at an empty position: its address is taken, so the
// address window opens on the paste and gives it a free one, or is left by
// Escape (nothing is pasted, the clipboard keeps it).
const Weg Ablage_Adresse_vergeben = {
    {baum_hinab(2)},
    {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuCut"}},
    {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {}, {}, {}, "mnuChoose"}},
    {Z{"Einmask8", A::Klick, {"Image4(1)", "Image4(13)"}}},
    {Z{"Einmask8", A::Knopf, {"Command8"}}},
    {Z{"Einmask8", A::Knopf, {"Command2"}}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(10)"}, {}, {Knopf::Ja}}},
    {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {Knopf::Ja}, {}, {}, "mnuPaste"}},
    {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}},
     Z{"Dialog_Kombination", A::Escape}},
};

// The installation editor's steps for a new combination: "Neu", its
// location and name typed, one of `layouts` clicked, "OK".
Weg neue_kombination(const char* ort, const char* name, const std::vector<std::string>& layouts) {
    return {
        {Z{"Einmask8", A::Knopf, {"Command9"}}},
        {Z{"Einmask8", A::Tippen, {"Text21"}, {ort}}},
        {Z{"Einmask8", A::Tippen, {"Text31"}, {name}}},
        {Z{"Einmask8", A::Klick, layouts}},
        {Z{"Einmask8", A::Knopf, {"Command1"}}},
    };
}
// A device of one of `typen` (their pictures) placed at the first position
// by its menu and given an address by the combination dialog; then copied
// or cut there.
Weg platziert_und_genommen(const std::vector<std::string>& typen) {
    return {
        {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {}, {}, {}, "mnuChoose"}},
        {Z{"Einmask8", A::Klick, typen}},
        {Z{"Einmask8", A::Knopf, {"Command8"}}},
        {Z{"Einmask8", A::Knopf, {"Command2"}}},
        {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}}},
        {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuCopy"},
         Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuCut"}},
    };
}
Weg verbunden(std::initializer_list<Weg> teile) {
    Weg r;
    for (const Weg& t : teile) r.insert(r.end(), t.begin(), t.end());
    return r;
}

// A new combination 'Diverse' given a device that fits only there (a
// weather station, a remote control), with an address; the device copied or
// cut, then pasted into another new combination of another layout: refused
// ("… die Kombination 'Diverse'"), the clipboard keeps it.
const Weg Diverse_Ablage = verbunden({
    neue_kombination("Dach", "Wetter", {"Image6(16)"}),
    platziert_und_genommen({"Image4(64)", "Image4(74)", "Image4(92)"}),
    neue_kombination("Keller", "Flur", {"Image6(0)", "Image6(4)", "Image6(15)"}),
    {{Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuPaste"}}},
});

// A new combination 'Diverse' given a weather station with an address,
// copied or cut; another new combination 'Diverse' given a weather station
// (refused while the copied one stands); then, in a third, the clipboard
// pasted: refused either way, as it would be the project's second.
const Weg Wetterstation_zweite = verbunden({
    neue_kombination("Dach", "Wetter", {"Image6(16)"}),
    platziert_und_genommen({"Image4(74)"}),
    neue_kombination("Garten", "Wetter", {"Image6(16)"}),
    {{Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {}, {}, {}, "mnuChoose"}},
     {Z{"Einmask8", A::Klick, {"Image4(74)"}}},
     {Z{"Einmask8", A::Knopf, {"Command8"}}}},
    neue_kombination("Hof", "Wetter", {"Image6(16)"}),
    {{Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuPaste"}}},
});

// The modules of an empty project named in the four-key editor, then taken
// over by the installation editor's import, one combination each: on page 0
// names that give the device ("@dr", "@wa", "@di", "@no", "@me"); on page 15
// modules given a key type by the pickers (one the import knows by its own
// device, one it knows by the table, one it does not know), a module with
// the default type, and at 255 a device that would reach past the bus, which
// the import leaves out and names. The import is a button of the editor's
// service panel.
Weg modul_mit_typ(int zeile, const char* auswahl, const char* waehler, int bild) {
    const std::string r = "Etxt(" + std::to_string(zeile) + ")";
    return {
        {Z{"Einmask", A::Tippen, {r}, {"Flur " + std::to_string(zeile)}}},
        {Z{"Einmask", A::Knopf, {auswahl}}},
        {Z{waehler, A::Klick, {"Tasterbild(" + std::to_string(bild) + ")"}}},
    };
}
const Weg Import_Baugruppen = verbunden({
    {{Z{"Einmask", A::Tippen, {"Etxt(0)"}, {"@dr Bad"}}},
     {Z{"Einmask", A::Tippen, {"Etxt(1)"}, {"@wa Küche"}}},
     {Z{"Einmask", A::Tippen, {"Etxt(2)"}, {"@di Wohnen"}}},
     {Z{"Einmask", A::Tippen, {"Etxt(6)"}, {"@no Keller"}}},
     {Z{"Einmask", A::Tippen, {"Etxt(12)"}, {"@me Kino"}}},
     {Z{"Einmask", A::Ankreuzen, {"Grp(15)"}}}},
    modul_mit_typ(0, "Auswahl(10)", "Auswahl_Taster", 25),
    modul_mit_typ(1, "Auswahl(10)", "Auswahl_Taster", 26),
    modul_mit_typ(7, "Auswahl(10)", "Auswahl_Taster", 24),
    modul_mit_typ(9, "Auswahl(11)", "Auswahl_Taster_2", 5),
    modul_mit_typ(11, "Auswahl(11)", "Auswahl_Taster_2", 13),
    {{Z{"Einmask", A::Tippen, {"Etxt(13)"}, {"Gang"}}},
     {Z{"Einmask", A::Tippen, {"Etxt(15)"}, {"@pr Dach"}}},
     {Z{"Einmask8", A::Klick, {"Frame3"}, {}, {}, {}, {}, {}, Qt::ControlModifier | Qt::AltModifier}},
     {Z{"Einmask8", A::Knopf, {"Command10"}}}},
});

// The typical project's EnOcean transmitter, shown by a layout that shows
// its position, made a push-button: asked, as it loses its radio sender's
// assignment ("Ja" or "Nein"). Then two new combinations of one location. The first,
// 'Diverse', given a remote control, whose 24 keys reach over positions a
// layout of four rows would show: another layout is refused (the dialog then
// cancelled). The second, of 16 positions, given a display thermostat at
// position 2 that becomes a push-button before it has an address (its
// borrowed key slots are freed), copied so and pasted at position 4 (with
// no address, none is asked for), and one at position 0, addressed past the
// bus (refused) and then at 200; a key of its first address given a text
// on its picture, then made a
// touch panel, which leaves address 200 and the key's text ("Ja") or not
// ("Nein"); its address group moved to 220. Then the first combination opened
// from the tree, its device deleted and the combination with it: the second
// moves into its number.
Weg typ_waehlen(const char* position, const char* bild, std::vector<Knopf> antworten = {}) {
    return {
        {Z{"Einmask8", A::Klick, {position}, {}, {}, {}, {}, "mnuChoose"}},
        {Z{"Einmask8", A::Klick, {bild}, {}, std::move(antworten)}},
        {Z{"Einmask8", A::Knopf, {"Command8"}}},
    };
}
const Weg Kombination_Umbau = verbunden({
    {{baum_hinab(2)},
     {Z{"Einmask8", A::Knopf, {"Command6"}}},
     {Z{"Einmask8", A::Klick, {"Image6(4)"}}},
     {Z{"Einmask8", A::Knopf, {"Command1"}}}},
    typ_waehlen("Image3(1)", "Image4(0)", {Knopf::Ja, Knopf::Nein}),
    neue_kombination("Zelt", "Fern", {"Image6(16)"}),
    typ_waehlen("Image3(0)", "Image4(64)"),
    {{Z{"Einmask8", A::Knopf, {"Command6"}}},
     {Z{"Einmask8", A::Klick, {"Image6(0)", "Image6(1)", "Image6(15)"}}},
     {Z{"Einmask8", A::Knopf, {"Command1"}}},
     {Z{"Einmask8", A::Knopf, {"Command14"}}}},
    neue_kombination("Zelt", "Garten", {"Image6(15)"}),
    typ_waehlen("Image3(2)", "Image4(39)"),
    typ_waehlen("Image3(2)", "Image4(0)"),
    {{Z{"Einmask8", A::Klick, {"Image3(2)"}, {}, {}, {}, {}, "mnuCopy"}},
     {Z{"Einmask8", A::Klick, {"Image3(4)"}, {}, {}, {}, {}, "mnuPaste"}}},
    typ_waehlen("Image3(0)", "Image4(39)"),
    {{Z{"Einmask8", A::Knopf, {"Command2"}}},
     {Z{"Dialog_Kombination", A::Klick, {"Label1(254)"}}},
     {Z{"Dialog_Kombination", A::Klick, {"Label1(200)"}}},
     {Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_T}}}},
    typ_waehlen("Image3(0)", "Image4(77)", {Knopf::Ja, Knopf::Nein}),
    {{Z{"Einmask8", A::Knopf, {"Command2"}}},
     {Z{"Dialog_Kombination", A::Klick, {"Label1(220)"}, {}, {Knopf::Ja}}},
     {Z{"Einmask8", A::Tasten, {"TreeView1"}, {}, {}, {}, {Qt::Key_Up}}},
     {Z{"Einmask8", A::Klick, {"Image3(0)"}, {}, {Knopf::Ja}, {}, {}, "mnuDelete"}},
     {Z{"Einmask8", A::Knopf, {"Command13"}, {}, {Knopf::Ja}}}},
});

// Every device type placed once, its panel drawn and its boxes operated by
// the steps after: the types in the order of their pictures, planned into
// new combinations as the placement rules (Platz_pruefen) let them stand
// side by side, 16 positions each for those that fit there, one 'Diverse'
// each for the others; each picked from its own picker. One opening per
// plan (`Typen_1` …).
Weg typ_platzieren(int pos, int code) {
    const std::string bild = "Image3(" + std::to_string(pos) + ")";
    const bool enocean = Im_Enocean_Waehler(code);
    return {
        {Z{"Einmask8", A::Klick, {bild}, {}, {}, {}, {}, enocean ? "mnuChooseEnocean" : "mnuChoose"}},
        {Z{"Einmask8", A::Klick, {"Image4(" + std::to_string(code - 1) + ")"}}},
        {Z{"Einmask8", A::Knopf, {enocean ? "Command19" : "Command8"}}},
    };
}
const std::vector<Weg>& typen_wege() {
    static const std::vector<Weg> r = [] {
        std::vector<Weg> wege;
        std::vector<int> offen, diverse;
        for (int c = 1; c <= kGeraetetypen; ++c) (Passt_in_Layout(c, 15) ? offen : diverse).push_back(c);
        Zufall zufall(1);
        while (!offen.empty()) {
            // A new project's empty combination (every position "Leer").
            const std::unique_ptr<Projekt> p = neues_projekt(zufall);
            p->Kombi_Layout[0] = 15;
            Weg w = neue_kombination("Lager", "Typen", {"Image6(15)"});
            const std::size_t vorher = offen.size();
            for (int pos = 0; pos < 16; ++pos)
                for (auto c = offen.begin(); c != offen.end(); ++c)
                    if (Platz_pruefen(*p, 0, pos, *c).empty()) {
                        p->Apparat_Typ[static_cast<std::size_t>(pos)] = static_cast<i16>(*c);
                        w = verbunden({w, typ_platzieren(pos, *c)});
                        offen.erase(c);
                        break;
                    }
            // Each type stands at the first position of an empty combination.
            if (offen.size() == vorher) throw std::logic_error("type " + std::to_string(offen.front()) + " fits no empty combination");
            wege.push_back(w);
        }
        Weg w;
        for (const int c : diverse) w = verbunden({w, neue_kombination("Dach", "Diverse", {"Image6(16)"}), typ_platzieren(0, c)});
        wege.push_back(w);
        return wege;
    }();
    return r;
}


// A new combination of 16 positions given a thermostat (which needs the
// position after it) with an address; the thermostat copied or cut and
// pasted after itself, at the last position or where it fits.
const Weg Thermostat_Platz = verbunden({
    neue_kombination("Bad", "Heizung", {"Image6(15)"}),
    platziert_und_genommen({"Image4(39)", "Image4(77)"}),
    {{Z{"Einmask8", A::Klick, {"Image3(1)", "Image3(15)", "Image3(6)"}, {}, {Knopf::Ja}, {}, {}, "mnuPaste"}}},
});

} // namespace wege

} // namespace

const std::vector<Oeffner>& oeffner() {
    // One row per opening: its name, how the case opens the window, whether
    // the program opens it only from another window (through the launcher, as
    // an editor does), the aimed steps it takes first, the projects it needs
    // (numbers of `kProjekte`: 0 empty, 1 and 2 typical, 3 to 5 full, 6 an
    // older file, 7 a thermostat beside a device; none named: 0 to 6), and whether the window, opened
    // again, no longer shows the record its aimed steps chose (no round trip).
    static const std::vector<Oeffner> o = [] {
    std::vector<Oeffner> v = {
        // name                            oeffnen                               ohne_aufrufer  weg                                   projekte         ohne_rueckweg
        // The main window's buttons and pictures.
        {"Dateien",                        knopf("Dateien")},
        {"Eingaenge",                      knopf("Eingaenge")},
        {"Eingaenge_4",                    knopf("Eingaenge", kStrgAlt)},
        {"Uhr_button",                     knopf("Uhr_button")},
        {"Setup_uhr",                      knopf("Setup_uhr")},
        {"Timer_button",                   knopf("Timer_button")},
        {"Command6",                       knopf("Command6")},
        {"Dimmer",                         knopf("Dimmer")},
        {"Command1",                       knopf("Command1")},
        {"Command5",                       uhrfeld()},
        {"Image1",                         knopf("Image1")},
        {"Image2",                         knopf("Image2")},
        // Its menus.
        {"backref_command",                menue("backref_command")},
        {"Sonderfunktionen",               menue("Sonderfunktionen")},
        {"start_storentimer",              menue("start_storentimer")},
        {"System_Optionen",                menue("System_Optionen")},
        {"mnu_ResetMaster",                menue("mnu_ResetMaster")},
        {"mnu_Zeige_Fotos",                menue("mnu_Zeige_Fotos")},
        {"Sonnenrechner",                  menue("Sonnenrechner")},
        {"Touchpanel_Mnu",                 menue("Touchpanel_Mnu")},
        {"IP_Kameras_Mnu",                 menue("IP_Kameras_Mnu")},
        {"InfoRIRazer",                    menue("InfoRIRazer")},
        {"Update",                         menue("Update")},
        // Windows the editors open, through the launcher as they do.
        {"Actmask",                        starter("Actmask"),                   true},
        {"Actmask_uhr",                    starter("Actmask_uhr"),               true},
        {"Actmask_timer",                  starter("Actmask_timer"),             true},
        {"Dialog_Kombination",             starter("Dialog_Kombination"),        true},
        {"RARodo_Form",                    starter("RARodo_Form"),               true},
        {"Auswahl_Taster",                 starter("Auswahl_Taster"),            true},
        {"Auswahl_Taster_2",               starter("Auswahl_Taster_2"),          true},
        {"Uhr_Astro",                      starter("Uhr_Astro"),                 true},
        {"Uhr_Astro_Rechner",              starter("Uhr_Astro_Rechner"),         true},
        {"Wetterlogik",                    starter("Wetterlogik"),               true},
        {"Wetterdisplay",                  starter("Wetterdisplay"),             true},
        {"Enocean_Definition",             starter("Enocean_Definition"),        true},
        {"Enocean_Send",                   starter("Enocean_Send"),              true},
        {"Ausgangssimulation_Switch",      starter("Ausgangssimulation_Switch"), true},
        {"Ausgangssimulation_Dim",         starter("Ausgangssimulation_Dim"),    true},
        {"Eingabehilfe",                   starter("Eingabehilfe"),              true},
        {"Infofenster",                    starter("Infofenster"),               true},
        {"Touchpanel_Referenz",            starter("Touchpanel_Referenz"),       true},
        // The openings that take aimed steps first; each way in `wege` says where it leads.
        {"Wetterzeit_Escape",              starter("Wetterlogik"),               true,          wege::Wetterzeit_Escape},
        {"RARodo_ueber_Dateien",           knopf("Dateien"),                     false,         wege::RARodo_ueber_Dateien,           {0, 1, 3, 6}},
        {"Uhr_Loeschen_Nein",              knopf("Uhr_button"),                  false,         wege::Uhr_Loeschen_Nein},
        {"Storen_Standard_Escape",         menue("start_storentimer"),           false,         wege::Storen_Standard_Escape,         {1, 2}},
        {"Astro_alle_Felder",              starter("Uhr_Astro"),                 true,          wege::Astro_alle_Felder},
        {"Optionen_Abbrechen",             menue("System_Optionen"),             false,         wege::Optionen_Abbrechen},
        {"Speichern_unter_alt",            knopf("Dateien"),                     false,         wege::Speichern_unter_alt,            {3}},
        {"Wetterbedingung_Escape",         starter("Wetterlogik"),               true,          wege::Wetterbedingung_Escape},
        {"Wetterbedingung_OK",             starter("Wetterlogik"),               true,          wege::Wetterbedingung_OK},
        {"Timerzeit_Schliessen",           knopf("Timer_button"),                false,         wege::Timerzeit_Schliessen,           {3, 4, 5}},
        {"Timerereignis_OK",               starter("Actmask_timer"),             true,          wege::Timerereignis_OK},
        {"Timer_Manager_Ereignis_OK",      knopf("Timer_button"),                false,         wege::Timer_Manager_Ereignis_OK},
        {"Dimmernamen_OK",                 starter("Actmask"),                   true,          wege::Dimmernamen_OK},
        {"RARodo_Titel",                   starter("RARodo_Form"),               true,          wege::RARodo_Titel},
        {"Sequenz_Haken",                  knopf("Setup_uhr"),                   false,         wege::Sequenz_Haken},
        {"Kamera_Streampool_OK",           menue("IP_Kameras_Mnu"),              false,         wege::Kamera_Streampool_OK},
        {"Enocean_ID_OK_Abbrechen",        starter("Enocean_Definition"),        true,          wege::Enocean_ID_OK_Abbrechen},
        {"App_Tastenart",                  knopf("Eingaenge"),                   false,         wege::App_Tastenart,                  {1},             true},
        {"App_Alle_Eigenschaften",         knopf("Eingaenge"),                   false,         wege::App_Alle_Eigenschaften,         {1},             true},
        {"Uhr_Zeile_loeschen",             knopf("Uhr_button"),                  false,         wege::Uhr_Zeile_loeschen,             {3, 4, 5}},
        {"Uhr_Astro_ueber_Uhr",            knopf("Uhr_button"),                  false,         wege::Uhr_Astro_ueber_Uhr},
        {"Sonderfunktionen_Zugang",        menue("Sonderfunktionen"),            false,         wege::Sonderfunktionen_Zugang},
        {"Sonderfunktionen_Zuruecksetzen", menue("Sonderfunktionen"),            false,         wege::Sonderfunktionen_Zuruecksetzen, {1, 2, 3}},
        {"Uhr_stellen",                    uhrfeld(),                            false,         wege::Uhr_stellen},
        {"Koppler_pruefen",                menue("Sonderfunktionen"),            false,         wege::Koppler_pruefen},
        {"Enocean_lernen",                 starter("Enocean_Definition"),        true,          wege::Enocean_lernen,                 {1, 2, 3}},
        {"Wetter_abfragen",                starter("Wetterdisplay"),             true,          wege::Wetter_abfragen},
        {"Optionen_Pruefen_Abbrechen",     menue("System_Optionen"),             false,         wege::Optionen_Pruefen_Abbrechen},
        {"Transfer_Initialisieren",        knopf("Command1"),                    false,         wege::Transfer_Initialisieren},
        {"Uhr_Zeile_Ablage",               knopf("Uhr_button"),                  false,         wege::Uhr_Zeile_Ablage,               {1, 3, 5}},
        {"Uhr_Ausschneiden_zurueck",       knopf("Uhr_button"),                  false,         wege::Uhr_Ausschneiden_zurueck,       {3, 4, 5}},
        {"Uhr_Tag_Ablage",                 knopf("Uhr_button"),                  false,         wege::Uhr_Tag_Ablage,                 {3, 4, 5}},
        {"Apparat_Ablage",                 knopf("Eingaenge"),                   false,         wege::Apparat_Ablage,                 {1, 2}},
        {"Apparat_Adresse",                knopf("Eingaenge"),                   false,         wege::Apparat_Adresse,                {1}},
        {"Taste_Ablage",                   knopf("Eingaenge"),                   false,         wege::Taste_Ablage,                   {1, 2}},
        {"Taste_ohne_Platz",               knopf("Eingaenge"),                   false,         wege::Taste_ohne_Platz,               {7}},
        {"Apparat_Tafel",                  knopf("Eingaenge"),                   false,         wege::Apparat_Tafel,                  {1, 2, 3, 4, 5}, true},
        {"Apparat_Typwahl",                knopf("Eingaenge"),                   false,         wege::Apparat_Typwahl,                {1, 3},          true},
        {"Positionsmenue",                 knopf("Eingaenge"),                   false,         wege::Positionsmenue,                 {1},             true},
        {"Tastenmenue",                    knopf("Eingaenge"),                   false,         wege::Tastenmenue,                    {1},             true},
        {"Dienstfeld",                     knopf("Eingaenge"),                   false,         wege::Dienstfeld,                     {1, 3},          true},
        {"Startwerte_Knoepfe",             knopf("Command6"),                    false,         wege::Startwerte_Knoepfe},
        {"Startwerte_Knoepfe_OK",          knopf("Command6"),                    false,         wege::Startwerte_Knoepfe_OK},
        {"Taste_Aktionen",                 knopf("Eingaenge"),                   false,         wege::Taste_Aktionen,                 {1},             true},
        {"Senden_und_Empfaenger",          knopf("Command1"),                    false,         wege::Senden_und_Empfaenger,          {1, 3}},
        {"Empfaenger_Download",            starter("Enocean_Send"),              true,          wege::Empfaenger_Download,            {1, 3}},
        {"Sequenz_Kalender",               knopf("Setup_uhr"),                   false,         wege::Sequenz_Kalender},
        {"Ausgaenge_schalten",             starter("Ausgangssimulation_Switch"), true,          wege::Ausgaenge_schalten},
        {"Dimmkanaele_schalten",           starter("Ausgangssimulation_Dim"),    true,          wege::Dimmkanaele_schalten},
        {"Datei_Knoepfe",                  knopf("Dateien"),                     false,         wege::Datei_Knoepfe},
        {"Dokumentation_ersetzen",         nacheinander(knopf("Dateien"), knopf("Dateien")),
                                                                                 false,         wege::Dokumentation_ersetzen,         {1, 4},          true,  false, 2},
        {"Eigene_Dateidialoge",            eigene_dateidialoge(),                false,         wege::Eigene_Dateidialoge,            {1},             false, false, 4},
        {"Vierer_Bildtasten",              knopf("Eingaenge", kStrgAlt),         false,         wege::Vierer_Bildtasten,              {1, 3}},
        {"Vierer_Seiten",                  knopf("Eingaenge", kStrgAlt),         false,         wege::Vierer_Seiten},
        {"Aktionsseiten",                  starter("Actmask"),                   true,          wege::Aktionsseiten},
        {"Dimmzeile_Umschalter",           starter("Actmask"),                   true,          wege::Dimmzeile_Umschalter},
        {"Aktionsseiten_uhr",              starter("Actmask_uhr"),               true,          wege::Aktionsseiten_uhr},
        {"Aktionsseiten_timer",            starter("Actmask_timer"),             true,          wege::Aktionsseiten_timer},
        {"Timerseite",                     starter("Actmask"),                   true,          wege::Timerseite},
        {"Timerseite_uhr",                 starter("Actmask_uhr"),               true,          wege::Timerseite_uhr},
        {"Dimmer_alle_vier",               starter("Actmask"),                   true,          wege::Dimmer_alle_vier},
        {"Backref_Grobauswahl",            menue("backref_command"),             false,         wege::Backref_Grobauswahl},
        {"Astro_Rechner_Knoepfe",          starter("Uhr_Astro_Rechner"),         true,          wege::Astro_Rechner_Knoepfe},
        {"Kamera_Tasten",                  menue("IP_Kameras_Mnu"),              false,         wege::Kamera_Tasten,                  {3, 4, 5}},
        {"Kamera_Export",                  nacheinander(menue("IP_Kameras_Mnu"), starter("RARodo_Form")),
                                                                                 false,         wege::Kamera_Export,                  {3, 4, 5},       false, false, 4},
        {"Vierer_Typwahl",                 knopf("Eingaenge", kStrgAlt),         false,         wege::Vierer_Typwahl,                 {1, 3}},
        {"Vierer_Bildtypen",               knopf("Eingaenge", kStrgAlt),         false,         wege::Vierer_Bildtypen},
        {"LED_Suche",                      knopf("Eingaenge"),                   false,         wege::LED_Suche,                      {1},             true},
        {"App_Bestaetigung",               knopf("Eingaenge"),                   false,         wege::App_Bestaetigung,               {1},             true},
        {"EnOcean_Melder",                 knopf("Eingaenge"),                   false,         wege::EnOcean_Melder,                 {1},             true},
        {"Alte_Datei_oeffnen",             knopf("Dateien"),                     false,         wege::Alte_Datei_oeffnen,             {6}},
        {"Sequenz_Optionen",               knopf("Setup_uhr"),                   false,         wege::Sequenz_Optionen},
        {"Enocean_Empfaenger",             starter("Enocean_Definition"),        true,          wege::Enocean_Empfaenger},
        {"Apparat_Ablage_Arten",           knopf("Eingaenge"),                   false,         wege::Apparat_Ablage_Arten,           {1, 3, 4, 5},    true},
        {"Funksender_Ablage",              knopf("Eingaenge"),                   false,         wege::Funksender_Ablage,              {1, 2},          true},
        {"Datei_markiert",                 nach_notiz(knopf("Dateien")),         false,         wege::Datei_markiert},
        {"Empfaenger_ausgebaut",           nacheinander(starter("Enocean_Definition"), starter("Enocean_Send")),
                                                                                 true,          wege::Empfaenger_ausgebaut,           {1, 3},          true},
        {"Optionen_Geraet",                menue("System_Optionen"),             false,         wege::Optionen_Geraet},
        {"Optionen_Geraet_frei",           optionen_mit_geraet(),                false,         wege::Optionen_Geraet_frei,           {0, 1},          false, false, 4},
        {"Optionen_ohne_Com",              optionen_ohne_com(),                  false,         wege::Optionen_ohne_Com,              {0, 1},          false, false, 4},
        {"Astro_Limite_weg",               starter("Uhr_Astro"),                 true,          wege::Astro_Limite_weg},
        {"Empfaenger_ungespeichert",       nacheinander(knopf("Eingaenge"), starter("Enocean_Send")),
                                                                                 false,         wege::Empfaenger_ungespeichert,       {1},             true},
        {"Update_ohne_Datei",              menue("Update"),                      false,         wege::Update_ohne_Datei},
        {"Adresse_vor_Tasten",             knopf("Eingaenge"),                   false,         wege::Adresse_vor_Tasten,             {1},             true},
        {"Enocean_Adresse_vor_Definition", knopf("Eingaenge"),                   false,         wege::Enocean_Adresse_vor_Definition, {1},             true},
        {"Sequenz_taeglich_weg",           knopf("Setup_uhr"),                   false,         wege::Sequenz_taeglich_weg},
        {"Dimmen_auf_weg",                 starter("Actmask"),                   true,          wege::Dimmen_auf_weg},
        {"Enocean_ID_nicht_verschieben",   starter("Enocean_Definition"),        true,          wege::Enocean_ID_nicht_verschieben,   {1}},
        {"Timer_weg",                      starter("Actmask"),                   true,          wege::Timer_weg},
        {"Tempo_alle",                     starter("Actmask"),                   true,          wege::Tempo_alle},
        {"Dimmen_ab_weg",                  starter("Actmask"),                   true,          wege::Dimmen_ab_weg},
        {"Dimmen_um_weg",                  starter("Actmask"),                   true,          wege::Dimmen_um_weg},
        {"Dimmen_mem_weg",                 starter("Actmask"),                   true,          wege::Dimmen_mem_weg},
        {"Astro_Zufall_weg",               starter("Uhr_Astro"),                 true,          wege::Astro_Zufall_weg},
        {"Ablage_verloren",                knopf("Eingaenge"),                   false,         wege::Ablage_verloren,                {1},             true},
        {"Funksender_ID_vergeben",         knopf("Eingaenge"),                   false,         wege::Funksender_ID_vergeben,         {1},             true},
        {"Diverse_Ablage",                 knopf("Eingaenge"),                   false,         wege::Diverse_Ablage,                 {1},             true},
        {"Thermostat_Platz",               knopf("Eingaenge"),                   false,         wege::Thermostat_Platz,               {1},             true},
        {"Ablage_Adresse_vergeben",        knopf("Eingaenge"),                   false,         wege::Ablage_Adresse_vergeben,        {1},             true, false, 1},
        {"Wetterstation_zweite",           knopf("Eingaenge"),                   false,         wege::Wetterstation_zweite,           {1},             true, false, 1},
        {"Kombination_Umbau",              knopf("Eingaenge"),                   false,         wege::Kombination_Umbau,              {1},             true, false, 3},
        {"Import_Baugruppen",              nacheinander(knopf("Eingaenge", kStrgAlt), knopf("Eingaenge")),
                                                                                 false,         wege::Import_Baugruppen,              {0},             true, false, 2},
        {"Datei_nicht_lesbar",             datei_nicht_lesbar(),                 false,         wege::Datei_nicht_lesbar,             {1, 2, 4}},
        // Over the serial line: the transfer window (its version line and the
        // controller's information, Escape and the close box pressed while it
        // fetches it; a send there being as over TCP but slower),
        // the controller's information window, the update and its boot loader.
        {"Transfer_seriell",               ungeduldig(knopf("Command1")),        false,         wege::Transfer_Info,                  {1},             false,         true,  2},
        {"Infofenster_seriell",            starter("Infofenster"),               true,          wege::Info_Schnittstelle,             {},              false,         true},
        {"Update_seriell",                 menue("Update"),                      false,         {},                                   {},              false,         true},
        {"Update_Bootlader",               update_mit_bootlader(),               false,         wege::Update_mit_Datei,               {1},             false,         true},
        // The bus monitor, over TCP and over the serial line.
        {"Busmonitor_Liste",               monitor("neustartlist"),              false,         {},                                   {},              true},
        {"Busmonitor_Protokoll",           monitor("protokoll"),                 false,         {},                                   {},              true},
        {"Haupt_Schliessfeld",             schliessfeld_haupt(),                 false,         {},                                   {},              true},
        {"Busmonitor_seriell",             monitor("protokoll"),                 false,         {},                                   {},              true,          true},
    };
    // Every device type placed once (wege::typen_wege): Typen_1 …
    static std::vector<std::string> namen;
    const std::vector<Weg>& typen = wege::typen_wege();
    namen.reserve(typen.size());
    for (std::size_t i = 0; i < typen.size(); ++i) {
        namen.push_back("Typen_" + std::to_string(i + 1));
        v.push_back({namen.back().c_str(), knopf("Eingaenge"), false, typen[i], {0, 1}, true, false, 1});
    }
    return v;
    }();
    return o;
}

} // namespace rir::vertrag
