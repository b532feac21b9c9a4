#pragma once
// The notes box of the main window. The project file keeps the notes on one
// line, their CR as the character 253 and their LF as 250, so the box takes
// neither "ý" (253) nor "ú" (250); it holds at most 999 characters, yet a
// longer note read from a file stays whole until the user shortens it. Tab
// moves the focus; Ctrl+Tab types a tab.
#include <functional>
#include <string>

#include <QPlainTextEdit>

namespace rir {

inline constexpr int kNotizenMax = 999;

// What the box takes of `text`, typed or pasted in place of `markiert` of the
// `laenge` characters it holds.
struct Notizeinfuegung {
    QString text;                    // what goes in
    bool zeichen_entfernt = false;   // "ý" or "ú" were left out
    bool gekuerzt = false;           // (part of) the text did not fit
};
Notizeinfuegung Notiz_einfuegen(const QString& text, int laenge, int markiert, int max = kNotizenMax);

// The box's text (its raw document text) as Notizen_Text: every line break
// CR LF, every other character as it is.
std::string Notizen_aus_Feld(const QString& roh);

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
