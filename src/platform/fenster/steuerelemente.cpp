/*
 * Builds, places, colours and fills the Qt widgets of the program's windows, and guards typing and
 * clicks with event filters. The factory functions parent each control to the widget passed in;
 * lists, ticks and sliders are then set under a signal blocker, so no handler runs. A control's
 * mark and its last accepted text ride on the widget itself as dynamic properties. Each filter is
 * a child of the widget it serves and is gone with it at the latest.
 */
#include "platform/fenster/steuerelemente.h"

#include "platform/twips.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <qdrawutil.h>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QWidget>

namespace rir {

namespace {
bool ist_textfeld(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) != nullptr; }
} // namespace

QString feldname(const char* name, int i) {
    const QString b = QString::fromLatin1(name);
    return i < 0 ? b : QStringLiteral("%1(%2)").arg(b).arg(i);
}

void hintergrund(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    if (ist_textfeld(w)) {
        p.setColor(QPalette::Base, farbe);
    } else {
        p.setColor(QPalette::Window, farbe);
        p.setColor(QPalette::Button, farbe);
        // A label does not paint its Window colour unless auto fill is on, so without this the
        // colour would not show.
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

void hintergrund_normal(QWidget* w) {
    // The application's palette for this kind of widget, not w's own, which may already carry a
    // colour set by hintergrund.
    const QPalette sys = QApplication::palette(w);
    hintergrund(w, ist_textfeld(w) ? sys.color(QPalette::Base) : sys.color(QPalette::Button));
}

QColor hintergrund_von(const QWidget* w) {
    return w->palette().color(ist_textfeld(w) ? QPalette::Base : QPalette::Button);
}

void faerben(QWidget* w, const QColor& farbe) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, farbe);
    pal.setColor(QPalette::Window, farbe);
    pal.setColor(QPalette::Button, farbe);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void kursiv(QWidget* w, bool an) {
    QFont f = w->font();
    f.setItalic(an);
    w->setFont(f);
}

void nur_anzeige(QLineEdit* t) { t->setReadOnly(true); }
void nur_anzeige(QPlainTextEdit* t) { t->setReadOnly(true); }

void gesperrt(QLineEdit* t) {
    nur_anzeige(t);
    hintergrund(t, kHellgrau);
}

void markieren(QWidget* w, bool markiert, bool mit_kursiv) {
    QPalette pal = w->palette();
    const QColor farbe = markiert ? kHellrot : QApplication::palette().color(QPalette::Button);
    pal.setColor(QPalette::Window, farbe);
    pal.setColor(QPalette::Button, farbe);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    // Kept apart from the colour, so ist_markiert still answers rightly after hintergrund or
    // faerben has recoloured the control.
    w->setProperty("rir_markiert", markiert);
    if (mit_kursiv) kursiv(w, markiert);
}

bool ist_markiert(const QWidget* w) { return w->property("rir_markiert").toBool(); }

void haken_setzen(QCheckBox* b, bool an) {
    const QSignalBlocker sperre(b);
    b->setChecked(an);
}

void name_zeigen(QLineEdit* t, const std::string& name) {
    const QString w = q(name);
    {
        // Shortening the limit cuts the old text; that cut is no edit.
        const QSignalBlocker sperre(t);
        // Must come before setText, which cuts at the limit in force: a 30-character name sets it
        // to 30, a 10-character name back to 25.
        t->setMaxLength(std::max(kNamenlaenge, static_cast<int>(w.size())));
    }
    t->setText(w);
    anfang_zeigen(t);
}

void anfang_zeigen(QLineEdit* t) { t->setCursorPosition(0); }

namespace {
// Beeps before the box refuses what does not fit. Qt itself keeps the box
// within its maximum length, so nothing here depends on the order in which
// the box reports a change.
class Laengenwaechter : public QObject {
public:
    Laengenwaechter(QLineEdit* t, Melder& m) : QObject(t), m_(m) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* t = static_cast<QLineEdit*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        if (t->isReadOnly()) return false;
        QString neu;
        if (k->matches(QKeySequence::Paste)) {
            neu = QGuiApplication::clipboard()->text();
        } else {
            // A shortcut (Ctrl+A, for one) types nothing; AltGr on Windows is Ctrl+Alt.
            const auto mod = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (mod != Qt::NoModifier && mod != (Qt::ControlModifier | Qt::AltModifier)) return false;
            neu = k->text();
            if (neu.isEmpty() || !neu.front().isPrint()) return false;
        }
        // Selected text gives way to the new text, so it counts as room. With limit 25, 25
        // characters and 3 of them selected, frei is 3: a paste of 5 beeps and still goes to the
        // box, which keeps the first 3. With nothing selected frei is 0 and the key is swallowed.
        const auto frei = t->maxLength() - (t->text().size() - t->selectedText().size());
        if (neu.size() <= frei) return false;
        m_.piep();
        return frei <= 0;
    }

private:
    Melder& m_;
};
} // namespace

