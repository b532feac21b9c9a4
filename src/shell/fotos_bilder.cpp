/*
 * Paints the module pictures, the clock-choice push-button and the logo with QPainter, without
 * image files. One table row describes a module, and both its front view and its connection
 * diagram are derived from that row, so the terminal texts agree in the two pictures. Each
 * paintEvent first calls logischer_raum to map a fixed coordinate space onto the widget, and the
 * drawing helpers then work in those units. The helpers share the painter's pen, brush and font
 * and often leave them changed, so callers set them again before the next text or shape.
 */
#include "shell/fotos_bilder.h"

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace rir {

namespace {

// Rows are found by their first value, the frame number, so their order here is free. Frame 0 has
// no row, which is how the dialog recognises the clock diagram. In the terminal patterns % stands
// for the channel number. The table is built on first use and not changed afterwards, so pointers
// to its rows stay valid.
const std::vector<Modulbild>& modultabelle() {
    static const std::vector<Modulbild> t = {
        {1, "QELswitch-R8", "8 Relaisausgänge", "230 VAC", {"L", "N"}, {"%"}, 8, Last::Lampe},
        {2, "QELmotor-R4", "4 Storenausgänge", "230 VAC", {"L", "N"}, {"%\u25B2", "%\u25BC"}, 4, Last::Motor},
        {8, "QELmotor-R4-24VDC", "4 Storenausgänge 24 VDC", "24 VDC", {"+", "\u2212"}, {"%+", "%\u2212"}, 4,
         Last::Motor_DC},
        {3, "QELdim-L4", "4 Dimmerkanäle", "230 VAC", {"L", "N"}, {"D%"}, 4, Last::Dimmlampe},
        {4, "QELmodul-A1", "4 Steuerausgänge 1-10 V", "230 VAC", {"L", "N"}, {"%+", "%\u2212"}, 4,
         Last::Steuergeraet},
        {5, "QELdali-D4", "4 DALI-Linien", "230 VAC", {"L", "N"}, {"%+", "%\u2212"}, 4, Last::Dali},
        {10, "QELdim-W4", "4 LED-Kanäle 12-24 VDC", "12-24 VDC", {"+", "\u2212"}, {"W%"}, 4, Last::Led},
        {6, "QELdimmer-P4", "4 Dimmerkanäle", "230 VAC", {"L", "N"}, {"D%"}, 4, Last::Dimmlampe},
        {7, "VEZuz-S8h", "8 Eingänge", "", {"COM"}, {"E%"}, 8, Last::Kontakt},
        {9, "VEZuz-T8-A-C", "8 Tasteneingänge mit LED", "", {"GND"}, {"T%"}, 8, Last::Taster},
    };
    return t;
}

// Both pictures draw four bus terminals with a fixed loop count, so a change in length here needs
// changes there too.
const char* const kBusklemmen[] = {"CAN H", "CAN L", "GND", "+24V"};

const QColor kGehaeuse(0xE8, 0xE8, 0xE3);
const QColor kGehaeuseRand(0x6E, 0x6E, 0x6A);
const QColor kKlemmenleiste(0xC9, 0xC9, 0xC2);
const QColor kFront(0xF6, 0xF6, 0xF2);
const QColor kMarke(0x1F, 0x4E, 0x79);
const QColor kLedGruen(0x2E, 0xB8, 0x4B);
const QColor kLedGelb(0xF2, 0xB7, 0x05);
const QColor kDraht(0x20, 0x20, 0x20);

// Draws in a 400 x 400 space centred in the widget, so the pictures scale
// with the window's DPI without changing their proportions.
void logischer_raum(QPainter& p, const QWidget* w, double breite = 400, double hoehe = 400) {
    // The smaller ratio makes the whole space fit, and the rest becomes an even margin. A 600 x
    // 800 widget gives s = 1.5 and 100 pixels above and below. The translation comes before the
    // scaling because the margin is in widget pixels.
    const double s = std::min(w->width() / breite, w->height() / hoehe);
    p.translate((w->width() - breite * s) / 2, (w->height() - hoehe * s) / 2);
    p.scale(s, s);
}

QFont schrift(double punkte, bool fett = false) {
    QFont f(QStringLiteral("Sans Serif"));
    // A pixel size is measured in the painter's logical units, so text scales with the drawing.
    // Fractions are cut off, so 9.5 gives 9, and the minimum of 1 avoids a size Qt rejects.
    f.setPixelSize(std::max(1, static_cast<int>(punkte)));
    f.setBold(fett);
    return f;
}

// Centres text on x and roughly on y, using the font currently set in the painter, so set the font
// first. The baseline lies half the ascent below y, less 1: with an ascent of 12 it is at y + 5.
void text_mitte(QPainter& p, double x, double y, const QString& t) {
    const QFontMetricsF fm(p.font());
    p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2, y + fm.ascent() / 2 - 1), t);
}

