#pragma once
// The notes box of the main window: it takes what the notes may hold (see
// shell/notizen.h), whether typed, pasted, dropped or composed. Tab moves the
// focus; Ctrl+Tab types a tab.
#include <functional>

#include <QPlainTextEdit>

#include "shell/notizen.h"

namespace rir {

enum class Notizablehnung { Zeichen, Laenge };

class Notizfeld : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Notizfeld(QWidget* parent = nullptr);

    // Told when the box refused or cut what was typed or pasted.
    std::function<void(Notizablehnung)> abgelehnt;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    Notizeinfuegung pruefen(const QString& text) const;
    void melden(const Notizeinfuegung& r);
};

} // namespace rir