void namensfeld(QLineEdit* t, Melder& melder) {
    t->setMaxLength(kNamenlaenge);
    t->installEventFilter(new Laengenwaechter(t, melder));
    QObject::connect(t, &QLineEdit::textEdited, t, [t](const QString& text) {
        // The limit follows the text down but stops at 25: a name of 30 cut to 28 sets it to 28,
        // one cut to 20 sets it to 25. It is never below the text's length, so nothing is cut
        // here.
        if (t->maxLength() > kNamenlaenge) t->setMaxLength(std::max(kNamenlaenge, static_cast<int>(text.size())));
    });
}

namespace {
constexpr const char* kAngenommen = "rir_angenommen";
} // namespace

void eingabe_annehmen(QLineEdit* t) { eingabe_annehmen(t, t->text()); }

void eingabe_annehmen(QLineEdit* t, const QString& angenommen) { t->setProperty(kAngenommen, angenommen); }

// Needs an earlier eingabe_annehmen: without one the property is unset and reads as an empty
// string, which would clear the box.
void eingabe_zuruecknehmen(QLineEdit* t) { t->setText(t->property(kAngenommen).toString()); }

namespace {
// Lives for the one press under way: it ends with that press, with any
// release (the press went elsewhere or a box took it) or when the event
// loop turns, so no later click is ever lost.
class Klicksperre : public QObject {
public:
    // Installed on the application to see the press before its target does. As a child of ziel it
    // does not outlive the pointer it holds, and the timer, bound to this object, dies with it.
    explicit Klicksperre(QWidget* ziel) : QObject(ziel), ziel_(ziel) {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { delete this; });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool druck = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        if (!druck && e->type() != QEvent::MouseButtonRelease) return false;
        auto* w = qobject_cast<QWidget*>(o);
        // Only a press on ziel or a widget inside it is dropped. A press arriving at another
        // object passes and leaves the filter waiting; a release passes too, but ends the wait.
        const bool treffer = druck && w && (w == ziel_ || ziel_->isAncestorOf(w));
        if (!druck || treffer) {
            // deleteLater acts only back in the event loop, so the filter is taken out at once and
            // cannot meet a second press.
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return treffer;
    }

private:
    QWidget* ziel_;
};
} // namespace

void verlassen_pruefen(QWidget* box, const std::function<bool()>& pruefen) {
    // Read before pruefen runs, since a message box shown there moves the focus.
    QWidget* ziel = QApplication::focusWidget();   // already the one taking the focus
    if (pruefen() && ziel && ziel != box && QApplication::mouseButtons() != Qt::NoButton) new Klicksperre(ziel);
}

Meldung Verwerfen_Frage() {
    return Meldung{"Die Änderungen in diesem Fenster sind noch nicht übernommen.\r\n\r\nSollen sie verworfen werden?",
                   Knoepfe::JaNein, Symbol::Frage, "Änderungen verwerfen", 1};
}

bool verwerfen_erlaubt(Melder& melder, bool bearbeitet) {
    return !bearbeitet || melder.zeigen(Verwerfen_Frage()) == Knopf::Ja;
}

// Call this before the first edit, as the comparison starts from the data at this moment. The
// connection holds its own share of the mark, so the caller may drop the returned one; p is held
// by reference and must outlive the window.
std::shared_ptr<const Aenderungsmarke> aenderungen_verfolgen(QDialog* fenster, Projekt& p) {
    auto marke = std::make_shared<const Aenderungsmarke>(p);
    QObject::connect(fenster, &QDialog::finished, fenster, [marke, &p] { marke->nachfuehren(p); });
    return marke;
}

void liste_setzen(QComboBox* c, int position) {
    const QSignalBlocker sperre(c);
    c->setCurrentIndex(position >= 0 && position < c->count() ? position : -1);
}

void regler_setzen(QSlider* s, int wert) {
    const QSignalBlocker sperre(s);
    s->setValue(wert);
}

