// What a window shows and how two states differ (see vertrag_ansicht.h), and
// the lists of displays the compare treats apart: those that hold nothing
// from one opening to the next, the lists that fill other boxes, the
// controls that choose the record in sight.
#include "vertrag_ansicht.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "model/projektdatei.h"
#include "tree/installation.h"

namespace rir::vertrag {

namespace {

// The line edit inside a combo or spin box is shown by its owner.
bool teil_eines_anderen(const QWidget* c) {
    // Only the direct parent counts. A box without a parent gives false, since `qobject_cast` of
    // null is null.
    const QWidget* e = c->parentWidget();
    return qobject_cast<const QComboBox*>(e) || qobject_cast<const QAbstractSpinBox*>(e);
}

// Displays that hold nothing from one opening of their window to the next:
// the compare skips them.
using Fluechtig = Element_mit_Grund;
// `element` is the beginning of a place without its page, so "Frame1/Check1(" takes in each index
// of that control array, and the empty element of "Backref" and "Bootloader" takes in every place
// of the window. A new entry needs the frame path in front, because `fluechtig` compares from the
// first character.
const std::vector<Fluechtig> kFluechtig = {
    {"Actmask", "Frame1/Check1(", "a switch row's activity tick without a function holds nothing"},
    {"Actmask_uhr", "Frame1/Check1(", "a switch row's activity tick without a function holds nothing"},
    {"Actmask_timer", "Frame1/Check1(", "a switch row's activity tick without a function holds nothing"},
    {"Actmask", "Frame8/Check4(", "a timer's tick without a function holds nothing"},
    {"Actmask", "Frame7/Slider2", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask_uhr", "Frame7/Slider2", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask_timer", "Frame7/Slider2", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask", "Frame7/Tempo(4)", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask_uhr", "Frame7/Tempo(4)", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask_timer", "Frame7/Tempo(4)", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask", "Frame7/Check5", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask", "Frame7/Check6", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask", "Frame7/Check7", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask", "Frame7/Check8", "the all-4 controls set the four rows and hold nothing; every module shown resets them"},
    {"Actmask_uhr", "Frame8/Check4(", "a timer's tick without a function holds nothing"},
    {"Actmask_timer", "Frame8/Check4(", "a timer's tick without a function holds nothing"},
    {"Einmask", "Frame3/Combo_LED(", "the LEDs of the row selected, none after opening"},
    {"Einmask", "Frame3/Stxt(", "the key texts of the row selected, none after opening"},
    {"Frame4", "Frame5/Akt_zeit", "the time to set the controller's clock to, taken from the computer's clock"},
    {"Uhr_Astro", "Frame1/Slider1", "the day the preview shows, today at every opening"},
    {"Frame4", "Frame5/Dat(0)", "the date to set the controller's clock to, taken from the computer's clock"},
    {"Backref", "", "a search: the output asked for and what was found"},
    {"Bootloader", "", "one update's run (its file, steps, log, the link's text hidden by a click): each opening starts afresh"},
    {"Enocean_Definition", "Frame2/Check3", "whether details are shown, a view kept for the session"},
    {"Enocean_Definition", "Frame2/Check2", "whether the learning query asks every receiver, chosen for the query at hand"},
    {"Enocean_Send", "Frame1/Check1", "how the next download runs, asked at every opening"},
    {"IP_Kameras", "Frame1/Combo1(", "the camera type fills in fields; it is not stored and shows \"-\" at every opening"},
    {"Einmask8", "TreeView1", "the tree shows a location or description typed beside it only when it is built again"},
};

// Lists whose entry chosen fills other boxes with its preset: changed and
// changed back, they hold the preset of the entry chosen back.
const std::vector<Fluechtig> kVorlagen = {
    {"IP_Kameras", "Combo1(", "a camera type fills in the model and ports of its kind, \"-\" empties them"},
};

// Controls that choose which record a window shows in its boxes (as a tab
// chooses a page): opened again, or after a change of tab page (which in the
// action editors shows the lowest module with an action again), the window is
// set to the record it showed before its boxes are compared.
const std::vector<Fluechtig> kSeitenwahl = {
    {"Actmask", "Baugruppe(", "the output module shown"},
    {"Actmask", "Dimmbaugruppe(", "the dimmer module shown"},
    {"Actmask_uhr", "Baugruppe(", "the output module shown"},
    {"Actmask_uhr", "Dimmbaugruppe(", "the dimmer module shown"},
    {"Actmask_timer", "Baugruppe(", "the output module shown"},
    {"Actmask_timer", "Dimmbaugruppe(", "the dimmer module shown"},
    {"Actmask_init", "Baugruppe(", "the output module shown"},
    {"Actmask_init", "Dimmbaugruppe(", "the dimmer module shown"},
    {"Einmask", "Grp(", "the module group whose inputs the rows show"},
    {"Wetterlogik", "Combo2", "the weather function shown"},
};

} // namespace

std::string inhalt(const Projekt& p) { return Projektdatei_erzeugen(p, "910"); }

// The first text is reported as the file's and the second as the project's, so the order of the
// arguments matters. Meant for texts known to differ: equal ones still yield a line, the last.
std::string erste_abweichung(const std::string& a, const std::string& b) {
    // Length of the common beginning. Where one text is the beginning of the other, i ends at the
    // shorter one's size, which is still a valid position in both.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    auto zeile = [i](const std::string& t) {
        // The search starts one before the difference, so a difference that is itself a line break
        // is shown with the line it ends. With the last break at 99 and the difference at 500, the
        // excerpt starts at max(100, 460) = 460.
        const std::size_t anfang = t.rfind('\n', i == 0 ? 0 : i - 1);
        // From a little before the difference, where a long line holds it far on.
        const std::size_t von = std::max(anfang == std::string::npos ? 0 : anfang + 1, i > 40 ? i - 40 : 0);
        // On a last line without a break `find` gives npos; the subtraction is then huge and the
        // limit of 60 holds.
        return "\"" + t.substr(von, std::min<std::size_t>(60, t.find('\n', von) - von)) + "\"";
    };
    // The breaks are counted in the common beginning, so the line number is the same for both
    // texts.
    return "line " + std::to_string(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i), '\n') + 1) +
           ": file " + zeile(a) + ", project " + zeile(b);
}

