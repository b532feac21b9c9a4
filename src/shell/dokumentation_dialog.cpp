#include "shell/dokumentation_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/fenster/dateidialog.h"
#include "shell/dateiablauf.h"

namespace rir {

std::optional<std::string> dokumentation_dateiwahl(QWidget* parent, const Dokumentation_Dialog& d) {
    // The proposal is the project path; an untitled project proposes its
    // name in the folder the dialogs start in.
    QString vorschlag = QString::fromStdString(d.vorschlag) + QStringLiteral(".txt");
    if (QFileInfo(vorschlag).isRelative() && !d.ordner.empty())
        vorschlag = QDir(QString::fromStdString(d.ordner)).filePath(vorschlag);
    QFileDialog dlg(parent);
    dateidialog_einrichten(dlg);
    // The dialog writes the documentation, not the project.
    dlg.setWindowTitle(QString::fromUtf8(kDokumentation_Titel));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("REZadi (*.txt)"));
    dlg.setDefaultSuffix(QStringLiteral("txt"));
    dlg.selectFile(vorschlag);
    if (!dateidialog_zeigen(dlg)) return std::nullopt;
    return dlg.selectedFiles().front().toStdString();
}

Dokumentation_Ergebnis Datei_Drucken_Click(Kontext& k, QWidget* parent, std::string& Textdatei_Name) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool sanduhr = true;
    auto dialog = [&](const Dokumentation_Dialog& d) {
        // The text is built before the dialog; only that part shows the hourglass.
        QApplication::restoreOverrideCursor();
        sanduhr = false;
        return dokumentation_dateiwahl(parent, d);
    };
    const auto e = Dokumentation_exportieren(k.p(), dialog_ordner(k), Textdatei_Name, k.melder, dialog);
    if (sanduhr) QApplication::restoreOverrideCursor();
    return e;
}

} // namespace rir