void schraubklemme(QPainter& p, QPointF mitte, double g) {
    p.setPen(QPen(kGehaeuseRand, 1));
    p.setBrush(QColor(0xB5, 0xB5, 0xAD));
    p.drawRect(QRectF(mitte.x() - g / 2, mitte.y() - g / 2, g, g));
    p.setBrush(QColor(0xD8, 0xD8, 0xD2));
    const double r = g * 0.32;
    p.drawEllipse(mitte, r, r);
    // The slot runs 0.7 r in both directions, just under r divided by the square root of 2, so its
    // ends stay inside the screw head.
    p.drawLine(QPointF(mitte.x() - r * 0.7, mitte.y() + r * 0.7), QPointF(mitte.x() + r * 0.7, mitte.y() - r * 0.7));
}

void led(QPainter& p, QPointF mitte, const QColor& farbe, double r = 4.5) {
    p.setPen(QPen(farbe.darker(160), 1));
    // The highlight sits a third of the radius up and to the left of the centre, which makes the
    // LED look domed.
    QRadialGradient g(mitte - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, farbe.lighter(170));
    g.setColorAt(1, farbe);
    p.setBrush(g);
    p.drawEllipse(mitte, r, r);
}

// The angle is in degrees clockwise from straight up: 60 points to the upper right, 200 down and
// slightly left.
void drehschalter(QPainter& p, QPointF mitte, double r, double winkel) {
    p.setPen(QPen(kGehaeuseRand, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(mitte, r, r);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawEllipse(mitte, r * 0.55, r * 0.55);
    // The rotation must be undone, or whatever is drawn afterwards would be turned as well.
    p.save();
    p.translate(mitte);
    p.rotate(winkel);
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(0, 0), QPointF(0, -r * 0.5));
    p.restore();
}

QString klemmtext(const char* muster, int kanal) {
    QString t = QString::fromUtf8(muster);
    // For channel 3 the pattern "D%" becomes "D3"; a pattern without % is returned unchanged.
    t.replace(QLatin1Char('%'), QString::number(kanal));
    return t;
}

// ---- front view ----------------------------------------------------------

void zeichne_front(QPainter& p, const Modulbild& m) {
    const auto oben = obere_klemmen(m);
    const int n = static_cast<int>(oben.size());
    const double teilung = 32;
    // The housing grows with the number of terminals. Two supply and eight channel terminals give
    // 32 * 10 + 28 = 348, and six in all give 220. Eleven terminals still fit the 400 units,
    // twelve would need 412.
    const double breite = std::max(200.0, teilung * n + 28);
    const double x0 = (400 - breite) / 2;
    const double y0 = 46, y1 = 350;

    // DIN rail behind the housing
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA8, 0xAC, 0xB0));
    p.drawRect(QRectF(4, 188, 392, 26));
    p.setBrush(QColor(0x8C, 0x90, 0x94));
    p.drawRect(QRectF(4, 193, 392, 4));
    p.drawRect(QRectF(4, 205, 392, 4));

    // housing
    p.setPen(QPen(kGehaeuseRand, 1.4));
    p.setBrush(kGehaeuse);
    p.drawRoundedRect(QRectF(x0, y0, breite, y1 - y0), 7, 7);

    // upper terminal strip
    p.setBrush(kKlemmenleiste);
    p.setPen(QPen(kGehaeuseRand, 1));
    p.drawRoundedRect(QRectF(x0 + 6, y0 + 6, breite - 12, 36), 3, 3);
    p.setFont(schrift(10, true));
    // Centre of the first terminal, with the row centred in the housing: for ten terminals 26 + 14
    // + 16 = 56.
    const double links = x0 + (breite - teilung * n) / 2 + teilung / 2;
    for (int i = 0; i < n; ++i) {
        const double x = links + i * teilung;
        schraubklemme(p, QPointF(x, y0 + 24), 22);
        p.setPen(Qt::black);
        text_mitte(p, x, y0 - 10, QString::fromStdString(oben[static_cast<std::size_t>(i)]));
    }
    // the group of supply terminals is marked
    const int g = static_cast<int>(m.gemeinsam.size());
    // obere_klemmen puts the supply terminals first, so the boundary lies half a pitch after
    // number g. With two of them that is 1.5 pitches from the first centre. The line is left out
    // when one of the groups is empty.
    if (g > 0 && g < n) {
        p.setPen(QPen(kGehaeuseRand, 1, Qt::DashLine));
        const double xt = links + (g - 0.5) * teilung;
        p.drawLine(QPointF(xt, y0 + 8), QPointF(xt, y0 + 40));
    }

    // front plate
    const QRectF front(x0 + 10, y0 + 52, breite - 20, 198);
    p.setPen(QPen(kGehaeuseRand, 1));
    p.setBrush(kFront);
    p.drawRoundedRect(front, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kMarke);
    p.drawRect(QRectF(front.left() + 1, front.top() + 1, front.width() - 2, 22));
    p.setPen(Qt::white);
    p.setFont(schrift(12, true));
    text_mitte(p, front.center().x(), front.top() + 12, QStringLiteral("REZadi"));
    p.setPen(Qt::black);
    p.setFont(schrift(17, true));
    text_mitte(p, front.center().x(), front.top() + 44, QString::fromUtf8(m.name));
    p.setFont(schrift(11));
    text_mitte(p, front.center().x(), front.top() + 64, QString::fromUtf8(m.beschreibung));

    // one LED per channel, numbered
    const double led_teilung = std::min(30.0, (front.width() - 30) / m.kanaele);
    // Between the first and last LED there are kanaele - 1 gaps, so eight channels start 3.5
    // spacings left of the centre.
    const double led_links = front.center().x() - led_teilung * (m.kanaele - 1) / 2;
    for (int k = 0; k < m.kanaele; ++k) {
        const double x = led_links + k * led_teilung;
        // Modules that read contacts or push-buttons get yellow LEDs, those that drive loads green
        // ones.
        led(p, QPointF(x, front.top() + 96), m.last == Last::Kontakt || m.last == Last::Taster ? kLedGelb : kLedGruen);
        p.setPen(Qt::black);
        p.setFont(schrift(10));
        text_mitte(p, x, front.top() + 112, QString::number(k + 1));
    }
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xA8), 1));
    p.drawLine(QPointF(front.left() + 10, front.top() + 126), QPointF(front.right() - 10, front.top() + 126));

    // status LEDs on the left, address switches on the right
    p.setFont(schrift(10));
    led(p, QPointF(front.left() + 20, front.top() + 146), kLedGruen);
    // led leaves its own darkened colour in the pen, so black is set again before the text.
    p.setPen(Qt::black);
    p.drawText(QPointF(front.left() + 30, front.top() + 150), QStringLiteral("Betrieb"));
    led(p, QPointF(front.left() + 20, front.top() + 168), kLedGelb);
    p.setPen(Qt::black);
    p.drawText(QPointF(front.left() + 30, front.top() + 172), QStringLiteral("Bus"));
    const double sx = front.right() - 58;
    // The angles are constants: the switches look the same on each module and show no configured
    // address.
    drehschalter(p, QPointF(sx, front.top() + 156), 11, 60);
    drehschalter(p, QPointF(sx + 30, front.top() + 156), 11, 200);
    p.setPen(Qt::black);
    p.setFont(schrift(9));
    text_mitte(p, sx, front.top() + 176, QStringLiteral("x10"));
    text_mitte(p, sx + 30, front.top() + 176, QStringLiteral("x1"));
    p.setFont(schrift(10));
    text_mitte(p, sx + 15, front.top() + 138, QStringLiteral("Adresse"));

    // lower terminal strip: the bus
    const double bus_teilung = 46;
    const double ub = y1 - 46;
    p.setBrush(kKlemmenleiste);
    p.setPen(QPen(kGehaeuseRand, 1));
    p.drawRoundedRect(QRectF(x0 + 6, ub, breite - 12, 38), 3, 3);
    // Four terminals have three gaps, so the first is 1.5 spacings left of the centre. The row is
    // 3 * 46 + 22 = 160 wide and fits even the narrowest housing of 200.
    const double bl = x0 + breite / 2 - bus_teilung * 1.5;
    for (int i = 0; i < 4; ++i) {
        const double x = bl + i * bus_teilung;
        schraubklemme(p, QPointF(x, ub + 19), 22);
        p.setPen(Qt::black);
        p.setFont(schrift(9.5, true));
        text_mitte(p, x, y1 + 12, QString::fromUtf8(kBusklemmen[i]));
    }
    p.setFont(schrift(10));
    p.setPen(QColor(0x50, 0x50, 0x50));
    text_mitte(p, 200, y1 + 30, QStringLiteral("Frontansicht"));
}

