#pragma once
// One case of the contract test (`Fall`): the program with its main window,
// the project it opened and the simulated controller's link, the windows
// being driven (`Sitzung`, one per window or panel), how a step reached its
// control (`Handlung`), what a window must show when it is opened again
// (`Rueckweg`), and the user's answers to every box and file window, drawn
// from the case's numbers. The members are defined by the part they belong
// to: the driver and its steps (vertrag_treiber.cpp, vertrag_schritte.cpp),
// the checks (vertrag_regeln.cpp, vertrag_rueckweg.cpp, vertrag_ablage.cpp)
// and what the cases reached (vertrag_abdeckung.cpp); vertrag_test.cpp runs a
// case from its opening to its verdict.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "kontext/kontext.h"
#include "model/melder.h"
#include "projektsaetze.h"
#include "shell/dateiablauf.h"
#include "shell/haupt.h"
#include "vertrag_abdeckung.h"
#include "vertrag_ansicht.h"
#include "vertrag_bedeutung.h"
#include "vertrag_rahmen.h"

class QAbstractButton;
class QEvent;
class QObject;

namespace rir::vertrag {

// The case's numbers, drawn by RapidCheck: each draw takes the next one;
// past the last, every draw gives 0.
struct Zahlen {
    std::vector<int> v;
    std::size_t i = 0;
    int operator()(int n) {
        if (n <= 0 || i >= v.size()) return 0;
        return v[i++] % n;
    }
};

struct Fall;
struct Sendespiegel;

// How a step reached the control it acted on, so that it can be taken again
// the same way: a click of a mouse button at a point (or a double click), or
// keys, and the entry it chose in a popup menu.
struct Handlung {
    QPointer<QWidget> element;
    std::string name;
    enum class Weg { Keiner, Klick, Doppelklick, Tasten } weg = Weg::Keiner;
    Qt::MouseButton knopf = Qt::LeftButton;
    QPoint wo;
    std::vector<Qt::Key> tasten;
    std::string menue;
};

// The round trip: what a window showed when it closed, to compare with what
// it shows when the case opens it again on the same record.
struct Rueckweg {
    std::string fenster;
    test::Fensterlage lage;   // the record it showed
    Ansicht erwartet;
    bool voll = false;
    std::string wie;         // how it closed
    bool verworfen = false;  // left without storing
    std::set<std::string> ja_gesetzt;   // controls a question's "Ja" set as it stored (their beginnings)
};

// The user's answer to every box: while a step's questions are answered in
// turn (`Fall::Erkundung`), each refusal first, then the box's other answer;
// else an aimed step's answer, "Ja" while the driver closes a window, a
// refusal in a window opened again only to be looked at, or one drawn from
// the case's numbers.
struct Zufallsmelder : Melder {
    Fall* f = nullptr;
    int gezeigt = 0, ja = 0;
    std::vector<std::string> texte;   // of every box shown, in order
    std::vector<bool> fragen;          // of every box shown: whether it asked ("Ja" among its buttons)
    std::vector<Knopf> antworten;      // of every box shown: its answer
    int nein = 0;              // "Nein" or "Abbrechen" where that keeps things as they are
    bool schliessen = false;   // the driver closes: a question is answered "Ja" where it can be
    std::deque<Knopf> vorgegeben;   // an aimed step's answers, for the next boxes that offer them
    Knopf zeigen(const Meldung& m) override;
    void piep() override {}
};

// The user's choice in every file window, drawn from the case's numbers (or
// an aimed step's file type, or the name the final save is given).
struct Zufallsdialoge : Dateidialoge {
    Fall* f = nullptr;
    std::optional<Speichern_Wahl> fest;   // the final save answers this
    std::optional<int> filter;            // an aimed step's file type, for the next "Speichern unter" (a names' export takes a name)
    // Files an opening laid out, which the next file windows to open or to
    // save a project give in turn (the read-only box unticked, the type 910).
    std::deque<std::string> dateien;
    std::optional<Oeffnen_Wahl> oeffnen(const std::string&) override;
    std::optional<Speichern_Wahl> speichern_unter(const std::string&, const std::string&, int) override;
    std::optional<std::string> export_iel(const std::string&, const std::string&) override;
};

// One window (or the clock panel) while the driver works in it.
struct Sitzung {
    std::string name;
    std::string inhalt_vorher;
    std::array<std::string, 21> sowi_vorher;
    // The settings kept outside the project (Fall::einstellungen_text)
    // when the window opened and before the step now taken.
    std::string einstellungen_beim_oeffnen, einstellungen_vor_schritt;
    // A window that marks the project itself when it closes, opened on an
    // unmarked project: its closing is held to the mark (vertrag_bedeutung.cpp).
    bool haelt_eigene_marke = false;
    std::string inhalt_vor_schritt;   // the project before the step now taken
    bool bearbeitet = false;   // a box shows typing nothing has taken over or refused yet
    bool bearbeitet_vor_schritt = false;   // and did when the step now taken began
    // The record the user's action opened the window on (test::Schrittlage).
    std::optional<int> satz;
    // The records its steps named so far (test::benannte_saetze).
    std::set<test::Satz> benannt;
    QPointer<QWidget> box;     // the box typed into last
    QString getippt;           // and what it took
    // What each box showed when it was first touched: typing it back is no edit.
    std::map<const QWidget*, QString> anfang;
    QWidget* fenster = nullptr;
    Ansicht bild_anfang;   // what the window showed when it opened
    test::Fensterlage lage_anfang;   // and the record it showed
    Ansicht bild;          // what it showed before the step now taken
    bool bild_voll = false;   // `bild` holds every tab page
    // The box typed into last, what it showed before and what was typed.
    QPointer<QWidget> zuletzt;
    QString zuletzt_vorher, zuletzt_getippt;
    std::string zuletzt_ort;
    // A box checks what was typed only when it is left or its page stored:
    // typed again before that, the value it had is still the one before the
    // first of those typings. By place: that value, and what was typed last.
    std::map<std::string, std::pair<QString, QString>> ungeprueft;
    QString zuletzt_hatte;
    bool innen = false;   // the step now taken began over the window's inner page
    // Boxes that refused a typed text, by place: the value they had, and
    // what they showed after refusing (as long as they show it, storing
    // must store the value they had).
    std::map<std::string, std::pair<std::string, std::string>> verweigert;
    Handlung handlung;   // what the step now taken acted on
    std::shared_ptr<const Projekt> projekt_beim_oeffnen;
    std::string inhalt_beim_oeffnen;
    std::optional<Rueckweg> rueckweg;   // how it closed
    // Records that windows opened by the step now taken changed (their own
    // steps are held to their own frames).
    std::set<test::Satz> saetze_innen;
    // The windows the step now taken opened after one of its questions was
    // refused (Fall::ablehnung_geht_weiter): the project when each opened
    // and when it closed, and the "Ja" answered in them.
    std::vector<std::pair<std::string, std::string>> ablehnungsfenster;
    int ja_innen = 0;
    // A window the step now taken opened and that closed again: how it
    // closed, and whether the step did nothing but open it.
    std::optional<Rueckweg> geoeffnet;
    bool nur_geoeffnet = false;
    std::string inhalt_nach_innen;   // the project when it closed
    // The panels laid over the window that are open, with the step that
    // opened them, what they showed then and their title.
    struct Tafelstand {
        Handlung handlung;
        Ansicht anfang;
        QString titel;
    };
    std::map<std::string, Tafelstand> tafeln;
    // The window held a change when the step now taken began: what it shows
    // or the project differs from when it opened.
    bool veraendert = false;
    void bearbeiten(QWidget* c, const QString& vorher, const QString& jetzt) {
        const QString& erst = anfang.emplace(c, vorher).first->second;
        if (jetzt == erst) {
            if (box == c) bearbeitet = false;
            return;
        }
        bearbeitet = true;
        box = c;
        getippt = jetzt;
    }
};

// One case: the program as the user meets it, and what the checks keep
// across the steps of its windows.
struct Fall {
    QTemporaryDir dir;
    Zufallsmelder melder;
    TestUhr uhr;
    Einstellungsspeicher speicher{dir.filePath("s.ini")};
    Kontext k{melder, uhr, speicher, 11};
    Zufallsdialoge dialoge;
    std::unique_ptr<Haupt> h;
    Zahlen z;
    int budget = 40;
    // Opened through the launcher as an editor opens it: the editor that
    // opens it sets the mark when it closes, so the mark is not this window's.
    bool ohne_aufrufer = false;
    // The text of the exit button of a panel whose own loop ends it once the
    // driver returns (the bus monitor): the driver leaves it by that button
    // and does not wait for it to close.
    std::string schleifenpanel_ende;
    // The main window closed and the program ended: nothing is saved after it.
    bool programm_beendet = false;
    // The simulated controller fails in this case (Stoerung).
    bool gestoert = false;
    bool ereignisse_gestoert = false;   // ... and its event lines come damaged
    int tiefe = 0;
    std::set<QWidget*> getrieben;   // the windows being driven now
    std::map<const QWidget*, Sitzung*> sitzungen;   // and their sessions
    Sitzung* sitzung = nullptr;      // the window driven innermost
    std::vector<std::string> log;
    std::string fehler_fenster, fehler_pruefung, fehler_text, fehler_element;
    // Every question of a step answered in turn: each answer that refuses
    // first, the step taken again after each (it changed nothing), then the
    // box's other answer.
    struct Erkundung {
        bool an = false;
        Sitzung* sitzung = nullptr;
        int fenster = 0;                         // windows opened before the step
        std::vector<Knopf> plan;                 // the last answers of the boxes before
        std::vector<bool> zustimmung;            // and whether each said yes
        std::vector<std::set<Knopf>> gegeben;    // per box: the refusals given
        std::size_t box = 0;                     // boxes of this run
        std::optional<std::size_t> probe;        // the box this run refused
        bool zugestimmt_davor = false;           // a box before it was answered yes
        std::string frage;                       // its text and the answer
        // The project and the settings when it asked: a question may come
        // after what its button did (a restart offered after a transfer).
        std::string inhalt_bei_frage, einstellungen_bei_frage;
        QPointer<QWidget> w;                     // the step's window
        bool offen_bei_frage = false;            // open when it asked
        bool schliesst = false;                  // its refusal closes the window (kAblehnungSchliesst)
        bool erste = false;                      // it was the step's first box
    } erkundung;
    int fenster_gezaehlt = 0;   // windows driven so far
    // The record the test opened a window on, by the window's name.
    std::map<std::string, int> satzwahl;
    // Per action editor, the dimmer rows' ticks ("Check2(c)") the user set by
    // the box alone and no control of the row has touched since: such a tick
    // holds no action, so shown again the row is unticked. A tick the
    // editor's own buttons leave without an action is still compared.
    std::map<std::string, std::set<std::string>> blosse_dimmhaken;
    void dimmhaken_nachhalten(QWidget* w, const Sitzung& s);
    bool blosser_dimmhaken(const std::string& fenster, const std::string& element) const;
    // A display the compare of a window's views skips.
    bool ungleich_erlaubt(const std::string& fenster, const std::string& element) const {
        return fluechtig(fenster, element) || blosser_dimmhaken(fenster, element);
    }
    // What went out to the controller, step by step (vertrag_sendungen.*).
    std::shared_ptr<Sendespiegel> sendespiegel;
    std::string gespeichert;         // the project as the file last saved holds it
    std::string datei_bytes;         // the bytes of that file
    std::string datei_pfad;
    // The file the update's file window is given (none: it is cancelled).
    std::string update_datei;

