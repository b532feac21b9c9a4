#include "projektsaetze.h"

#include <array>
#include <type_traits>

namespace rir::test {

namespace {

template <class T> struct ist_feld : std::false_type {};
template <class T, std::size_t N> struct ist_feld<std::array<T, N>> : std::true_type {};

// A table indexed by its record (`einzeln`) names each record that differs;
// one whole names its family's one record.
template <class T>
void vergleichen(const char* tabelle, const char* familie, bool einzeln, const T& a, const T& b,
                 std::vector<Satzaenderung>& r) {
    if constexpr (ist_feld<T>::value) {
        if (einzeln) {
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!(a[i] == b[i])) r.push_back({tabelle, {familie, static_cast<int>(i)}});
            return;
        }
    }
    if (!(a == b)) r.push_back({tabelle, {familie, -1}});
}

} // namespace

std::vector<Satzaenderung> geaenderte_saetze(const Projekt& a, const Projekt& b) {
    std::vector<Satzaenderung> r;
    if (a == b) return r;
#define T(familie, x) vergleichen(#x, familie, true, a.x, b.x, r)
#define G(familie, x) vergleichen(#x, familie, false, a.x, b.x, r)
    G("Kennung", Projekt_ID);
    G("Kennung", Projekt_ID_Teile);
    G("Verwaltung", Projekt_Pfad);
    G("Verwaltung", Projekt_Pfad_alt);
    G("Verwaltung", Dateityp);
    G("Verwaltung", Datei_Kennung);
    G("Notizen", Notizen_Text);
    G("Verwaltung", Projekt_geaendert);
    G("Verwaltung", Speicherfehler);
    G("Verwaltung", Beschaedigte_Datei);
    T("Kombi", Kombi_belegt);
    T("Kombi", Kombi_Standort);
    T("Kombi", Kombi_Bezeichnung);
    T("Kombi", Kombi_Layout);
    T("Apparat", Apparat_Typ);
    T("Apparat", Apparat_Adresse);
    T("Apparat", Apparat_Anzahl);
    T("Tastenslot", Tasten_Text);
    T("Tastenslot", Tasten_LED);
    T("Baugruppe", BaugruppeText);
    T("Eingang", EingangText);
    T("Baugruppe", TasterTyp);
    T("Eingang", LedAusgang);
    T("Baugruppe", ThermoFlag);
    T("Ausgang", Ausgangsname);
    T("Dimmer", Dimmername);
    T("Ausgang", Init_Ausgang);
    T("Dimmer", Init_Dimmer);
    T("Dimmer", DimmerPhase);
    T("Ausgang", Ausgang_Reserve);
    G("Storen", Storen_Nachlaufzeit);
    G("Storen", Storen_Wippzeit_auf);
    G("Storen", Storen_Wippzeit_ab);
    G("Storen", Storen_Wipppause);
    G("Storen", Storen_Wippanzahl);
    T("Eingang", Taste_Ausgang);
    T("Eingang", Taste_Dimmer);
    T("Eingang", Taste_Timer);
    T("Uhr", Uhr_Ausgang);
    T("Uhr", Uhr_Dimmer);
    T("Uhr", Uhr_Timer);
    T("Timerereignis", Timer_Ausgang);
    T("Timerereignis", Timer_Dimmer);
    T("Eingang", Taste_HatFunktion);
    T("Uhr", Uhr_HatFunktion);
    T("Timerereignis", Timer_HatFunktion);
    T("Eingang", Taste_geaendert);
    T("Uhr", Uhr_geaendert);
    T("Timerereignis", Timer_geaendert);
    T("Baugruppe", LedGeaendert);
    T("Empfaenger", Empfaenger_geaendert);
    G("Uhrdaten", Uhrdaten_geaendert);
    T("Uhr", Uhr_Zweck);
    T("Uhr", Uhr_Zeittext);
    T("Uhr", Uhr_Versatz);
    T("Uhr", Uhr_Limite_frueh);
    T("Uhr", Uhr_Limite_spaet);
    T("Uhr", Uhr_Zufall_frueh);
    T("Uhr", Uhr_Zufall_spaet);
    T("Uhr", Uhr_Astro_Modus);
    T("Uhr", Uhr_Versatz_Art);
    T("Uhr", Uhr_Limite_frueh_Art);
    T("Uhr", Uhr_Limite_spaet_Art);
    T("Sequenz", Sequenz_Datum);
    T("Sequenz", Sequenz_Uhr);
    T("Sequenz", Sequenz_Taeglich);
    T("Sequenz", Sequenz_MoSo);
    T("Sequenz", Sequenz_Jaehrlich);
    G("Uhrwahl", Uhrwahl_manuell_erlaubt);
    G("Uhrwahl", Uhrwahl_Mitternacht);
    G("Uhrwahl", Uhrwahl_Neustart);
    G("Uhrwahl", Nachholen_Switch);
    G("Uhrwahl", Nachholen_Dimmer);
    G("Uhrwahl", Nachholen_Timer);
    T("Timer", Timername);
    T("Timerzeit", Timer_Zeit);
    G("Timerzeit_alt", Timer_Zeit_alt);
    T("Apparat", Enocean_ID);
    T("Apparat", Enocean_Schluessel);
    T("Apparat", Enocean_Ort);
    T("Apparat", Enocean_Empfaenger);
    T("Apparat", Enocean_Typ);
    T("Apparat", Enocean_Lux);
    T("Apparat", Enocean_Option3);
    T("Apparat", Enocean_Option4);
    T("Empfaenger", Empfaenger_vorhanden);
    T("Empfaenger", Empfaenger_Ort);
    G("App", App_Titel);
    G("App", App_Reserve);
    T("Eingang", App_Taste);
    T("Kameradatensatz", Kamera_Datensatz);
    G("Verwaltung", Master_Version);
    G("Verwaltung", Foto_Auswahl);
    G("Verwaltung", TasterTypWahl);
    G("Verwaltung", Enocean_Details);
    G("Verwaltung", AdrAktuell);
    G("Verwaltung", AdrNeu);
    G("Verwaltung", AdrAnzahl);
    G("Verwaltung", Akt_Position);
    G("Verwaltung", Projekt_ID_vorher);
    G("Verwaltung", Schaltzeiten_Kennung);
    G("Verwaltung", Schaltzeiten_Jahr);
    G("Verwaltung", Projekt_ID_in_Arbeit);
    G("Verwaltung", Kennung_ungespeichert);
#undef T
#undef G
    for (const auto f : Projekt::kWetterTexte) vergleichen("Wetter", "Wetter", true, a.*f, b.*f, r);
    for (const auto f : Projekt::kWetterZahlen) vergleichen("Wetter", "Wetter", true, a.*f, b.*f, r);
    for (const auto f : Projekt::kKameraFelder) vergleichen("Kamera", "Kamera", true, a.*f, b.*f, r);
    if (r.empty()) r.push_back({"?", {"?", -1}});
    return r;
}

bool verwaltungstabelle(const std::string& tabelle) {
    static const std::set<std::string> t = {
        "Projekt_Pfad", "Projekt_Pfad_alt", "Dateityp", "Datei_Kennung", "Projekt_geaendert", "Speicherfehler",
        "Beschaedigte_Datei", "Master_Version", "Foto_Auswahl", "TasterTypWahl", "Enocean_Details", "AdrAktuell",
        "AdrNeu", "AdrAnzahl", "Akt_Position", "Projekt_ID_vorher", "Schaltzeiten_Kennung", "Schaltzeiten_Jahr",
        "Projekt_ID_in_Arbeit", "Kennung_ungespeichert"};
    return t.count(tabelle) != 0;
}

std::string satz_text(const Satz& s) { return s.nr < 0 ? s.familie : s.familie + " " + std::to_string(s.nr); }

} // namespace rir::test