// ---- connection diagram --------------------------------------------------

void lampe(QPainter& p, QPointF c, double r) {
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    // 0.707 is about the cosine of 45 degrees, so the cross ends on the circle.
    const double d = r * 0.707;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
}

void pfeil(QPainter& p, QPointF von, QPointF nach) {
    p.drawLine(von, nach);
    const QPointF r = nach - von;
    const double l = std::hypot(r.x(), r.y());
    // Equal end points have no direction, and the division below would be by zero.
    if (l <= 0) return;
    // e points along the arrow and n across it. Each barb goes 4 units back from the tip and 2.5
    // to one side.
    const QPointF e = r / l, n(-e.y(), e.x());
    p.drawLine(nach, nach - e * 4 + n * 2.5);
    p.drawLine(nach, nach - e * 4 - n * 2.5);
}

// Draws with the pen set by the caller but leaves brush and font changed. The sign below the M is
// = for direct current and ~ for alternating current.
void motor(QPainter& p, QPointF c, double r, bool gleichstrom) {
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.setFont(schrift(r * 0.95, true));
    text_mitte(p, c.x(), c.y() - r * 0.12, QStringLiteral("M"));
    p.setFont(schrift(r * 0.7));
    text_mitte(p, c.x(), c.y() + r * 0.55, gleichstrom ? QStringLiteral("=") : QStringLiteral("~"));
}

