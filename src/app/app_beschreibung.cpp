/*
 * Turns the project into the XML text the app reads. Dokument gathers the lines, T escapes stored
 * text, and small predicates on a key's record decide where the key may appear.
 * App_Beschreibung_bilden walks the combinations three times, for global keys, global scenes and
 * rooms, and then goes through the cameras; tastenblock writes the single key in all four places.
 * A shown key with unreadable values is named only in the room pass and the camera pass, so the
 * two global passes drop it without a word.
 */
#include "app/app_beschreibung.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "app/app_text.h"
#include "app/kamera.h"
#include "model/zahltext.h"

namespace rir {

namespace {

constexpr char kQ = '"';

// Collects the document line by line. Nothing here checks the nesting, so every opening line a
// caller writes needs its own closing line.
class Dokument {
public:
    void zeile(int ebene, const std::string& inhalt) {
        // Level 0 bypasses the indentation function, which would return two blanks even for 0;
        // level 1 therefore starts with four blanks.
        if (ebene > 0) text_ += RARodo_Form_Einrueckung(static_cast<std::int16_t>(ebene));
        text_ += inhalt;
        text_ += "\r\n";
    }
    void leer() { text_ += "\r\n"; }
    std::string& text() { return text_; }

private:
    std::string text_;
};

std::string T(const std::string& s) { return RARodo_Form_XmlText(s); }

// Inputs are grouped by four; the group counts from 0, the key within it from 1. Input 13 gives 13
// / 4 = 3 and 13 % 4 + 1 = 2, so "I3-2".
std::string adresstext(int eingang) {
    return "I" + std::to_string(eingang / 4) + "-" + std::to_string(eingang % 4 + 1);
}

std::string feedback(const std::string& ausgang) {
    int code = 0;
    // The range is tested before the cast, because a larger number would otherwise turn into the
    // code of some other output. "523" gives "D2-3"; a rejected value gives an empty text, and the
    // caller still writes the element around it.
    if (!zahl_lesen(ausgang, code) || code < -32768 || code > 32767) return {};
    return RARodo_Form_Ausgangsadresse(static_cast<std::int16_t>(code));
}

// Values that stand in the document as they are stored must still be what
// their field can hold: anything else, from a damaged or crafted project
// file, could break the document or add attributes to it.
std::string icon(const std::string& name) {
    // The name must equal a list entry exactly; a name not in the list leaves the icon element
    // empty.
    for (const auto& i : App_Icons())
        if (name == i.name) return T(name);
    return {};
}

std::string usecase(const std::string& wert) {
    // One to nine digits pass unchanged; an empty, longer or signed value becomes "0".
    const bool zahl = !wert.empty() && wert.size() <= 9 &&
                      std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; });
    return zahl ? T(wert) : std::string("0");
}

// Any value but "0" counts as shown, even a damaged one, so that such a key still reaches unlesbar
// and can be named.
bool gezeigt(const App_Eigenschaften& e) { return e.Anzeige != "0"; }
// Tastenart "2" satisfies both global and im_raum: that key is written in a global section and
// again in its room.
bool global(const App_Eigenschaften& e) { return e.Tastenart == "1" || e.Tastenart == "2"; }
bool im_raum(const App_Eigenschaften& e) { return e.Tastenart == "0" || e.Tastenart == "2"; }

// Display targets the app knows; any other value would leave the key without
// its opening line and the document malformed, so such a key is left out.
bool anzeige_bekannt(const App_Eigenschaften& e) {
    return e.Anzeige == "1" || e.Anzeige == "2" || e.Anzeige == "3";
}

enum class Blockart { Taste, GlobaleTaste, GlobaleSzene };

// Why a shown key cannot be written as a block of kind `art` (a value only a
// damaged project file holds, which leaves its opening line undefined), ""
// when it can.
std::string unlesbar(const App_Eigenschaften& e, Blockart art) {
    if (!anzeige_bekannt(e)) return "Die App-Eigenschaften sind beschädigt (Anzeige \"" + e.Anzeige + "\").";
    // Only the kind Taste takes its class from Als_Szene; for the two global kinds the callers
    // have already compared the value with "0" or "1".
    if (art == Blockart::Taste && e.Als_Szene != "0" && e.Als_Szene != "1")
        return "Die App-Eigenschaften sind beschädigt (Als Szene \"" + e.Als_Szene + "\").";
    return {};
}

