#pragma once
// A context over a temporary settings file, scripted boxes and a test clock.
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <QTemporaryDir>

#include "platform/meldung.h"
#include "shell/dateiablauf.h"
#include "kontext/kontext.h"

namespace rir::test {

// Answers the file dialogs from queues and records what they were asked.
struct SkriptDialoge : Dateidialoge {
    std::deque<std::optional<Oeffnen_Wahl>> oeffnen_antworten;
    std::deque<std::optional<Speichern_Wahl>> speichern_antworten;
    std::deque<std::optional<std::string>> export_antworten;
    std::vector<std::string> vorschlaege;
    std::vector<std::string> ordner;   // the folder each dialog started in
    std::vector<int> vorgewaehlt;
    int oeffnen_gefragt = 0;

    std::optional<Oeffnen_Wahl> oeffnen(const std::string& o) override {
        ++oeffnen_gefragt;
        ordner.push_back(o);
        return nimm(oeffnen_antworten);
    }
    std::optional<Speichern_Wahl> speichern_unter(const std::string& o, const std::string& vorschlag,
                                                  int filter) override {
        ordner.push_back(o);
        vorschlaege.push_back(vorschlag);
        vorgewaehlt.push_back(filter);
        return nimm(speichern_antworten);
    }
    std::optional<std::string> export_iel(const std::string& o, const std::string& vorschlag) override {
        ordner.push_back(o);
        vorschlaege.push_back(vorschlag);
        return nimm(export_antworten);
    }

private:
    template <class T> static std::optional<T> nimm(std::deque<std::optional<T>>& q) {
        if (q.empty()) return std::nullopt;   // an unscripted dialog is cancelled
        auto a = q.front();
        q.pop_front();
        return a;
    }
};

// `M`: the scripted boxes (a SkriptMelder or a kind of it).
template <class M> struct Umgebung_mit {
    QTemporaryDir dir;
    M melder;
    TestUhr uhr;
    QString ini = dir.filePath("rirazer.ini");
    Einstellungsspeicher speicher{ini};
    Kontext k{melder, uhr, speicher, 4711};

    std::string pfad(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
};
using Umgebung = Umgebung_mit<SkriptMelder>;

inline std::string datei_inhalt(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline bool gibt_es(const std::string& name) { return std::ifstream(name).good(); }

// Line n (1-based) of a file with CR LF line ends.
inline std::string zeile(const std::string& inhalt, int n) {
    std::size_t a = 0;
    for (int i = 1; i < n; ++i) {
        a = inhalt.find("\r\n", a);
        if (a == std::string::npos) return {};
        a += 2;
    }
    return inhalt.substr(a, inhalt.find("\r\n", a) - a);
}

} // namespace rir::test
