// Random sequences of what a user does in the installation editor, through
// its handlers and only on controls that are visible and enabled, over a small
// project. After every step: a device is gone only after a confirmed question
// (or it waits in the clipboard, pasteable), and so is a cut key; showing
// stores nothing and marks
// nothing; the frames show the combination the handlers act on; a button that
// must act does something or says why; closing saves what memory holds.
#include "folge.h"

#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "einmask8_fixture.h"
#include "model/projektdatei.h"
#include "tree/dialog_kombination.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

enum Art {
    Knoten, Position, Taste, Typwahl, Adresse, Standort, Bezeichnung, Tastentext, Neu, Aendern, Layout, OK,
    Abbrechen, Loeschen, Ausschneiden, Kopieren, Einfuegen, ApparatLoeschen, TasteAus, TasteKopie, TasteEin,
    TasteLoeschen, Eigenschaften, EigenschaftenZu, Fokus, LedListe, LedSuche, Schliessen, kArten
};
const char* const kNamen[kArten] = {
    "Knoten", "Position", "Taste", "Typwahl", "Adresse", "Standort", "Bezeichnung", "Tastentext", "Neu", "Aendern",
    "Layout", "OK", "Abbrechen", "Loeschen", "Ausschneiden", "Kopieren", "Einfuegen", "ApparatLoeschen", "TasteAus",
    "TasteKopie", "TasteEin", "TasteLoeschen", "Eigenschaften", "EigenschaftenZu", "Fokus", "LedListe", "LedSuche", "Schliessen"};

struct Aktion {
    int art = 0, a = 0, b = 0;
    bool ja = false;
    std::string text;
};

// The small project every case starts from; each addressed device carries a
// tag in its EnOcean location, which only the clipboard and the deletion of
// the device may take away.
struct Anlage : test::Editorumgebung {
    std::unique_ptr<Einmask8> e;
    std::set<std::string> marken;
    int fenster = 0;   // windows opened (address window, action editor)

    Anlage() {
        kombi(0, "EG", "Flur");
        markiert(0, 0, 14, "5", "G1");
        p.Tasten_Text[0] = "Licht";
        p.Taste_Ausgang[20][3] = 2;
        markiert(0, 1, 40, "20", "G2");
        markiert(0, 3, 30, "8", "G3");
        p.Apparat_Anzahl[3] = "";   // a count missing in the file
        geraet(0, 4, 86, "");
        kombi(1, "OG", "Bad", 4);
        markiert(1, 0, 5, "30", "G4");
        kombi(3, "Keller", "Panel", 16);   // a gap at 2
        markiert(3, 0, 79, "40", "G5");
        kombi(4, "Dach", "Ohne Marke", 0);
        p.Kombi_belegt[4] = 0;
        p.Dateityp = "910";
        k.starter.registrieren("Dialog_Kombination", [this](Kontext& kk, QWidget*) {
            ++fenster;
            Dialog_Kombination d(kk);
            if (!adresse_neu.empty()) d.Label1_Click(std::stoi(adresse_neu));
        });
        k.starter.registrieren("Actmask", [this](Kontext&, QWidget*) { ++fenster; });
        oeffnen();
        p.Projekt_geaendert = 0;
    }
    // The editor on the screen, so the focus moves as a user moves it.
    void oeffnen() {
        e = std::make_unique<Einmask8>(k);
        e->show();
        QApplication::setActiveWindow(e.get());
    }
    void markiert(int kombi, int pos, int typ, const std::string& adresse, const std::string& marke) {
        geraet(kombi, pos, typ, adresse);
        p.Enocean_Ort[kombi * 16 + pos] = marke;
        marken.insert(marke);
    }