// The list text of a stored value, or the value itself when it is none.
std::string listentext(const std::vector<std::string>& liste, const std::string& wert) {
    // Compares texts, not numbers: "1" finds the second entry, while "01" finds none and comes
    // back as it stands.
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (wert == std::to_string(i)) return liste[i];
    return wert;
}

// Why the key a camera names is not written beside it, "" when it is: the
// camera keys take part as room keys do, so a record that hides the key or
// makes it a global key only leaves it out.
std::string nicht_neben_kamera(const App_Eigenschaften& e) {
    // Only the first reason that applies is returned, so a hidden key is reported as hidden even
    // when its Tastenart does not fit either. The last test covers what tastenblock would refuse
    // silently.
    if (!gezeigt(e))
        return "In ihren App-Eigenschaften steht \"" + App_Sichtbarkeit()[0] + "\".";
    if (!im_raum(e))
        return "Ihre Tastenart in den App-Eigenschaften ist \"" + listentext(App_Tastenart(), e.Tastenart) +
               "\"; neben einer Kamera erscheinen nur die Tastenarten \"" + App_Tastenart()[0] + "\" und \"" +
               App_Tastenart()[2] + "\".";
    return unlesbar(e, Blockart::Taste);
}

// "3" adds no attribute, so the opening line names no device. Values outside "1" to "3" do not get
// this far, because tastenblock returns before calling it.
std::string geraet_attribut(const App_Eigenschaften& e) {
    if (e.Anzeige == "1") return " fordevice=\"phone\"";
    if (e.Anzeige == "2") return " fordevice=\"tablet\"";
    return {};
}

// kopf must end in keyok=, since the quoted OK text follows it directly; the question becomes the
// content of the element.
std::string bestaetigung(const char* kopf, const std::string& ok, const std::string& abbruch,
                         const std::string& frage) {
    return std::string(kopf) + kQ + T(ok) + kQ + " keyabort=" + kQ + T(abbruch) + kQ + ">" + T(frage) +
           "</confirmation>";
}

// "0" takes the text the caller passes, "1" the text held in the record itself; with any other
// value the block has no title line.
void titelzeile(Dokument& d, int ebene, const App_Eigenschaften& e, const std::string& tastentext) {
    if (e.Eigener_Text == "0") d.zeile(ebene, "<title>" + T(tastentext) + "</title>");
    else if (e.Eigener_Text == "1") d.zeile(ebene, "<title>" + T(e.Tastentext) + "</title>");
}

// One key; returns without writing anything when its values leave the
// opening line undefined (unlesbar, which the callers name).
void tastenblock(Dokument& d, int L, Blockart art, const App_Eigenschaften& e, const std::string& tastentext,
                 int eingang) {
    if (!unlesbar(e, art).empty()) return;
    std::string kopf;
    switch (art) {
    case Blockart::GlobaleTaste:
        kopf = "<node type=\"button\" domain=\"global\" class=\"light\"";
        break;
    case Blockart::GlobaleSzene:
        kopf = "<node type=\"button\" class=\"scene\"";
        break;
    case Blockart::Taste:
        if (e.Als_Szene == "0") kopf = "<node type=\"button\" class=\"light\"";
        else if (e.Als_Szene == "1") kopf = "<node type=\"button\" class=\"scene\"";
        else return;
        break;
    }
    d.zeile(L, kopf + geraet_attribut(e) + ">");
    titelzeile(d, L + 1, e, tastentext);
    d.zeile(L + 1, "<address>" + adresstext(eingang) + "</address>");
    // A global scene ends after its address: icon, feedback and confirmation are written for the
    // two other kinds only.
    if (art != Blockart::GlobaleSzene) {
        if (e.Mit_Icon == "1") d.zeile(L + 1, "<icon>" + icon(e.Icon_Name) + "</icon>");
        if (e.Mit_Rueckmeldung == "1")
            d.zeile(L + 1, "<feedbackaddress>" + feedback(e.Rueckmeldung_Ausgang) + "</feedbackaddress>");
        int mit = 0;
        // Any number other than 0 switches the confirmation on; text that cannot be read as a
        // number counts as off.
        if (zahl_lesen(e.Mit_Bestaetigung, mit) && mit != 0) {
            const std::string& m = e.Bestaetigung_Modus;
            const char* ohne = "<confirmation keyok=";
            const char* aus = "<confirmation forstate =\"off\" keyok=";
            const char* ein = "<confirmation forstate =\"on\" keyok=";
            // Mode "0" asks one question whatever the state. Mode "3" passes both of the following
            // tests and so writes two elements, question 1 for the state off and question 2 for
            // on. An unknown mode writes none.
            if (m == "0") d.zeile(L + 1, bestaetigung(ohne, e.Frage1_OK, e.Frage1_Abbruch, e.Frage1_Text));
            if (m == "1" || m == "3")
                d.zeile(L + 1, bestaetigung(aus, e.Frage1_OK, e.Frage1_Abbruch, e.Frage1_Text));
            if (m == "2" || m == "3")
                d.zeile(L + 1, bestaetigung(ein, e.Frage2_OK, e.Frage2_Abbruch, e.Frage2_Text));
        }
    }
    d.zeile(L, "</node>");
}

