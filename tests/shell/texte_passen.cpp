#include "texte_passen.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include "fenster_registrieren.h"

namespace rir::test {

namespace {

// Shown as the user sees it: the control and every parent up to the window
// are shown.
bool sichtbar(const QWidget* w, const QWidget* fenster) {
    for (; w && w != fenster; w = w->parentWidget())
        if (w->isHidden()) return false;
    return true;
}

// Size of a caption as styles draw it: "&x" is the access key, "&&" one '&'.
QSize textmass(const QWidget* w, const QString& text) {
    return w->fontMetrics().size(Qt::TextShowMnemonic, text);
}

std::string name_von(const QWidget* w, const QWidget* fenster) {
    return (fenster->objectName() + "/" + w->objectName()).toStdString();
}

std::string befund(const QWidget* w, const QWidget* fenster, const QString& text, QSize noetig, QSize hat) {
    return name_von(w, fenster) + " \"" + text.toStdString() + "\" braucht " + std::to_string(noetig.width()) + "x" +
           std::to_string(noetig.height()) + " px, hat " + std::to_string(hat.width()) + "x" +
           std::to_string(hat.height());
}

void knopf(const QPushButton* b, const QWidget* fenster, std::vector<std::string>& out) {
    if (b->text().isEmpty()) return;
    // A button that draws its caption wrapped names the area it wraps in.
    if (const QRect bereich = b->property("umbruchbereich").toRect(); !bereich.isNull()) {
        const QRect r = b->fontMetrics().boundingRect(QRect(0, 0, bereich.width(), 10000),
                                                      Qt::AlignHCenter | Qt::TextWordWrap, b->text());
        if (r.width() > bereich.width() || r.height() > bereich.height())
            out.push_back(befund(b, fenster, b->text(), r.size(), bereich.size()));
        return;
    }
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (b->isFlat()) opt.features |= QStyleOptionButton::Flat;
    const QRect innen = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    QSize noetig = textmass(b, b->text());
    if (!b->icon().isNull()) noetig.rwidth() += b->iconSize().width() + 4;
    if (noetig.width() > innen.width() || noetig.height() > innen.height())
        out.push_back(befund(b, fenster, b->text(), noetig, innen.size()));
}

void ankreuz(const QAbstractButton* c, QStyle::SubElement inhalt, const QWidget* fenster,
             std::vector<std::string>& out) {
    if (c->text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(c);
    opt.text = c->text();
    const QRect innen = c->style()->subElementRect(inhalt, &opt, c);
    const QSize noetig = textmass(c, c->text());
    if (noetig.width() > innen.width() || noetig.height() > innen.height())
        out.push_back(befund(c, fenster, c->text(), noetig, innen.size()));
}

void beschriftung(const QLabel* l, const QWidget* fenster, std::vector<std::string>& out) {
    if (l->text().isEmpty()) return;
    if (l->wordWrap()) {
        // A wrapping label must show all its lines at its width, and a word
        // wider than the label is cut at its side, however many lines it has.
        const int h = l->heightForWidth(l->width());
        if (h > l->height()) out.push_back(befund(l, fenster, l->text(), {l->width(), h}, l->size()));
        const bool reich = l->textFormat() == Qt::RichText ||
                           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        const int breite = l->contentsRect().width() - 2 * l->margin();
        for (const QString& wort : l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const QSize noetig = textmass(l, wort);
            if (!reich && noetig.width() > breite) out.push_back(befund(l, fenster, wort, noetig, {breite, l->height()}));
        }
        return;
    }
    const QSize noetig = l->minimumSizeHint();
    if (noetig.width() > l->width() || noetig.height() > l->height())
        out.push_back(befund(l, fenster, l->text(), noetig, l->size()));
}

// A read-only box used as a heading or display: its text must fit without
// being scrolled (a box scrolls its text to the end when it is too long).
void anzeigefeld(const QLineEdit* e, const QWidget* fenster, std::vector<std::string>& out) {
    if (!e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    // As the box lays out its text: two pixels of margin each side, and the
    // text with one pixel more must fit between them.
    constexpr int kRand = 2;
    const QRect innen = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    const int platz = innen.width() - 2 * kRand;
    const int noetig = e->fontMetrics().horizontalAdvance(e->text()) + 1;
    if (noetig > platz) out.push_back(befund(e, fenster, e->text(), {noetig, e->height()}, {platz, e->height()}));
}

void rahmen(const QGroupBox* g, const QWidget* fenster, std::vector<std::string>& out) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect titel = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (titel.left() < 0 || titel.right() >= g->width())
        out.push_back(befund(g, fenster, g->title(), {titel.right() + 1, titel.height()}, g->size()));
}

void reiter(const QTabBar* t, const QWidget* fenster, std::vector<std::string>& out) {
    int summe = 0;
    QString texte;
    for (int i = 0; i < t->count(); ++i) {
        summe += t->tabRect(i).width();
        // an elided tab is as cut off as a scrolled one
        const int noetig = textmass(t, t->tabText(i)).width() + t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        if (noetig > t->tabRect(i).width())
            out.push_back(befund(t, fenster, t->tabText(i), {noetig, t->height()}, t->tabRect(i).size()));
        texte += (i ? "|" : "") + t->tabText(i);
    }
    // Tabs that do not fit are scrolled behind arrows or squeezed.
    const bool verschoben = t->count() > 0 && (t->tabRect(0).left() < 0 || t->tabRect(t->count() - 1).right() >= t->width());
    if (summe > t->width() || verschoben) out.push_back(befund(t, fenster, texte, {summe, t->height()}, t->size()));
}

// Controls that show the installer's own texts in columns of fixed width:
// a long name is cut there, as it always was.
bool projekttext(const QWidget* w, const QWidget* fenster) {
    return fenster->objectName() == QLatin1String("Dialog_Kombination") &&
           w->objectName().startsWith(QLatin1String("Label1("));
}

void seite_pruefen(QWidget& fenster, std::vector<std::string>& out) {
    for (auto* w : fenster.findChildren<QWidget*>()) {
        if (!sichtbar(w, &fenster) || projekttext(w, &fenster)) continue;
        if (auto* b = qobject_cast<QPushButton*>(w)) knopf(b, &fenster, out);
        else if (auto* c = qobject_cast<QCheckBox*>(w)) ankreuz(c, QStyle::SE_CheckBoxContents, &fenster, out);
        else if (auto* r = qobject_cast<QRadioButton*>(w)) ankreuz(r, QStyle::SE_RadioButtonContents, &fenster, out);
        else if (auto* l = qobject_cast<QLabel*>(w)) beschriftung(l, &fenster, out);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) rahmen(g, &fenster, out);
        else if (auto* e = qobject_cast<QLineEdit*>(w)) anzeigefeld(e, &fenster, out);
        else if (auto* t = qobject_cast<QTabBar*>(w)) reiter(t, &fenster, out);
    }
}

} // namespace

std::vector<std::string> texte_pruefen(QWidget& fenster) {
    std::vector<std::string> out;
    seite_pruefen(fenster, out);
    // Every page of every tab strip; the strip is left where it was.
    for (auto* t : fenster.findChildren<QTabBar*>()) {
        if (!sichtbar(t, &fenster)) continue;
        const int vorher = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == vorher) continue;
            t->setCurrentIndex(i);
            seite_pruefen(fenster, out);
        }
        t->setCurrentIndex(vorher);
    }
    // Panels the window shows only in some states (raised frames, a progress
    // frame): each is shown once on its own and checked.
    for (auto* panel : fenster.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        if (!panel->isHidden()) continue;
        panel->show();
        panel->raise();
        rahmen(panel, &fenster, out);   // its own caption
        for (auto& b : texte_pruefen(*panel)) out.push_back(fenster.objectName().toStdString() + "/" + b);
        panel->hide();
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void astro_wachsen(QWidget& fenster) {
    auto* modus = fenster.findChild<QComboBox*>(QStringLiteral("Combo_Astro"));
    ASSERT_NE(modus, nullptr);
    const int vorher = fenster.height();
    // Where a window manager puts it: in the middle of the screen (the
    // offscreen platform leaves it at the top).
    const QRect frei = fenster.screen()->availableGeometry();
    fenster.move(fenster.x(), frei.top() + (frei.height() - fenster.frameGeometry().height()) / 2);
    modus->setFocus();
    QTest::keyClick(modus, Qt::Key_End);
    ASSERT_EQ(modus->currentText(), QStringLiteral("Sonnenuntergang + Zufall"));
    EXPECT_GT(fenster.height(), vorher);
}

void jedes_fenster_pruefen(const std::function<std::vector<std::string>(QWidget&)>& pruefung) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    const auto namen = u.k.starter.namen();
    ASSERT_FALSE(namen.empty());
    for (const auto& name : namen) {
        SCOPED_TRACE(name);
        for (const auto& b : fenster_pruefen(u.k, name, pruefung)) ADD_FAILURE() << b;
    }
}

