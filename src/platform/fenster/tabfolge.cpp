#include "platform/fenster/tabfolge.h"

#include <algorithm>
#include <array>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRect>
#include <QVariant>
#include <QWidget>

namespace rir {

namespace {

constexpr const char* kTastenfeld = "rir_tastenfeld";   // rank in the key panel: part * 100 + key
constexpr const char* kTastenweg = "rir_tastenweg";

// Controls that overlap by this many pixels or less still stand on rows (or
// in columns) of their own.
constexpr int kUeberlappung = 2;

// A control the keys reach, now or when the window gives it the keys again
// (a picture the keys walk takes them only while it leads somewhere).
bool ist_stopp(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus || w->property(kTastenweg).toBool(); }

// Buttons that exclude each other (option buttons, the module buttons):
// their group, else none.
const QObject* optionsgruppe(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable()) return nullptr;
    if (b->group() && b->group()->exclusive()) return b->group();
    return b->autoExclusive() ? b->parentWidget() : nullptr;
}

// One part of a frame as it is read: a control, a group of option buttons,
// or a frame inside it with what it holds.
struct Teil {
    QRect platz;                  // in the coordinates of the frame read
    std::vector<QWidget*> folge;  // its controls in order
    std::vector<Teil> innen;      // a frame's parts, in its own coordinates
    bool rahmen = false;
    int rang = -1;                // rank in a key panel (a frame holding only such: its first); -1 none
};

std::vector<QWidget*> lesen(std::vector<Teil> teile);

// Where parts of one band (or column) end and the next begins, along one axis.
template <class Anfang, class Ende>
std::vector<std::vector<Teil>> schneiden(std::vector<Teil> teile, Anfang anfang, Ende ende) {
    std::stable_sort(teile.begin(), teile.end(), [&](const Teil& a, const Teil& b) { return anfang(a) < anfang(b); });
    std::vector<std::vector<Teil>> stuecke;
    int bis = 0;
    for (Teil& t : teile) {
        if (stuecke.empty() || anfang(t) >= bis - kUeberlappung) {
            stuecke.emplace_back();
            bis = ende(t);
        } else {
            bis = std::max(bis, ende(t));
        }
        stuecke.back().push_back(std::move(t));
    }
    return stuecke;
}

std::vector<std::vector<Teil>> zeilen(std::vector<Teil> teile) {
    return schneiden(std::move(teile), [](const Teil& t) { return t.platz.top(); },
                     [](const Teil& t) { return t.platz.top() + t.platz.height(); });
}

std::vector<std::vector<Teil>> spalten(std::vector<Teil> teile) {
    return schneiden(std::move(teile), [](const Teil& t) { return t.platz.left(); },
                     [](const Teil& t) { return t.platz.left() + t.platz.width(); });
}

// A frame's parts in the coordinates of the frame around it.
std::vector<Teil> ausgebreitet(const std::vector<Teil>& spalte) {
    std::vector<Teil> aus;
    for (const Teil& t : spalte) {
        if (!t.rahmen || t.innen.empty()) {
            aus.push_back(t);
            continue;
        }
        for (Teil i : t.innen) {
            i.platz.translate(t.platz.topLeft());
            aus.push_back(std::move(i));
        }
    }
    return aus;
}

// Two columns side by side read as one table: they begin on one row, at
// least two of their rows stand beside each other, and no row of one reaches
// beside two rows of the other (a tall control beside several rows is no row
// of a table).
bool gleiche_zeilen(const std::vector<Teil>& links, const std::vector<Teil>& rechts) {
    struct Platz {
        QRect r;
        int seite, zeile;
    };
    std::vector<Platz> plaetze;
    for (int seite = 0; seite < 2; ++seite) {
        int z = 0;
        for (const auto& band : zeilen(seite == 0 ? links : rechts)) {
            for (const Teil& t : band) plaetze.push_back({t.platz, seite, z});
            ++z;
        }
    }
    std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) { return a.r.top() < b.r.top(); });
    // Per row of both together: the row of each column in it (-1: none).
    std::vector<std::array<int, 2>> reihen;
    int bis = 0;
    for (const Platz& p : plaetze) {
        if (reihen.empty() || p.r.top() >= bis - kUeberlappung) {
            reihen.push_back({-1, -1});
            bis = p.r.top() + p.r.height();
        } else {
            bis = std::max(bis, p.r.top() + p.r.height());
        }
        int& z = reihen.back()[static_cast<std::size_t>(p.seite)];
        if (z >= 0 && z != p.zeile) return false;
        z = p.zeile;
    }
    const auto beide = std::count_if(reihen.begin(), reihen.end(), [](const auto& r) { return r[0] >= 0 && r[1] >= 0; });
    return !reihen.empty() && reihen.front()[0] >= 0 && reihen.front()[1] >= 0 && beide >= 2;
}

