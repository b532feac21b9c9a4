// Every reader of a device's keys against one small installation in which
// three devices of more than eight keys each have a neighbour at position 1:
// a display thermostat (type 40, four addresses), a camera-key device
// (type 93) and a touch-panel key device (type 79). Each neighbour's first
// key slot is also key 8 of the device before it; no reader may take it for
// that device's key.
#include <gtest/gtest.h>

#include <functional>

#include "actions/aktionen.h"
#include "app/app_beschreibung.h"
#include "app/kamera.h"
#include "devices/tastenlogik.h"
#include "model/exporte.h"
#include "shell/backref.h"
#include "shell/touchpanel.h"
#include "tree/ablage.h"
#include "tree/installation.h"
#include "tree/tastenfunktionen.h"

using namespace rir;

namespace {

struct Anlage {
    Zufall zufall{3};
    std::unique_ptr<Projekt> projekt = neues_projekt(zufall);
    Projekt& p = *projekt;

    void geraet(int kombi, int pos, int typ, int adresse, int anzahl) {
        const int d = kombi * 16 + pos;
        p.Apparat_Typ[d] = static_cast<i16>(typ);
        p.Apparat_Adresse[d] = std::to_string(adresse);
        p.Apparat_Anzahl[d] = std::to_string(anzahl);
    }

    Anlage() {
        p.LedGeaendert.fill(0);
        const char* bez[] = {"Thermostat", "Kamera", "Panel"};
        for (int k = 0; k < 3; ++k) {
            p.Kombi_belegt[k] = 1;
            p.Kombi_Standort[k] = "Haus";
            p.Kombi_Bezeichnung[k] = bez[k];
            p.Kombi_Layout[k] = 15;
        }
        // Thermostat at address 10 (inputs 40..55), push-button at 20 (input 80).
        geraet(0, 0, 40, 10, 4);
        geraet(0, 1, 14, 20, 1);
        p.Tasten_Text[0] = "Eigen0";
        p.Tasten_LED[0] = 5;
        p.Tasten_Text[8] = "Nachbar1";
        p.Tasten_LED[8] = 300;
        p.Taste_Ausgang[40][0] = 2;
        p.Taste_Ausgang[48][0] = 2;
        p.App_Taste[48].Anzeige = "3";   // shown in the app, in its room
        // Camera keys at address 30 (inputs 120..143), push-button at 40.
        geraet(1, 0, kKameraseiten_Tasten, 30, 6);
        geraet(1, 1, 14, 40, 1);
        p.Tasten_Text[128] = "Kamera0";
        p.Tasten_Text[128 + 8] = "Nachbar2";
        // Touch-panel keys at address 50 (inputs 200..223), push-button at 60.
        geraet(2, 0, 79, 50, 6);
        geraet(2, 1, 14, 60, 1);
        p.Tasten_Text[256 + 8] = "Nachbar3";
    }
};

std::string zeile_mit(const std::vector<std::string>& zeilen, const std::string& teil) {
    for (const auto& z : zeilen)
        if (z.find(teil) != std::string::npos) return z;
    return "(keine)";
}

std::size_t vorkommen(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (auto i = text.find(teil); i != std::string::npos; i = text.find(teil, i + 1)) ++n;
    return n;
}

} // namespace

