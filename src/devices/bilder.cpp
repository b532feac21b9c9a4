/*
 * Draws small pictures with QPainter into pixmaps of fixed size: devices, layouts, tree symbols
 * and app icons. Geraetebild takes the tag and click zones of a type from the tables in
 * geraetetypen, scales the zones from twips to pixels and draws a key on each, so drawn keys and
 * clickable areas share one source; types without zones get a symbol and their tag. For an app
 * icon the label is first broken into measured lines, and the font found by measuring is also used
 * for drawing. No call leaves state behind for the next.
 */
#include "devices/bilder.h"

#include <QFontMetrics>
#include <QPainter>

#include "devices/geraetetypen.h"

namespace rir {

namespace {

constexpr int kSeite = 150;
constexpr double kMass = 150.0 / 4215.0;   // the picture is shown stretched to 4215 twips

QRectF zone_rect(const Zone& z) {
    return QRectF(z.x1 * kMass, z.y1 * kMass, (z.x2 - z.x1) * kMass, (z.y2 - z.y1) * kMass);
}

void rahmen(QPainter& g, const QColor& farbe) {
    g.setPen(QPen(QColor(90, 90, 90), 2));
    g.setBrush(farbe);
    g.drawRoundedRect(QRectF(6, 6, kSeite - 12, kSeite - 12), 10, 10);
}

void beschriftung(QPainter& g, const QString& text, const QRectF& r) {
    QFont f = g.font();
    f.setPixelSize(11);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

bool ist_enocean(int t) { return t >= 81 && t <= 89; }

} // namespace

QPixmap Geraetebild(int typ) {
    // Unknown codes become 80, the empty position, which is in the table; this is why the lookup
    // below can be dereferenced without a test.
    if (!Geraetetyp_von(typ)) typ = 80;
    QPixmap bild(kSeite, kSeite);
    bild.fill(Qt::white);
    QPainter g(&bild);
    g.setRenderHint(QPainter::Antialiasing);
    const Geraetetyp& t = *Geraetetyp_von(typ);
    const QString name = QString::fromUtf8(t.bildtext);

    if (typ == 80) {
        g.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
        g.drawRect(QRectF(8, 8, kSeite - 16, kSeite - 16));
        beschriftung(g, name, QRectF(0, 0, kSeite, kSeite));
        return bild;
    }
    const QColor grund = ist_enocean(typ) ? QColor(235, 245, 255)
                        : (typ >= 65 && typ <= 79) ? QColor(230, 230, 230)
                                                   : QColor(250, 250, 245);
    rahmen(g, grund);

    const auto& zonen = Zonen(typ);
    if (!zonen.empty()) {
        // In codes 1..32 each group of four has two types without paper, then two with it: 7 gives
        // (7 - 1) % 4 = 2 and gets cream keys, 6 gives 1 and keeps white ones.
        const bool mit_papier = typ <= 32 && ((typ - 1) % 4) >= 2;
        for (const Zone& z : zonen) {
            QRectF r = zone_rect(z).adjusted(1.5, 1.5, -1.5, -1.5);
            g.setPen(QPen(QColor(70, 70, 70), 1));
            g.setBrush(mit_papier ? QColor(255, 250, 215) : QColor(255, 255, 255));
            g.drawRoundedRect(r, 3, 3);
            const Geraetetyp* gt = Geraetetyp_von(typ);
            if (gt && gt->led && r.width() > 12 && r.height() > 12) {
                g.setBrush(QColor(240, 140, 60));
                g.setPen(Qt::NoPen);
                g.drawEllipse(QPointF(r.left() + 6, r.top() + 6), 2.5, 2.5);
            }
            // Small keys stay without a number: a zone 200 twips wide comes to 7.1 pixels, or 4.1
            // after the inset, too little for a digit 9 pixels high.
            if (r.width() >= 14 && r.height() >= 12) {
                QFont f = g.font();
                f.setPixelSize(9);
                g.setFont(f);
                g.setPen(QColor(120, 120, 120));
                g.drawText(r, Qt::AlignCenter, QString::number(z.taste));
            }
        }
        return bild;
    }

    // Devices without key zones: a symbol and the picture's tag.
    g.setPen(QPen(QColor(70, 70, 70), 1.5));
    g.setBrush(Qt::NoBrush);
    if (typ >= 33 && typ <= 38) {
        const int n = (typ - 33) % 3 + 1;
        for (int i = 0; i < n; ++i) {
            // The circles are 35 pixels apart and move down by 17 for each one missing from three,
            // which keeps the group near the same middle: one stands at 69, two at 52 and 87,
            // three at 35, 70 and 105.
            const double y = 35 + i * 35 + (3 - n) * 17;
            g.drawEllipse(QPointF(75, y), 15, 15);
            g.drawEllipse(QPointF(70, y), 2, 2);
            g.drawEllipse(QPointF(80, y), 2, 2);
        }
    } else if (typ == 75) {
        g.setBrush(QColor(255, 215, 60));
        g.drawEllipse(QPointF(75, 60), 22, 22);
        for (int i = 0; i < 8; ++i) {
            // Restoring the transform starts each ray from the same origin; otherwise the shifts
            // and rotations would add up from one ray to the next.
            g.save();
            g.translate(75, 60);
            g.rotate(i * 45);
            g.drawLine(QPointF(28, 0), QPointF(38, 0));
            g.restore();
        }
    } else if (typ == 72 || typ == 76 || typ == 77 || typ == 69 || typ == 79 || typ == 93 || typ == 70) {
        g.drawRect(QRectF(35, 25, 80, 90));
        for (int i = 0; i < 8; ++i) g.drawEllipse(QPointF(42 + i * 9.5, 38), 3, 3);
    } else {
        g.drawEllipse(QPointF(75, 65), 30, 30);
    }
    beschriftung(g, name, QRectF(10, 100, kSeite - 20, 45));
    return bild;
}

QPixmap Layoutbild(int code) {
    QPixmap bild(64, 64);
    bild.fill(Qt::white);
    const Kombilayout* l = Kombilayout_von(code);
    if (!l) return bild;
    QPainter g(&bild);
    const int zeilen = l->zeilen, spalten = l->spalten;
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(code == 16 ? QColor(230, 230, 230) : QColor(250, 250, 245));
    // Squares are set 14 pixels apart; the fourth ends at 4 + 3 * 14 + 13 = 59, still inside the
    // 64 pixels.
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s) g.drawRect(4 + s * 14, 4 + z * 14, 13, 13);
    if (code == 16) {
        QFont f = g.font();
        f.setPixelSize(9);
        g.setFont(f);
        g.drawText(QRect(0, 40, 64, 20), Qt::AlignCenter, "Diverse");
    }
    return bild;
}

QPixmap Baumsymbol(bool ort) {
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter g(&bild);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(70, 70, 70), 1));
    if (ort) {
        g.setBrush(QColor(200, 80, 60));
        g.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(8, 1), QPointF(15, 8)}));
        g.setBrush(QColor(245, 235, 210));
        g.drawRect(QRectF(3, 8, 10, 7));
    } else {
        g.setBrush(QColor(250, 250, 245));
        g.drawRoundedRect(QRectF(3, 1, 10, 14), 2, 2);
        g.drawLine(QPointF(5, 8), QPointF(11, 8));
    }
    return bild;
}