std::string lesen(const std::string& name) {
    // Binary, so that line ends come in as they stand in the file and the text can be compared
    // byte by byte.
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string name_von(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n.toStdString();
}

// Works on its own copy of the caption, since `remove` changes the string in place.
std::string ohne_kaufmannsund(QString t) { return t.remove('&').trimmed().toStdString(); }

bool erreichbar(QWidget* c) {
    // A control squeezed to a width or height below 2 counts as out of reach even though Qt calls
    // it visible.
    if (!c->isVisible() || !c->isEnabled() || c->width() < 2 || c->height() < 2) return false;
    QWidget* fenster = c->window();
    // Only the middle is tested: a control covered at its edge alone still counts as reachable,
    // one whose middle is covered or scrolled out of sight does not. A child of the control lying
    // there is no cover, hence the ancestor test below.
    QWidget* oben = fenster->childAt(c->mapTo(fenster, c->rect().center()));
    return oben == c || (oben && c->isAncestorOf(oben));
}

// Walks from the control up to the window and leaves the window's own name out: Check1(2) in
// Frame1 gives "Frame1/Check1(2)", the window itself an empty place.
std::string ort(const QWidget* c, const QWidget* fenster) {
    std::string r;
    for (const QWidget* x = c; x && x != fenster; x = x->parentWidget()) {
        QString n = x->objectName();
        if (n.isEmpty()) {
            // The rank counts earlier siblings of exactly this class, named ones too: the second
            // QLabel becomes "QLabel#1". It follows the order of `children()`, which `raise()` and
            // `lower()` change, so the place of an unnamed control is stable only while that order
            // is.
            int i = 0;
            if (const QWidget* e = x->parentWidget())
                for (const QObject* o : e->children()) {
                    if (o == x) break;
                    if (o->metaObject() == x->metaObject()) ++i;
                }
            n = QString::fromLatin1(x->metaObject()->className()) + '#' + QString::number(i);
        }
        r = n.toStdString() + (r.empty() ? std::string() : "/" + r);
    }
    return r;
}

// Unlike `zeigt`, this gives the text of read-only boxes and of the line edit inside a list or
// spin box too; any other control gives an empty string.
QString text_von(const QWidget* c) {
    if (auto* l = qobject_cast<const QLineEdit*>(c)) return l->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(c)) return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(c)) return t->toPlainText();
    return {};
}

