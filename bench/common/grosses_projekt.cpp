/*
 * Builds a filled Projekt from a seed for use as repeatable benchmark input. One Wuerfel supplies
 * the drawn values, and the sections of grosses_projekt take from it in turn, partly through the
 * helpers for switch codes and dimmer actions. Adding, removing or reordering a draw therefore
 * changes the data that follows it. Names, device addresses and dates come from loop indexes and
 * counters instead. The finished project belongs to the caller.
 */
#include "grosses_projekt.h"

#include <cstdio>
#include <string>

namespace rir::bench {

namespace {
struct Wuerfel {
    Zufall z;
    explicit Wuerfel(std::uint32_t saat) : z(saat) {}
    // The remainder turns a product that comes out as n itself into 0, so the result can index an
    // array of n elements. n must not be 0.
    int bis(int n) { return static_cast<int>(z.naechste() * static_cast<float>(n)) % n; }   // 0..n-1
};

std::string zeit(int sek) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", sek / 3600, sek / 60 % 60, sek % 60);
    return buf;
}

template <class Zeile>
void schaltcodes(Wuerfel& w, Zeile& zeile, int anzahl, int hoechster_code) {
    // C++17 evaluates the right side of an assignment first, so the code is drawn before the
    // output. Outputs can repeat, and a later code then replaces the earlier one: anzahl is an
    // upper limit for the entries set.
    for (int i = 0; i < anzahl; ++i) zeile[static_cast<std::size_t>(w.bis(kAusgaenge))] = static_cast<i16>(1 + w.bis(hoechster_code));
}

template <class Kanaele>
void dimmaktionen(Wuerfel& w, Kanaele& kanaele, int anzahl, bool tasten) {
    static const i16 tastcodes[] = {0, 1, 16, 17};
    for (int i = 0; i < anzahl; ++i) {
        auto& a = kanaele[static_cast<std::size_t>(w.bis(kDimmerkanaele))];
        // Without keys kAuf is 0 and uses up no draw, so such an action takes four draws and one
        // with keys takes five, the channel included.
        a[kAuf] = tasten ? tastcodes[w.bis(4)] : 0;
        a[kAb] = tasten ? tastcodes[w.bis(4)] : static_cast<i16>(w.bis(3));
        a[kHelligkeit] = static_cast<i16>(w.bis(101));
        a[kTempo] = static_cast<i16>(w.bis(16));
    }
}
} // namespace

