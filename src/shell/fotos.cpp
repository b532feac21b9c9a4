/*
 * Shows a dialog with one tab per page, each page holding either two pictures of a module or a
 * diagram of two clock-choice push-buttons. The constructor creates the tab bar and all the frames
 * before it connects the tab signal and calls Form_Load. Pages are switched by position:
 * TabStrip1_Click moves each frame beyond the right edge and brings the chosen one back. Tab
 * numbers count from 1 and are separate from the frame numbers that index Frame1_; Fotos_Rahmen
 * and Fotos_Reiter_von_Rahmen translate between them. Form_Load reads the page to open from
 * Foto_Auswahl and then resets it to 1.
 */
#include "shell/fotos.h"

#include <algorithm>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>

#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"
#include "shell/fotos_bilder.h"

namespace rir {

namespace {
// Must stay at or beyond the dialog's width of 12720, because sichtbarer_Rahmen tells hidden
// frames from the shown one by their x alone.
constexpr int kAussen_Links = 13080;   // a frame moved here is out of view
constexpr int kInnen_Links = 240;
constexpr int kRahmen_Oben = 960;
constexpr int kRahmen_Breite = 12240;
constexpr int kRahmen_Hoehe = 6360;

// Narrower tab margins, so the eleven captions fit into one row.
class Reiterstil : public QProxyStyle {
public:
    // Caps the style's own value at 10 pixels; a style that already uses less keeps its value.
    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override {
        if (m == PM_TabBarTabHSpace) return std::min(QProxyStyle::pixelMetric(m, o, w), 10);
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// Index t is the key counted from the top, so the order must match the keys Uhrwahl_Taster draws.
const char* const kUhrwahl_Texte[4] = {"Schaltuhr 1 Montag...Sonntag", "Schaltuhr 1 täglich",
                                       "Schaltuhr 2 Montag...Sonntag", "Schaltuhr 2 täglich"};
} // namespace

Fotos::Fotos(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Fotos"), QStringLiteral("Schemas der Baugruppen"), 12720, 8040);

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1_->setExpanding(false);
    TabStrip1_->setUsesScrollButtons(true);
    TabStrip1_->setElideMode(Qt::ElideNone);
    auto* stil = new Reiterstil;
    // QWidget::setStyle does not take ownership, so the tab bar is made the parent and deletes the
    // style with itself.
    stil->setParent(TabStrip1_);
    TabStrip1_->setStyle(stil);
    for (const auto& s : kFotoseite_Tabelle) TabStrip1_->addTab(QString::fromUtf8(s.reiter));
    twips_setzen(TabStrip1_, 120, 240, 12480, 600);
    {
        // All eleven tabs fit in one row without scrolling.
        QFont f = TabStrip1_->font();
        // Steps down by half a point until the captions fit, for example 9, 8.5, 8. The bar must
        // already have its final width here. If nothing fits down to 6.5, the last size tried
        // stays and the scroll buttons take over. A font sized in pixels reports -1, so the loop
        // does not run.
        for (double pt = f.pointSizeF(); pt >= 6.5; pt -= 0.5) {
            f.setPointSizeF(pt);
            TabStrip1_->setFont(f);
            if (TabStrip1_->sizeHint().width() <= TabStrip1_->width()) break;
        }
    }

    for (int r = 0; r < kFotoseiten; ++r) rahmen_bauen(r);

    auto* c1 = knopf(this, QStringLiteral("Command1"), QStringLiteral("&Schliessen"), 10680, 7440, 1800, 435);
    connect(c1, &QPushButton::clicked, this, &Fotos::Command1_Click);
    // Connected after the tabs are added, since the first addTab already changes the current index
    // while Frame1_ is still empty.
    connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });

    Form_Load();
}

void Fotos::rahmen_bauen(int rahmen) {
    const int reiter = Fotos_Reiter_von_Rahmen(rahmen);
    // The table is in tab order and counts from 0, hence reiter - 1. The rir:: prefix is needed
    // because the parameter rahmen hides the function of that name.
    auto* f = rir::rahmen(this, feldname("Frame1", rahmen), QString::fromUtf8(kFotoseite_Tabelle[reiter - 1].titel), kAussen_Links, kRahmen_Oben, kRahmen_Breite, kRahmen_Hoehe);
    Frame1_[rahmen] = f;
    // A frame without a module entry gets the clock diagram. Picture names follow the frame
    // number: frame 3 holds Image1 numbers 6 and 7, which leaves 0 and 1 for the diagram in frame
    // 0.
    if (const Modulbild* m = modulbild(rahmen)) {
        auto* front = new Baugruppenbild(*m, Baugruppenbild::Ansicht::Front, f);
        front->setObjectName(feldname("Image1", 2 * rahmen));
        twips_setzen(front, 240, 360, 5760, 5820);
        auto* schema = new Baugruppenbild(*m, Baugruppenbild::Ansicht::Schema, f);
        schema->setObjectName(feldname("Image1", 2 * rahmen + 1));
        twips_setzen(schema, 6240, 360, 5760, 5820);
        auto* trenner = new QFrame(f);
        trenner->setFrameShape(QFrame::VLine);
        trenner->setFrameShadow(QFrame::Sunken);
        twips_setzen(trenner, 6090, 600, 60, 5400);
    } else {
        uhrwahl_bauen(f);
    }
}

void Fotos::uhrwahl_bauen(QGroupBox* f) {
    // Two push-buttons, each key labelled with the clock it chooses; lines join
    // the keys that choose the same clock on both push-buttons.
    const int bild_oben = 1200, bild_breite = 2040, bild_hoehe = 2700;
    // Mirrors the left margin: 12240 - 480 - 2040 puts the right push-button at 9720.
    const int links_x = 480, rechts_x = kRahmen_Breite - 480 - bild_breite;
    const int text_breite = 3120;
    auto* a = new Uhrwahl_Taster(f);
    a->setObjectName(feldname("Image1", 0));
    twips_setzen(a, links_x, bild_oben, bild_breite, bild_hoehe);
    auto* b = new Uhrwahl_Taster(f);
    b->setObjectName(feldname("Image1", 1));
    twips_setzen(b, rechts_x, bild_oben, bild_breite, bild_hoehe);
    // tasten_mitte_y computes from the widget's current size, so the size has to be set before the
    // loop asks for key positions.
    a->resize(twips(bild_breite), twips(bild_hoehe));

    const int text_links = links_x + bild_breite + 120;
    const int text_rechts = rechts_x - 120 - text_breite;
    for (int t = 0; t < 4; ++t) {
        // The key centre is relative to the push-button, so its top is added to get frame
        // coordinates. Asking the left one is enough, as both share top and size.
        const int y = twips(bild_oben) + a->tasten_mitte_y(t);
        const int h = twips(300);
        auto* l = new QLabel(QString::fromUtf8(kUhrwahl_Texte[t]), f);
        l->setObjectName(feldname("Label1", t));
        l->setGeometry(twips(text_links), y - h / 2, twips(text_breite), h);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* r = new QLabel(QString::fromUtf8(kUhrwahl_Texte[t]), f);
        r->setObjectName(feldname("Label1", t + 4));
        r->setGeometry(twips(text_rechts), y - h / 2, twips(text_breite), h);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        // The line spans the gap between the texts as drawn, not between the label boxes, with 90
        // twips of space at both ends. Long texts could make the span negative, so its width is
        // held at 0 or more.
        const int von = l->x() + l->fontMetrics().horizontalAdvance(l->text()) + twips(90);
        const int bis = r->x() + r->width() - r->fontMetrics().horizontalAdvance(r->text()) - twips(90);
        auto* linie = new QFrame(f);
        linie->setObjectName(feldname("Line1", t));
        linie->setFrameShape(QFrame::HLine);
        linie->setFrameShadow(QFrame::Plain);
        linie->setLineWidth(1);
        linie->setGeometry(von, y - 1, std::max(0, bis - von), 3);
    }
    auto* hinweis = new QLabel(QStringLiteral("Gleiche Schaltuhr gemeinsam nutzbar"), f);
    hinweis->setObjectName(QStringLiteral("Label2"));
    hinweis->setAlignment(Qt::AlignCenter);
    QFont fett = hinweis->font();
    fett.setBold(true);
    hinweis->setFont(fett);
    twips_setzen(hinweis, 480, bild_oben + bild_hoehe + 480, kRahmen_Breite - 960, 360);
}

void Fotos::Form_Load() {
    for (auto* f : Frame1_) f->move(twips(kAussen_Links), twips(kRahmen_Oben));
    Frame1_[1]->move(twips(kInnen_Links), twips(kRahmen_Oben));
    // A page number outside the table has no page of its own: the first is shown.
    const int wahl = k_.p().Foto_Auswahl;
    // Foto_Auswahl is a tab number counted from 1; a negative result from Fotos_Rahmen marks it as
    // unknown.
    const int reiter = Fotos_Rahmen(wahl) >= 0 ? wahl : 1;
    // Setting the index that is already current emits no signal, so the page is then shown by a
    // direct call. This happens when a new dialog opens on page 1.
    if (TabStrip1_->currentIndex() == reiter - 1) TabStrip1_Click();
    else TabStrip1_->setCurrentIndex(reiter - 1);   // runs TabStrip1_Click
    // The choice holds for one opening; without a new one the next dialog starts on the first
    // page.
    k_.p().Foto_Auswahl = 1;
}

void Fotos::TabStrip1_Click() {
    for (auto* f : Frame1_) f->move(twips(kAussen_Links), twips(kRahmen_Oben));
    // With a negative frame number all frames stay out of view.
    const int rahmen = Fotos_Rahmen(TabStrip1_->currentIndex() + 1);
    if (rahmen >= 0) Frame1_[rahmen]->move(twips(kInnen_Links), twips(kRahmen_Oben));
}

int Fotos::sichtbarer_Rahmen() const {
    for (int r = 0; r < kFotoseiten; ++r)
        if (Frame1_[r]->x() < width()) return r;
    return -1;
}

void Fotos::Command1_Click() { accept(); }

} // namespace rir