void kasten(QPainter& p, QRectF r, const QString& t) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    // Low boxes get smaller text so that it stays inside; from a height of about 18 the size
    // remains 10.
    p.setFont(schrift(std::min(10.0, r.height() * 0.55)));
    text_mitte(p, r.center().x(), r.center().y(), t);
}

// The symbol is g wide and centred on c: a triangle pointing right, a bar at its tip and two
// arrows for the emitted light.
void leuchtdiode(QPainter& p, QPointF c, double g) {
    QPolygonF dreieck;
    dreieck << c + QPointF(-g / 2, -g / 2) << c + QPointF(-g / 2, g / 2) << c + QPointF(g / 2, 0);
    p.setBrush(Qt::white);
    p.drawPolygon(dreieck);
    p.drawLine(c + QPointF(g / 2, -g / 2), c + QPointF(g / 2, g / 2));
    pfeil(p, c + QPointF(0, -g / 2 - 1), c + QPointF(g * 0.4, -g - 3));
    pfeil(p, c + QPointF(g * 0.35, -g / 2 - 1), c + QPointF(g * 0.75, -g - 3));
}

void kontakt(QPainter& p, QPointF links, double l) {
    // a normally open contact between links and links + l
    p.drawLine(links, links + QPointF(l * 0.3, 0));
    // The blade ends above the line and just short of the right-hand piece, which starts at 0.7 l,
    // so the contact is seen to be open.
    p.drawLine(links + QPointF(l * 0.3, 0), links + QPointF(l * 0.68, -l * 0.22));
    p.drawLine(links + QPointF(l * 0.7, 0), links + QPointF(l, 0));
}