std::unique_ptr<Projekt> grosses_projekt(std::uint32_t saat) {
    Zufall z(saat);
    auto p = neues_projekt(z);
    // A second generator from the same seed keeps the values below independent of how many numbers
    // neues_projekt takes from z.
    Wuerfel w(saat);
    p->Projekt_Pfad = "C:\\Projekte\\Grosses Wohnhaus mit Garten";
    p->Dateityp = "910";

    // Combinations with devices, their bus addresses and key texts.
    int adresse = 0;
    for (std::size_t k = 0; k < 60; ++k) {
        p->Kombi_belegt[k] = 1;
        p->Kombi_Standort[k] = "Geschoss " + std::to_string(k / 10);
        p->Kombi_Bezeichnung[k] = "Raum " + std::to_string(k);
        p->Kombi_Layout[k] = static_cast<i16>(w.bis(17));
        for (std::size_t pos = 0; pos < 6; ++pos) {
            // Each combination has 16 device slots, and each slot has 8 key texts, hence 128 texts
            // per combination. For k = 2, pos = 3, t = 1 the device is 35 and its text 281, which
            // is 8 * 35 + 1.
            const std::size_t a = 16 * k + pos;
            p->Apparat_Typ[a] = static_cast<i16>(1 + w.bis(70));
            // The 360 devices run through 0 to 249 once and then start again at 0, so some
            // addresses occur twice.
            p->Apparat_Adresse[a] = std::to_string(adresse++ % 250);
            p->Apparat_Anzahl[a] = "1";
            for (std::size_t t = 0; t < 8; ++t) p->Tasten_Text[128 * k + 8 * pos + t] = "Taste " + std::to_string(t);
        }
    }
    // Replaces the first device of the last combination. Its address 250 lies just above the
    // generated ones, so no other device shares it.
    p->Apparat_Typ[16 * 59] = 75;   // weather station
    p->Apparat_Adresse[16 * 59] = "250";

    // 600 input events with actions, LED links and app properties.
    for (std::size_t e = 0; e < 600; ++e) {
        schaltcodes(w, p->Taste_Ausgang[e], 24, 7);
        dimmaktionen(w, p->Taste_Dimmer[e], 6, true);
        p->Taste_Timer[e][static_cast<std::size_t>(w.bis(kTimer))] = 1 + w.bis(3);
        p->Taste_HatFunktion[e] = 1;
        p->Taste_geaendert[e] = 1;
        p->EingangText[e] = "Eingang " + std::to_string(e);
        const int led = w.bis(4);
        // Half of the events on average refer to an output from 0 to 639; the draw for it happens
        // only in that case.
        p->LedAusgang[e] = static_cast<i16>(led == 0 ? kLedKeine : led == 1 ? kLedEin : w.bis(640));
        auto& app = p->App_Taste[e];
        app.Anzeige = "1";
        app.Eigener_Text = "1";
        app.Tastentext = "Licht " + std::to_string(e);
        app.Rueckmeldung_Ausgang = std::to_string(w.bis(512));
        app.Frage1_Text = "Wirklich schalten?";
    }
    p->LedGeaendert.fill(1);

    // 100 clock entries in every mode, with offsets, random shifts and limits.
    for (std::size_t e = 0; e < 256 && e < 100 * 2; e += 2) {
        const int modus = w.bis(6);
        p->Uhr_Astro_Modus[e] = static_cast<i16>(modus);
        // Gives 05.00.00 to 21.59.59. It is drawn for sun modes too, although only modes 0 and 1
        // use it.
        const std::string t = zeit(5 * 3600 + w.bis(17 * 3600));
        static const char* sonne[] = {"", "", "Aufgang", "Aufgang + Zufall", "Untergang", "Untergang + Zufall"};
        p->Uhr_Zeittext[e] = modus == 0 ? t : modus == 1 ? t + " mit Zufall" : sonne[modus];
        p->Uhr_Versatz_Art[e] = static_cast<i16>(w.bis(3));
        p->Uhr_Versatz[e] = zeit(w.bis(7200));
        p->Uhr_Zufall_frueh[e] = zeit(w.bis(1800));
        p->Uhr_Zufall_spaet[e] = w.bis(2) ? zeit(w.bis(1800)) : "";
        // Limits within the bounds of the mode's sun, as the clock window keeps them.
        const bool aufgang = modus == 2 || modus == 3;
        // Only modes 2 and 3 get the morning limits; the fixed-time modes 0 and 1 share the
        // evening ones with sunset.
        p->Uhr_Limite_frueh[e] = w.bis(2) ? (aufgang ? "05.00.00" : "16.00.00") : "";
        p->Uhr_Limite_frueh_Art[e] = static_cast<i16>(w.bis(2));
        p->Uhr_Limite_spaet[e] = w.bis(2) ? (aufgang ? "09.00.00" : "22.00.00") : "";
        p->Uhr_Limite_spaet_Art[e] = static_cast<i16>(w.bis(2));
        schaltcodes(w, p->Uhr_Ausgang[e], 16, 20);
        dimmaktionen(w, p->Uhr_Dimmer[e], 4, false);
        p->Uhr_Timer[e][static_cast<std::size_t>(w.bis(kTimer))] = 1 + w.bis(3);
        p->Uhr_HatFunktion[e] = 1;
        p->Uhr_geaendert[e] = 1;
        p->Uhr_Zweck[e] = "Zweck " + std::to_string(e);
    }
    p->Uhrdaten_geaendert = 1;
    for (std::size_t j = 0; j < kSequenzen; ++j) {
        char datum[16];
        // Day and month are both j + 1, so j = 2 gives 03.03.2025. This is a calendar date only
        // while kSequenzen is at most 12.
        std::snprintf(datum, sizeof datum, "%02zu.%02zu.2025", 1 + j, 1 + j);
        p->Sequenz_Datum[j] = datum;
        p->Sequenz_Uhr[j] = static_cast<i16>(1 + j % 2);
        p->Sequenz_Jaehrlich[j] = static_cast<i16>(j % 2);
    }

    // 32 timer events with actions, and the timer times.
    for (std::size_t e = 0; e < 32; ++e) {
        schaltcodes(w, p->Timer_Ausgang[e], 12, 6);
        dimmaktionen(w, p->Timer_Dimmer[e], 4, false);
        p->Timer_HatFunktion[e] = 1;
        p->Timer_geaendert[e] = 1;
    }
    for (std::size_t i = 0; i < kTimerzeiten; ++i) p->Timer_Zeit[i] = zeit(w.bis(64800));

    // Output settings, weather functions and cameras.
    for (auto& v : p->Init_Ausgang) v = static_cast<i16>(w.bis(3));
    for (auto& v : p->Init_Dimmer) v = static_cast<i16>(w.bis(101));
    for (auto& v : p->DimmerPhase) v = static_cast<i16>(w.bis(2));
    // Sets the flag to 1 for about one entry in eight.
    for (auto& v : p->ThermoFlag) v = static_cast<i16>(w.bis(8) == 0);
    for (std::size_t f = 0; f < kWetterfunktionen; ++f) {
        p->Wetter_Name[f] = "Wetter " + std::to_string(f);
        p->Wetter_SonneSued[f] = std::to_string(w.bis(96));
        p->Wetter_Wind[f] = std::to_string(w.bis(21));
        p->Wetter_Vergleich_SonneSued[f] = static_cast<i16>(w.bis(3));
        p->Wetter_Vergleich_Wind[f] = static_cast<i16>(w.bis(3));
        // Starting at 1 keeps the time from being zero: the range is 00.00.01 to 01.59.59.
        p->Wetter_Wartezeit1[f] = zeit(1 + w.bis(7199));
        p->Wetter_Wiederholzeit2[f] = zeit(1 + w.bis(7199));
    }
    for (std::size_t c = 0; c < kKameras; ++c) {
        p->Kamera_Titel[c] = "Kamera " + std::to_string(c);
        p->Kamera_IP[c] = "192.168.1." + std::to_string(20 + c);
        p->Kamera_Port[c] = "80";
        p->Kamera_Aktiv[c] = "1";
    }
    return p;
}

} // namespace rir::bench