// No value means the control is left out of the view; an empty string is a value and is compared.
std::optional<std::string> zeigt(QWidget* c) {
    if (auto* l = qobject_cast<QLineEdit*>(c)) {
        if (l->isReadOnly() || teil_eines_anderen(c)) return std::nullopt;
        return l->text().toStdString();
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(c)) {
        if (t->isReadOnly()) return std::nullopt;
        return t->toPlainText().toStdString();
    }
    if (auto* t = qobject_cast<QTextEdit*>(c)) {
        if (t->isReadOnly()) return std::nullopt;
        return t->toPlainText().toStdString();
    }
    // The index goes along with the text, so two entries of the same wording differ, and so does
    // typed text that leaves the index where it was.
    if (auto* cb = qobject_cast<QComboBox*>(c))
        return cb->currentText().toStdString() + " #" + std::to_string(cb->currentIndex());
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(c)) return sb->text().toStdString();
    if (auto* sl = qobject_cast<QAbstractSlider*>(c)) {
        // A scroll bar is a slider to Qt, but its position is no setting and would make views
        // differ by mere scrolling.
        if (qobject_cast<QScrollBar*>(c)) return std::nullopt;
        return std::to_string(sl->value());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        // A plain push button has no state to compare.
        if (!b->isCheckable()) return std::nullopt;
        return b->isChecked() ? "1" : "0";
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
        const QAbstractItemModel* m = v->model();
        if (!m) return std::nullopt;
        std::string r;
        // Only the rows directly below the view's root are read, not the children of tree nodes,
        // and at most 400 rows and 24 columns; a difference beyond these goes unnoticed.
        const int zeilen = std::min(m->rowCount(v->rootIndex()), 400);
        const int spalten = std::min(m->columnCount(v->rootIndex()), 24);
        for (int i = 0; i < zeilen; ++i) {
            for (int j = 0; j < spalten; ++j) {
                const QModelIndex x = m->index(i, j, v->rootIndex());
                r += x.data().toString().toStdString();
                // A partly ticked item reads "[x]" as well; one without a check state adds
                // nothing.
                if (const QVariant h = x.data(Qt::CheckStateRole); h.isValid()) r += h.toInt() ? "[x]" : "[ ]";
                // The separator keeps cells apart: "a", "b" must not read the same as "ab" and an
                // empty cell.
                r += '\t';
            }
            r += '\n';
        }
        return r;
    }
    return std::nullopt;
}

Ansicht ansicht(QWidget* w, const std::string& vorsatz) {
    Ansicht a;
    // The page or panel the view is taken of is in sight.
    if (!vorsatz.empty()) {
        a.sichtbar.insert(vorsatz);
        // `unterschied` looks a frame up without its closing slash but a page with its bar, so the
        // prefix "Frame4/" is entered as "Frame4" too, while "Reiter 1|" stands as it is.
        if (vorsatz.back() == '/') a.sichtbar.insert(vorsatz.substr(0, vorsatz.size() - 1));
    }
    // Shown within the window: a window just closed still holds what it showed.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // `isVisibleTo` asks whether the control would show if w did, whereas `isVisible` would be
        // false for everything in a closed window.
        if (!c->isVisibleTo(w)) continue;
        a.sichtbar.insert(vorsatz + ort(c, w));
        if (auto* t = qobject_cast<QTabBar*>(c)) {
            // Tabs are kept without the prefix, unlike the places in `werte` and `sichtbar`.
            a.reiter[ort(c, w)] = t->currentIndex();
            continue;
        }
        if (auto v = zeigt(c)) a.werte[vorsatz + ort(c, w)] = std::move(*v);
    }
    return a;
}