    std::string datei() const { return Projektdatei_erzeugen(p, "910"); }
    // What the editor can write of the saved file, cheap enough for every
    // step (the whole file is compared at every closing).
    std::string stand() const {
        std::string s, t;
        auto roh = [&s](const auto& tab) {
            s += std::to_string(std::hash<std::string_view>{}(
                std::string_view(reinterpret_cast<const char*>(tab.data()), sizeof tab)));
        };
        auto texte = [&s, &t](const auto& tab) {
            t.clear();
            for (const auto& x : tab) (t += x) += '\x1f';
            s += std::to_string(std::hash<std::string>{}(t));
        };
        roh(p.Kombi_belegt), texte(p.Kombi_Standort), texte(p.Kombi_Bezeichnung), roh(p.Kombi_Layout);
        roh(p.Apparat_Typ), texte(p.Apparat_Adresse), texte(p.Apparat_Anzahl), texte(p.Tasten_Text);
        roh(p.Tasten_LED), texte(p.EingangText), roh(p.LedAusgang), roh(p.ThermoFlag), roh(p.Taste_Ausgang);
        roh(p.Taste_Dimmer), roh(p.Taste_Timer), roh(p.Taste_HatFunktion), roh(p.Taste_geaendert);
        roh(p.LedGeaendert), roh(p.Empfaenger_geaendert), texte(p.Enocean_ID), texte(p.Enocean_Schluessel);
        texte(p.Enocean_Ort), roh(p.Enocean_Empfaenger), roh(p.Enocean_Typ), roh(p.Enocean_Lux);
        roh(p.Enocean_Option3), roh(p.Enocean_Option4);
        t.clear();
        for (const auto& r : p.App_Taste)
            for (int i = 0; i < 22; ++i) (t += r.feld(i)) += '\x1f';
        s += std::to_string(std::hash<std::string>{}(t));
        return s;
    }
    bool da(QWidget* w) const { return w->isVisibleTo(e.get()) && w->isEnabled(); }

    // What the user sees of the window's state.
    std::string zustand() const {
        std::ostringstream s;
        s << k.auswahl.Akt_Kombi << ' ' << p.Akt_Position << ' ' << e->Akt_Tastennummer << ' ';
        for (QWidget* f : {e->Frame1, e->Frame2, e->Frame4, e->Frame5, e->Frame9, e->Frame11})
            s << f->isVisibleTo(e.get());
        s << e->Text6->text().toStdString() << '|' << e->Label1->text().toStdString() << '|'
          << e->Frame3->title().toStdString() << '|' << e->mnuPaste->isEnabled() << e->mnuKeyPaste->isEnabled()
          << e->Ablage.Typ << e->Ablage.Modus << e->Ablage.Adresse << e->Tastenablage.voll << '|' << fenster;
        for (auto* b : e->Image3) s << b->hat_rahmen() << b->isVisibleTo(e.get());
        return s.str();
    }

