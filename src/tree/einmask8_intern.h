#pragma once
// Small helpers the parts of the installation editor share beyond the window
// kit: the editor's own colours, the text-area colour of boxes and lists, bold
// text and placing in twips. Only the einmask8*.cpp files include this header.
#include <string>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/texte.h"
#include "platform/twips.h"
#include "tree/bildfeld.h"

namespace rir::einmask8_intern {

// Colours given as &HBBGGRR.
inline QColor vb(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline const QColor kHellblau = vb(0xFFC0C0);
inline const QColor kMarkiert = vb(8438015);

inline QColor fensterfarbe() { return QApplication::palette().color(QPalette::Base); }

// The colour of the text area only (a list keeps its frame and button).
inline void grundfarbe(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

inline void fett(QWidget* w, bool an) {
    QFont f = w->font();
    f.setBold(an);
    w->setFont(f);
}

inline void platz(QWidget* w, int l, int o) { w->move(twips(l), twips(o)); }

// A frame that reports mouse events, named and placed in twips.
inline Rahmen* mausrahmen(QWidget* eltern, const QString& name, const QString& titel, int l, int o, int b, int h) {
    auto* r = new Rahmen(titel, eltern);
    r->setObjectName(name);
    twips_setzen(r, l, o, b, h);
    return r;
}

} // namespace rir::einmask8_intern
