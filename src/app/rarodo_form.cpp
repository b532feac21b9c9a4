#include "app/rarodo_form.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_beschreibung.h"
#include "model/dateiziel.h"
#include "model/exporte.h"
#include "platform/fenster/dateidialog.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"
#include "platform/meldung.h"

namespace rir {

namespace {
}

std::optional<std::string> Qt_Xml_Ordnerdialog::ordner_waehlen(const std::string& start) {
    QFileDialog d(eltern_, QStringLiteral("Ordner für %1 wählen").arg(QString::fromLatin1(kApp_Beschreibung_Datei)));
    dateidialog_einrichten(d);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setFileMode(QFileDialog::Directory);
    const QDir o(QString::fromStdString(start));
    d.setDirectory(o.exists() ? o.absolutePath() : QDir::currentPath());
    if (!dateidialog_zeigen(d)) return std::nullopt;
    return d.selectedFiles().front().toStdString();
}

RARodo_Form::RARodo_Form(Kontext& k, QWidget* parent, Xml_Ordnerdialog* dialog)
    : QDialog(parent), k_(k), qt_dialog_(this), dialog_(dialog ? dialog : &qt_dialog_) {
    fenster_einrichten(this, QStringLiteral("RARodo_Form"), QStringLiteral("RARodo"), 6285, 3195);

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Erstellungsoptionen für RARodo"), 240, 360, 5895, 1815);

    Label1_ = beschriftung(Frame1_, QStringLiteral("Label1"), QStringLiteral("Titel (z. B. Mein Haus)"), 240, 495, 1815, 255);

    Text1_ = textfeld(Frame1_, QStringLiteral("Text1"), 2040, 480, 3255, 285);

    // Neither button is a default button: Enter in the title field exports nothing.
    Command1_ = knopf(Frame1_, QStringLiteral("Command1"), QStringLiteral("Jetzt exportieren für RARodo"), 2040, 1200,
                      3255, 360);
    Command1_->setToolTip(QStringLiteral("XML-Datei für die RARodo exportieren"));
    Command2_ = knopf(this, QStringLiteral("Command2"), QStringLiteral("&Schliessen"), 4560, 2640, 1575);

    Form_Load();
    connect(Text1_, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command1_, &QPushButton::clicked, this, &RARodo_Form::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &RARodo_Form::Command2_Click);
}

// The title is project data: a typed one leaves the project unsaved when the
// window closes, whichever way.
void RARodo_Form::Form_Load() {
    aenderungen_verfolgen(this, k_.p());
    Text1_->setText(QString::fromStdString(k_.p().App_Titel));
}

void RARodo_Form::Text1_Change() { k_.p().App_Titel = Text1_->text().toStdString(); }

void RARodo_Form::Command1_Click() {
    std::vector<std::string> ausgelassen;
    k_.arbeit->App_Xml = App_Beschreibung_bilden(k_.p(), &ausgelassen);
    // Nothing is left out without a word: the user decides whether the file
    // is written without it ("Nein", the default, keeps the window for a fix).
    if (!ausgelassen.empty()) {
        // A damaged file may name many keys: the box stays on the screen.
        constexpr std::size_t kGenannt = 12;
        std::string text = "Nicht alles kann exportiert werden:\r\n";
        for (std::size_t i = 0; i < ausgelassen.size() && i < kGenannt; ++i) text += "\r\n" + ausgelassen[i];
        if (ausgelassen.size() > kGenannt) text += "\r\nund " + std::to_string(ausgelassen.size() - kGenannt) + " weitere";
        text += "\r\n\r\nSoll die Datei ohne das Genannte geschrieben werden?";
        if (k_.melder.zeigen(Meldung{text, Knoepfe::JaNein, Symbol::Ausrufezeichen, "RARodo", 1}) != Knopf::Ja)
            return;
    }
    const auto ordner = dialog_->ordner_waehlen(k_.einstellungen.Standardordner);
    auto abbruch = [this] {
        // The file window behind goes away; this window stays for another try.
        if (auto* datei = qobject_cast<QDialog*>(parentWidget());
            datei && datei->objectName() == QStringLiteral("Datei"))
            datei->reject();
    };
    if (!ordner) {
        abbruch();
        return;
    }
    // An older descriptor in that folder is replaced only when the user says so.
    const std::string pfad = App_Beschreibung_Pfad(*ordner);
    if (!pfad.empty() && !zieldatei_erlaubt(pfad, Dateiziel::Export, k_.melder, "RARodo")) {
        abbruch();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Zeiger_Melder melder(k_.melder);
    const bool geschrieben = App_Beschreibung_schreiben(k_.arbeit->App_Xml, *ordner, melder);
    QApplication::restoreOverrideCursor();
    // After a failure the box asks for another folder: the window stays for it.
    if (!geschrieben) return;
    // The file's name is not the one typed in the dialog: where it went is said.
    k_.melder.zeigen(Meldung{"Die Beschreibung für RARodo wurde in die Datei \"" + pfad + "\" exportiert.",
                             Knoepfe::OK, Symbol::Information, "RARodo", 0});
    accept();
}

void RARodo_Form::Command2_Click() { reject(); }

} // namespace rir