void liste_fuellen(QComboBox* c, const std::vector<std::string>& texte) {
    const QSignalBlocker sperre(c);
    c->clear();
    // Qt selects the first entry added to an empty box, so a filled list stands at entry 0 without
    // a signal; call liste_setzen afterwards for another position.
    for (const auto& t : texte) c->addItem(q(t));
}

// Checking one button releases the other auto-exclusive ones under the same parent, so each set
// needs a parent of its own. With TabFocus a click leaves the focus where it was.
Modulknopf::Modulknopf(const QString& text, QWidget* eltern) : QPushButton(text, eltern) {
    setCheckable(true);
    setAutoExclusive(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
}

QSize Modulknopf::sizeHint() const { return fontMetrics().size(0, text()) + QSize(6, 6); }

// Painted by hand because native styles may ignore the palette's Button colour, which is where
// markieren and hintergrund put theirs.
void Modulknopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    qDrawShadePanel(&p, r, palette(), isChecked() || isDown(), 1);
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(isChecked() ? r.translated(1, 1) : r, Qt::AlignCenter, text());
    if (hasFocus()) {
        // The focus as the style draws it for its own buttons.
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        fokus.rect = r.adjusted(3, 3, -3, -3);
        fokus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &p, this);
    }
}

// Tries sizes downwards in half points and stops at the first that fits. From 9 points the last
// one tried is 6.5, which stays even if the text is still too wide. A font of 6 points or less, or
// one sized in pixels (pointSizeF gives -1), keeps its size.
void einpassen(QLineEdit* kopf) {
    QFont f = kopf->font();
    const int platz = kopf->width() - 6;
    for (double pt = f.pointSizeF(); pt > 6.0; pt -= 0.5) {
        f.setPointSizeF(pt);
        if (QFontMetrics(f).horizontalAdvance(kopf->text()) + 1 <= platz) break;   // as the box lays it out
    }
    kopf->setFont(f);
    kopf->setCursorPosition(0);
}

QLineEdit* kopf(QWidget* eltern, const QString& name, const char* text, const char* tip, int l, int o, int b, int h) {
    auto* t = new QLineEdit(QString::fromUtf8(text), eltern);
    t->setObjectName(name);
    nur_anzeige(t);
    t->setFocusPolicy(Qt::NoFocus);
    if (tip) t->setToolTip(QString::fromUtf8(tip));
    // Placed first, because einpassen measures against the width set here.
    twips_setzen(t, l, o, b, h);
    einpassen(t);
    return t;
}

QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* beschriftung(QWidget* eltern, const QString& name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

QLineEdit* textfeld(QWidget* eltern, const QString& name) {
    auto* t = new QLineEdit(eltern);
    t->setObjectName(name);
    return t;
}

QLabel* beschriftung(QWidget* eltern, const QString& name, const QString& text, int l, int o, int b, int h) {
    QLabel* c = beschriftung(eltern, name, text);
    twips_setzen(c, l, o, b, h);
    return c;
}

QLineEdit* textfeld(QWidget* eltern, const QString& name, int l, int o, int b, int h) {
    QLineEdit* c = textfeld(eltern, name);
    twips_setzen(c, l, o, b, h);
    return c;
}

QGroupBox* rahmen(QWidget* eltern, const QString& name, const QString& titel, int l, int o, int b, int h) {
    auto* c = new QGroupBox(titel, eltern);
    c->setObjectName(name);
    twips_setzen(c, l, o, b, h);
    return c;
}

QCheckBox* kaestchen(QWidget* eltern, const QString& name, const QString& text, int l, int o, int b, int h) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(name);
    twips_setzen(c, l, o, b, h);
    return c;
}

QComboBox* auswahlliste(QWidget* eltern, const QString& name, int l, int o, int b, int h) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(name);
    twips_setzen(c, l, o, b, h);
    return c;
}

QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text, int l, int o, int b, int h) {
    QPushButton* c = knopf(eltern, name, text);
    twips_setzen(c, l, o, b, h);
    return c;
}

void fenster_einrichten(QWidget* fenster, const QString& name, const QString& titel, int breite, int hoehe) {
    fenster->setObjectName(name);
    fenster->setWindowTitle(titel);
    // The controls stand at absolute positions and no layout would move them, so the window keeps
    // one size.
    fenster->setFixedSize(twips(breite), twips(hoehe));
}

} // namespace rir