    // RIR_VERTRAG_LOG=1 prints every step as it happens.
    void notiz(std::string zeile) {
        static const bool zeigen = std::getenv("RIR_VERTRAG_LOG") != nullptr;
        if (zeigen) std::fprintf(stderr, "%s\n", zeile.c_str());
        log.push_back(std::move(zeile));
    }

    Fall() {
        melder.f = this;
        dialoge.f = this;
    }

    std::string datei(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    void fehler(const std::string& fenster, const std::string& pruefung, const std::string& text,
                const std::string& element = {}) {
        if (!fehler_pruefung.empty()) return;
        fehler_element = element;
        fehler_fenster = fenster;
        fehler_pruefung = pruefung;
        fehler_text = text;
        notiz("!! " + fenster + " / " + pruefung + ": " + text);
    }
    bool gescheitert() const { return !fehler_pruefung.empty(); }

    // The project as its file would hold it, rendered again only when memory changed.
    std::shared_ptr<const Projekt> gerendert_von;
    std::string gerendert;
    // The project as it is now (but for its unsaved mark), shared while it
    // does not change: the same pointer means the same project.
    std::shared_ptr<const Projekt> stand_jetzt();
    const std::string& inhalt_jetzt();

    // The saved state follows the file on disk: a save or an open changes it.
    bool ohne_datei = false;   // the project has no file (it is new)
    void gespeichert_nachfuehren();

    // An editor marks when it closes, so an unmarked change counts once the
    // user is back in the main window (`zurueck`); a mark without a change
    // counts at once.
    bool zuletzt_markiert = false;   // the mark as the last check saw it
    // A window that marks on closing (or at once) begins (or takes each
    // step) as if just saved, so its own marking shows. A case that opens
    // windows one after the other on a project left unsaved keeps the file
    // as it is instead: each window is then held to leaving the project
    // marked while its file lacks what was changed.
    bool marke_behalten = false;
    // An older file holds no identity: every opening draws a new one, which
    // is no change of the user's.
    std::optional<std::pair<decltype(Projekt::Projekt_ID), decltype(Projekt::Projekt_ID_Teile)>> kennung_der_alten_datei;
    bool wie_gespeichert(const std::string& jetzt);
    void markierung_pruefen(const std::string& fenster, bool vorher_markiert, bool zurueck);

    void senden_pruefen(const std::string& fenster, bool ganz);

    // The event records as the controller was last given them (or as the
    // file opened held them): a transfer sends a record only while its flag
    // is up, so a record that differs from this with its flag down would stay
    // old in the controller. Taken again when a transfer or an erase may have
    // run, or another project or file came in.
    std::unique_ptr<Projekt> sendestand;
    bool datei_geoeffnet = false;   // a file was chosen for opening since the last check
    void sendestand_nehmen();
    void sendeflags_pruefen(const std::string& fenster);

    // A step whose questions were refused, none answered "Ja", changes nothing.
    // A question asked after its button stored something (a restart offered
    // after a transfer) is held to what the project was when it asked.
    std::optional<std::string> inhalt_bei_ablehnung;
    // Whether the window's own questions got a "Ja" since its step began
    // (`ja`: the count then): a "Ja" given inside a window the step opened
    // on a refusal's path is that window's.
    bool eigenes_ja(const Sitzung& s, int ja) const { return melder.ja - s.ja_innen != ja; }
    // A step begins with no refusal behind it.
    void schritt_anfangen(Sitzung& s) {
        inhalt_bei_ablehnung.reset();
        s.ablehnungsfenster.clear();
        s.ja_innen = 0;
    }
    void nein_pruefen(const Sitzung& s, const std::string& vorher, int ja, int nein);
    // A refusal whose path opens another window counts as going ahead: the
    // window is the user's to work in (what it stores is held to its own
    // rules and, with the rest of the path, to the frame of the step that
    // asked), but the path around it, from the refusal to the window and
    // from the window back to the end of the step, changes nothing. What the
    // path changed outside the windows it opened since `bei_ablehnung`; none
    // when nothing.
    std::optional<std::string> ablehnungsweg_aenderung(const Sitzung& s, const std::string& bei_ablehnung);
    // Whether the step of `aeussere` has refused a question, so that a
    // window opening now is on the refusal's path.
    bool ablehnung_geht_weiter(const Sitzung* aeussere) const {
        return aeussere && inhalt_bei_ablehnung.has_value();
    }

    // ---- what the cases reached ----
    // Every control of the window, whether in reach, before a step.
    void erfassen(QWidget* w, Sitzung& s);
    // An event a step sent: the control it operated, and whether its window
    // held a change.
    void bedient_melden(QObject* o, QEvent* e);
    void veraendert_nehmen(Sitzung& s, const std::string& inhalt, const Ansicht& bild);

    // ---- driving ----

    // Called from the event loop of every window that opens.
    void treiben(QPointer<QWidget> w, bool panel = false);
    enum class Art { Tippen, Waehlen, Ankreuzen, Knopf, Klick, Tab, Escape, Schliessfeld, Return, Abbrechen, HinUndZurueck, Tasten };
    Art schritt(QWidget* w, Sitzung& s, bool panel);
    // A step aimed at a control in reach that the cases so far have not
    // operated (a button: not after a change; where the window holds none,
    // a change first); nothing when there is none.
    std::optional<Art> luecke(QWidget* w, Sitzung& s);
    // A random step, or as often one aimed at what the cases so far missed.
    Art schritt_oder_luecke(QWidget* w, Sitzung& s, bool panel) {
        if (z(2) == 0)
            if (const auto a = luecke(w, s)) return *a;
        return schritt(w, s, panel);
    }
    // One step with the checks after it; `tun` takes it and says what it was.
    // `leicht`: a step that shows no box, changes neither the project nor its
    // mark and leaves the window open is not checked (the aimed edits).
    void schritt_tun(QPointer<QWidget> w, Sitzung& s, bool panel, const std::function<std::optional<Art>()>& tun,
                     bool leicht = false);
    // The case's number among the cases of its window: it chooses the aimed
    // steps' way out and page, so the suite's cases reach every one.
    int fall_nr = 0;
    // Every box and choice of the window on purpose (`alle_felder`), then out
    // by the window's store button, Escape, the close box or with one invalid value.
    void alle_felder(QPointer<QWidget> w, Sitzung& s, bool panel);
    // What the window shows on every tab page, visited as a user does; the
    // visit itself must change nothing.
    Ansicht ansicht_aller_seiten(QWidget* w, const std::string& fenster);
    // The round trip: what the window showed when it closed, to compare with
    // what it shows when the case opens it again on the same record.
    std::optional<Rueckweg> rueckweg;
    int vergleich_tiefe = 1;   // the depth of the window opened again for its round trip
    bool im_vergleich = false;
    void vergleichen(QPointer<QWidget> w, Sitzung& s, bool panel);
    // Sets the window's record choosers back to the record in sight in `erwartet`.
    void satz_wieder_waehlen(QPointer<QWidget> w, const std::string& fenster, const Ansicht& erwartet);
    // Clicks the window back to the record `lage` names.
    void satz_klicken(QPointer<QWidget> w, const std::string& fenster, const test::Fensterlage& lage);
    std::optional<Rueckweg> abschluss(Sitzung& s, Art art, bool frage, int ja, int boxen);
    // Whether a change and a change back of a choice leaves everything as before.
    Art hin_und_zurueck(QWidget* w, Sitzung& s);
    // Another record chosen by a click (one of `andere`), then the one before.
    Art satz_hin_und_zurueck(QWidget* w, Sitzung& s, const std::vector<QWidget*>& andere, const test::Fensterlage& lage);
    Art ankreuzen(QAbstractButton* c, Sitzung& s);
    // An aimed step: in window `fenster`, one of `elemente` (by name), with
    // one of `texte` typed, another entry of its list or tab chosen, or
    // `tasten` pressed in it; the boxes that follow get one of `antworten`, a
    // file window for saving one of `filter`, a popup menu the entry `menue`.
    struct Ziel {
        std::string fenster;
        Art art;
        std::vector<std::string> elemente = {};
        std::vector<std::string> texte = {};
        std::vector<Knopf> antworten = {};
        std::vector<int> filter = {};
        std::vector<Qt::Key> tasten = {};
        std::string menue = {};
        Qt::KeyboardModifiers umschalt = {};   // held during a click or the keys
        // The mouse button of a click (none: the left one, or the right one
        // that opens a popup menu).
        Qt::MouseButton maustaste = Qt::NoButton;
    };
    std::string menue_wahl;   // an aimed step's entry, for the next popup menu that offers it
    std::vector<std::vector<Ziel>> weg;   // per step one of its choices
    // An aimed change and change back: its choices (`elemente`) and where
    // it may go (`texte`: list entries by text, option buttons by name).
    const Ziel* hin_ziel = nullptr;
    std::size_t weg_i = 0;
    std::optional<Art> gezielt(QWidget* w, Sitzung& s, const Ziel& z);
    // Where a click on c goes: on a device picture of the four-key editor
    // one of the keys it draws for the row marked (or, unless `taste`,
    // between them), else its middle.
    QPoint bildpunkt(QWidget* w, const Sitzung& s, QWidget* c, bool taste);
    Art tippen_in(QWidget* c, Sitzung& s, const std::string& t);
    void schliessen(QPointer<QWidget> w, Sitzung& s, bool panel);
    // One of `v`, mostly one the cases so far have not operated (a button:
    // not after a change, where the window holds one): the random walk goes
    // where the cases before it did not.
    std::map<std::string, int> erreicht;   // what the cases reached in the window when the step began
    template <class T> T* waehle(const std::vector<T*>& v, const Sitzung& s) {
        std::vector<T*> neu;
        for (T* c : v)
            if (!schon_bedient(erreicht, c, s.fenster, s.veraendert)) neu.push_back(c);
        const std::vector<T*>& aus = z(3) != 0 && !neu.empty() ? neu : v;
        return aus[static_cast<std::size_t>(z(static_cast<int>(aus.size())))];
    }
    void nach_schritt(QPointer<QWidget> w, Sitzung& s, Art art, bool markiert, int boxen, int ja, bool panel);
    // Copies and pastes: what a copy or cut took, as a print of the record
    // and all that belongs to it, which a paste must bring back whole; a cut
    // pasted back at its place leaves the project as it was.
    struct Ablagestand {
        std::string abdruck;
        bool ausgeschnitten = false;
        std::string ort;
        std::shared_ptr<const Projekt> vor_schnitt, nach_schnitt;
        int apparat = -1;   // a cut device's slot in vor_schnitt
    };
    std::map<std::string, Ablagestand> ablage;   // by kind: "Uhrzeile", "Uhrtag", "Apparat", "Taste"
    void ablage_pruefen(QPointer<QWidget> w, Sitzung& s, const std::shared_ptr<const Projekt>& vorher,
                        const std::map<std::string, std::string>& texte, const test::Fensterlage& lage, int boxen);
    // The program settings a cancel or a refusal leaves as they were: those
    // the program keeps outside the project, as its own writer puts them into
    // a store, and the store's own keys (vertrag_bedeutung.cpp).
    std::string einstellungen_text();
    // As if the user had saved: the project unmarked and the file as memory.
    void scheinbar_speichern();

    // ---- values held to their meaning (vertrag_bedeutung.cpp) ----
    std::shared_ptr<Bedeutungsstand> bedeutung = neuer_bedeutungsstand();
    // An event that may choose an item: what its control drew for it.
    void wahl_merken(QObject* o, QEvent* e);
    std::size_t wahlen_bisher() const;
    // A window opens: where the derivation is held from, a window that marks
    // itself begun as if saved, its settings taken.
    void bedeutung_beginnen(Sitzung& s);
    // After a step (Regel, Wahl): `wahlen_ab` the choices before it began.
    void bedeutung_pruefen(QPointer<QWidget> w, Sitzung& s, const std::shared_ptr<const Projekt>& vorher,
                           const test::Fensterlage& lage, std::size_t wahlen_ab, int boxen);
    // The records the step changed beyond what the window shows and it names.
    void rahmen_pruefen(QPointer<QWidget> w, Sitzung& s, const std::shared_ptr<const Projekt>& vorher,
                        const test::Fensterlage& lage);
    // Takes a step again the way it reached its control (a window it opened
    // opens again); false when that control is gone.
    bool wiederholen(const Handlung& h);
    // A window the step opened, opened again the same way and compared.
    void innen_wieder_oeffnen(QPointer<QWidget> w, Sitzung& s);
    // The panels of the window a step opened or closed: those closed are
    // opened again the same way and compared.
    std::map<std::string, bool> tafeln_offen(QWidget* w, const std::string& fenster) const;
    void tafeln_pruefen(QPointer<QWidget> w, Sitzung& s, const std::map<std::string, bool>& vorher,
                        const std::map<std::string, Ansicht>& bilder, bool gespeichert);
};

} // namespace rir::vertrag