void gewachsenes_astrofenster_pruefen(const std::function<std::vector<std::string>(QWidget&)>& pruefung) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    const auto befunde = fenster_pruefen(u.k, "Uhr_Astro", [&](QWidget& w) {
        astro_wachsen(w);
        return pruefung(w);
    });
    for (const auto& b : befunde) ADD_FAILURE() << b;
}

void kleines_projekt(Umgebung& u) {
    Projekt& p = u.k.p();
    p.Projekt_Pfad = u.pfad("klein.qel");
    p.Kombi_belegt[0] = 1;
    p.Kombi_Standort[0] = "Wohnzimmer";
    p.Kombi_Bezeichnung[0] = "Eingang";
    p.Apparat_Typ[0] = 1;
    p.Apparat_Adresse[0] = "10";
    p.Apparat_Anzahl[0] = "1";
    p.Ausgangsname[0] = "Deckenlicht Wohnzimmer";
    p.Dimmername[0] = "Esstisch";
    p.Timername[0] = "Treppenhaus";
}

std::vector<std::string> fenster_pruefen(Kontext& k, const std::string& name,
                                         const std::function<std::vector<std::string>(QWidget&)>& pruefung) {
    std::vector<std::string> befunde;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        auto* w = QApplication::activeModalWidget();
        if (!w) return;
        gesehen = true;
        befunde = pruefung(*w);
        if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
        else w->hide();
    });
    k.starter.oeffnen(name, k, nullptr);
    // Any window a closing one left open (a nested modal) goes as well.
    while (auto* rest = QApplication::activeModalWidget()) {
        if (auto* d = qobject_cast<QDialog*>(rest)) d->done(QDialog::Rejected);
        else rest->hide();
    }
    if (!gesehen) befunde.push_back(name + ": Fenster nicht geöffnet");
    return befunde;
}

} // namespace rir::test