std::vector<QWidget*> xy(std::vector<Teil> teile) {
    if (teile.size() == 1) return teile.front().folge;
    std::vector<QWidget*> folge;
    auto anhaengen = [&folge](std::vector<Teil> t) {
        const auto f = xy(std::move(t));
        folge.insert(folge.end(), f.begin(), f.end());
    };
    auto baender = zeilen(teile);
    if (baender.size() > 1) {
        for (auto& b : baender) anhaengen(std::move(b));
        return folge;
    }
    auto saeulen = spalten(std::move(teile));
    if (saeulen.size() > 1) {
        // Columns side by side whose controls stand on the same rows are one
        // table: read row by row. A frame alone in its column is compared by
        // what it holds.
        struct Saeule {
            std::vector<Teil> teile;   // as read on its own
            std::vector<Teil> flach;   // its controls, frames opened
        };
        std::vector<Saeule> gelesen;
        for (auto& s : saeulen) {
            std::vector<Teil> flach = s.size() == 1 && s.front().rahmen ? ausgebreitet(s) : s;
            if (!gelesen.empty()) {
                Saeule& davor = gelesen.back();
                if (gleiche_zeilen(davor.flach, flach)) {
                    davor.flach.insert(davor.flach.end(), flach.begin(), flach.end());
                    davor.teile = davor.flach;
                    continue;
                }
            }
            gelesen.push_back({std::move(s), std::move(flach)});
        }
        for (auto& s : gelesen) anhaengen(std::move(s.teile));
        return folge;
    }
    // Controls laid over each other (a raised panel): top first, then left.
    auto rest = std::move(saeulen.front());
    std::stable_sort(rest.begin(), rest.end(), [](const Teil& a, const Teil& b) {
        return a.platz.top() != b.platz.top() ? a.platz.top() < b.platz.top() : a.platz.left() < b.platz.left();
    });
    for (const Teil& t : rest) folge.insert(folge.end(), t.folge.begin(), t.folge.end());
    return folge;
}

std::vector<Teil> teile_von(QWidget* rahmen);

Teil teil_von_rahmen(QWidget* k) {
    Teil t;
    t.platz = k->geometry();
    t.rahmen = true;
    t.innen = teile_von(k);
    if (!ist_stopp(k) && !t.innen.empty() &&
        std::all_of(t.innen.begin(), t.innen.end(), [](const Teil& i) { return i.rang >= 0; }))
        t.rang = std::min_element(t.innen.begin(), t.innen.end(), [](const Teil& a, const Teil& b) {
                     return a.rang < b.rang;
                 })->rang;
    // A frame with a tick of its own: the tick first.
    if (ist_stopp(k)) t.folge.push_back(k);
    const auto innen = lesen(t.innen);
    t.folge.insert(t.folge.end(), innen.begin(), innen.end());
    return t;
}

std::vector<Teil> teile_von(QWidget* rahmen) {
    std::vector<Teil> teile;
    for (QObject* o : rahmen->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (!k || k->isWindow() || k->isHidden()) continue;
        // A control made of others (a list, a tree) keeps its own inside.
        if (ist_stopp(k) && !qobject_cast<QGroupBox*>(k)) {
            Teil t;
            t.platz = k->geometry();
            t.folge = {k};
            const QVariant rang = k->property(kTastenfeld);
            if (rang.isValid()) t.rang = rang.toInt();
            teile.push_back(std::move(t));
            continue;
        }
        Teil t = teil_von_rahmen(k);
        if (!t.folge.empty()) teile.push_back(std::move(t));
    }
    return teile;
}

std::vector<QWidget*> lesen(std::vector<Teil> teile) {
    std::vector<Teil> vorn, nach;
    for (Teil& t : teile) (t.rang >= 0 ? nach : vorn).push_back(std::move(t));
    std::vector<QWidget*> folge = vorn.empty() ? std::vector<QWidget*>{} : xy(std::move(vorn));
    // The key panel by its ranks; controls of one rank (lists that belong to
    // no one key) as they are drawn.
    std::stable_sort(nach.begin(), nach.end(), [](const Teil& a, const Teil& b) { return a.rang < b.rang; });
    for (auto von = nach.begin(); von != nach.end();) {
        const auto bis = std::find_if(von, nach.end(), [&](const Teil& t) { return t.rang != von->rang; });
        const auto f = xy(std::vector<Teil>(std::make_move_iterator(von), std::make_move_iterator(bis)));
        folge.insert(folge.end(), f.begin(), f.end());
        von = bis;
    }
    return folge;
}

} // namespace

std::vector<QWidget*> gezeichnete_folge(QWidget& fenster) { return lesen(teile_von(&fenster)); }

void tabfolge_ordnen(QWidget& fenster) {
    const std::vector<QWidget*> folge = gezeichnete_folge(fenster);
    // Qt chains only controls that take the focus: one that takes it only
    // now and then is chained for the time being.
    std::vector<QWidget*> ohne;
    for (QWidget* w : folge)
        if (w->focusPolicy() == Qt::NoFocus) {
            ohne.push_back(w);
            w->setFocusPolicy(Qt::TabFocus);
        }
    for (std::size_t i = 1; i < folge.size(); ++i) QWidget::setTabOrder(folge[i - 1], folge[i]);
    for (QWidget* w : ohne) w->setFocusPolicy(Qt::NoFocus);
}

const void* tabstopp_von(const QWidget* w) {
    if (const QObject* g = optionsgruppe(w)) return g;
    return w;
}

void tastenfeld_teil(QWidget* w, Tastenfeldteil teil, int taste) {
    w->setProperty(kTastenfeld, static_cast<int>(teil) * 100 + taste);
}

} // namespace rir
