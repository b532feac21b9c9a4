#include "shell/notizfeld.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace rir {

namespace {
constexpr QChar kY(u'\u00FD');   // "ý", code 253
constexpr QChar kU(u'\u00FA');   // "ú", code 250
} // namespace

Notizeinfuegung Notiz_einfuegen(const QString& text, int laenge, int markiert, int max) {
    Notizeinfuegung r;
    r.text.reserve(text.size());
    for (QChar c : text) {
        if (c == kY || c == kU) r.zeichen_entfernt = true;
        else r.text.append(c);
    }
    // A note longer than the box (read from a file) may keep its length; it
    // only may not grow.
    const int platz = std::max(0, std::max(max, laenge) - (laenge - markiert));
    if (r.text.size() > platz) {
        r.text.truncate(platz);
        r.gekuerzt = true;
    }
    return r;
}

std::string Notizen_aus_Feld(const QString& roh) {
    QString t;
    t.reserve(roh.size() + 16);
    for (QChar c : roh) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            t.append(QLatin1String("\r\n"));
        else t.append(c);
    }
    return t.toStdString();
}

Notizfeld::Notizfeld(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

Notizeinfuegung Notizfeld::pruefen(const QString& text) const {
    const QTextCursor c = textCursor();
    return Notiz_einfuegen(text, document()->characterCount() - 1, c.selectionEnd() - c.selectionStart());
}

void Notizfeld::melden(const Notizeinfuegung& r) {
    if (!abgelehnt) return;
    if (r.zeichen_entfernt) abgelehnt(Notizablehnung::Zeichen);
    else if (r.gekuerzt) abgelehnt(Notizablehnung::Laenge);
}

void Notizfeld::keyPressEvent(QKeyEvent* e) {
    const bool strg = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_Tab && strg) {
        const Notizeinfuegung r = pruefen(QStringLiteral("\t"));
        if (!r.text.isEmpty()) insertPlainText(r.text);
        melden(r);
        return;
    }
    QString text;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!strg) text = QStringLiteral("\n");
    } else {
        text = e->text();
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isPrint(); })) text.clear();
    }
    if (!text.isEmpty()) {
        // A key is taken whole or not at all.
        const Notizeinfuegung r = pruefen(text);
        if (r.zeichen_entfernt || r.gekuerzt) {
            melden(r);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void Notizfeld::insertFromMimeData(const QMimeData* quelle) {
    if (!quelle || !quelle->hasText()) return;
    const Notizeinfuegung r = pruefen(quelle->text());
    if (!r.text.isEmpty()) insertPlainText(r.text);
    melden(r);
}

void Notizfeld::inputMethodEvent(QInputMethodEvent* e) {
    const Notizeinfuegung r = pruefen(e->commitString());
    if (r.text == e->commitString()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent neu(e->preeditString(), e->attributes());
    neu.setCommitString(r.text, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&neu);
    melden(r);
}

} // namespace rir