std::optional<Unterschied> unterschied(const Ansicht& erwartet, const Ansicht& jetzt,
                                       const std::function<bool(const std::string&)>& ausgenommen,
                                       bool neu_gezeigt) {
    // The maps are sorted, so the first difference is the first by place name, not by position on
    // the screen. The tabs in `reiter` are not compared.
    for (const auto& [wo, wert] : erwartet.werte) {
        const auto i = jetzt.werte.find(wo);
        // A control no longer in sight is passed over: it is no difference that something is
        // hidden now.
        if (i == jetzt.werte.end() || i->second == wert || ausgenommen(wo)) continue;
        return Unterschied{wo, wert, i->second};
    }
    if (neu_gezeigt)
        for (const auto& [wo, wert] : jetzt.werte) {
            if (erwartet.werte.count(wo) || ausgenommen(wo)) continue;
            // What it lies in: its frame, else its page ("Reiter 1|"), else the window itself.
            const std::size_t teil = wo.find('|'), rahmen = wo.rfind('/');
            const std::string in = rahmen != std::string::npos && (teil == std::string::npos || rahmen > teil)
                                       ? wo.substr(0, rahmen)
                                       : teil != std::string::npos ? wo.substr(0, teil + 1) : std::string();
            if (in.empty() || erwartet.sichtbar.count(in)) return Unterschied{wo, {}, wert, true};
        }
    return std::nullopt;
}

// The flag decides, since the expected text of a control that was hidden is empty, just like that
// of an empty box.
std::string Unterschied::vorher() const { return verborgen ? "was hidden" : "showed " + kurz(erwartet); }

// A text of exactly 60 bytes stays whole, from 61 on it ends in dots. Breaks and tabs become
// blanks so that the rows `zeigt` gives for a list stay on one line of the report.
std::string kurz(const std::string& t) {
    std::string r = t.substr(0, 60);
    for (char& c : r)
        if (c == '\n' || c == '\t') c = ' ';
    return "\"" + r + (t.size() > 60 ? "...\"" : "\"");
}

// Expects the control's own name, not its place: "Combo1(0)" matches, "Frame1/Combo1(0)" does not.
bool vorlage(const std::string& fenster, const std::string& name) {
    for (const Fluechtig& f : kVorlagen)
        if (fenster == f.fenster && name.rfind(f.element, 0) == 0) return true;
    return false;
}

// Also takes the bare name. It must begin with the entry's text, so "Baugruppe(" does not take in
// "Dimmbaugruppe(3)".
bool seitenwahl_element(const std::string& fenster, const std::string& name) {
    for (const Fluechtig& f : kSeitenwahl)
        if (fenster == f.fenster && name.rfind(f.element, 0) == 0) return true;
    return false;
}

// The page is cut off first, as neither list names one. From "Reiter 2|Frame1/Baugruppe(3)" the
// record choosers are then matched by "Baugruppe(3)", the entries of `kFluechtig` by
// "Frame1/Baugruppe(3)".
bool fluechtig(const std::string& fenster, const std::string& element) {
    const std::size_t teil = element.find('|');
    const std::string wo = teil == std::string::npos ? element : element.substr(teil + 1);
    // What the record chooser shows is compared through the record it shows.
    if (seitenwahl_element(fenster, wo.substr(wo.find_last_of('/') + 1))) return true;
    for (const Fluechtig& f : kFluechtig)
        if (fenster == f.fenster && wo.rfind(f.element, 0) == 0) return true;
    return false;
}

std::string element_name(const std::string& wo) {
    const std::size_t i = wo.find_last_of('/');
    // Without a bar `find` gives npos, and npos + 1 is 0, so the whole place is returned.
    return i == std::string::npos ? wo.substr(wo.find('|') + 1) : wo.substr(i + 1);
}

// A node counts only if it carries the mark "wetter" beside its key; the mark is tested before the
// key is read as a combination number. Collapsed branches are searched too. Null where no node
// fits, so the result needs a check before use.
QTreeWidgetItem* kombi_knoten(QTreeWidget* baum, int n) {
    for (QTreeWidgetItemIterator i(baum); *i; ++i)
        if ((*i)->data(0, Qt::UserRole + 1).toString() == QLatin1String("wetter") &&
            Kombi_aus_Schluessel((*i)->data(0, Qt::UserRole).toString().toStdString()) == n)
            return *i;
    return nullptr;
}

// The -1 lets callers such as `apparat_der_lage` turn down a missing value with the same range
// check as a wrong one.
int lage_von(const test::Fensterlage& l, const char* was) {
    const auto i = l.find(was);
    return i == l.end() ? -1 : i->second;
}

} // namespace rir::vertrag
