// The texts a box may be offered (see vertrag_texte.h), and the boxes whose
// kind their empty text does not show.
#include "vertrag_texte.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "vertrag_ansicht.h"

namespace rir::vertrag {

namespace {

// Boxes whose kind their empty text does not show.
struct Boxsorte {
    const char* fenster;
    // A prefix of the control's name, not the whole name: "Ttime(" covers every index of that
    // control array, while fenster must match exactly.
    const char* element;
    Sorte sorte;
};
// sorte_der_box consults this list before the box's text. That order matters for a timer box
// showing "05.00.00": its text alone would read as Zeit, with hours up to 23 instead of 17.
const std::vector<Boxsorte> kSorten = {
    {"Timer_trepp", "Ttime(", Sorte::Timerzeit},
    // A wait or repeat time shows its word ("nicht warten") when it holds none.
    {"Wetterlogik", "Text10", Sorte::Wetterzeit},
    {"Wetterlogik", "Text11", Sorte::Wetterzeit},
    {"Wetterlogik", "Text12", Sorte::Wetterzeit},
    {"Wetterlogik", "Text13", Sorte::Wetterzeit},
    {"IP_Kameras", "Text6(", Sorte::Zahl},           // a camera's stream pool: its first port
    {"Enocean_Definition", "ID_Text", Sorte::Hex},   // a transmitter's ID
};

} // namespace

// Judges the shape alone, not the ranges, so "99.99.99" is still a Zeit. Eight digits are Hex,
// since zahl stops at seven. An empty text comes out as Text, so a caller that must tell empty
// from text has to test for it first.
Sorte sorte_von(const QString& t) {
    static const QRegularExpression zeit(QStringLiteral(R"(^\d{1,2}\.\d{2}\.\d{2}$)"));
    static const QRegularExpression datum(QStringLiteral(R"(^\d{1,2}\.\d{1,2}\.\d{4}$)"));
    static const QRegularExpression ip(QStringLiteral(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)"));
    static const QRegularExpression uhr(QStringLiteral(R"(^\d{1,2}:\d{2}$)"));
    static const QRegularExpression zahl(QStringLiteral(R"(^-?\d{1,7}$)"));
    static const QRegularExpression hex(QStringLiteral(R"(^[0-9A-Fa-f]{8}$)"));
    static const QRegularExpression dezimal(QStringLiteral(R"(^-?\d+[.,]\d+$)"));
    const QString s = t.trimmed();
    if (zeit.match(s).hasMatch()) return Sorte::Zeit;
    if (datum.match(s).hasMatch()) return Sorte::Datum;
    if (ip.match(s).hasMatch()) return Sorte::Ip;
    if (uhr.match(s).hasMatch()) return Sorte::Uhrzeit;
    if (hex.match(s).hasMatch()) return Sorte::Hex;
    if (zahl.match(s).hasMatch()) return Sorte::Zahl;
    if (dezimal.match(s).hasMatch()) return Sorte::Dezimal;
    return Sorte::Text;
}

// Each form has one separator fewer than fields, which zusammensetzen relies on. Kinds without a
// case, such as Text, get a form with no fields, so its fields must not be indexed.
Form form_von(Sorte s, const QString& jetzt) {
    switch (s) {
    case Sorte::Zeit: return {{{0, 23, 2}, {0, 59, 2}, {0, 59, 2}}, {".", "."}};
    case Sorte::Timerzeit: return {{{0, 17, 2}, {0, 59, 2}, {0, 59, 2}}, {".", "."}};
    case Sorte::Wetterzeit: return {{{0, 1, 2}, {0, 59, 2}, {0, 59, 2}}, {".", "."}};
    case Sorte::Uhrzeit: return {{{0, 23, 2}, {0, 59, 2}}, {":"}};
    // The day runs to 31 whatever the month; gueltig_anders narrows it to 28 itself.
    case Sorte::Datum: return {{{1, 31, 2}, {1, 12, 2}, {2000, 2099, 4}}, {".", "."}};
    case Sorte::Ip: return {{{0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}}, {".", ".", "."}};
    case Sorte::Hex: return {{{0, 0xFFFFFFFFL, 8}}, {}, true};
    case Sorte::Dezimal: {
        const QStringList t = jetzt.trimmed().split(QRegularExpression(QStringLiteral("[.,]")));
        // The decimals follow what the box shows: "1,25" gives two, so the second field runs from
        // 0 to 99, padded to two digits. Without a separator there are three.
        const int nach = t.size() > 1 ? static_cast<int>(t[1].size()) : 3;
        long oben = 1;
        for (int i = 0; i < nach; ++i) oben *= 10;
        return {{{0, 99, 0}, {0, oben - 1, nach}}, {jetzt.contains(',') ? "," : "."}};
    }
    case Sorte::Zahl: {
        // The sign does not count as a digit: "-12" gives 0 to 99. An empty text counts as one
        // digit, and the range stops growing at 99999.
        const int stellen = std::max(1, static_cast<int>(jetzt.trimmed().remove('-').size()));
        long oben = 1;
        for (int i = 0; i < std::min(stellen, 5); ++i) oben *= 10;
        return {{{0, oben - 1, 0}}, {}};
    }
    default: return {};
    }
}

std::string feld_text(const Form& f, std::size_t i, long v) {
    std::ostringstream o;
    if (f.hex) o << std::uppercase << std::hex;
    // A negative value stays unpadded, or -1 at width 2 would become "0-1". The width is a
    // minimum, so a value past the field's limit keeps its extra digit.
    if (v >= 0 && f.felder[i].breite > 0) o << std::setw(f.felder[i].breite) << std::setfill('0');
    o << v;
    return o.str();
}

std::string zusammensetzen(const Form& f, const std::vector<std::string>& felder) {
    std::string r;
    for (std::size_t i = 0; i < felder.size(); ++i) r += (i ? f.trenner[i - 1] : std::string()) + felder[i];
    return r;
}

// Expects n of zero or more, as a negative remainder could fall below a field's minimum. A result
// equal to jetzt moves on to the next n, for at most four tries.
std::string gueltig_anders(Sorte s, const QString& jetzt, int maxlaenge, int n) {
    std::string r;
    for (int versuch = 0; versuch < 4; ++versuch, ++n) {
        switch (s) {
        case Sorte::Text: r = ("Feld " + std::to_string(n)).substr(0, static_cast<std::size_t>(std::max(1, maxlaenge))); break;
        case Sorte::Zahl: r = std::to_string(1 + n % 9); break;
        case Sorte::Dezimal: r = std::to_string(1 + n % 9) + "." + std::string(static_cast<std::size_t>(std::max<int>(1, form_von(s, jetzt).felder[1].breite)), '0'); break;
        default: {
            const Form f = form_von(s, jetzt);
            std::vector<std::string> felder;
            for (std::size_t i = 0; i < f.felder.size(); ++i) {
                const Feld& d = f.felder[i];
                const long oben = s == Sorte::Datum && i == 0 ? 28 : d.max;   // a day every month has
                // The remainder is taken over the field's span before the minimum is added, which
                // keeps the value in range. The factors 7, 13, 19 make the fields move
                // differently: a date with n = 3 gets offsets 22, 4 and 58, so "23.05.2058".
                felder.push_back(feld_text(f, i, d.min + (n * (7 + 6 * static_cast<long>(i)) + 1) % std::min<long>(oben - d.min + 1, 1L << 30)));
            }
            r = zusammensetzen(f, felder);
        }
        }
        if (QString::fromStdString(r) != jetzt) break;
    }
    return r;
}

std::optional<Sorte> sorte_der_box(QWidget* c, const std::string& fenster) {
    const std::string name = name_von(c);
    for (const Boxsorte& b : kSorten)
        if (fenster == b.fenster && name.rfind(b.element, 0) == 0) return b.sorte;
    const QString t = text_von(c);
    if (!t.trimmed().isEmpty()) return sorte_von(t);
    // Compares up to and including the bracket, so "Text6(2)" takes its kind from "Text6(0)" but
    // not from "Text60(0)". The first filled neighbour in the window decides.
    const std::size_t klammer = name.find('(');
    if (klammer != std::string::npos)
        for (QWidget* n : c->window()->findChildren<QWidget*>()) {
            const std::string nn = name_von(n);
            if (n != c && nn.compare(0, klammer + 1, name, 0, klammer + 1) == 0 && !text_von(n).trimmed().isEmpty())
                return sorte_von(text_von(n));
        }
    // Unknown stays distinct from Sorte::Text, which would claim that the box takes free text.
    return std::nullopt;
}

std::vector<QWidget*> tippbare(QWidget* w) {
    std::vector<QWidget*> boxen;
    for (QLineEdit* c : erreichbare<QLineEdit>(w))
        if (!c->isReadOnly()) boxen.push_back(c);
    for (QPlainTextEdit* c : erreichbare<QPlainTextEdit>(w))
        if (!c->isReadOnly()) boxen.push_back(c);
    return boxen;
}

// Caps QLineEdit's large default limit; a QPlainTextEdit has no such limit and gets the same 1000.
int maxlaenge(const QWidget* c) {
    if (auto* l = qobject_cast<const QLineEdit*>(c)) return std::min(l->maxLength(), 1000);
    return 1000;
}

} // namespace rir::vertrag