namespace {

// The pieces of one word, each narrow enough for a line with the hyphen a
// break inside the word adds.
QStringList wortstuecke(const QString& wort, const QFontMetrics& fm) {
    // Where a compound of the labels is best broken: after a hyphen, before these parts.
    static const QStringList kTeile = {"lampe", "maschine", "kaffe", "abzug"};
    // The preferred places are cut first, even in a word that would fit; zeilen_fuer joins the
    // pieces again where the line has room. "Kaffeemaschine" gives "Kaffee" and "maschine".
    QStringList grob;
    QString rest = wort;
    for (;;) {
        int bruch = -1;
        const int strich = rest.indexOf('-');
        if (strich > 0 && strich + 1 < rest.size()) bruch = strich + 1;
        for (const QString& t : kTeile) {
            // The search starts at 1: after a cut the rest begins with the part itself, and a
            // match at 0 would cut off an empty piece again and again.
            const int i = rest.indexOf(t, 1, Qt::CaseInsensitive);
            if (i > 0 && (bruch < 0 || i < bruch)) bruch = i;
        }
        if (bruch < 0) break;
        grob << rest.left(bruch);
        rest = rest.mid(bruch);
    }
    grob << rest;
    QStringList stuecke;
    for (QString g : grob) {
        // Still too long: as much as fits, with the hyphen.
        while (fm.horizontalAdvance(g + "-") > kIconTextbreite && g.size() > 1) {
            // At least one character is taken even if it does not fit, so g shrinks on each pass
            // and the loop ends.
            int n = g.size() - 1;
            while (n > 1 && fm.horizontalAdvance(g.left(n) + "-") > kIconTextbreite) --n;
            stuecke << g.left(n);
            g = g.mid(n);
        }
        stuecke << g;
    }
    return stuecke;
}

QStringList zeilen_fuer(const QString& label, const QFontMetrics& fm) {
    QStringList zeilen;
    QString zeile;
    for (const QString& wort : label.split(' ', Qt::SkipEmptyParts)) {
        const QStringList stuecke = wortstuecke(wort, fm);
        for (int i = 0; i < stuecke.size(); ++i) {
            const QString& st = stuecke[i];
            const QString neu = zeile.isEmpty() ? st : zeile + (i == 0 ? " " : "") + st;
            // Inside a word the line may end here, with the hyphen.
            const QString mit_strich = i + 1 < stuecke.size() && !st.endsWith('-') ? neu + "-" : neu;
            if (zeile.isEmpty() || fm.horizontalAdvance(mit_strich) <= kIconTextbreite) {
                zeile = neu;
            } else {
                // With i > 0 the line ends inside a word and needs a hyphen, unless it already has
                // one. Room for it was counted when the line's last piece was tested.
                zeilen << (i > 0 && !zeile.endsWith('-') ? zeile + "-" : zeile);
                zeile = st;
            }
        }
    }
    if (!zeile.isEmpty()) zeilen << zeile;
    return zeilen;
}

} // namespace

