// The program as it starts, under a file-size limit (ulimit -f) smaller than
// its project: "Projekt &speichern" must not end it. The save says "Datei zu
// gross", the file on disk stays as it was, the program goes on with what was
// not saved, and once the limit is lifted the same project is saved whole.
// The child runs the very start-up that main runs (programmstart_kind.cpp).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <QProcess>
#include <QTemporaryDir>

#include "model/projekt.h"
#include "model/projektdatei.h"
#include "platform/einstellungen.h"

namespace rir {
namespace {

std::string lesen(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool enthaelt(const QString& s, const char* t) { return s.contains(QString::fromUtf8(t)); }

TEST(Programmstart, ASaveBeyondTheFileSizeLimitFailsWithItsMessageAndTheProgramGoesOn) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string ordner = tmp.filePath("projekte").toStdString();
    std::filesystem::create_directories(ordner);
    const std::string pfad = ordner + "/haus";
    const std::string datei = pfad + ".qel";

    // A project of the current format, as the program writes it.
    Zufall z{3};
    auto p = std::make_unique<Projekt>();
    Projekt_loeschen(*p, z);
    p->Ausgangsname[0] = "Licht Küche";
    const std::string vorher = Projektdatei_erzeugen(*p, "910");
    std::ofstream(datei, std::ios::binary) << vorher;

    // The user's settings name it as the newest project.
    const QString konfig = tmp.filePath("konfig");
    {
        Einstellungsspeicher s(konfig + "/RIRazer/RIRazer.conf");
        s.schreiben("last_file_0", QString::fromStdString(pfad));
        ASSERT_TRUE(s.sync());
    }

    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    umgebung.insert("XDG_CONFIG_HOME", konfig);
    umgebung.insert("XDG_DATA_HOME", tmp.filePath("daten"));
    umgebung.insert("RIR_START_DATEI", QString::fromStdString(datei));
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::SeparateChannels);
    // Room for the settings, not for the project: the limit binds the new file half way.
    const rlim_t grenze = vorher.size() / 2;
    kind.setChildProcessModifier([grenze] {
        const struct rlimit kein_abbild {0, 0};
        ::setrlimit(RLIMIT_CORE, &kein_abbild);
        struct rlimit r {};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = grenze;
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    kind.start(QStringLiteral(RIR_PROGRAMMSTART_KIND), {});
    ASSERT_TRUE(kind.waitForStarted());
    ASSERT_TRUE(kind.waitForFinished(180000)) << "the program does not end";
    const QString aus = QString::fromUtf8(kind.readAllStandardOutput());
    const QString fehler = QString::fromUtf8(kind.readAllStandardError());

    // It lived to its end: no SIGXFSZ.
    ASSERT_EQ(kind.exitStatus(), QProcess::NormalExit)
        << "the program was ended by a signal\n" << aus.toStdString() << fehler.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << aus.toStdString() << fehler.toStdString();
    EXPECT_TRUE(enthaelt(aus, "ENDE 0")) << aus.toStdString();

    // The save said why, and left the file as it was.
    EXPECT_TRUE(enthaelt(aus, "Datei zu gross")) << aus.toStdString();
    EXPECT_TRUE(enthaelt(aus, "DATEI UNVERAENDERT")) << aus.toStdString();
    // Nothing that was not saved was lost: once there is room, it is saved.
    EXPECT_TRUE(enthaelt(aus, "PLATZ GESCHAFFEN\nGESPEICHERT\n")) << aus.toStdString();
    const std::string nachher = lesen(datei);
    EXPECT_NE(nachher.find("Umbau Keller"), std::string::npos);
    EXPECT_NE(nachher.find("Licht K\xFC" "che"), std::string::npos);
    // Nothing was left beside it.
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    EXPECT_EQ(namen, std::vector<std::string>{"haus.qel"});
}

} // namespace
} // namespace rir
