/*
 * Builds the modal file window and answers its buttons, and wraps QFileDialog for the three file
 * questions. A button press makes a Dateiablauf on the shared Kontext, which does the work and
 * asks for names through the Dateidialoge interface; its bool result goes to fertig, which closes
 * the window or leaves it open. The documentation export goes through Datei_Drucken_Click instead,
 * and "Abbrechen" rejects directly. The dialog classes only return what was chosen, or nullopt on
 * cancel; they write no files and leave the project alone.
 */
#include "shell/datei.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/exporte.h"
#include "platform/fenster/dateidialog.h"
#include "platform/fenster/texte.h"
#include "shell/dokumentation_dialog.h"
#include "platform/fenster/mausknopf.h"

namespace rir {

namespace {

// The proposed name in the save dialogs: the project path as it is when it
// names a folder, else the bare name in the default folder (or, when that does
// not exist, in the current one).
QString vorschlag_pfad(const std::string& ordner, const std::string& vorschlag) {
    const QFileInfo f(q(vorschlag));
    if (f.isAbsolute()) return f.filePath();
    const QDir d(q(ordner));
    return (d.exists() ? d : QDir::current()).absoluteFilePath(q(vorschlag));
}

// The dialogs start in the default folder when it exists.
void ordner_setzen(QFileDialog& d, const std::string& ordner) {
    const QDir o(q(ordner));
    d.setDirectory(o.exists() ? o.absolutePath() : QDir::currentPath());
}

// Shared set-up of both save dialogs. The caller takes ownership: both callers hold the result in
// a unique_ptr, so it goes when they return and does not pile up under the parent.
QFileDialog* speicherdialog(QWidget* eltern, const std::string& ordner, const std::string& vorschlag,
                            const QStringList& filter, const QString& endung) {
    auto* d = new QFileDialog(eltern);
    dateidialog_einrichten(*d);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setNameFilters(filter);
    // Qt adds this suffix only to a name that has none. "plan" comes back as "plan.qel", but
    // "plan.v2" stays as typed, and Dateiablauf then appends ".qel" itself.
    d->setDefaultSuffix(endung);
    ordner_setzen(*d, ordner);
    // Must follow ordner_setzen: an absolute name also moves the dialog to that name's folder, so
    // a project with a full path wins over the default folder.
    d->selectFile(vorschlag_pfad(ordner, vorschlag));
    return d;
}

} // namespace

std::optional<Oeffnen_Wahl> QtDateidialoge::oeffnen(const std::string& ordner) {
    QFileDialog d(eltern_);
    dateidialog_einrichten(d);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters({QStringLiteral("REZadi (*.qel)"), QStringLiteral("Alles (*.*)")});
    d.selectNameFilter(QStringLiteral("REZadi (*.qel)"));
    ordner_setzen(d, ordner);
    // Qt's dialog has no read-only box of its own.
    auto* schreibschutz = new QCheckBox(QStringLiteral("Schreibgeschützt öffnen"), &d);
    schreibschutz->setObjectName(QStringLiteral("Schreibgeschuetzt"));
    // Only a dialog drawn by Qt has this grid; without one the cast gives null and the box is not
    // placed. rowCount() is the first free row, and the box spans the full width.
    if (auto* raster = qobject_cast<QGridLayout*>(d.layout()))
        raster->addWidget(schreibschutz, raster->rowCount(), 0, 1, raster->columnCount());
    if (!dateidialog_zeigen(d)) return std::nullopt;
    // An accepted ExistingFile dialog has one selected file, so front() is valid. The check box
    // belongs to d and has to be read before d goes out of scope.
    return Oeffnen_Wahl{d.selectedFiles().front().toStdString(), schreibschutz->isChecked()};
}

std::optional<Speichern_Wahl> QtDateidialoge::speichern_unter(const std::string& ordner, const std::string& vorschlag,
                                                              int filter) {
    // The order is a contract with dateityp_fuer_filter: position 1 means "910", 2 means "900" and
    // 3 means "800". Moving an entry would save in the wrong format.
    const QStringList filterliste{QStringLiteral("REZadi 910 (*.qel)"), QStringLiteral("REZadi 90x (*.qel)"),
                                  QStringLiteral("REZadi 8xx (*.qel)")};
    std::unique_ptr<QFileDialog> d(speicherdialog(eltern_, ordner, vorschlag, filterliste, QStringLiteral("qel")));
    // Filter numbers count from 1, the list from 0: filter 2 selects index 1, "REZadi 90x". A
    // number outside the list falls back to the first entry.
    d->selectNameFilter(filterliste.value(filter - 1, filterliste.front()));
    if (!dateidialog_zeigen(*d)) return std::nullopt;
    // indexOf gives -1 for an unknown filter, which becomes 0 here and is returned as 1, the 910
    // format.
    const int gewaehlt = static_cast<int>(filterliste.indexOf(d->selectedNameFilter())) + 1;
    return Speichern_Wahl{d->selectedFiles().front().toStdString(), gewaehlt > 0 ? gewaehlt : 1};
}

std::optional<std::string> QtDateidialoge::export_iel(const std::string& ordner, const std::string& vorschlag) {
    std::unique_ptr<QFileDialog> d(speicherdialog(eltern_, ordner, vorschlag, {QStringLiteral("REZadi-EXPORT (*.iel)")},
                                                  QStringLiteral("iel")));
    d->setWindowTitle(QString::fromUtf8(kNamensexport_Titel));
    if (!dateidialog_zeigen(*d)) return std::nullopt;
    return d->selectedFiles().front().toStdString();
}

// Dialogs passed in are not owned and must outlive the window. Without them it creates its own,
// with itself as their parent widget.
Datei::Datei(Kontext& k, QWidget* parent, Dateidialoge* dialoge) : QDialog(parent), k_(k) {
    if (!dialoge) {
        eigene_dialoge_ = std::make_unique<QtDateidialoge>(this);
        dialoge = eigene_dialoge_.get();
    }
    dialoge_ = dialoge;
    setObjectName(QStringLiteral("Datei"));
    setWindowTitle(QStringLiteral("Datei"));
    setModal(true);

    auto* aussen = new QVBoxLayout(this);
    auto* rahmen = new QGroupBox(QStringLiteral("Dateioperationen"), this);
    aussen->addWidget(rahmen);
    auto* spalte = new QVBoxLayout(rahmen);

    auto* version = new QHBoxLayout;
    Label2_ = new QLabel(QStringLiteral("Aktuelle Dateiversion RIRazer"), rahmen);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label1_ = new QLabel(rahmen);
    Label1_->setObjectName(QStringLiteral("Label1"));
    version->addWidget(Label2_);
    version->addWidget(Label1_);
    version->addStretch();
    spalte->addLayout(version);

    // Adds the buttons in call order, which is their order from top to bottom. Auto-default is
    // switched off because a QDialog would otherwise let Enter press a button, here possibly
    // "Neues Projekt".
    auto knopf = [&](QPushButton* b, const char* name, const QString& tip) {
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty()) b->setToolTip(tip);
        b->setAutoDefault(false);
        spalte->addWidget(b);
        return b;
    };
    New_ = knopf(new QPushButton(QStringLiteral("&Neues Projekt erstellen..."), rahmen), "New",
                 QStringLiteral("Setzt alle Eingaben und Daten auf Standardwerte zurück und verlangt einen Dateinamen"));
    Command2_ = knopf(new QPushButton(QStringLiteral("&Bestehendes Projekt öffnen..."), rahmen), "Command2",
                      QStringLiteral("Ein bestehendes Projekt öffnen"));
    Command3_ = knopf(new QPushButton(QStringLiteral("Projekt &speichern"), rahmen), "Command3",
                      QStringLiteral("Ein Projekt unter gleichem Namen speichern"));
    // Stored before the helper runs, since knopf returns a plain QPushButton and the losgelassen
    // signal needs the MausKnopf type.
    Command1_ = new MausKnopf(QStringLiteral("P&rojekt speichern unter..."), rahmen);
    knopf(Command1_, "Command1", QStringLiteral("Ein Projekt unter einem anderem Namen speichern"));
    Drucken_ = knopf(new QPushButton(QStringLiteral("&Drucken in Datei..."), rahmen), "Drucken",
                     QStringLiteral("Erstellt eine Datei, die in Excel oder Word formatiert und ausgedruckt werden kann"));
    Command4_ = knopf(new QPushButton(QStringLiteral("Exportieren für RARodo"), rahmen), "Command4", {});
    Cancel_ = knopf(new QPushButton(QStringLiteral("&Abbrechen"), rahmen), "Cancel",
                    QStringLiteral("Dieses Menu verlassen"));