// Calls f(eingang, tastentext, record) for every key of combination c that
// has a device address and a text, in position and key order.
template <class F> void tasten_der_kombi(const Projekt& p, int c, F&& f) {
    for (int pos = 0; pos < 16; ++pos)
        for (const Apparattaste& t : Apparat_Tasten(p, c, pos)) {
            // A negative slot has no entry in Tasten_Text and must be skipped before it is used as
            // an index. The text is found by slot, the app record by input number. f receives
            // references into the project, so it must not alter these tables.
            if (t.slot < 0) continue;
            const std::string& text = p.Tasten_Text[static_cast<std::size_t>(t.slot)];
            if (!text.empty()) f(t.eingang, text, p.App_Taste[static_cast<std::size_t>(t.eingang)]);
        }
}

// Case-insensitive key of a location text: ASCII and Latin-1 letters folded.
std::u32string faltung(std::string_view s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size();) {
        // Decodes two-byte and three-byte UTF-8 by hand. "Ä" is C3 84, decoded to C4 and folded to
        // E4, the same as "ä"; as the comparison goes by code point, both sort behind "z".
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        std::size_t n = 1;
        // A sequence cut off at the end, or a four-byte lead, fits neither branch and is taken as
        // a single byte. The index thus advances by at least one each time and the loop ends.
        if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
            c = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            n = 2;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size()) {
            c = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            n = 3;
        }
        if (c >= U'A' && c <= U'Z') c += 32;
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 32;
        r.push_back(c);
        i += n;
    }
    return r;
}

} // namespace

std::array<int, kKombis> Raumreihenfolge(const Projekt& p) {
    std::array<int, kKombis> r{};
    std::iota(r.begin(), r.end(), 0);
    std::array<std::u32string, kKombis> schluessel;
    // The keys are folded once in advance instead of in every comparison. An empty location has an
    // empty key and sorts first; App_Beschreibung_bilden skips it.
    for (int c = 0; c < kKombis; ++c) schluessel[static_cast<std::size_t>(c)] = faltung(p.Kombi_Standort[static_cast<std::size_t>(c)]);
    // r starts in ascending order, and only a stable sort keeps equal keys that way.
    std::stable_sort(r.begin(), r.end(), [&](int a, int b) {
        return schluessel[static_cast<std::size_t>(a)] < schluessel[static_cast<std::size_t>(b)];
    });
    return r;
}

