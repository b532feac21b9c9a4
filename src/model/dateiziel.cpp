#include "model/dateiziel.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "model/projektdatei.h"
#include "text/cp1252.h"

namespace rir {

namespace fs = std::filesystem;

namespace {

char klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endet_auf(std::string_view name, std::string_view endung) {
    if (name.size() <= endung.size()) return false;
    return std::equal(endung.begin(), endung.end(), name.end() - static_cast<std::ptrdiff_t>(endung.size()),
                      [](char a, char b) { return klein(a) == klein(b); });
}

// The names a name leads through: a link is written through, so every link
// on the way and the file at its end count. The last one is the file written.
std::vector<std::string> verknuepfungskette(const std::string& datei) {
    std::error_code f;
    fs::path p = fs::u8path(datei);
    std::vector<std::string> kette{p.lexically_normal().string()};
    for (int tiefe = 0; tiefe < 40 && fs::is_symlink(fs::symlink_status(p, f)); ++tiefe) {
        const fs::path z = fs::read_symlink(p, f);
        if (f) break;
        p = z.is_absolute() ? z : p.parent_path() / z;
        kette.push_back(p.lexically_normal().string());
    }
    return kette;
}

// Ordered by what is protected most: a backup before a project file.
enum class Art { Andere, Projektdatei, Sicherung };

Art art(std::string_view name) {
    if (std::any_of(std::begin(kSicherungsendungen), std::end(kSicherungsendungen),
                    [&](std::string_view e) { return endet_auf(name, e); }))
        return Art::Sicherung;
    return endet_auf(name, ".qel") ? Art::Projektdatei : Art::Andere;
}

} // namespace

bool zieldatei_geschuetzt(const std::string& datei, Dateiziel ziel, Melder& m, const std::string& titel) {
    const std::vector<std::string> kette = verknuepfungskette(datei);
    // The name typed, every link on the way and the file at the end: the
    // most protected of them decides, so a ".qel" name that leads to a
    // backup protects the backup.
    Art a = Art::Andere;
    std::string geschuetzt_durch;
    for (const std::string& name : kette) {
        const Art n = art(name);
        if (n > a) a = n, geschuetzt_durch = name;
    }
    if (!(a == Art::Sicherung || (a == Art::Projektdatei && ziel == Dateiziel::Export))) return false;
    std::string text = "Die Datei \"" + datei + "\"";
    if (geschuetzt_durch != kette.front()) text += " führt zu \"" + geschuetzt_durch + "\" und";
    text += a == Art::Sicherung ? " ist eine Sicherungskopie einer älteren Projektdatei." : " ist eine Projektdatei.";
    text += " Sie wird hier nicht überschrieben. Wählen Sie bitte einen anderen Namen.";
    m.piep();
    m.zeigen(Meldung{std::move(text), Knoepfe::OK, Symbol::Ausrufezeichen, titel, 0});
    return true;
}

std::string mit_endung(const std::string& name, std::string_view endung) {
    return endet_auf(name, endung) ? name : name + std::string(endung);
}

bool zieldatei_erlaubt(const std::string& datei, Dateiziel ziel, Melder& m, const std::string& titel) {
    if (zieldatei_geschuetzt(datei, ziel, m, titel)) return false;
    // A folder of that name is not replaced: the write says so.
    std::error_code f;
    const auto status = fs::status(fs::u8path(datei), f);
    if (!fs::exists(status) || fs::is_directory(status)) return true;
    return m.zeigen(Meldung{"Die Datei \"" + datei + "\" existiert bereits.\n\nMöchten Sie sie ersetzen?",
                            Knoepfe::JaNein, Symbol::Ausrufezeichen, titel, 1}) == Knopf::Ja;
}

namespace {
std::string grund(const Dateifehler& f) {
    switch (f.nummer) {
    case EACCES:
    case EPERM:
        return f.im_ordner ? ". In den Ordner dieser Datei dürfen keine neuen Dateien geschrieben werden. "
                           : ". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. ";
    case EROFS: return ". Der Datenträger ist schreibgeschützt. ";
    case ENOENT:
    case ENOTDIR: return ". Den Ordner dieser Datei gibt es nicht. ";
    case EISDIR: return ". Unter diesem Namen steht ein Ordner. ";
    case ENOSPC:
    case EDQUOT: return ". Auf dem Datenträger ist kein Platz mehr frei. ";
    case ENAMETOOLONG: return ". Der Name ist für diesen Datenträger zu lang. ";
    case EWOULDBLOCK: return ". Versuchen Sie es bitte gleich noch einmal. ";
    default: return ". ";
    }
}
} // namespace

std::string schreibfehler_grund(const Dateifehler& f) {
    // The file was to be written in place and its old content kept first:
    // where that copy failed is the cause, not the file or its folder.
    if (!f.sicherungsordner.empty())
        return std::string(f.mehrere_namen
                               ? ". Diese Datei hat noch weitere Namen (feste Verknüpfungen), die alle den neuen "
                                 "Inhalt erhalten sollen"
                               : ". In den Ordner dieser Datei dürfen keine neuen Dateien geschrieben werden") +
               ", deshalb wird sie an ihrem Platz überschrieben; ihr bisheriger Inhalt konnte aber nicht in \"" +
               f.sicherungsordner + "\" gesichert werden. Die Datei wurde nicht verändert. ";
    std::string g = grund(f);
    // The old content could not be put back: where it is kept.
    if (!f.sicherung.empty()) g += "Der bisherige Inhalt der Datei steht in \"" + f.sicherung + "\". ";
    return g;
}

std::string Ersetzte_Texte::kodieren(const std::string& text, const std::string& anzeige) {
    bool ersetzt = false;
    std::string b = utf8_nach_cp1252(text, &ersetzt);
    if (ersetzt) merken(anzeige);
    return b;
}

const std::string& Ersetzte_Texte::pruefen(const std::string& text) {
    kodieren(text, text);
    return text;
}

void Ersetzte_Texte::merken(const std::string& anzeige) {
    if (std::find(texte_.begin(), texte_.end(), anzeige) == texte_.end()) texte_.push_back(anzeige);
}

void ersetzte_texte_melden(Melder& m, const std::vector<std::string>& texte, const std::string& einleitung,
                           const std::string& schluss) {
    if (texte.empty()) return;
    constexpr std::size_t kGenannt = 10, kLaenge = 60;
    std::string text = einleitung + "\r\n";
    for (std::size_t i = 0; i < texte.size() && i < kGenannt; ++i) {
        // Cut by characters, so that no UTF-8 sequence is split.
        std::string t = texte[i];
        std::size_t zeichen = 0, ende = 0;
        for (; ende < t.size(); ++ende)
            if ((static_cast<unsigned char>(t[ende]) & 0xC0) != 0x80 && zeichen++ == kLaenge) break;
        const bool gekuerzt = ende < t.size();
        t.resize(ende);
        for (char& c : t)
            if (c == '\r' || c == '\n') c = ' ';
        text += "\r\n\"" + t + (gekuerzt ? "..." : "") + "\"";
    }
    if (texte.size() > kGenannt) text += "\r\nund " + std::to_string(texte.size() - kGenannt) + " weitere";
    text += "\r\n\r\n" + schluss;
    m.piep();
    m.zeigen(Meldung{std::move(text), Knoepfe::OK, Symbol::Ausrufezeichen, "Zeichen ersetzt", 0});
}

void ersetzte_texte_im_export_melden(Melder& m, const std::vector<std::string>& texte, const std::string& datei) {
    ersetzte_texte_melden(m, texte,
                          "Die Datei \"" + datei + "\" kann nur Zeichen des Zeichensatzes Windows-1252 enthalten. "
                          "In diesen Texten wurden andere Zeichen als \"?\" geschrieben:",
                          "Im Projekt stehen sie unverändert.");
}

} // namespace rir
