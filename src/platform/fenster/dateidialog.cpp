#include "platform/fenster/dateidialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include "platform/fenster/fensterregeln.h"

namespace rir {

namespace {

// Qt's file model writes its dates in the system's locale, not the program's.
class DeutscheDaten : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        static constexpr int kSpalteDatum = 3;
        if (role == Qt::DisplayRole && index.column() == kSpalteDatum)
            if (const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale()   // the program's own, German whatever the system's
                    .toString(dateien->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void dateidialog_einrichten(QFileDialog& d) {
    d.setOption(QFileDialog::DontUseNativeDialog);
    // The program asks itself, after the dialog, about the name it really
    // writes (an ending may be added): one question, naming that file.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setProxyModel(new DeutscheDaten(&d));
    if (auto* liste = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* kopf = liste->header();
        kopf->setStretchLastSection(false);
        kopf->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int spalte = 1; spalte < kopf->count(); ++spalte)
            kopf->setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
    }
    // Room for a name beside size, type and date.
    d.resize(qMax(d.width(), 760), d.height());
}

bool dateidialog_zeigen(QFileDialog& d) {
    const Fokus_zurueck zurueck;
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
}

} // namespace rir