TEST(Tastenslot_Leser, NoReaderTakesTheNeighboursSlotForKeyEight) {
    struct Leser {
        const char* name;
        std::function<std::string(Projekt&)> lesen;
        std::string erwartet;
    };
    const Leser leser[] = {
        {"LED-Tabelle: Eingang 48 des Thermostats, Eingang 80 des Tasters",
         [](Projekt& p) {
             LED_Tabelle_ableiten(p);
             return std::to_string(p.LedAusgang[48]) + "/" + std::to_string(p.LedAusgang[80]);
         },
         "640/300"},
        {"LED-Tabelle: nur die geänderte Adresse wird neu gesendet",
         [](Projekt& p) {
             p.LedAusgang[48] = 300;   // what the derivation gave before
             p.LedAusgang[80] = 300;
             LED_Tabelle_ableiten(p);
             std::string s;
             for (int a : {10, 11, 12, 13, 20}) s += std::to_string(p.LedGeaendert[a]);
             return s;
         },
         // 10 gets key 0's link 5 (was 640), 12 loses the neighbour's link.
         "10100"},
        {"Kameratasten",
         [](Projekt& p) {
             std::string s;
             for (const auto& t : Kameratasten(p)) s += std::to_string(t.wert) + "=" + t.text + " ";
             return s;
         },
         "120=Kamera0 "},
        {"Namensexport: Eingang 208 des Panels",
         [](Projekt& p) { return zeile_mit(Export_iel_zeilen(p), "\"I208\""); },
         "\"I208\";\"GR 130\";\"Haus\";\"Panel\";\"\""},
        {"App-Eigenschaften aller Tasten: Eingang 48 bleibt unberührt",
         [](Projekt& p) {
             Eigenschaften_alle(p);
             return p.App_Taste[48].Mit_Icon + "/" + p.App_Taste[48].Rueckmeldung_Ausgang;
         },
         "0/640"},
        {"App-Eigenschaften dieser Taste: Rückmeldung aus den Aktionen, nicht die LED des Nachbarn",
         [](Projekt& p) {
             Eigenschaften_automatisch(p, 0, 0, 8, 48);
             return p.App_Taste[48].Rueckmeldung_Ausgang;
         },
         "0"},
        {"App-Beschreibung", [](Projekt& p) { return std::to_string(vorkommen(App_Beschreibung_bilden(p), "Nachbar1")); },
         "0"},
        {"Ereignissuche: Ausgang 0",
         [](Projekt& p) {
             std::string s;
             for (const auto& z : Backref_suchen(p, 0)) s += z + "|";
             return s;
         },
         "i10: Haus - Thermostat - Eigen0|i10: Haus - Thermostat - |"},
        {"Touchpanel-Referenz: der Text zählt ab der Adresse des Nachbarn",
         [](Projekt& p) { return zeile_mit(Touchpanel_erstellen(p).tasten, "Nachbar3"); },
         "   Nachbar3" + Panel_Adresse(240)},
        {"Textfeld 8 des Kamerageräts speichert nicht beim Nachbarn",
         [](Projekt& p) {
             const bool ok = Tasten_Text_speichern(p, 1, 0, 8, "neu");
             return std::string(ok ? "gespeichert " : "abgelehnt ") + p.Tasten_Text[128 + 8];
         },
         "abgelehnt Nachbar2"},
        {"LED-Listen des Thermostats: kein Slot, keine Wahl",
         [](Projekt& p) {
             LED_waehlen(p, 0, 0, 0, 7);
             return std::to_string(LED_Listenslot(p, 0, 0, 0)) + " " + std::to_string(p.Tasten_LED[8]);
         },
         "-1 300"},
        {"Apparat kopieren",
         [](Projekt& p) {
             Arbeitsdaten a;
             Apparat_Ablage ab;
             Apparat_kopieren(p, a, ab, 1, 0);
             return ab.Tastentext[0] + "/" + ab.Tastentext[8];
         },
         "Kamera0/"},
    };
    for (const Leser& l : leser) {
        Anlage a;
        EXPECT_EQ(l.lesen(a.p), l.erwartet) << l.name;
    }
}

// The one rule itself: which keys a device has, and which of them hold a
// slot of their own.
TEST(Tastenslot_Leser, KeysOfADevice) {
    Anlage a;
    auto tasten = [&](int kombi, int pos) {
        std::string s;
        for (const auto& t : Apparat_Tasten(a.p, kombi, pos))
            s += std::to_string(t.eingang) + (t.slot < 0 ? "-" : "+");
        return s;
    };
    // The thermostat's keys over its four addresses, 8 slots of its own; its
    // second address (inputs 44..47) is left to other devices. The push-button's 4.
    EXPECT_EQ(tasten(0, 0), "40+41+42+43+48-49-50-51-52-53-54-55-");
    EXPECT_EQ(tasten(0, 1), "80+81+82+83+");
    // No keys past input 1023, none without a valid address or count.
    a.geraet(3, 0, 79, 254, 6);
    EXPECT_EQ(tasten(3, 0), "1016+1017+1018+1019+1020+1021+1022+1023+");
    a.p.Apparat_Anzahl[48] = "";
    EXPECT_EQ(tasten(3, 0), "");
    a.geraet(3, 0, 79, 256, 6);
    EXPECT_EQ(tasten(3, 0), "");
    // The editor's text boxes: the position's eight, then the device's own.
    EXPECT_EQ(Tastenfeld_Slot(a.p, 1, 0, 7), 135);
    EXPECT_EQ(Tastenfeld_Slot(a.p, 1, 0, 8), -1);
    EXPECT_EQ(Tastenfeld_Slot(a.p, 1, 1, 3), 139);
}
