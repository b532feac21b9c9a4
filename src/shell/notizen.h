#pragma once
// The notes as the box edits them and the project file keeps them: on one
// line, their CR as the character 253 and their LF as 250, so the notes take
// neither "ý" (253) nor "ú" (250); at most 999 characters, yet a longer note
// read from a file stays whole until the user shortens it.
#include <string>

#include <QString>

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

} // namespace rir