    void tippen(QLineEdit* f, const std::string& text) {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        // Key by key, also the letters QTest has no key code for.
        for (QChar c : QString::fromStdString(text))
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void schritt(const Aktion& x) {
        Einmask8& w = *e;
        // What the file would hold before the step (closing derives the
        // per-input tables, which is no edit).
        const bool beurteilt = x.art != Schliessen;
        const std::string stand_vorher = beurteilt ? stand() : std::string();
        const std::string zustand_vorher = zustand();
        const std::size_t boxen = u.melder.gezeigt.size();
        const int geaendert_vorher = p.Projekt_geaendert;
        // A cut key not yet pasted, as the key clipboard holds it.
        const bool taste_offen = w.Tastenablage.voll && w.Tastenablage.ausgeschnitten;
        const std::string taste_vorher = tastenablage();
        u.melder.antworten.assign(6, x.ja ? Knopf::Ja : Knopf::Nein);
        bool zeigen = false;   // a step that only shows
        bool muss = false;     // a button that must do something or say why
        switch (x.art) {
        case Knoten: {
            if (!da(w.TreeView1)) break;
            const auto alle = w.TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
            if (alle.isEmpty()) break;
            w.TreeView1_NodeClick(alle[x.a % alle.size()]);
            zeigen = true;
            break;
        }
        case Position:
            if (!da(w.Image3[x.a % 16])) break;
            w.Image3_MouseUp(x.a % 16, 1, 0);
            zeigen = true;
            break;
        case Taste:
            if (!da(w.Command15[x.b % 24])) break;
            w.Command15_MouseUp(x.b % 24, x.a % 2 ? 2 : 1);
            w.mnuCommand7->hide();
            zeigen = true;
            break;
        case Typwahl: {
            if (!w.Frame1->isVisibleTo(&w) || !w.Frame3->isEnabled()) break;
            const int code = x.a % 93 + 1;
            const bool enocean = (code >= 49 && code <= 64) || (code >= 81 && code <= 89);
            enocean ? w.mnuChooseEnocean_Click() : w.mnuChoose_Click();
            muss = code != p.Apparat_Typ[k.auswahl.Akt_Kombi * 16 + p.Akt_Position];
            w.Image4_Click(code - 1);
            enocean ? w.Command19_Click() : w.Command8_Click();
            break;
        }
        case Adresse:
            if (!da(w.Command2)) break;
            adresse_neu = std::to_string(x.a % 256);
            w.Command2_Click();
            adresse_neu.clear();
            muss = true;
            break;
        case Standort:
            if (!da(w.Text2)) break;
            tippen(w.Text2, x.text);
            w.Text3->setFocus();
            break;
        case Bezeichnung:
            if (!da(w.Text3)) break;
            tippen(w.Text3, x.text);
            w.Text2->setFocus();
            break;
        case Tastentext:
            if (!da(w.TTxt[x.b % 24])) break;
            tippen(w.TTxt[x.b % 24], x.text);
            break;
        case Neu:
            if (!da(w.Command9)) break;
            w.Command9_Click();
            muss = true;
            break;
        case Aendern:
            if (!da(w.Command6)) break;
            w.Command6_Click();
            muss = true;
            break;
        case Layout:
            if (!da(w.Image6[x.a % 17])) break;
            w.Image6_Click(x.a % 17);
            break;
        case OK:
            if (!da(w.Command1)) break;
            if (x.b % 3) tippen(w.Text31, x.text);
            if (x.b % 5 == 1) tippen(w.Text21, x.text);
            w.Command1_Click();
            muss = true;
            break;
        case Abbrechen:
            if (!da(w.Command14)) break;
            w.Command14_Click();
            muss = true;
            break;
        case Loeschen:
            if (!da(w.Command13)) break;
            w.Command13_Click();
            muss = true;
            break;
        case Ausschneiden:
            if (!da(w.Command11)) break;
            w.Command11_Click();
            muss = true;
            break;
        case Kopieren:
            if (da(w.Command12)) w.Command12_Click();
            break;
        case Einfuegen:
            if (!da(w.Command4)) break;
            adresse_neu = std::to_string(x.a % 256);
            w.Command4_Click();
            adresse_neu.clear();
            muss = true;
            break;
        case ApparatLoeschen:
            if (!da(w.Command3)) break;
            w.Command3_Click();
            muss = true;
            break;
        case TasteAus:
            // Cutting or deleting a key already empty may change nothing.
            if (da(w.Command30)) w.Command30_Click();
            break;
        case TasteKopie:
            if (da(w.Command31)) w.Command31_Click();
            break;
        case TasteEin:
            if (!da(w.Command32)) break;
            w.Command32_Click();
            muss = true;
            break;
        case TasteLoeschen:
            if (da(w.Command33)) w.Command33_Click();
            break;
        case Eigenschaften:
            if (!w.Frame1->isVisibleTo(&w) || !w.Frame11->isHidden()) break;
            w.mnuEigenschaften_Click();
            zeigen = true;
            break;
        case EigenschaftenZu:
            if (!da(w.Command23)) break;
            w.Command23_Click();
            zeigen = true;
            break;
        case Fokus: {
            // Moving the focus is showing, except where leaving an emptied
            // location box puts the stored text back (with a message).
            QWidget* ziele[] = {w.TreeView1, w.Text2, w.Text3, w.Text21, w.Text31, w.TTxt[x.b % 24], w.Command9};
            QWidget* z = ziele[x.a % 7];
            if (!da(z)) break;
            z->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            zeigen = true;
            break;
        }
        case LedListe: {
            QComboBox* c = w.Combo_LED[x.b % 8];
            if (!da(c)) break;
            c->setCurrentIndex(x.a % 2 ? 640 + x.a % 2 : x.a);
            emit c->activated(c->currentIndex());
            break;
        }
        case LedSuche:
            // The key menu's "LED-Rückmeldung finden" for the key last chosen.
            if (!w.Frame1->isVisibleTo(&w) || !w.mnuRucksuch->isEnabled() || !w.Frame11->isHidden()) break;
            w.mnuRucksuch_Click();
            break;
        case Schliessen:
            if (!da(w.Command5)) break;
            w.Command5_Click();
            break;
        default:
            break;
        }
        u.melder.antworten.clear();
        bool bejaht = false;   // a question of this step was answered "Ja"
        for (std::size_t i = boxen; i < u.melder.gezeigt.size(); ++i)
            bejaht = bejaht || (x.ja && u.melder.gezeigt[i].knoepfe != Knoepfe::OK);
        const bool box = u.melder.gezeigt.size() > boxen;
        bool ablage_bejaht = false;   // "Ja" to letting a cut go
        for (std::size_t i = boxen; i < u.melder.gezeigt.size(); ++i)
            ablage_bejaht = ablage_bejaht || (x.ja && u.melder.gezeigt[i].titel == "Zwischenablage");
        if (x.art == Schliessen && e->result() == QDialog::Accepted) {
            if (taste_offen && !ablage_bejaht) RC_FAIL("Ausgeschnittene Taste verloren ohne bestätigte Frage");
            schliessen_pruefen(bejaht);
            return;
        }

        // Showing stores nothing and marks nothing.
        if (zeigen && !bejaht) {
            RC_ASSERT(stand() == stand_vorher);
            RC_ASSERT(p.Projekt_geaendert == geaendert_vorher);
        }
        // Every change the file would keep marks the project unsaved, and a
        // click that left it as it was (a dialog cancelled, a refusal, a copy)
        // leaves the mark as it was.
        if (beurteilt && stand() != stand_vorher) RC_ASSERT(p.Projekt_geaendert == 1);
        // Typing stores key by key: retyping the text a box held passes
        // through other texts, each a change the mark rightly follows.
        const bool tippt = x.art == Standort || x.art == Bezeichnung || x.art == Tastentext;
        if (beurteilt && !tippt && stand() == stand_vorher) RC_ASSERT(p.Projekt_geaendert == geaendert_vorher);
        // A button that must act did something or said why.
        if (muss && !box) RC_ASSERT(zustand() != zustand_vorher || stand() != stand_vorher);
        geraete_pruefen(p, bejaht, true);
        // A cut key waits, pasteable whenever the key menu is, until it is
        // pasted or the user lets it go.
        if (taste_offen && !ablage_bejaht && !(x.art == TasteEin && !w.Tastenablage.ausgeschnitten)) {
            RC_ASSERT(w.Tastenablage.ausgeschnitten);
            RC_ASSERT(tastenablage() == taste_vorher);
            if (w.Frame11->isHidden()) RC_ASSERT(w.mnuKeyPaste->isEnabled());
        }
        gezeigtes_pruefen();
    }

    std::string tastenablage() const {
        const Tasten_Ablage& a = e->Tastenablage;
        std::string s = a.Tastentext + '\x1f' + std::to_string(a.Tasten_LED);
        for (int i = 0; i < 22; ++i) (s += '\x1f') += a.App.feld(i);
        return s;
    }

    // Every tagged device is once in a combination that the file keeps, or
    // waits cut in the clipboard; it went only after a confirmed question.
    void geraete_pruefen(const Projekt& q, bool bejaht, bool ablage_zaehlt) {
        for (auto it = marken.begin(); it != marken.end();) {
            int n = 0, d = -1;
            for (int i = 0; i < kApparate; ++i)
                if (q.Enocean_Ort[i] == *it) ++n, d = i;
            RC_ASSERT(n <= 1);
            const bool gespeichert = n == 1 && !q.Kombi_Standort[d / 16].empty() && !q.Apparat_Adresse[d].empty() &&
                                     q.Apparat_Typ[d] != kApparatLeer;
            const bool in_ablage = ablage_zaehlt && e && e->Ablage.Modus == 0 && e->Ablage.Enocean_Ort == *it &&
                                   e->mnuPaste->isEnabled();
            if (gespeichert || (n == 0 && in_ablage)) {
                ++it;
                continue;
            }
            RC_ASSERT(n == 0);
            if (!bejaht) RC_FAIL("Apparat " + *it + " verloren ohne bestätigte Frage");
            it = marken.erase(it);
        }
    }

    // The frames show the combination the handlers act on.
    void gezeigtes_pruefen() {
        Einmask8& w = *e;
        const int c = k.auswahl.Akt_Kombi;
        if (w.Frame2->isVisibleTo(&w)) {
            RC_ASSERT(!p.Kombi_Standort[c].empty());
            RC_ASSERT(w.Text6->text().toStdString() == std::to_string(c));
            RC_ASSERT(w.Frame3->title().toStdString() ==
                      "Kombination " + p.Kombi_Standort[c] + " - " + p.Kombi_Bezeichnung[c]);
        }
        if (w.Frame1->isVisibleTo(&w)) {
            const int d = c * 16 + p.Akt_Position;
            RC_ASSERT(w.Frame2->isVisibleTo(&w));
            RC_ASSERT(w.Image3[p.Akt_Position]->hat_rahmen());
            RC_ASSERT(w.Text1->text().toInt() == p.Apparat_Typ[d]);
            RC_ASSERT(w.Text4->text().toStdString() == p.Apparat_Adresse[d]);
        } else {
            for (QPushButton* b : {w.Command30, w.Command31, w.Command32, w.Command33}) RC_ASSERT(!b->isEnabled());
            for (QPushButton* b : w.Command7) RC_ASSERT(!b->isEnabled());
        }
        if (w.Frame5->isVisibleTo(&w)) RC_ASSERT(!w.Frame2->isVisibleTo(&w));
    }

    // Closing: the saved file reads back as memory holds it, with every
    // device; the editor is opened again.
    void schliessen_pruefen(bool bejaht) {
        e.reset();
        const auto q = test::gespeichert_und_geladen(p);
        RC_ASSERT(Projektdatei_erzeugen(*q, "910") == datei());
        geraete_pruefen(*q, bejaht, false);
        oeffnen();
    }
};

struct Modell {};

struct Schritt : rc::state::Command<Modell, Anlage> {
    Aktion x;
    explicit Schritt(Aktion a) : x(std::move(a)) {}
    void run(const Modell&, Anlage& s) const override { s.schritt(x); }
    void show(std::ostream& os) const override {
        os << kNamen[x.art] << '(' << x.a << ", " << x.b << ", " << (x.ja ? "Ja" : "Nein") << ", \"" << x.text
           << "\")";
    }
};

// Steps that show and edit come more often than those that open the
// combination dialog, which hides most of the window until it is closed.
rc::Gen<int> art() {
    return rc::gen::weightedElement<int>(
        {{6, Knoten},       {6, Position},       {5, Taste},        {3, Typwahl},       {2, Adresse},
         {2, Standort},     {2, Bezeichnung},    {3, Tastentext},   {1, Neu},           {1, Aendern},
         {2, Layout},       {3, OK},             {3, Abbrechen},    {2, Loeschen},      {2, Ausschneiden},
         {2, Kopieren},     {3, Einfuegen},      {2, ApparatLoeschen}, {2, TasteAus},   {2, TasteKopie},
         {2, TasteEin},     {2, TasteLoeschen},  {1, Eigenschaften}, {2, EigenschaftenZu}, {3, Fokus},
         {2, LedListe},     {1, LedSuche},       {1, Schliessen}});
}

// Every kind of step and every value at every size of the case: RapidCheck
// scales a range with the size, which would leave the later kinds out.
rc::Gen<Aktion> aktion() {
    return rc::gen::resize(100, rc::gen::build<Aktion>(rc::gen::set(&Aktion::art, art()),
                                  rc::gen::set(&Aktion::a, rc::gen::inRange(0, 256)),
                                  rc::gen::set(&Aktion::b, rc::gen::inRange(0, 24)),
                                  rc::gen::set(&Aktion::ja, rc::gen::arbitrary<bool>()),
                                  rc::gen::set(&Aktion::text, rc::gen::element<std::string>("", "A", "Keller", "Küche 2"))));
}

} // namespace

// Sequences of up to kSchritte steps: long enough to cut, open a new
// combination, paste and close, short enough that the suite runs in seconds.
constexpr int kSchritte = 40;

RC_GTEST_PROP(Einmask8Folge, HandlerKeepTheirPromises, ()) {
    const auto folge = *rc::gen::resize(kSchritte, rc::state::gen::commands(Modell{}, [](const Modell&) {
        return rc::gen::map(aktion(), [](Aktion a) {
            return std::shared_ptr<const rc::state::Command<Modell, Anlage>>(std::make_shared<Schritt>(std::move(a)));
        });
    }));
    Anlage s;
    rc::state::runAll(folge, Modell{}, s);
}