    connect(New_, &QPushButton::clicked, this, &Datei::New_Click);
    connect(Command2_, &QPushButton::clicked, this, &Datei::Command2_Click);
    connect(Command3_, &QPushButton::clicked, this, &Datei::Command3_Click);
    // Uses the release signal, not clicked, because the handler needs the modifier keys.
    connect(Command1_, &MausKnopf::losgelassen, this,
            [this](Qt::MouseButton b, int s, QPoint p) { Command1_MouseUp(b, s, p.x(), p.y()); });
    connect(Drucken_, &QPushButton::clicked, this, &Datei::Drucken_Click);
    connect(Command4_, &QPushButton::clicked, this, &Datei::Command4_Click);
    connect(Cancel_, &QPushButton::clicked, this, &Datei::Cancel_Click);

    Form_Load();
}

Datei::~Datei() = default;

void Datei::Form_Load() { Label1_->setText(q(k_.p().Dateityp)); }

// On false the window stays open for another try, for example after a refused file name or a
// failed save.
void Datei::fertig(bool schliessen) {
    if (schliessen) accept();
}

void Datei::New_Click() {
    Dateiablauf a(k_, *dialoge_, this);
    // Neu returns true on every path, so the window closes even when the user declines the new
    // project.
    fertig(a.Neu());
}

void Datei::Command2_Click() {
    Dateiablauf a(k_, *dialoge_, this);
    // Cancelling the question about unsaved data keeps the window open; cancelling the file dialog
    // after it closes the window.
    fertig(a.Oeffnen());
}

void Datei::Command3_Click() {
    Dateiablauf a(k_, *dialoge_, this);
    // A failed write leads on to the "speichern unter" dialog, so this button can also ask for a
    // name.
    fertig(a.Speichern());
}

void Datei::Command1_MouseUp(Qt::MouseButton, int umschalt, int, int) {
    Dateiablauf a(k_, *dialoge_, this);
    // 6 is Ctrl+Alt and selects the name export. The comparison is exact: with a further modifier
    // held, the normal save dialog appears.
    fertig(a.Speichern_unter(umschalt == 6));
}

void Datei::Drucken_Click() {
    // Only an error keeps the window open; a cancelled export closes it just like a written one.
    fertig(Datei_Drucken_Click(k_, this, k_.sitzung.Textdatei_Name) != Dokumentation_Ergebnis::Fehler);
}

void Datei::Command4_Click() {
    Dateiablauf a(k_, *dialoge_, this);
    // A project of type 800 or 900 gets a hint instead of the export form, and the window stays
    // open so it can be saved as 910.
    fertig(a.App_Export());
}

void Datei::Cancel_Click() { reject(); }

} // namespace rir
