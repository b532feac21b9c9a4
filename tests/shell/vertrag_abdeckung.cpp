#include "vertrag_abdeckung.h"

#include <sstream>

#include <QRegularExpression>
#include <QString>

#include "model/melder.h"
#include "platform/meldung.h"

namespace rir::test {

namespace {

// Controls and questions no case can reach, each with the reason: by
// window, the beginning of the control's place (or "Frage: " and the
// beginning of the question) and, for a question, the button it cannot be
// answered with ("" any).
struct Unerreichbar {
    const char* fenster;
    const char* was;
    const char* knopf;
    const char* grund;
};
const std::vector<Unerreichbar> kUnerreichbar = {
    {"Setup", "Frame3/CBCOM", "",
     "a COM number is greyed while the machine has no serial device for it; the test machine has none"},
    {"IP_Kameras", "Frame1/Check2(", "", "Video In is shown greyed: it follows the camera's type"},
    {"IP_Kameras", "Frame1/Check3(", "", "Audio In is shown greyed: it follows the camera's type"},
    {"IP_Kameras", "Frame1/Check4(", "", "Audio Out is shown greyed: it follows the camera's type"},
    {"IP_Kameras", "Text8(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text9(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text10(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text11(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text12(", "", "a field the camera's record holds, never shown"},
    {"Wetterdisplay", "Text2", "", "hidden when the window loads and never shown"},
    {"Actmask_timer", "Frame7/Combo3(", "", "the dimmer lock is shown for clock entries only, never for a timer event"},
    {"Haupt", "Frage: Der Dateityp", "&Nein",
     "asked outside a window only by the save each case ends with, which goes ahead to compare the file; a user's "
     "save asks it in the file window, where it gets every answer"},
};

const char* unerreichbar(const std::string& fenster, const std::string& was, const std::string& knopf) {
    for (const Unerreichbar& u : kUnerreichbar)
        if (fenster == u.fenster && was.rfind(u.was, 0) == 0 && (!*u.knopf || knopf == u.knopf)) return u.grund;
    return nullptr;
}

} // namespace

void Abdeckung::dazu(const Abdeckung& a) {
    for (const auto& [f, e] : a.elemente)
        for (const auto& [n, b] : e) elemente[f][n] |= b;
    for (const auto& [f, q] : a.fragen)
        for (const auto& [t, k] : q) {
            auto& x = fragen[f][t];
            x.first |= k.first;
            x.second |= k.second;
        }
    mit_aenderung.insert(a.mit_aenderung.begin(), a.mit_aenderung.end());
}

std::string Abdeckung::text() const {
    std::ostringstream o;
    for (const auto& [f, e] : elemente)
        for (const auto& [n, b] : e) o << "E\t" << f << '\t' << n << '\t' << b << '\n';
    for (const auto& [f, q] : fragen)
        for (const auto& [t, k] : q) o << "F\t" << f << '\t' << t << '\t' << k.first << '\t' << k.second << '\n';
    for (const auto& f : mit_aenderung) o << "A\t" << f << '\n';
    return o.str();
}

Abdeckung Abdeckung::lesen(const std::string& text) {
    Abdeckung a;
    std::istringstream i(text);
    std::string zeile;
    while (std::getline(i, zeile)) {
        std::vector<std::string> t;
        std::size_t von = 0;
        for (std::size_t bis; (bis = zeile.find('\t', von)) != std::string::npos; von = bis + 1)
            t.push_back(zeile.substr(von, bis - von));
        t.push_back(zeile.substr(von));
        if (t[0] == "E" && t.size() == 4) a.elemente[t[1]][t[2]] |= std::stoi(t[3]);
        if (t[0] == "F" && t.size() == 5) {
            auto& x = a.fragen[t[1]][t[2]];
            x.first |= std::stoi(t[3]);
            x.second |= std::stoi(t[4]);
        }
        if (t[0] == "A" && t.size() == 2) a.mit_aenderung.insert(t[1]);
    }
    return a;
}

std::vector<Luecke> luecken(const Abdeckung& a) {
    std::vector<Luecke> r;
    auto dazu = [&](const std::string& f, const std::string& was, const std::string& knopf) {
        const char* g = unerreichbar(f, was, knopf);
        r.push_back({f, was + (knopf.empty() ? "" : " (" + knopf + ")"), g ? g : ""});
    };
    for (const auto& [f, e] : a.elemente) {
        const bool aenderung = a.mit_aenderung.count(f) > 0;
        for (const auto& [n, b] : e) {
            if (!(b & kErreichbar)) dazu(f, n + ": nie erreichbar", "");
            else if (!(b & kBedient)) dazu(f, n + ": nie bedient", "");
            else if ((b & kKnopf) && aenderung && !(b & kNachAenderung)) dazu(f, n + ": nie nach einer Änderung gedrückt", "");
        }
    }
    for (const auto& [f, q] : a.fragen)
        for (const auto& [t, k] : q)
            for (const Knopf b : {Knopf::OK, Knopf::Abbrechen, Knopf::Abbruch, Knopf::Wiederholen, Knopf::Ignorieren,
                                  Knopf::Ja, Knopf::Nein})
                if ((k.first & (1 << static_cast<int>(b))) && !(k.second & (1 << static_cast<int>(b))))
                    dazu(f, "Frage: " + t, knopf_text(b));
    return r;
}

std::string frage_schluessel(const std::string& text) {
    QString t = QString::fromStdString(text);
    static const QRegularExpression zitat(QStringLiteral("\"[^\"]*\"|„[^“]*“|'[^']*'"));
    static const QRegularExpression zahl(QStringLiteral("\\d+"));
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    t.replace(zitat, QStringLiteral("\"…\""));
    t.replace(zahl, QStringLiteral("#"));
    t.replace(leer, QStringLiteral(" "));
    return t.trimmed().left(120).toStdString();
}

} // namespace rir::test