Iconbeschriftung App_Iconbeschriftung(const QString& label) {
    Iconbeschriftung b;
    // The largest of the small sizes at which the whole label fits.
    for (int px = 9; px >= 6; --px) {
        b.schrift = QFont();
        b.schrift.setPixelSize(px);
        const QFontMetrics fm(b.schrift);
        b.zeilen = zeilen_fuer(label, fm);
        // If even 6 pixels is too tall, b keeps the result for 6 and the text is higher than its
        // area. An empty label has no lines and stays at 9.
        if (b.zeilen.size() * fm.height() <= kIconTexthoehe) break;
    }
    return b;
}

QPixmap App_Iconbild(int index, const QString& label, bool an) {
    QPixmap bild(48, 48);
    bild.fill(Qt::white);
    QPainter g(&bild);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(80, 80, 80), 1.5));
    g.setBrush(an ? QColor(255, 215, 80) : QColor(235, 235, 235));
    if (index >= 5 && index <= 11)
        g.drawRoundedRect(QRectF(6, 6, 36, 36), 6, 6);
    else
        g.drawEllipse(QRectF(6, 6, 36, 36));
    const Iconbeschriftung b = App_Iconbeschriftung(label);
    g.setFont(b.schrift);
    g.setPen(Qt::black);
    // There is no word wrap flag here, so the breaks are just those of the measured lines.
    g.drawText(QRectF(2, 2, kIconTextbreite, kIconTexthoehe), Qt::AlignCenter, b.zeilen.join('\n'));
    return bild;
}

} // namespace rir