std::string App_Beschreibung_bilden(Projekt& p, std::vector<std::string>* ausgelassen) {
    // Without a list from the caller the reasons are discarded; the document comes out the same.
    auto auslassen = [ausgelassen](const std::string& was) {
        if (ausgelassen) ausgelassen->push_back(was);
    };
    Dokument d;
    d.zeile(0, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    d.zeile(0, "<vudarezuroriredu version=\"1.0\">");
    d.zeile(0, "<uisector>");
    d.zeile(0, "<title>" + T(p.App_Titel) + "</title>");

    d.zeile(0, "<!-- Globale Tasten ab hier +++++++++++++++++++++++++++++ -->");
    d.zeile(1, "<node type=\"section\" domain=\"global\">");
    d.zeile(2, "<title>Tasten</title>");
    d.zeile(2, "<subtitle>Globale Tasten</subtitle>");
    d.zeile(2, "<node type=\"collection\" domain=\"global\">");
    d.zeile(3, "<title>Globale Tasten</title>");
    // The global passes follow the combination number, not the room order. A combination without a
    // location is skipped in all three passes.
    for (int c = 0; c < kKombis; ++c) {
        if (p.Kombi_Standort[static_cast<std::size_t>(c)].empty()) continue;
        tasten_der_kombi(p, c, [&](int n, const std::string& text, const App_Eigenschaften& e) {
            // Als_Szene divides the global keys between this pass and the next, so no key lands in
            // both, and a damaged value lands in neither.
            if (gezeigt(e) && global(e) && e.Als_Szene == "0") tastenblock(d, 3, Blockart::GlobaleTaste, e, text, n);
        });
    }
    d.zeile(2, "</node>");
    d.zeile(1, "</node>");
    d.zeile(0, "<!-- Globale Tasten bis hier +++++++++++++++++++++++++++++ -->");
    d.leer();

    d.zeile(0, "<!-- Globale Szenen ab hier +++++++++++++++++++++++++++++ -->");
    d.zeile(1, "<node type=\"section\" domain=\"global\" class=\"scene\">");
    d.zeile(2, "<title>Globale Szenen</title>");
    d.zeile(2, "<node type=\"collection\" domain=\"global\">");
    d.zeile(3, "<title>Globale Szenen</title>");
    for (int c = 0; c < kKombis; ++c) {
        if (p.Kombi_Standort[static_cast<std::size_t>(c)].empty()) continue;
        tasten_der_kombi(p, c, [&](int n, const std::string& text, const App_Eigenschaften& e) {
            if (gezeigt(e) && global(e) && e.Als_Szene == "1") tastenblock(d, 3, Blockart::GlobaleSzene, e, text, n);
        });
    }
    d.zeile(2, "</node>");
    d.zeile(1, "</node>");
    d.zeile(0, "<!-- Globale Szenen bis hier +++++++++++++++++++++++++++++ -->");
    d.leer();

    d.zeile(0, "<!-- Normale Tasten ab hier +++++++++++++++++++++++++++++ -->");
    d.zeile(1, "<node type=\"collection\">");
    bool gruppe_offen = false;
    bool erster = true;
    std::string vorheriger;
    for (int c : Raumreihenfolge(p)) {
        const std::string& ort = p.Kombi_Standort[static_cast<std::size_t>(c)];
        if (ort.empty()) continue;
        // Raumreihenfolge puts equal locations side by side, so looking at the previous one is
        // enough to see where a room begins. The comparison is exact, unlike the sort: "Bad" and
        // "bad" stand together but get separate sections.
        if (erster || ort != vorheriger) {
            // A new room first closes the collection and the section of the room before it; the
            // last room is closed after the loop.
            if (gruppe_offen) {
                d.zeile(3, "</node>");
                d.zeile(2, "</node>");
            }
            d.zeile(2, "<node type=\"section\">");
            // A location "Haus--Keller" gives the title "Haus" and the subtitle "Keller".
            d.zeile(3, "<title>" + T(RARodo_Form_Text_vor_Strichen(ort)) + "</title>");
            d.zeile(3, "<subtitle>" + T(RARodo_Form_Text_nach_Strichen(ort)) + "</subtitle>");
            d.zeile(3, "<node type=\"collection\">");
            gruppe_offen = true;
        }
        erster = false;
        vorheriger = ort;
        const std::string& bez = p.Kombi_Bezeichnung[static_cast<std::size_t>(c)];
        d.zeile(4, "<node type=\"section\">");
        d.zeile(5, "<title>" + T(RARodo_Form_Text_vor_Strichen(bez)) + "</title>");
        d.zeile(5, "<subtitle>" + T(RARodo_Form_Text_nach_Strichen(bez)) + "</subtitle>");
        d.zeile(5, "<node type=\"collection\">");
        tasten_der_kombi(p, c, [&](int n, const std::string& text, const App_Eigenschaften& e) {
            // Every shown key passes here once: one whose record is damaged
            // is missing from the global part as from its room, and named.
            if (!gezeigt(e)) return;
            // Tested as Taste even for purely global keys, because this kind checks Als_Szene as
            // well. It has to come before im_raum, or a damaged global key would go unnamed.
            if (const std::string u = unlesbar(e, Blockart::Taste); !u.empty())
                auslassen("Taste \"" + text + "\" (" + adresstext(n) + "): " + u + " Die Taste fehlt in der Datei.");
            else if (im_raum(e))
                tastenblock(d, 6, Blockart::Taste, e, text, n);
        });
        d.zeile(5, "</node>");
        d.zeile(4, "</node>");
        d.leer();
    }
    // When no combination has a location no room was opened, and there is nothing to close.
    if (gruppe_offen) {
        d.zeile(3, "</node>");
        d.zeile(2, "</node>");
    }
    d.zeile(1, "</node>");
    d.zeile(0, "<!-- Normale Tasten bis hier +++++++++++++++++++++++++++++ -->");
    d.zeile(0, "</uisector>");
    d.leer();

    d.zeile(0, "<!-- Kameras ab hier +++++++++++++++++++++++++++++ -->");
    d.zeile(0, "<camsector>");
    std::array<std::string, kKameras> pool;
    std::array<bool, kKameras> pool_gueltig{};
    for (std::size_t c = 0; c < kKameras; ++c) {
        // This write is the reason why p is not const.
        if (p.Kamera_Streampool[c].empty()) p.Kamera_Streampool[c] = "0";
        const auto erster_port = Kamera_Streampool_Port(p.Kamera_Streampool[c]);
        pool_gueltig[c] = erster_port.has_value();
        // The pool covers six ports: a stored "5000", read as 5000, becomes "5000-5005". The entry
        // stays empty for an invalid pool and is not used then.
        if (erster_port) pool[c] = p.Kamera_Streampool[c] + "-" + std::to_string(*erster_port + 5);
    }
    for (std::size_t c = 0; c < kKameras; ++c) {
        const std::string kamera = "Kamera " + std::to_string(c + 1);
        // A stream pool that is no port number gives the app no ports to use:
        // the camera is left out rather than described with a broken pool.
        const bool aktiv = Kamera_aktiv(p.Kamera_Aktiv[c]);
        // Only an active camera is named; one that is switched off is skipped without a message.
        if (aktiv && !pool_gueltig[c])
            auslassen(kamera + ": Der Streampool \"" + p.Kamera_Streampool[c] +
                      "\" ist keine Portnummer von 0 bis " + std::to_string(kStreampool_hoechster) +
                      ". Die Kamera fehlt in der Datei.");
        if (aktiv && pool_gueltig[c]) {
            // cid counts from 0, while the messages count from 1: "Kamera 1" has cid 0.
            d.zeile(1, "<node type=\"cameraview\" usecase=" + std::string(1, kQ) + usecase(p.Kamera_Usecase[c]) + kQ +
                           " cid=" + kQ + std::to_string(c) + kQ + ">");
            d.zeile(2, "<title>" + T(p.Kamera_Titel[c]) + "</title> ");
            d.zeile(2, "<subtitle>" + T(p.Kamera_Untertitel[c]) + "</subtitle> ");
            d.zeile(2, std::string("<mediaserver forstream=\"audio_video\" ipaddress=") + kQ + T(p.Kamera_IP[c]) +
                           kQ + " httpport=" + kQ + T(p.Kamera_Port[c]) + kQ + " controlport=" + kQ +
                           T(p.Kamera_Controlport[c]) + kQ + " streamportpool=" + kQ + T(pool[c]) + kQ +
                           " devicemodel=" + kQ + T(p.Kamera_Modell[c]) + kQ + "/>");
            // Pointers to the two key fields and their texts let one loop treat both keys alike.
            const std::string* tasten[2] = {&p.Kamera_Taste1[c], &p.Kamera_Taste2[c]};
            const std::string* texte[2] = {&p.Kamera_Tastentext1[c], &p.Kamera_Tastentext2[c]};
            for (int t = 0; t < 2; ++t) {
                // "0" is the list's "-": no key, no button.
                if (Kamera_ohne_Taste(*tasten[t])) continue;
                const auto n = Kamera_Tasteneingang(*tasten[t]);
                if (!n) {
                    auslassen(kamera + ", REZadi-Taste " + std::to_string(t + 1) + ": \"" + *tasten[t] +
                              "\" ist keine Eingangsnummer. Die Taste fehlt in der Datei.");
                    continue;
                }
                // The input number indexes App_Taste directly, so this relies on
                // Kamera_Tasteneingang returning only numbers within that table.
                const App_Eigenschaften& e = p.App_Taste[static_cast<std::size_t>(*n)];
                // This test includes unlesbar, so the call of tastenblock below does not return
                // without writing.
                if (const std::string grund = nicht_neben_kamera(e); !grund.empty()) {
                    auslassen(kamera + ", REZadi-Taste " + std::to_string(t + 1) + " \"" + *texte[t] + "\" (" +
                              adresstext(*n) + "): " + grund + " Die Taste fehlt in der Datei.");
                    continue;
                }
                // The text kept with the camera serves as the title only while Eigener_Text is
                // "0"; with "1" the text of the key's record replaces it.
                tastenblock(d, 2, Blockart::Taste, e, *texte[t], *n);
            }
            d.zeile(1, "</node>");
        }
        d.leer();
    }
    d.zeile(0, "</camsector>");
    d.zeile(0, "</vudarezuroriredu>");
    // text() returns a reference to a member, which a plain return would copy; d ends here, so its
    // buffer can be moved out.
    return std::move(d.text());
}

} // namespace rir
