#pragma once
// Small helpers the parts of the installation editor share: string
// conversions, control-array names, the editor's colours, bold text and
// placing in twips. Only the einmask8*.cpp files include this header.
#include <string>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/twips.h"

namespace rir::einmask8_intern {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
inline QString name(const char* n, int i) { return QString("%1(%2)").arg(n).arg(i); }

// Colours given as &HBBGGRR.
inline QColor vb(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline const QColor kGrau = vb(0xE0E0E0);
inline const QColor kHellblau = vb(0xFFC0C0);
inline const QColor kGelb = vb(0x00FFFF);
inline const QColor kMarkiert = vb(8438015);

inline QColor fensterfarbe() { return QApplication::palette().color(QPalette::Base); }

inline void hintergrund(QWidget* w, const QColor& c) {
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

} // namespace rir::einmask8_intern