void zeichne_schema(QPainter& p, const Modulbild& m) {
    const auto klemmen = kanalklemmen(m);
    const int proKanal = static_cast<int>(m.muster.size());
    const int n = static_cast<int>(klemmen.size());
    const double oben = 64, unten = 318;
    const QRectF modul(70, oben - 18, 86, unten - oben + 36);
    // All channel terminals share the height of 254 evenly: eight of them are 31.75 apart, four
    // 63.5. The lower bound of 1 prevents a division by zero when there are none.
    const double teilung = (unten - oben) / std::max(1, n);

    p.setPen(QPen(kDraht, 1.2));
    p.setBrush(kGehaeuse);
    p.drawRoundedRect(modul, 4, 4);
    p.save();
    p.translate(modul.center());
    // After this turn the text runs from bottom to top, and a negative y moves it to the left on
    // screen, away from the channel texts on the right edge.
    p.rotate(-90);
    p.setPen(Qt::black);
    // the name runs along the box; long names get a smaller font
    double punkte = 15;
    // The limit is 290 - 40 = 250 units of length, and the size does not fall below 8. schrift
    // cuts off fractions, so 14.5 and 14 measure the same and the width shrinks at every second
    // step.
    while (punkte > 8 && QFontMetricsF(schrift(punkte, true)).horizontalAdvance(QString::fromUtf8(m.name)) >
                             modul.height() - 40)
        punkte -= 0.5;
    p.setFont(schrift(punkte, true));
    text_mitte(p, 0, -18, QString::fromUtf8(m.name));
    p.restore();

    const double nx = 372;   // return conductor on the right
    const double last_x = 292;

    // the channels
    for (int k = 0; k < m.kanaele; ++k) {
        // ya and ye are the heights of the channel's first and last terminal, ym is the middle
        // where the load sits. With two terminals per channel and a pitch of 31.75, the second
        // channel has 143.4, 175.1 and 159.25. With one terminal all three are equal.
        const double ya = oben + teilung * (k * proKanal + 0.5);
        const double ye = oben + teilung * (k * proKanal + proKanal - 0.5);
        const double ym = (ya + ye) / 2;
        for (int j = 0; j < proKanal; ++j) {
            const double y = oben + teilung * (k * proKanal + j + 0.5);
            p.setPen(QPen(kDraht, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(modul.right() - 7, y - 4, 8, 8));
            p.setPen(Qt::black);
            p.setFont(schrift(9.5, true));
            // The index relies on the order of kanalklemmen: channel by channel, and within a
            // channel in pattern order.
            const QString t = QString::fromStdString(klemmen[static_cast<std::size_t>(k * proKanal + j)]);
            // The text's width is subtracted so that it ends 10 units left of the module's edge
            // whatever its length.
            p.drawText(QPointF(modul.right() - 10 - QFontMetricsF(p.font()).horizontalAdvance(t), y + 3.5), t);
        }
        // The load symbol follows the room a channel has: eight channels with one terminal give
        // 31.75 * 0.36 = 11.4, while 63.5 per channel would give 22.9 and is held at 13.
        const double r = std::clamp(teilung * proKanal * 0.36, 6.0, 13.0);
        p.setPen(QPen(kDraht, 1.1));
        switch (m.last) {
        case Last::Motor:
        case Last::Motor_DC: {
            p.drawLine(QPointF(modul.right() + 1, ya), QPointF(last_x - r * 0.8, ya));
            // The wires meet the motor 0.8 r to the left and 0.6 r above or below its centre.
            // These points lie on the circle, since 0.64 + 0.36 = 1.
            p.drawLine(QPointF(last_x - r * 0.8, ya), QPointF(last_x - r * 0.8, ym - r * 0.6));
            p.drawLine(QPointF(modul.right() + 1, ye), QPointF(last_x - r * 0.8, ye));
            p.drawLine(QPointF(last_x - r * 0.8, ye), QPointF(last_x - r * 0.8, ym + r * 0.6));
            motor(p, QPointF(last_x, ym), r, m.last == Last::Motor_DC);
            // The DC motor is connected between its two terminals alone, so it gets no wire to the
            // return conductor; the dot and the conductor itself are left out for the same reason.
            if (m.last == Last::Motor) p.drawLine(QPointF(last_x + r, ym), QPointF(nx, ym));
            p.setFont(schrift(9));
            p.drawText(QPointF(last_x - 44, ya - 2), QStringLiteral("Auf"));
            p.drawText(QPointF(last_x - 44, ye + 9), QStringLiteral("Ab"));
            break;
        }
        case Last::Steuergeraet:
        case Last::Dali: {
            // Inside this case k is the box and hides the channel index of the loop.
            const QRectF k(last_x - 32, ym - r, 46, 2 * r);
            p.drawLine(QPointF(modul.right() + 1, ya), QPointF(k.left(), ya));
            p.drawLine(QPointF(modul.right() + 1, ye), QPointF(k.left(), ye));
            kasten(p, k, m.last == Last::Dali ? QStringLiteral("DALI") : QStringLiteral("EVG"));
            p.drawLine(QPointF(k.right(), ym), QPointF(k.right() + 12, ym));
            lampe(p, QPointF(k.right() + 12 + r * 0.8, ym), r * 0.8);
            p.drawLine(QPointF(k.right() + 12 + r * 1.6, ym), QPointF(nx, ym));
            break;
        }
        case Last::Kontakt:
        case Last::Taster: {
            const double l = 44;
            p.drawLine(QPointF(modul.right() + 1, ym), QPointF(last_x - l / 2, ym));
            kontakt(p, QPointF(last_x - l / 2, ym), l);
            if (m.last == Last::Taster) {
                // push-button: the actuator above the moving contact
                const double ax = last_x - l / 2 + l * 0.5;
                // At most 0.42 of the pitch, so the button's top stays clear of the row above.
                const double hoch = std::min(11.0, teilung * 0.42);
                p.setPen(QPen(kDraht, 1, Qt::DashLine));
                p.drawLine(QPointF(ax, ym - l * 0.12), QPointF(ax, ym - hoch));
                p.setPen(QPen(kDraht, 1.1));
                p.drawLine(QPointF(ax - 5, ym - hoch), QPointF(ax + 5, ym - hoch));
                p.drawLine(QPointF(ax - 5, ym - hoch), QPointF(ax - 5, ym - hoch + 3));
                p.drawLine(QPointF(ax + 5, ym - hoch), QPointF(ax + 5, ym - hoch + 3));
            }
            p.drawLine(QPointF(last_x + l / 2, ym), QPointF(nx, ym));
            break;
        }
        case Last::Led:
            p.drawLine(QPointF(modul.right() + 1, ym), QPointF(last_x - r, ym));
            leuchtdiode(p, QPointF(last_x, ym), r * 1.4);
            p.drawLine(QPointF(last_x + r * 0.7, ym), QPointF(nx, ym));
            break;
        case Last::Lampe:
        case Last::Dimmlampe:
            p.drawLine(QPointF(modul.right() + 1, ym), QPointF(last_x - r, ym));
            lampe(p, QPointF(last_x, ym), r);
            // The slanted arrow through the lamp marks it as dimmable and is what sets this symbol
            // apart from the switched one.
            if (m.last == Last::Dimmlampe) pfeil(p, QPointF(last_x - r * 1.3, ym + r * 1.3), QPointF(last_x + r * 1.4, ym - r * 1.4));
            p.drawLine(QPointF(last_x + r, ym), QPointF(nx, ym));
            break;
        }
        if (m.last != Last::Motor_DC) {
            p.setBrush(kDraht);
            p.drawEllipse(QPointF(nx, ym), 1.8, 1.8);
        }
    }
    // the common return conductor
    if (m.last != Last::Motor_DC) {
        // Equals ym of the first channel, so the conductor starts at the uppermost dot. With two
        // terminals per channel that is 64 + 31.75 = 95.75.
        const double y_erst = oben + teilung * (proKanal - 1) / 2.0 + teilung / 2;
        p.setPen(QPen(kDraht, 1.4));
        p.drawLine(QPointF(nx, y_erst), QPointF(nx, 352));
        p.setFont(schrift(11, true));
        // The last common terminal serves as the return, for example N out of L and N. Without
        // common terminals the text stays blank.
        const QString ruecktext = m.gemeinsam.empty() ? QString() : QString::fromUtf8(m.gemeinsam.back());
        text_mitte(p, nx, 362, ruecktext);
    }

    // supply terminals on the left
    const int g = static_cast<int>(m.gemeinsam.size());
    for (int i = 0; i < g; ++i) {
        // Supply terminals start 12 units below the first channel edge and are 26 apart, so two of
        // them lie at 76 and 102.
        const double y = oben + 12 + i * 26;
        p.setPen(QPen(kDraht, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(modul.left() - 1, y - 4, 8, 8));
        p.setPen(QPen(kDraht, 1.1));
        p.drawLine(QPointF(modul.left() - 1, y), QPointF(22, y));
        p.setBrush(kDraht);
        p.drawEllipse(QPointF(22, y), 1.8, 1.8);
        p.setPen(Qt::black);
        p.setFont(schrift(11, true));
        p.drawText(QPointF(modul.left() + 10, y + 4), QString::fromUtf8(m.gemeinsam[static_cast<std::size_t>(i)]));
        p.setFont(schrift(10));
        p.drawText(QPointF(4, y - 4), QString::fromUtf8(m.gemeinsam[static_cast<std::size_t>(i)]));
    }
    // A null or empty supply text prints nothing. Otherwise it stands one row below the last
    // supply terminal, at 130 when there are two.
    if (m.versorgung && *m.versorgung) {
        p.setFont(schrift(10));
        p.drawText(QPointF(4, oben + 12 + g * 26 + 2), QString::fromUtf8(m.versorgung));
    }

    // the bus below
    const double by = modul.bottom();
    for (int i = 0; i < 4; ++i) {
        // The four bus terminals lie at 83, 103, 123 and 143, inside the box that spans 70 to 156.
        const double x = modul.left() + 13 + i * 20;
        p.setPen(QPen(kDraht, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(x - 4, by - 7, 8, 8));
        p.drawLine(QPointF(x, by + 1), QPointF(x, by + 14));
    }
    p.setPen(QPen(kDraht, 2));
    p.drawLine(QPointF(modul.left() + 6, by + 14), QPointF(modul.right() - 6, by + 14));
    p.setPen(Qt::black);
    p.setFont(schrift(10, true));
    text_mitte(p, modul.center().x(), by + 26, QStringLiteral("CAN-Bus"));

    p.setFont(schrift(10));
    p.setPen(QColor(0x50, 0x50, 0x50));
    text_mitte(p, 200, 392, QStringLiteral("Anschlussschema"));
}

} // namespace

// Returns nullptr for a frame without a module, which callers must check. The row belongs to the
// static table and must not be deleted.
const Modulbild* modulbild(int rahmen) {
    for (const auto& m : modultabelle())
        if (m.rahmen == rahmen) return &m;
    return nullptr;
}

// Expands the patterns channel by channel. Patterns "%+" and "%−" with four channels give 1+, 1−,
// 2+, 2− and so on up to 4−.
std::vector<std::string> kanalklemmen(const Modulbild& m) {
    std::vector<std::string> k;
    for (int i = 1; i <= m.kanaele; ++i)
        for (const char* t : m.muster) k.push_back(klemmtext(t, i).toStdString());
    return k;
}

// Common terminals come first, then the channels; zeichne_front needs this order to place its
// dividing line.
std::vector<std::string> obere_klemmen(const Modulbild& m) {
    std::vector<std::string> k(m.gemeinsam.begin(), m.gemeinsam.end());
    for (auto& t : kanalklemmen(m)) k.push_back(std::move(t));
    return k;
}

Baugruppenbild::Baugruppenbild(const Modulbild& m, Ansicht a, QWidget* parent) : QWidget(parent), m_(m), a_(a) {}

void Baugruppenbild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Has to precede the drawing, because both views use fixed coordinates in the 400 x 400 space.
    logischer_raum(p, this);
    if (a_ == Ansicht::Front) zeichne_front(p, m_);
    else zeichne_schema(p, m_);
}

// ---- clock choice push-button ---------------------------------------------

namespace {
// Shared by paintEvent and tasten_mitte_y, so the labels beside the push-button follow the keys
// when these values change. Four keys of 50 from 30 downwards end at 230 of 260.
constexpr double kTasterBreite = 200, kTasterHoehe = 260;
constexpr double kTasteOben = 30, kTasteHoehe = 50;
} // namespace

Uhrwahl_Taster::Uhrwahl_Taster(QWidget* parent) : QWidget(parent) {}

// Returns the centre of a key, counted from 0, in widget pixels. It repeats the scaling and
// vertical centring of logischer_raum, so the two must be changed together. In a widget of 400 x
// 520 the scale is 2 and key 0 lies at 2 * (30 + 25) = 110, key 3 at 410.
int Uhrwahl_Taster::tasten_mitte_y(int taste) const {
    const double s = std::min(width() / kTasterBreite, height() / kTasterHoehe);
    const double y0 = (height() - kTasterHoehe * s) / 2;
    return static_cast<int>(y0 + s * (kTasteOben + kTasteHoehe * (taste + 0.5)));
}

void Uhrwahl_Taster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    logischer_raum(p, this, kTasterBreite, kTasterHoehe);
    // frame of the push-button
    p.setPen(QPen(kGehaeuseRand, 1.4));
    QLinearGradient g(0, 0, kTasterBreite, kTasterHoehe);
    g.setColorAt(0, QColor(0xFA, 0xFA, 0xF7));
    g.setColorAt(1, QColor(0xDD, 0xDD, 0xD7));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(10, 10, kTasterBreite - 20, kTasterHoehe - 20), 10, 10);
    for (int t = 0; t < 4; ++t) {
        // The inset of 3 is the same above and below, which keeps the key's centre where
        // tasten_mitte_y reports it.
        const QRectF taste(24, kTasteOben + t * kTasteHoehe + 3, kTasterBreite - 48, kTasteHoehe - 6);
        p.setPen(QPen(QColor(0x9A, 0x9A, 0x94), 1));
        p.setBrush(QColor(0xF4, 0xF4, 0xF0));
        p.drawRoundedRect(taste, 5, 5);
        // The colours alternate, so keys 1 and 3 are green, 2 and 4 yellow.
        led(p, QPointF(taste.left() + 16, taste.center().y()), t % 2 == 0 ? kLedGruen : kLedGelb, 5);
        p.setPen(QColor(0x50, 0x50, 0x50));
        p.setFont(schrift(13, true));
        text_mitte(p, taste.center().x() + 8, taste.center().y(), QString::number(t + 1));
    }
}

void Info_Logo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    logischer_raum(p, this, 100, 100);
    QLinearGradient g(0, 0, 100, 100);
    g.setColorAt(0, kMarke.lighter(135));
    g.setColorAt(1, kMarke);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 14, 14);
    // a house with a bus line: the building the program configures
    QPainterPath haus;
    haus.moveTo(22, 52);
    haus.lineTo(50, 24);
    haus.lineTo(78, 52);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the open roof line would be filled with the background gradient, since drawPath
    // treats an open path as closed when filling.
    p.setBrush(Qt::NoBrush);
    p.drawPath(haus);
    p.drawLine(QPointF(30, 48), QPointF(30, 76));
    p.drawLine(QPointF(70, 48), QPointF(70, 76));
    p.setPen(QPen(kLedGelb, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 76), QPointF(70, 76));
    p.setBrush(kLedGelb);
    p.setPen(Qt::NoPen);
    for (double x : {40.0, 50.0, 60.0}) p.drawEllipse(QPointF(x, 62), 4, 4);
}

} // namespace rir
