/*
 * Filters what enters the notes box by key, paste, drop or input method. Each path asks pruefen
 * what fits, inserts that much and lets melden tell the owner why something was left out. A typed
 * key goes in whole or not at all, while longer text may go in cut.
 */
#include "shell/notizfeld.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace rir {

Notizfeld::Notizfeld(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

Notizeinfuegung Notizfeld::pruefen(const QString& text) const {
    const QTextCursor c = textCursor();
    // characterCount also counts the final paragraph mark, so an empty box reports 1. Selected
    // characters make room: with 999 held and 5 selected, 5 fit.
    return Notiz_einfuegen(text, document()->characterCount() - 1, c.selectionEnd() - c.selectionStart());
}

void Notizfeld::melden(const Notizeinfuegung& r) {
    if (!abgelehnt) return;
    // One report per input: a forbidden character takes precedence over a cut.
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
        // The key's own text is a carriage return, which the test for printable characters would
        // drop; as "\n" the line break counts as one character.
        if (!strg) text = QStringLiteral("\n");
    } else {
        text = e->text();
        // Keys such as Backspace or Ctrl+C carry control characters. Without text they skip the
        // check and still work in a full box.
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
    // The commit string was cut, so a new event carries the remainder with the same composition
    // text and replacement range.
    QInputMethodEvent neu(e->preeditString(), e->attributes());
    neu.setCommitString(r.text, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&neu);
    melden(r);
}

} // namespace rir
